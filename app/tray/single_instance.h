#pragma once
// One running copy per user: the first start listens on a local socket of the user's own, and a later
// start asks it to show its window and ends, so that an autostart and a start from the menu never share
// the settings file. Window thread only.

#include <sys/types.h>
#include <QObject>
#include <QString>
#include <filesystem>
#include <functional>
#include <memory>

class QLocalServer;

namespace zentrova::app {

// Where the socket lies: "zentrova.instance" in $XDG_RUNTIME_DIR when that folder is the user's own and
// closed to others, else in "zentrova-<uid>" under `temp_dir`, made for the user alone. Empty when
// neither folder can be trusted (another user's, or open to others): then the program runs without the
// check rather than talk to a socket somebody else controls.
std::filesystem::path InstanceSocketPath(const QString& runtime_dir, const QString& temp_dir, uid_t uid);

class SingleInstance : public QObject {
  Q_OBJECT

 public:
  enum class Claim {
    kFirst,       // this is the one instance: it listens for later starts
    kOtherShown,  // another instance of this user answered and shows its window: this one ends
    kAlone,       // no socket could be trusted or made: this one runs without the check
  };

  explicit SingleInstance(std::filesystem::path socket_path, QObject* parent = nullptr);
  ~SingleInstance() override;

  // Asks a running instance to show its window, or becomes the instance that later starts ask.
  Claim ClaimInstance();
  // Called when a later start asks for the window.
  void SetShowRequest(std::function<void()> show) { show_ = std::move(show); }

 private:
  void Answer();

  std::filesystem::path path_;
  QLocalServer* server_ = nullptr;
  std::function<void()> show_;
};

// The instance of this user's session, from the real environment. Null when it shows another's window:
// the caller ends with status 0. A returned instance may be alone (see Claim::kAlone).
std::unique_ptr<SingleInstance> ClaimProgramInstance();

}  // namespace zentrova::app
