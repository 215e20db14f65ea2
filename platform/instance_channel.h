#pragma once
// One running copy per user. The first start opens a channel of the user's own (a local socket here, a
// named pipe on Windows) and listens; a later start asks it to show its window and ends, so that an
// autostart and a start from the menu never share the settings file. Callers on the window thread only.

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>

namespace zentrova::platform {

class InstanceChannel {
 public:
  enum class Claim {
    kFirst,       // this is the one instance: it listens for later starts
    kOtherShown,  // another instance of this user answered and shows its window: this one ends
    kAlone,       // no channel could be trusted or made: this one runs without the check
  };

  virtual ~InstanceChannel() = default;

  // Asks a running instance to show its window, or becomes the instance that later starts ask.
  virtual Claim ClaimInstance() = 0;
  // While this is the first instance: what the window thread watches for a later start (a descriptor
  // ready to read here, an event handle on Windows); -1 otherwise.
  virtual std::intptr_t WaitHandle() const = 0;
  // Once the wait handle is ready: answers every later start that is waiting. True when one of this
  // user's asked for the window; callers of anybody else are hung up on unanswered.
  virtual bool AnswerCallers() = 0;
};

// A channel at `place`: a socket file here, a pipe name on Windows. An empty place gives a channel that
// always claims kAlone.
std::unique_ptr<InstanceChannel> MakeInstanceChannel(const std::filesystem::path& place);

// The place of this user's channel, from the real environment; may be empty (see below).
std::filesystem::path UserInstancePlace();

// Here: "zentrova.instance" in `runtime_dir` when that folder is the user's own and closed to others,
// else "instance" in "zentrova-<uid>" under `temp_dir`, made for the user alone. Empty when neither
// folder can be trusted (another user's, or open to others): then the program runs without the check
// rather than talk to a socket somebody else controls.
std::filesystem::path InstanceSocketPath(const std::string& runtime_dir, const std::string& temp_dir,
                                         std::uint32_t uid);

}  // namespace zentrova::platform
