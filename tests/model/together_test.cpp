#include "model/together.h"

#include <gtest/gtest.h>

#include <chrono>
#include <set>
#include <string>
#include <vector>

#include "model/luck_search.h"
#include "tests/support/together_reference.h"

namespace zentrova::model {
namespace {

using testing::ReferencePercent;
using testing::ReferenceTogether;
using testing::ReferenceTogetherOfCurves;
using testing::ReferenceWindow;
using testing::TogetherCase;
using testing::TogetherCases;

Moment At(int y, int mo, int d, int h = 0, int mi = 0) { return *Moment::FromFields(y, mo, d, h, mi); }

std::vector<ReferenceWindow> AsReference(const std::vector<SharedWindow>& windows) {
  std::vector<ReferenceWindow> out;
  for (const SharedWindow& w : windows) out.push_back(ReferenceWindow{w.from, w.to});
  return out;
}

// Both people's percents, the in-step shares and the windows of every type agree with the definitions on
// the whole table of pairs and days.
TEST(Together, AgreesWithTheDefinitionsOnPairsOfBirthsAndDays) {
  const std::vector<TogetherCase> cases = TogetherCases();
  bool from_midnight = false, to_day_end = false;
  for (std::size_t i = 0; i < cases.size(); ++i) {
    const TogetherCase& c = cases[i];
    SCOPED_TRACE(c.name + ": " + c.at.ToIso() + " " + c.a.ToIso() + " with " + c.b.ToIso());
    const TogetherDay day = Together(c.at, c.a, c.b);
    for (std::uint8_t k = 0; k < kMemoryCount; ++k) {
      SCOPED_TRACE("type " + std::to_string(k));
      // Every minute of both curves for the first cases; the shown minute for all.
      for (int m = 0; m < kMinutesPerDay; ++m) {
        if (i >= 20 && m != c.at.MinuteOfDay()) continue;
        ASSERT_EQ(day.first[k][m], ReferencePercent(c.at, c.a, k, m)) << "minute " << m;
        ASSERT_EQ(day.second[k][m], ReferencePercent(c.at, c.b, k, m)) << "minute " << m;
      }
      const testing::ReferenceTogetherType expected = ReferenceTogether(c.at, c.a, c.b, k);
      EXPECT_EQ(day.types[k].index, k);
      EXPECT_EQ(day.types[k].in_step, expected.in_step);
      EXPECT_EQ(AsReference(day.types[k].windows), expected.windows);
      for (const SharedWindow& w : day.types[k].windows) {
        from_midnight = from_midnight || w.from == 0;
        to_day_end = to_day_end || w.to == kMinutesPerDay - 1;
      }
    }
  }
  // The table reaches both ends of the day.
  EXPECT_TRUE(from_midnight);
  EXPECT_TRUE(to_day_end);
}

TEST(Together, DoubleStorageIsTheDoubleCurve) {
  const std::vector<TogetherCase> cases = TogetherCases(24);
  bool storages_differ = false;
  for (const TogetherCase& c : cases) {
    SCOPED_TRACE(c.name);
    const TogetherDay day = Together(c.at, c.a, c.b, StorageWidth::kDouble);
    for (std::uint8_t k = 0; k < kMemoryCount; ++k) {
      const testing::ReferenceTogetherType expected = ReferenceTogether(c.at, c.a, c.b, k, true);
      EXPECT_EQ(day.types[k].in_step, expected.in_step) << int(k);
      EXPECT_EQ(AsReference(day.types[k].windows), expected.windows) << int(k);
      for (int m = 0; m < kMinutesPerDay; ++m) {
        ASSERT_EQ(day.first[k][m], ReferencePercent(c.at, c.a, k, m, true)) << int(k) << " minute " << m;
        ASSERT_EQ(day.second[k][m], ReferencePercent(c.at, c.b, k, m, true)) << int(k) << " minute " << m;
        storages_differ = storages_differ || ReferencePercent(c.at, c.a, k, m) != day.first[k][m];
      }
    }
  }
  // The table tells the two storages apart.
  EXPECT_TRUE(storages_differ);
}

// One person twice is always in step, and the shared windows are that person's own runs of 30..70.
TEST(Together, OnePersonTwiceSharesItsOwnFavourableRuns) {
  const std::vector<TogetherCase> cases = TogetherCases(40);
  for (const TogetherCase& c : cases) {
    SCOPED_TRACE(c.name);
    const TogetherDay day = Together(c.at, c.a, c.a);
    for (std::uint8_t k = 0; k < kMemoryCount; ++k) {
      std::vector<ReferenceWindow> own;
      bool inside = false;
      for (int m = 0; m < kMinutesPerDay; ++m) {
        const int p = ReferencePercent(c.at, c.a, k, m);
        const bool good = p >= 30 && p <= 70;
        if (good && !inside) own.push_back(ReferenceWindow{m, m});
        if (good) own.back().last = m;
        inside = good;
      }
      EXPECT_EQ(day.types[k].in_step, 100) << int(k);
      EXPECT_EQ(AsReference(day.types[k].windows), own) << int(k);
    }
  }
}

// Curves made for the edges: the class bounds, runs at both ends of the day, a run of one minute, and
// shares that truncation and rounding tell apart.
TEST(Together, EdgesOfTheDefinitionsOnMadeCurves) {
  struct Case {
    const char* name;
    std::vector<std::pair<int, int>> a_spans, b_spans;  // [first, last] minutes set to the percent below
    int a_in = 50, b_in = 50;                           // percent inside the spans
    int a_out = 0, b_out = 0;                           // percent elsewhere
    int in_step;
    std::vector<SharedWindow> windows;
  };
  const std::vector<Case> cases = {
      {"whole day good", {{0, 1439}}, {{0, 1439}}, 50, 50, 0, 0, 100, {{0, 1439}}},
      {"runs at both ends do not join over midnight",
       {{0, 9}, {1430, 1439}},
       {{0, 1439}},
       30,
       70,
       5,
       70,
       1,
       {{0, 9}, {1430, 1439}}},
      {"one minute", {{720, 720}}, {{700, 800}}, 70, 30, 100, 29, 0, {{720, 720}}},
      {"29 and 71 are outside", {}, {}, 0, 0, 29, 71, 100, {}},
      // 1439 of 1440 minutes in step: 99.93 is 99, not 100.
      {"one minute out of step", {{0, 1438}}, {{0, 1439}}, 50, 50, 5, 50, 99, {{0, 1438}}},
      // 1437 minutes: 99.79, rounding would give 100.
      {"three minutes out of step", {{3, 1439}}, {{0, 1439}}, 50, 50, 95, 50, 99, {{3, 1439}}},
      // 14 minutes: 0.97, rounding would give 1.
      {"fourteen minutes in step", {{0, 13}}, {{0, 13}}, 40, 60, 20, 95, 0, {{0, 13}}},
      {"normal with normal is in step", {}, {}, 0, 0, 10, 90, 100, {}},
      {"bad with bad is in step, never shared", {}, {}, 0, 0, 9, 91, 100, {}},
      {"neighbours that touch make one run", {{10, 19}, {20, 29}}, {{0, 100}}, 30, 30, 0, 0, 94, {{10, 29}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    DayPercents a{}, b{};
    std::vector<int> ra(kMinutesPerDay), rb(kMinutesPerDay);
    for (int m = 0; m < kMinutesPerDay; ++m) {
      int pa = c.a_out, pb = c.b_out;
      for (const auto& [first, last] : c.a_spans)
        if (m >= first && m <= last) pa = c.a_in;
      for (const auto& [first, last] : c.b_spans)
        if (m >= first && m <= last) pb = c.b_in;
      // The same curve in every type: each type is read from its own row.
      for (int k = 0; k < kMemoryCount; ++k) {
        a[k][m] = static_cast<std::uint8_t>(pa);
        b[k][m] = static_cast<std::uint8_t>(pb);
      }
      ra[m] = pa;
      rb[m] = pb;
    }
    for (std::uint8_t k = 0; k < kMemoryCount; ++k) {
      const TogetherType t = TogetherOfType(a, b, k);
      EXPECT_EQ(t.index, k);
      EXPECT_EQ(t.in_step, c.in_step);
      EXPECT_EQ(t.windows, c.windows);
    }
    // The reference holds to the same made curves, so it is a fair judge of the rest.
    const testing::ReferenceTogetherType r = ReferenceTogetherOfCurves(ra, rb);
    EXPECT_EQ(r.in_step, c.in_step);
    EXPECT_EQ(r.windows, AsReference(c.windows));
  }
}

TEST(Together, WindowsTextInTheCallersWords) {
  struct Case {
    const char* name;
    std::vector<SharedWindow> windows;
    const char* none;
    const char* text;
  };
  const std::vector<Case> cases = {
      {"none in English", {}, "none", "none"},
      {"none in Russian", {}, "нет", "нет"},
      {"one window", {{490, 550}}, "none", "08:10 ~ 09:10"},
      {"two, in time order", {{0, 59}, {1380, 1439}}, "none", "00:00 ~ 00:59, 23:00 ~ 23:59"},
      {"one minute writes it twice", {{425, 425}}, "none", "07:05 ~ 07:05"},
  };
  for (const Case& c : cases) EXPECT_EQ(SharedWindowsText(c.windows, c.none), c.text) << c.name;
}

TEST(Together, ForecastIsTheDayByDayAnswer) {
  const Moment a = At(1980, 5, 1, 10), b = At(1990, 2, 3, 4, 5);
  // Types with windows on every day and on few: both are the days' own answers.
  for (const std::uint8_t type : {std::uint8_t{0}, std::uint8_t{4}}) {
    const std::vector<SharedDay> days = SharedForecast(type, a, b, At(2023, 12, 20, 17, 45), 45);
    ASSERT_EQ(days.size(), 45u);
    Moment date = At(2023, 12, 20);
    std::size_t windows = 0;
    for (const SharedDay& day : days) {
      EXPECT_EQ(day.day, date);
      EXPECT_EQ(AsReference(day.windows), ReferenceTogether(date, a, b, type).windows) << date.ToIso();
      windows += day.windows.size();
      date = *date.AddDays(1);
    }
    EXPECT_GT(windows, 0u) << int(type);
  }
  // The calendar ends with 9999.
  EXPECT_EQ(SharedForecast(0, a, b, At(9999, 12, 30), 5).size(), 2u);
  EXPECT_TRUE(SharedForecast(0, a, b, At(2020, 1, 1), 0).empty());
}

TEST(Together, CalendarEventsOfAPairKeepTheirIdentifiers) {
  const Moment a = At(1980, 5, 1, 10), b = At(1990, 2, 3, 4, 5);
  const std::vector<SharedDay> days = {{At(2024, 3, 31), {{0, 95}, {600, 600}, {1300, 1439}}},
                                       {At(2024, 4, 1), {{10, 20}}}};
  const std::vector<CalendarEvent> events = SharedEvents(days, 3, a, b, "summary");
  ASSERT_EQ(events.size(), 4u);
  EXPECT_EQ(events[0].uid, "together-3-20240331-1-19800501T100000-19900203T040500@zentrova");
  EXPECT_EQ(events[2].uid, "together-3-20240331-3-19800501T100000-19900203T040500@zentrova");
  EXPECT_EQ(events[3].uid, "together-3-20240401-1-19800501T100000-19900203T040500@zentrova");
  EXPECT_EQ(events[0].start, At(2024, 3, 31, 0, 0));
  EXPECT_EQ(events[0].end, At(2024, 3, 31, 1, 35));
  EXPECT_EQ(events[2].end, At(2024, 3, 31, 23, 59));
  // A window of one minute is an instant.
  EXPECT_EQ(events[1].start, At(2024, 3, 31, 10, 0));
  EXPECT_FALSE(events[1].end.has_value());
  EXPECT_EQ(events[0].summary, "summary");

  // The same pair named the other way round is the same pair; another person, type or day is not.
  const std::vector<CalendarEvent> swapped = SharedEvents(days, 3, b, a, "summary");
  for (std::size_t i = 0; i < events.size(); ++i) EXPECT_EQ(swapped[i].uid, events[i].uid);
  std::set<std::string> uids;
  for (const CalendarEvent& e : events) uids.insert(e.uid);
  for (const CalendarEvent& e : SharedEvents(days, 4, a, b, "s")) uids.insert(e.uid);
  for (const CalendarEvent& e : SharedEvents(days, 3, a, At(1990, 2, 3, 4, 6), "s")) uids.insert(e.uid);
  EXPECT_EQ(uids.size(), 12u);
}

TEST(Together, SummaryNamesBothPeople) {
  EXPECT_EQ(SharedSummary("Visual", "Anna", "Boris", false),
            "Shared favourable time: Visual (Anna and Boris)");
  EXPECT_EQ(SharedSummary("Зрительная", "Анна", "Борис", true),
            "Общее благоприятное время: Зрительная (Анна и Борис)");
}

}  // namespace
}  // namespace zentrova::model
