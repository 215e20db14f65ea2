#include "app/clock/tick_schedule.h"

#include <cstdlib>

namespace zentrova::app {

std::int64_t ShownClock::Step(const model::Moment& shown, const model::Moment& wall, bool stalled) {
  std::int64_t step = 1000;
  if (last_ && shown == *last_) {
    const std::int64_t needed = model::MillisecondsBetween(shown, wall) + offset_ms_;
    if (stalled || std::llabs(needed - 1000) > kResyncMs)
      step = (needed >= 0 ? needed + 500 : needed - 500) / 1000 * 1000;
  } else {
    // The distance the shown moment keeps to the wall clock, once this tick's second is added.
    offset_ms_ = model::MillisecondsBetween(wall, shown) + 1000;
  }
  return step;
}

}  // namespace zentrova::app
