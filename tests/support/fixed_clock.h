#pragma once
// A wall clock that stands still at the moment a test gives it, for both programs' clock seams.

#include "model/moment.h"
#include "platform/clock.h"

namespace zentrova::testing {

class FixedClock : public platform::Clock {
 public:
  explicit FixedClock(model::Moment now) : now_(now) {}
  model::Moment Now() const override { return now_; }
  void Set(model::Moment now) { now_ = now; }

 private:
  model::Moment now_;
};

}  // namespace zentrova::testing
