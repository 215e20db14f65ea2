#include "model/luck_search.h"

#include "model/luck_walk.h"
#include "model/search_values.h"

namespace zentrova::model {

std::string FormatHourMinute(int minute) {
  const int m = ((minute % kMinutesPerDay) + kMinutesPerDay) % kMinutesPerDay;
  return TwoDigits(m / 60) + ":" + TwoDigits(m % 60);
}

TLuckResult FindLuckPoints(const Moment& moment, const Moment& birth, ViewList view, std::uint8_t selected) {
  const SearchDayValues<float> d = SearchDayValuesOf<float>(moment, birth, view);
  const MinuteCycleTable& table = MinuteCycles();
  // The selected type is read at every minute several times over: its values once; the compared types'
  // values are read once each, straight from the table.
  std::array<float, kMinutesPerDay + 1> selected_values;
  for (int m = 0; m <= kMinutesPerDay; ++m)
    selected_values[m] = SearchMinuteValue(table, selected, m, d[selected]);
  return SearchLuck(
      [&](std::uint8_t k, int m) {
        return k == selected ? selected_values[m] : SearchMinuteValue(table, k, m, d[k]);
      },
      selected);
}

}  // namespace zentrova::model
