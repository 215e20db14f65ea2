#pragma once
// Internal to the model: the stored values that the favourable-time search reads, so that every caller that
// must compute percents exactly as the search does (the search itself, two people together) shares one
// definition of them.

#include <array>
#include <cstdint>

#include "model/cycle_tables.h"
#include "model/moment.h"
#include "model/rhythm.h"

namespace zentrova::model {

template <class Stored>
using SearchDayValues = std::array<Stored, kMemoryCount>;

// The day value of every type for the date, stored, averaged with the birth date's in vYour.
template <class Stored>
SearchDayValues<Stored> SearchDayValuesOf(const Moment& moment, const Moment& birth, ViewList view) {
  const DayCycleTable& days = DayCycles();
  SearchDayValues<Stored> d{};
  for (std::uint8_t k = 0; k < kMemoryCount; ++k)
    d[k] =
        DayValue<Stored>([&](const Moment& date) { return DayCycleOf(days, date, k); }, moment, birth, view);
  return d;
}

// The stored value Vk(m) of type k at minute m (0..1440) for its stored day value `day`.
template <class Stored>
Stored SearchMinuteValue(const MinuteCycleTable& table, std::uint8_t k, int m, Stored day) {
  return static_cast<Stored>(table[k][m] * static_cast<long double>(day));
}

}  // namespace zentrova::model
