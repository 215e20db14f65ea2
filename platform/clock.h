#pragma once
// The programs' view of the wall clock and of steady time, behind one interface so that tests can fix the
// moment and let time pass.

#include <chrono>
#include <cstdint>

#include "model/moment.h"

namespace zentrova::platform {

class Clock {
 public:
  virtual ~Clock() = default;
  // The current local wall time, to the millisecond.
  virtual model::Moment Now() const = 0;
  // Milliseconds from an arbitrary origin on a steady clock, which the wall clock's jumps never move:
  // what timers are planned against. The system's steady clock unless a stand-in says otherwise.
  virtual std::int64_t SteadyMs() const {
    return std::chrono::duration_cast<std::chrono::milliseconds>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
  }
};

// The local wall time of the system clock. A clock outside the years 1..9999 reads as the nearest end
// of that range, so a machine with a wildly wrong date still shows a moment instead of failing.
class SystemClock : public Clock {
 public:
  model::Moment Now() const override;
};

}  // namespace zentrova::platform
