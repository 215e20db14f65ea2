/*
 * Computes the year and day cycles as cosines raised to 0..2 and multiplies them into a percent
 * for each memory type. CalcRhythms takes both cycles from the tables, and stores the day value
 * and then the product before BioPercent truncates it.
 */
#include "model/rhythm.h"

#include <cmath>

#include "model/cycle_tables.h"

namespace zentrova::model {

float DayAngle(int day_of_year, int year_length) {
  // Each step rounds, so the order is part of the result; day 183 of 366 gives 0.5, then π.
  long double q = static_cast<long double>(day_of_year) / static_cast<long double>(year_length);
  q = q * kPi;
  q = q * 2.0L;
  return static_cast<float>(q);
}

float MinuteAngle(int minute) {
  long double q = static_cast<long double>(minute) / static_cast<long double>(kMinutesPerDay);
  q = q * kPi;
  q = q * 2.0L;
  return static_cast<float>(q);
}

// Type 6 has phase 0 and type 0 the largest, six sevenths of a turn.
long double RhythmPhase(std::uint8_t memory) { return static_cast<long double>(6 - memory) * kPhaseStep; }

long double DayCycle(std::uint8_t memory, float day_angle) {
  return std::cos(RhythmPhase(memory) + static_cast<long double>(day_angle)) + 1.0L;
}

long double MinuteCycle(std::uint8_t memory, float minute_angle) {
  return std::cos(RhythmPhase(memory) + static_cast<long double>(minute_angle)) + 1.0L;
}

template <class Stored>
Rhythms<Stored> CalcRhythms(const Moment& moment, const Moment& birth, ViewList view) {
  // Tabled cycles: the same extended values as DayCycle/MinuteCycle at DayAngle/MinuteAngle.
  const DayCycleTable& days = DayCycles();
  const MinuteCycleTable& minutes = MinuteCycles();
  const int minute = moment.Hour() * 60 + moment.Minute();
  Rhythms<Stored> r;
  for (std::uint8_t i = 0; i < kMemoryCount; ++i) {
    const Stored day =
        DayValue<Stored>([&](const Moment& date) { return DayCycleOf(days, date, i); }, moment, birth, view);
    // A day value of 1.5 and a minute value of 1.25 give 1.875, hence 46 percent.
    const Stored combined = static_cast<Stored>(minutes[i][minute] * static_cast<long double>(day));
    r.day[i] = day;
    r.combined[i] = combined;
    r.percent[i] = BioPercent(combined);
  }
  return r;
}

// The template's body is visible only here, so another storage width needs its own instantiation.
template Rhythms<float> CalcRhythms<float>(const Moment&, const Moment&, ViewList);
template Rhythms<double> CalcRhythms<double>(const Moment&, const Moment&, ViewList);

}  // namespace zentrova::model
