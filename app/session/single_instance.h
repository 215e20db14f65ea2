#pragma once
// One running copy per user, on the window thread: the platform's instance channel, watched by the
// event loop, so that a later start showing up runs the window's show.

#include <QObject>
#include <functional>
#include <memory>

#include "platform/instance_channel.h"

namespace zentrova::app {

class SingleInstance : public QObject {
  Q_OBJECT

 public:
  explicit SingleInstance(std::unique_ptr<platform::InstanceChannel> channel, QObject* parent = nullptr);
  ~SingleInstance() override;

  // Asks a running instance to show its window, or becomes the instance that later starts ask.
  platform::InstanceChannel::Claim ClaimInstance();
  // Called when a later start asks for the window.
  void SetShowRequest(std::function<void()> show) { show_ = std::move(show); }

 private:
  void Answer();

  std::unique_ptr<platform::InstanceChannel> channel_;
  std::function<void()> show_;
};

// The instance of this user's session, from the real environment. Null when it showed another's window:
// the caller ends with status 0. A returned instance may be alone (see InstanceChannel::Claim::kAlone).
std::unique_ptr<SingleInstance> ClaimProgramInstance();

}  // namespace zentrova::app
