/*
 * Fills two tables of cycle values on first use and hands out references to them, which later
 * calls share. PrepareCycleTables forces both fills early, so that no later caller has to wait for
 * them.
 */
#include "model/cycle_tables.h"

#include <memory>

namespace zentrova::model {

void PrepareCycleTables() {
  MinuteCycles();
  DayCycles();
}

const MinuteCycleTable& MinuteCycles() {
  static const std::unique_ptr<MinuteCycleTable> table = [] {
    auto t = std::make_unique<MinuteCycleTable>();
    for (std::uint8_t k = 0; k < kMemoryCount; ++k)
      for (int m = 0; m <= kMinutesPerDay; ++m) (*t)[k][m] = MinuteCycle(k, MinuteAngle(m));
    return t;
  }();
  return *table;
}

const DayCycleTable& DayCycles() {
  static const std::unique_ptr<DayCycleTable> table = [] {
    // make_unique zeroes the table, so the slots the loops skip, day 0 and day 366 of an ordinary
    // year, hold 0.
    auto t = std::make_unique<DayCycleTable>();
    for (int leap = 0; leap < 2; ++leap) {
      const int length = leap ? 366 : 365;
      for (int day = 1; day <= length; ++day)
        for (std::uint8_t k = 0; k < kMemoryCount; ++k)
          (*t)[leap][day][k] = DayCycle(k, DayAngle(day, length));
    }
    return t;
  }();
  return *table;
}

}  // namespace zentrova::model
