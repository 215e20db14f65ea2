/*
 * Turns a day of the year or a minute of the day into a float angle, and that angle into a cosine
 * raised to 0..2 and shifted by the type's phase.
 */
#include "model/rhythm.h"

#include <cmath>

namespace zentrova::model {

float DayAngle(int day_of_year, int year_length) {
  // The steps stay in extended precision until the return rounds once to float: day 73 of 365
  // gives 0.2 of a turn, about 1.2566.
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

long double RhythmPhase(std::uint8_t memory) { return static_cast<long double>(6 - memory) * kPhaseStep; }

long double DayCycle(std::uint8_t memory, float day_angle) {
  return std::cos(RhythmPhase(memory) + static_cast<long double>(day_angle)) + 1.0L;
}

long double MinuteCycle(std::uint8_t memory, float minute_angle) {
  return std::cos(RhythmPhase(memory) + static_cast<long double>(minute_angle)) + 1.0L;
}

}  // namespace zentrova::model
