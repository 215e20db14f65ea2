#include "model/rhythm.h"

#include <cmath>

namespace zentrova::model {

float DayAngle(const Moment& date) {
  long double q = static_cast<long double>(date.DayOfYear()) / static_cast<long double>(DaysInYear(date.Year()));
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

template <class Stored>
Rhythms<Stored> CalcRhythms(const Moment& moment, const Moment& birth, ViewList view) {
  const float a = DayAngle(moment);
  const float m = MinuteAngle(moment.Hour() * 60 + moment.Minute());
  const float b = DayAngle(birth);
  Rhythms<Stored> r;
  for (std::uint8_t i = 0; i < kMemoryCount; ++i) {
    Stored day = static_cast<Stored>(DayCycle(i, a));
    if (view == vYour) day = static_cast<Stored>((DayCycle(i, b) + static_cast<long double>(day)) / 2.0L);
    const Stored combined = static_cast<Stored>(MinuteCycle(i, m) * static_cast<long double>(day));
    r.day[i] = day;
    r.combined[i] = combined;
    r.percent[i] = BioPercent(combined);
  }
  return r;
}

template Rhythms<float> CalcRhythms<float>(const Moment&, const Moment&, ViewList);
template Rhythms<double> CalcRhythms<double>(const Moment&, const Moment&, ViewList);

}  // namespace zentrova::model
