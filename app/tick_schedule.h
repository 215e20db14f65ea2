#pragma once
// When the next clock tick is due. Ticks are planned against a monotonic deadline (start + n seconds)
// rather than "1000 ms after the last one", so the shown time keeps pace with real time however long
// each tick takes. After a long stall (a suspended machine) the plan restarts instead of firing a burst.

#include <cstdint>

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
    if (now_ms - next_due_ms_ > kMaxLagMs) next_due_ms_ = now_ms + kIntervalMs;
    const std::int64_t delay = next_due_ms_ - now_ms;
    return delay > 0 ? delay : 0;
  }
  std::int64_t NextDueMs() const { return next_due_ms_; }

 private:
  std::int64_t next_due_ms_ = 0;
};

}  // namespace zentrova::app
