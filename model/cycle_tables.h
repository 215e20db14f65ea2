#pragma once
// Internal to the model: the two cosine cycles as tables. The minute cycle depends only on the minute
// (0..1440) and the year cycle only on the day of the year and the year's length, so every value the model
// needs is one of a few thousand extended values. They are the same in every process, so they are computed
// once, when the model is built (model/generator/), and compiled in as constant data: each entry is the very
// DayCycle/MinuteCycle call it replaces, written out bit for bit, so results stay bit-identical and a start
// computes nothing.

#include <array>
#include <memory>

#include "model/rhythm.h"

namespace zentrova::model {

// [memory][minute 0..1440]: MinuteCycle(memory, MinuteAngle(minute)).
using MinuteCycleTable = std::array<std::array<long double, kMinutesPerDay + 1>, kMemoryCount>;
// [leap 0/1][day of year 1..366][memory]: DayCycle(memory, angle of that day in a year of 365 or 366 days).
// Day 0, and day 366 of a common year, are 0.
using DayCycleTable = std::array<std::array<std::array<long double, kMemoryCount>, 367>, 2>;

// The tables compiled into the model.
const MinuteCycleTable& MinuteCycles();
const DayCycleTable& DayCycles();

// The same tables computed now, entry by entry: what the generator writes out, and what the tests compare
// the compiled tables with.
std::unique_ptr<MinuteCycleTable> ComputeMinuteCycles();
std::unique_ptr<DayCycleTable> ComputeDayCycles();

// The tabled DayCycle of `memory` at the date's DayAngle.
inline long double DayCycleOf(const DayCycleTable& t, const Moment& date, std::uint8_t memory) {
  return t[IsLeapYear(date.Year()) ? 1 : 0][date.DayOfYear()][memory];
}

}  // namespace zentrova::model
