/*
 * Fills both tables from direct cycle calls, on the heap, owned by the caller.
 */
#include "model/cycle_tables.h"

namespace zentrova::model {

std::unique_ptr<MinuteCycleTable> ComputeMinuteCycles() {
  auto t = std::make_unique<MinuteCycleTable>();
  for (std::uint8_t k = 0; k < kMemoryCount; ++k)
    for (int m = 0; m <= kMinutesPerDay; ++m) (*t)[k][m] = MinuteCycle(k, MinuteAngle(m));
  return t;
}

std::unique_ptr<DayCycleTable> ComputeDayCycles() {
  // make_unique zeroes the table; day 0 and day 366 of the common year are never written below and
  // stay 0.
  auto t = std::make_unique<DayCycleTable>();
  for (int leap = 0; leap < 2; ++leap) {
    const int length = leap ? 366 : 365;
    for (int day = 1; day <= length; ++day)
      for (std::uint8_t k = 0; k < kMemoryCount; ++k) (*t)[leap][day][k] = DayCycle(k, DayAngle(day, length));
  }
  return t;
}

}  // namespace zentrova::model
