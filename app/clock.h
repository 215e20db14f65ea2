#pragma once
// The seam through which the desktop program reads the system clock, so that tests can fix the moment.

#include "model/moment.h"

namespace zentrova::app {

class Clock {
 public:
  virtual ~Clock() = default;
  // The current local wall time, to the millisecond.
  virtual model::Moment Now() const = 0;
};

}  // namespace zentrova::app
