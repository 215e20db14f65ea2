#include "model/luck_search.h"

#include "model/cycle_tables.h"
#include "model/luck_walk.h"

namespace zentrova::model {

namespace {

using DayValues = std::array<float, kMemoryCount>;

// The day value of every type for the date, stored as float, averaged with the birth date's in vYour.
DayValues DayValuesOf(const Moment& moment, const Moment& birth, ViewList view) {
  const DayCycleTable& days = DayCycles();
  DayValues d{};
  for (std::uint8_t k = 0; k < kMemoryCount; ++k)
    d[k] =
        DayValue<float>([&](const Moment& date) { return DayCycleOf(days, date, k); }, moment, birth, view);
  return d;
}

}  // namespace

std::string FormatHourMinute(int minute) {
  const int m = ((minute % kMinutesPerDay) + kMinutesPerDay) % kMinutesPerDay;
  return TwoDigits(m / 60) + ":" + TwoDigits(m % 60);
}

TLuckResult FindLuckPoints(const Moment& moment, const Moment& birth, ViewList view, std::uint8_t selected) {
  const DayValues d = DayValuesOf(moment, birth, view);
  const MinuteCycleTable& table = MinuteCycles();
  // The selected type is read at every minute several times over: its values once; the compared types'
  // values are read once each, straight from the table.
  std::array<float, kMinutesPerDay + 1> selected_values;
  const long double ds = d[selected];
  for (int m = 0; m <= kMinutesPerDay; ++m) selected_values[m] = static_cast<float>(table[selected][m] * ds);
  return SearchLuck(
      [&](std::uint8_t k, int m) {
        return k == selected ? selected_values[m]
                             : static_cast<float>(table[k][m] * static_cast<long double>(d[k]));
      },
      selected);
}

}  // namespace zentrova::model
