#include "model/forecast.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace zentrova::model {
namespace {

Moment At(int y, int mo, int d, int h = 0, int mi = 0) { return *Moment::FromFields(y, mo, d, h, mi); }

// The window of every day of a year equals the points panel's search for that day, in every mode and for
// every type: the same text, and windows that write back to that text and sit where it says.
TEST(Forecast, EveryDayOfAYearIsThePanelsSearch) {
  struct Case {
    const char* name;
    int year;
    ViewList view;
    Moment birth;
  };
  // Leap and common years, a century that is not leap, and every mode.
  const std::vector<Case> cases = {{"2020 all", 2020, vAll, At(1990, 3, 1)},
                                   {"2023 all", 2023, vAll, At(1990, 3, 1)},
                                   {"2100 all", 2100, vAll, At(1990, 3, 1)},
                                   {"2020 your, birth 1 March 1990", 2020, vYour, At(1990, 3, 1, 8, 30)},
                                   {"2023 your, birth 29 February 1996", 2023, vYour, At(1996, 2, 29)},
                                   {"2024 birth", 2024, vBirth, At(1990, 3, 1)}};
  for (const Case& c : cases) {
    for (std::uint8_t type = 0; type < 7; ++type) {
      SCOPED_TRACE(std::string(c.name) + " type " + std::to_string(type));
      const int length = DaysInYear(c.year);
      // The time of day of the first day plays no part.
      const std::vector<DayWindows> days =
          ForecastWindows(type, c.view, c.birth, At(c.year, 1, 1, 15, 37), length);
      ASSERT_EQ(days.size(), static_cast<std::size_t>(length));
      Moment date = At(c.year, 1, 1);
      for (const DayWindows& day : days) {
        const TLuckResult panel = FindLuckPoints(date, c.birth, c.view, type);
        ASSERT_EQ(day.day, date);
        ASSERT_EQ(day.text, panel.SCaption) << date.ToIso();
        ASSERT_EQ(FavourableTimeText(day.windows), panel.SCaption) << date.ToIso();
        for (const FavourableWindow& w : day.windows) {
          ASSERT_EQ(w.start, date.WithTimeOfDay(std::chrono::minutes(w.from))) << date.ToIso();
          const Moment end_day = w.to < w.from ? *date.AddDays(1) : date;
          ASSERT_EQ(w.end, end_day.WithTimeOfDay(std::chrono::minutes(w.to))) << date.ToIso();
          if (w.lone) {
            ASSERT_EQ(w.end, w.start);
          }
        }
        date = *date.AddDays(1);
      }
    }
  }
}

TEST(Forecast, NinthOfApril2020HasAWindowAcrossMidnight) {
  const std::vector<DayWindows> days = ForecastWindows(0, vAll, At(1990, 3, 1), At(2020, 4, 9, 3, 25), 2);
  ASSERT_EQ(days.size(), 2u);
  EXPECT_EQ(days[0].text, "20:24 ~ 00:19, 06:32 ~ 10:27");
  ASSERT_EQ(days[0].windows.size(), 2u);
  // The evening window of 9 April closes after midnight, on 10 April.
  EXPECT_EQ(days[0].windows[0].start, At(2020, 4, 9, 20, 24));
  EXPECT_EQ(days[0].windows[0].end, At(2020, 4, 10, 0, 19));
  EXPECT_EQ(days[0].windows[1].start, At(2020, 4, 9, 6, 32));
  EXPECT_EQ(days[0].windows[1].end, At(2020, 4, 9, 10, 27));
  EXPECT_EQ(days[1].day, At(2020, 4, 10));
  EXPECT_EQ(days[1].text, FindLuckPoints(At(2020, 4, 10), At(2020, 4, 10), vAll, 0).SCaption);
}

// Types whose maximum stays under 70 have one window; under 30, none.
TEST(Forecast, LowMaximaGiveOneWindowOrNone) {
  int one = 0, none = 0;
  for (const DayWindows& day : ForecastWindows(3, vAll, At(2000, 1, 1), At(2023, 1, 1), 365)) {
    const TLuckResult r = FindLuckPoints(day.day, day.day, vAll, 3);
    if (r.IBefore30 > 0 && r.IBefore70 == 0 && r.IAfter70 == 0) {
      ++one;
      ASSERT_EQ(day.windows.size(), 1u) << day.text;
      EXPECT_EQ(day.windows[0].from, r.IBefore30);
      EXPECT_EQ(day.windows[0].to, r.IAfter30);
      EXPECT_FALSE(day.windows[0].lone);
    } else if (r.IBefore30 == 0) {
      ++none;
      EXPECT_TRUE(day.windows.empty());
      EXPECT_EQ(day.text, "");
    }
  }
  EXPECT_GT(one, 0);
  EXPECT_GT(none, 0);
}

// When the maximum only just touches 70 after the minute the search took as the top, the text shows the
// rising 30 crossing alone; the calendar then carries that time alone as well.
TEST(Forecast, ALoneTimeStaysALoneTime) {
  const std::vector<DayWindows> days = ForecastWindows(1, vYour, At(1990, 2, 6), At(2020, 2, 6), 1);
  ASSERT_EQ(days.size(), 1u);
  EXPECT_EQ(days[0].text, "00:25, 06:48 ~ 13:18");
  ASSERT_EQ(days[0].windows.size(), 2u);
  EXPECT_TRUE(days[0].windows[0].lone);
  EXPECT_EQ(days[0].windows[0].start, At(2020, 2, 6, 0, 25));
  EXPECT_EQ(days[0].windows[0].end, days[0].windows[0].start);
  EXPECT_FALSE(days[0].windows[1].lone);
  EXPECT_EQ(days[0].windows[1].end, At(2020, 2, 6, 13, 18));
}

TEST(Forecast, EveryShapeOfTheTextFromItsCrossings) {
  struct Case {
    const char* name;
    int b30, b70, a70, a30;
    const char* text;
    std::vector<bool> lone;
  };
  const std::vector<Case> cases = {
      {"two windows", 1224, 19, 392, 627, "20:24 ~ 00:19, 06:32 ~ 10:27", {false, false}},
      {"one window", 300, 0, 0, 700, "05:00 ~ 11:40", {false}},
      {"one window across midnight", 1400, 0, 0, 100, "23:20 ~ 01:40", {false}},
      {"lone time, then a window", 25, 0, 408, 798, "00:25, 06:48 ~ 13:18", {true, false}},
      {"lone time", 25, 0, 0, 0, "00:25", {true}},
      {"rising window only", 25, 300, 0, 0, "00:25 ~ 05:00", {false}},
      {"no rising 30: nothing, whatever follows", 0, 19, 392, 627, "", {}},
      {"nothing at all", 0, 0, 0, 0, "", {}},
  };
  const Moment day = At(2021, 6, 1);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TLuckResult r;
    r.IBefore30 = c.b30, r.IBefore70 = c.b70, r.IAfter70 = c.a70, r.IAfter30 = c.a30;
    const std::vector<FavourableWindow> windows = FavourableWindowsOf(r, day);
    EXPECT_EQ(FavourableTimeText(windows), c.text);
    ASSERT_EQ(windows.size(), c.lone.size());
    for (std::size_t i = 0; i < windows.size(); ++i) {
      EXPECT_EQ(windows[i].lone, c.lone[i]) << i;
      EXPECT_EQ(windows[i].start.Date(), day.Date()) << i;
      EXPECT_EQ(windows[i].end.Date(), windows[i].to < windows[i].from ? day.AddDays(1)->Date() : day.Date())
          << i;
    }
  }
}

