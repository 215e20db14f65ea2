#pragma once
// The rhythm model: seven memory types, each the product of a year cycle and a day cycle, shifted against
// each other by a seventh of a turn. Pure computation, no state.
//
// Numerics: arithmetic between two stores runs in 80-bit extended precision (long double); the two angles
// are always stored as float, the day and combined values in the caller's storage width (float for the
// desktop program, double for the screen saver). These stores are part of the results: the percents at
// band edges depend on them, so never fold a store away.

#include <array>
#include <cfloat>
#include <cstdint>

#include "model/moment.h"

static_assert(LDBL_MANT_DIG == 64, "the rhythm model needs the 80-bit extended type (64-bit significand)");

namespace zentrova::model {

inline constexpr int kMemoryCount = 7;
inline constexpr int kMinutesPerDay = 1440;

// 2π/7 and π, each the extended value nearest to it.
inline constexpr long double kPhaseStep = 0.897597901025655210989326680937517L;
inline constexpr long double kPi = 3.14159265358979323846264338327950288L;
inline constexpr long double kPercentScale = 25.0L;

// The view mode of the desktop program, stored in one byte.
enum ViewList : std::uint8_t { vBirth = 0, vYour = 1, vAll = 2 };

// The angle of a day within its year: 2π·d/D with d the day of the year (1..D) and D the year's length.
float DayAngle(int day_of_year, int year_length);
// The angle of a minute within the day, 2π·m/1440; m may be 0..1440.
float MinuteAngle(int minute);
// (6 − index) × K.
long double RhythmPhase(std::uint8_t memory);
// cos(phase + angle) + 1, in 0..2, not yet stored.
long double DayCycle(std::uint8_t memory, float day_angle);
long double MinuteCycle(std::uint8_t memory, float minute_angle);
// The stored day value of one type: its year cycle at `date`, stored; in view vYour the mean of that stored
// value and its year cycle at `birth`, stored again. `cycle_at(date)` is the type's DayCycle at a date's
// DayAngle, tabled or step by step.
template <class Stored, class CycleAt>
Stored DayValue(CycleAt cycle_at, const Moment& date, const Moment& birth, ViewList view) {
  Stored day = static_cast<Stored>(cycle_at(date));
  if (view == vYour) day = static_cast<Stored>((cycle_at(birth) + static_cast<long double>(day)) / 2.0L);
  return day;
}
// The stored combined value times 25, truncated toward zero.
template <class Stored>
std::uint8_t BioPercent(Stored combined) {
  return static_cast<std::uint8_t>(static_cast<long double>(combined) * kPercentScale);
}

// Seven day values, combined values and percents in memory-index order. `Stored` is float (single
// storage, the desktop program) or double (double storage, the screen saver).
template <class Stored>
struct Rhythms {
  std::array<Stored, kMemoryCount> day{};       // BioDay: 0..2
  std::array<Stored, kMemoryCount> combined{};  // BioMin: 0..4
  std::array<std::uint8_t, kMemoryCount> percent{};
};

// The rhythms of `moment` in `view`. Only the date of `birth` is read, and only in view vYour; the seconds
// of `moment` play no part. Instantiated for float and double.
template <class Stored>
Rhythms<Stored> CalcRhythms(const Moment& moment, const Moment& birth, ViewList view);

extern template Rhythms<float> CalcRhythms<float>(const Moment&, const Moment&, ViewList);
extern template Rhythms<double> CalcRhythms<double>(const Moment&, const Moment&, ViewList);

}  // namespace zentrova::model
