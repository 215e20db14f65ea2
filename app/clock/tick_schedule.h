#pragma once
// When the next clock tick is due. Ticks are planned against a monotonic deadline (start + n seconds)
// rather than "1000 ms after the last one", so the shown time keeps pace with real time however long
// each tick takes. After a long stall (a suspended machine) the plan restarts instead of firing a burst.

#include <cstdint>
#include <optional>

#include "model/moment.h"

namespace zentrova::app {

class TickSchedule {
 public:
  static constexpr std::int64_t kIntervalMs = 1000;
  // Stalls longer than this restart the plan from now.
  static constexpr std::int64_t kMaxLagMs = 5000;

  // The first tick is due at `now_ms` itself.
  void Start(std::int64_t now_ms) { next_due_ms_ = now_ms; }
  // Call when a tick has run at `now_ms`: plans the next one and returns the delay to it (>= 0).
  std::int64_t TickDone(std::int64_t now_ms) {
    next_due_ms_ += kIntervalMs;
    if (Stalled(now_ms)) next_due_ms_ = now_ms + kIntervalMs;
    const std::int64_t delay = next_due_ms_ - now_ms;
    return delay > 0 ? delay : 0;
  }
  std::int64_t NextDueMs() const { return next_due_ms_; }
  // True when the tick due next is more than kMaxLagMs late at `now_ms`: the plan will restart.
  bool Stalled(std::int64_t now_ms) const { return now_ms - next_due_ms_ > kMaxLagMs; }

 private:
  std::int64_t next_due_ms_ = 0;
};

// How far the shown moment moves at a tick. It steps exactly one second while it keeps pace with the wall
// clock. When the two part by more than kResyncMs (the machine slept, the clock was set, summer time
// began or ended), or the ticks stalled, it moves by what the wall clock moved instead, in whole seconds,
// so a window left running for days never falls behind. A shown moment the person has moved (to another
// day, say) keeps running from where they put it: the distance to the wall clock is taken afresh whenever
// the shown moment is not the one the last tick left.
class ShownClock {
 public:
  static constexpr std::int64_t kResyncMs = 10'000;

  // The step, in milliseconds, for the tick that finds `shown` on screen and `wall` on the wall clock.
  std::int64_t Step(const model::Moment& shown, const model::Moment& wall, bool stalled);
  // Call with the moment the tick left on screen.
  void Shown(const model::Moment& shown) { last_ = shown; }
  // The clock was stopped: its next start takes the distance afresh.
  void Reset() { last_.reset(); }

 private:
  std::optional<model::Moment> last_;
  std::int64_t offset_ms_ = 0;
};

}  // namespace zentrova::app
