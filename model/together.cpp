/*
 * Compares the rhythms of two people minute by minute over a date. Each person's day becomes a
 * table of percents, and TogetherOfType reduces two such tables to the shared windows and the
 * share of minutes with equal mood for one type. Together does this for every type on one date,
 * SharedForecast for one type over successive dates. SharedEvents then turns the forecast's
 * windows into calendar events.
 */
#include "model/together.h"

#include <chrono>
#include <cstdio>
#include <optional>

#include "model/bands.h"
#include "model/luck_search.h"
#include "model/search_values.h"

namespace zentrova::model {

namespace {

template <class Stored>
DayPercents PercentsOf(const Moment& date, const Moment& birth) {
  // The view is fixed to vYour because the birth date enters the day values in that view alone.
  const SearchDayValues<Stored> d = SearchDayValuesOf<Stored>(date, birth, vYour);
  const MinuteCycleTable& table = MinuteCycles();
  DayPercents p;
  for (std::uint8_t k = 0; k < kMemoryCount; ++k)
    for (int m = 0; m < kMinutesPerDay; ++m) p[k][m] = BioPercent(SearchMinuteValue(table, k, m, d[k]));
  return p;
}

// SmileImage of every byte, so the minute loop reads a table instead of calling it 2880 times a type.
struct MoodTable {
  std::array<std::uint8_t, 256> mood{};
  MoodTable() {
    for (int p = 0; p < 256; ++p) mood[p] = SmileImage(static_cast<std::uint8_t>(p));
  }
};

// Fixed-width fields make the text order of two moments their time order, which SharedEvents
// relies on when it sorts a pair.
std::string CompactMoment(const Moment& m) {
  char b[32];
  std::snprintf(b, sizeof b, "%04d%02d%02dT%02d%02d%02d", m.Year(), m.Month(), m.Day(), m.Hour(), m.Minute(),
                m.Second());
  return b;
}

}  // namespace

DayPercents PersonDayPercents(const Moment& date, const Moment& birth, StorageWidth storage) {
  return storage == StorageWidth::kDouble ? PercentsOf<double>(date, birth) : PercentsOf<float>(date, birth);
}

TogetherType TogetherOfType(const DayPercents& first, const DayPercents& second, std::uint8_t type) {
  // Built on the first call and only read afterwards; the language makes this initialisation safe
  // when several threads arrive together.
  static const MoodTable moods;
  const std::array<std::uint8_t, kMinutesPerDay>& a = first[type];
  const std::array<std::uint8_t, kMinutesPerDay>& b = second[type];
  TogetherType t;
  t.index = type;
  int same = 0;
  // -1 means no open run, since minute 0 is a valid start.
  int run_start = -1;
  for (int m = 0; m < kMinutesPerDay; ++m) {
    const std::uint8_t ma = moods.mood[a[m]], mb = moods.mood[b[m]];
    // Moods are compared, not percents, so two different percents with the same image count as in
    // step.
    same += ma == mb;
    const bool both = a[m] >= 30 && a[m] <= 70 && b[m] >= 30 && b[m] <= 70;
    if (both && run_start < 0) run_start = m;
    if (!both && run_start >= 0) {
      // Window ends are inclusive: a run broken at minute 630 ends at 629, so 600 to 629 is shown
      // as "10:00 ~ 10:29".
      t.windows.push_back(SharedWindow{run_start, m - 1});
      run_start = -1;
    }
  }
  // A run that reaches 23:59 ends there: the next day is another date.
  if (run_start >= 0) t.windows.push_back(SharedWindow{run_start, kMinutesPerDay - 1});
  // Integer division rounds down, so 1439 equal minutes give 99 and 100 is reached only when all
  // 1440 agree.
  t.in_step = same * 100 / kMinutesPerDay;
  return t;
}

TogetherDay Together(const Moment& date, const Moment& first_birth, const Moment& second_birth,
                     StorageWidth storage) {
  TogetherDay day;
  day.first = PersonDayPercents(date, first_birth, storage);
  day.second = PersonDayPercents(date, second_birth, storage);
  for (std::uint8_t k = 0; k < kMemoryCount; ++k) day.types[k] = TogetherOfType(day.first, day.second, k);
  return day;
}

std::string SharedWindowsText(const std::vector<SharedWindow>& windows, std::string_view none) {
  if (windows.empty()) return std::string(none);
  std::string text;
  for (const SharedWindow& w : windows) {
    if (!text.empty()) text += ", ";
    text += FormatHourMinute(w.from) + " ~ " + FormatHourMinute(w.to);
  }
  return text;
}

std::vector<SharedDay> SharedForecast(std::uint8_t type, const Moment& first_birth,
                                      const Moment& second_birth, const Moment& first_day, int days) {
  std::vector<SharedDay> out;
  // Zero or negative counts must leave here: the loop below tests its count only after adding a
  // day, and a negative count would become a huge reserve.
  if (days <= 0) return out;
  out.reserve(static_cast<std::size_t>(days));
  Moment day = first_day.WithTimeOfDay(std::chrono::milliseconds(0));
  for (int i = 0;;) {
    const DayPercents a = PersonDayPercents(day, first_birth);
    const DayPercents b = PersonDayPercents(day, second_birth);
    out.push_back(SharedDay{day, TogetherOfType(a, b, type).windows});
    // Counting before stepping means the last requested day needs no successor; a one-day forecast
    // for 31 December 9999 still succeeds.
    if (++i == days) break;
    const std::optional<Moment> next = day.AddDays(1);
    // Past year 9999 the forecast ends early, with fewer days than asked for.
    if (!next) break;
    day = *next;
  }
  return out;
}

std::string SharedSummary(std::string_view type_title, std::string_view first_person,
                          std::string_view second_person, bool russian) {
  std::string summary = russian ? "Общее благоприятное время: " : "Shared favourable time: ";
  summary += type_title;
  summary += " (";
  summary += first_person;
  summary += russian ? " и " : " and ";
  summary += second_person;
  summary += ")";
  return summary;
}

std::vector<CalendarEvent> SharedEvents(const std::vector<SharedDay>& days, std::uint8_t type,
                                        const Moment& first_birth, const Moment& second_birth,
                                        std::string_view summary) {
  const std::string a = CompactMoment(first_birth), b = CompactMoment(second_birth);
  // The smaller text goes first, so naming the two people in the other order gives the same UIDs.
  const std::string pair = a < b ? a + "-" + b : b + "-" + a;
  std::vector<CalendarEvent> events;
  for (const SharedDay& day : days) {
    for (std::size_t n = 0; n < day.windows.size(); ++n) {
      const SharedWindow& w = day.windows[n];
      char head[64];
      // The window's number within its day, from 1, keeps several windows of one date apart: type
      // 3's second window on 5 January 2024 starts "together-3-20240105-2-".
      std::snprintf(head, sizeof head, "together-%d-%04d%02d%02d-%zu-", type, day.day.Year(), day.day.Month(),
                    day.day.Day(), n + 1);
      CalendarEvent e{head + pair + "@zentrova", day.day.WithTimeOfDay(std::chrono::minutes(w.from)),
                      std::nullopt, std::string(summary)};
      // A window of a single minute stays an instant without an end, because an event's end must
      // lie after its start.
      if (w.to > w.from) e.end = day.day.WithTimeOfDay(std::chrono::minutes(w.to));
      events.push_back(std::move(e));
    }
  }
  return events;
}

}  // namespace zentrova::model
