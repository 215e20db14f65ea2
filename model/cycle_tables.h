#pragma once
// Internal to the model: the two cosine cycles tabled once per process. The minute cycle depends only on
// the minute (0..1440) and the year cycle only on the day of the year and the year's length, so every
// value the model needs is one of a few thousand extended values. Each entry is computed by the very
// DayCycle/MinuteCycle call it replaces, so results stay bit-identical. Built on first use, thread-safe.

#include <array>

#include "model/rhythm.h"

namespace zentrova::model {

// [memory][minute 0..1440]: MinuteCycle(memory, MinuteAngle(minute)).
using MinuteCycleTable = std::array<std::array<long double, kMinutesPerDay + 1>, kMemoryCount>;
const MinuteCycleTable& MinuteCycles();

// [leap 0/1][day of year 1..366][memory]: DayCycle(memory, angle of that day in a year of 365 or 366 days).
using DayCycleTable = std::array<std::array<std::array<long double, kMemoryCount>, 367>, 2>;
const DayCycleTable& DayCycles();

// The tabled DayCycle of `memory` at the date's DayAngle.
inline long double DayCycleOf(const DayCycleTable& t, const Moment& date, std::uint8_t memory) {
  return t[IsLeapYear(date.Year()) ? 1 : 0][date.DayOfYear()][memory];
}

}  // namespace zentrova::model
