#pragma once
// One running copy per user. The first start opens a channel of the user's own (a local socket here, a
// named pipe on Windows) and listens; a later start asks it to show its window and ends, so that an
// autostart and a start from the menu never share the settings file. Callers on the window thread only.

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

namespace zentrova::platform {

// How long one exchange on the channel may take as a whole, on a monotonic clock: a caller that has not
// said all of its message by then is hung up on, however it spaces its bytes. Tests stand in for the clock.
struct AnswerTime {
  std::chrono::milliseconds limit{2000};
  std::function<std::chrono::steady_clock::time_point()> now = [] {
    return std::chrono::steady_clock::now();
  };
};

class InstanceChannel {
 public:
  enum class Claim {
    kFirst,       // this is the one instance: it listens for later starts
    kOtherShown,  // another instance of this user answered and shows its window: this one ends
    kAlone,       // no channel could be trusted or made: this one runs without the check
  };

  virtual ~InstanceChannel() = default;

  // Asks a running instance to show its window, or becomes the instance that later starts ask. Waits for
  // an answer no longer than the answer time.
  virtual Claim ClaimInstance() = 0;
  // While this is the first instance: what the window thread watches for a later start (a descriptor
  // ready to read here, an event handle on Windows); -1 otherwise.
  virtual std::intptr_t WaitHandle() const = 0;
  // Once the wait handle is ready: answers the later starts that are waiting, all of them within one
  // answer time (those still waiting then are answered at the next call). True when one of this user's
  // asked for the window; callers of anybody else, and callers too slow to ask, are hung up on unanswered.
  virtual bool AnswerCallers() = 0;
};

// A channel at `place`: a socket file here, a pipe name on Windows. An empty place gives a channel that
// always claims kAlone.
std::unique_ptr<InstanceChannel> MakeInstanceChannel(const std::filesystem::path& place,
                                                     AnswerTime answer_time = {});

// The place of this user's channel, from the real environment; may be empty (see below).
std::filesystem::path UserInstancePlace();

// Here, the first of these that is the user's own, closed to others, and short enough for a socket
// address (a longer path is passed over, never cut):
//   "zentrova.instance" in `runtime_dir`;
//   "instance" in "zentrova-<uid>" under the shared `temp_dir`, made for the user alone;
//   "instance" in "zentrova" under `cache_dir` (the user's cache folder), made for the user alone, for when
//   somebody else has taken the name in the shared folder.
// Each start of the same user finds the same place. Empty when none can be trusted: then the program runs
// without the check rather than talk to a socket somebody else controls.
std::filesystem::path InstanceSocketPath(const std::string& runtime_dir, const std::string& temp_dir,
                                         const std::string& cache_dir, std::uint32_t uid);

}  // namespace zentrova::platform
