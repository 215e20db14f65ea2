#pragma once
// The programs' view of the wall clock, behind one interface so that tests can fix the moment.

#include "model/moment.h"

namespace zentrova::platform {

class Clock {
 public:
  virtual ~Clock() = default;
  // The current local wall time, to the millisecond.
  virtual model::Moment Now() const = 0;
};

// The local wall time of the system clock. A clock outside the years 1..9999 reads as the nearest end
// of that range, so a machine with a wildly wrong date still shows a moment instead of failing.
class SystemClock : public Clock {
 public:
  model::Moment Now() const override;
};

}  // namespace zentrova::platform