TEST(Forecast, RunsAcrossTheYearAndStopsAtTheCount) {
  EXPECT_TRUE(ForecastWindows(0, vAll, At(2000, 1, 1), At(2023, 12, 30), 0).empty());
  const std::vector<DayWindows> days = ForecastWindows(0, vAll, At(2000, 1, 1), At(2023, 12, 30), 3);
  ASSERT_EQ(days.size(), 3u);
  EXPECT_EQ(days[0].day, At(2023, 12, 30));
  EXPECT_EQ(days[1].day, At(2023, 12, 31));
  EXPECT_EQ(days[2].day, At(2024, 1, 1));
}

TEST(Forecast, StopsWithTheCalendar) {
  const std::vector<DayWindows> days = ForecastWindows(0, vAll, At(2000, 1, 1), At(9999, 12, 30), 5);
  ASSERT_EQ(days.size(), 2u);
  EXPECT_EQ(days[1].day, At(9999, 12, 31));
  ASSERT_FALSE(days[1].windows.empty());
  // Type 0's evening window runs past midnight; there is no 1 January 10000 to close it on.
  EXPECT_LT(days[1].windows[0].to, days[1].windows[0].from);
  EXPECT_EQ(days[1].windows[0].end, At(9999, 12, 31).WithTimeOfDay(std::chrono::milliseconds(kMsPerDay - 1)));
}

TEST(Forecast, SummaryNamesTheTypeInEitherLanguage) {
  EXPECT_EQ(FavourableSummary("Logical Type (SCIENCE)", false), "Favourable time: Logical Type (SCIENCE)");
  EXPECT_EQ(FavourableSummary("Логический Тип (НАУКА)", true), "Благоприятное время: Логический Тип (НАУКА)");
}

}  // namespace
}  // namespace zentrova::model
