#include "model/luck_search.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <string>

#include "tests/support/luck_search_reference.h"

namespace zentrova::model {
namespace {

Moment At(int y, int mo, int d, int h = 0, int mi = 0) { return *Moment::FromFields(y, mo, d, h, mi); }

// One search: the date, the selected type and the view (the birth date is kBirth).
struct SearchCase {
  Moment date;
  std::uint8_t selected;
  ViewList view;
  std::string Name() const {
    return date.ToIso() + " type " + std::to_string(selected) + " view " + std::to_string(view);
  }
};
const Moment kBirth = At(1990, 3, 1);

// The percent of type k at minute m of the date, through the rhythm steps one by one.
int PercentAt(const Moment& date, const Moment& birth, ViewList view, std::uint8_t k, int m) {
  return zentrova::testing::PercentStepByStep(date, birth, view, k, m);
}

TEST(LuckSearch, NinthOfApril2020TypeZero) {
  const TLuckResult r = FindLuckPoints(At(2020, 4, 9, 3, 25), At(1990, 3, 1), vAll, 0);
  EXPECT_EQ(r.IBest, 205);
  EXPECT_EQ(r.IBefore30, 1224);
  EXPECT_EQ(r.IBefore70, 19);
  EXPECT_EQ(r.IAfter70, 392);
  EXPECT_EQ(r.IAfter30, 627);
  EXPECT_EQ(r.SCaption, "20:24 ~ 00:19, 06:32 ~ 10:27");
  // Minute 1223 has percent 30 too; the backward walk meets 1224 first.
  EXPECT_EQ(PercentAt(At(2020, 4, 9), At(2020, 4, 9), vAll, 0, 1223), 30);

  struct Expected {
    int memory, percent;
    const char* time;
  };
  // Types 5 and 4 share 15:25 and end in reverse index order through the exchange sort.
  const Expected expected[6] = {{1, 88, "04:17"}, {2, 67, "07:29"}, {3, 30, "11:01"},
                                {6, 5, "14:56"},  {5, 4, "15:25"},  {4, 3, "15:25"}};
  for (int i = 0; i < 6; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(r.Points[i].BMemory, expected[i].memory);
    EXPECT_EQ(r.Points[i].BPercent, expected[i].percent);
    EXPECT_EQ(FormatHourMinute(r.Points[i].IMinute), expected[i].time);
    EXPECT_TRUE(r.Points[i].BMatched);
  }
}

TEST(LuckSearch, TimeOfDayPlaysNoPart) {
  const Moment birth = At(1985, 11, 2);
  for (std::uint8_t s = 0; s < 7; ++s)
    for (ViewList v : {vAll, vYour})
      EXPECT_EQ(FindLuckPoints(At(2022, 8, 17, 0, 0), birth, v, s),
                FindLuckPoints(At(2022, 8, 17, 23, 59), birth, v, s));
}

TEST(LuckSearch, YourViewChangesEveryDayValue) {
  const TLuckResult all = FindLuckPoints(At(2024, 6, 15), At(1990, 3, 1), vAll, 2);
  const TLuckResult yours = FindLuckPoints(At(2024, 6, 15), At(1990, 3, 1), vYour, 2);
  // The maximum's minute depends on the day cycle alone; the compared types' percents move with the view.
  EXPECT_EQ(all.IBest, yours.IBest);
  EXPECT_NE(all.Points, yours.Points);
  for (const TLuckPoint& p : yours.Points)
    EXPECT_EQ(p.BPercent, PercentAt(At(2024, 6, 15), At(1990, 3, 1), vYour, p.BMemory, p.IMinute));
}

TEST(LuckSearch, TypeSixPeaksJustAfterMidnightNeverAt1440) {
  for (Moment d = At(2020, 1, 1); d.Year() == 2020; d = *d.AddDays(1)) {
    const TLuckResult r = FindLuckPoints(d, d, vAll, 6);
    EXPECT_TRUE(r.IBest == 1 || r.IBest == 0) << d.ToIso() << " best " << r.IBest;
  }
}

// Caption forms by the height of the selected type's maximum: two windows above 70, one below it, none
// below 30.
TEST(LuckSearch, CaptionFollowsTheHeightOfTheMaximum) {
  int two_windows = 0, one_window = 0, empty = 0;
  for (Moment d = At(2023, 1, 1); d.Year() == 2023; d = *d.AddDays(3))
    for (std::uint8_t s = 0; s < 7; ++s) {
      const float day = static_cast<float>(zentrova::testing::DayCycleStepByStep(s, d));
      const TLuckResult r = FindLuckPoints(d, d, vAll, s);
      SCOPED_TRACE(d.ToIso() + " type " + std::to_string(s) + " day " + std::to_string(day));
      if (day < 0.6f) {
        EXPECT_EQ(r.SCaption, "");
        EXPECT_EQ(r.IBefore30, 0);
        ++empty;
      } else if (day > 0.62f && day < 1.38f) {
        EXPECT_EQ(r.IBefore70, 0);
        EXPECT_EQ(r.IAfter70, 0);
        ASSERT_GT(r.IBefore30, 0);
        ASSERT_GT(r.IAfter30, 0);
        EXPECT_EQ(r.SCaption, FormatHourMinute(r.IBefore30) + " ~ " + FormatHourMinute(r.IAfter30));
        ++one_window;
      } else if (day > 1.42f) {
        ASSERT_GT(r.IBefore70, 0);
        EXPECT_EQ(r.SCaption.find(", "), 13u) << r.SCaption;
        ++two_windows;
      }
    }
  EXPECT_GT(two_windows, 0);
  EXPECT_GT(one_window, 0);
  EXPECT_GT(empty, 0);
}

// A compared type that never comes within five points carries the minute of its closest approach after
// the maximum and its own percent there.
TEST(LuckSearch, UnmatchedPointShowsItsClosestApproach) {
  int unmatched = 0;
  for (Moment d = At(2021, 1, 1); d.Year() == 2021 && unmatched < 40; d = *d.AddDays(5))
    for (std::uint8_t s = 0; s < 7; ++s) {
      const TLuckResult r = FindLuckPoints(d, d, vAll, s);
      for (const TLuckPoint& p : r.Points) {
        if (p.BMatched) continue;
        ++unmatched;
        SCOPED_TRACE(d.ToIso() + " selected " + std::to_string(s) + " compared " + std::to_string(p.BMemory));
        const auto diff_at = [&](int m) {
          return std::abs(PercentAt(d, d, vAll, p.BMemory, m) - PercentAt(d, d, vAll, s, m));
        };
        EXPECT_EQ(p.BPercent, PercentAt(d, d, vAll, p.BMemory, p.IMinute));
        int closest = 1000;
        int first_closest = -1;
        for (int j = 1; j <= 720; ++j) {
          const int m = (r.IBest + j) % 1440;
          if (diff_at(m) < closest) {
            closest = diff_at(m);
            first_closest = m;
          }
        }
        EXPECT_GT(closest, 5);
        EXPECT_EQ(p.IMinute, first_closest);
      }
      // The points stay sorted by minute whatever their kind.
      for (int i = 1; i < 6; ++i) EXPECT_LE(r.Points[i - 1].IMinute, r.Points[i].IMinute);
    }
  EXPECT_GT(unmatched, 0);
}

// The exchange sort moves a later point in front only when its minute is strictly earlier, so of two points
// with the same minute the order the exchanges leave stands. Each case below has points that share a minute
// and come out in another order when equal minutes are exchanged too.
TEST(LuckSearch, EqualMinutesKeepTheOrderOfTheExchangeSort) {
  const auto exchange_sort = [](std::array<TLuckPoint, 6> p, bool swap_equal) {
    for (int a = 0; a <= 4; ++a)
      for (int b = a + 1; b <= 5; ++b)
        if (p[b].IMinute < p[a].IMinute || (swap_equal && p[b].IMinute == p[a].IMinute))
          std::swap(p[a], p[b]);
    return p;
  };
  const SearchCase cases[] = {
      {At(2020, 1, 1), 3, vYour},  // types 2 and 4 at 01:37
      {At(2020, 1, 1), 4, vYour},  // types 3 and 5 at 05:05
      {At(2020, 1, 1), 6, vAll},   // types 2 and 3 at 12:01
  };
  for (const SearchCase& c : cases) {
    SCOPED_TRACE(c.Name());
    const TLuckResult r = FindLuckPoints(c.date, kBirth, c.view, c.selected);
    // The search makes the points in the order of the compared types' indexes, then sorts them.
    std::array<TLuckPoint, 6> made = r.Points;
    std::sort(made.begin(), made.end(),
              [](const TLuckPoint& a, const TLuckPoint& b) { return a.BMemory < b.BMemory; });
    EXPECT_EQ(r.Points, exchange_sort(made, false));
    ASSERT_NE(exchange_sort(made, true), exchange_sort(made, false))
        << "the case does not tell the rules apart";
  }
}

// Both crossing walks start at the maximum itself and take 720 minutes, so the backward one ends at
// best − 719 and never sees best − 720. The cases below have a 30 or 70 crossing at best − 720 (or only at
// the maximum), where a walk shifted by one minute would report another time.
TEST(LuckSearch, BackwardCrossingsAreFoundFromTheMaximumBackOver720Minutes) {
  const SearchCase cases[] = {
      {At(2020, 1, 10), 4, vAll},   // 30 at the maximum, 17:04
      {At(2020, 1, 14), 5, vAll},   // 70 at the maximum, 20:30
      {At(2020, 1, 18), 1, vYour},  // 70 at the maximum, 06:47
      {At(2020, 3, 7), 6, vAll},    // 70 at the maximum, 00:01
  };
  for (const SearchCase& c : cases) {
    SCOPED_TRACE(c.Name());
    const TLuckResult r = FindLuckPoints(c.date, kBirth, c.view, c.selected);
    const auto percent = [&](int m) {
      return PercentAt(c.date, kBirth, c.view, c.selected, (m + 1440) % 1440);
    };
    // The walk as defined: minutes best, best − 1, ..., best − 719; the first 30 and the first 70 (a match at
    // 00:00 reads as none, so the walk goes on).
    int before30 = 0, before70 = 0;
    for (int i = 0; i < 720; ++i) {
      const int b = ((r.IBest - i) % 1440 + 1440) % 1440;
      if (before30 == 0 && percent(b) == 30) before30 = b;
      if (before70 == 0 && percent(b) == 70) before70 = b;
    }
    EXPECT_EQ(r.IBefore30, before30);
    EXPECT_EQ(r.IBefore70, before70);
    // What makes the case: the maximum is itself the crossing the walk reports.
    const int top = percent(r.IBest);
    ASSERT_TRUE(top == 30 || top == 70) << "best " << r.IBest;
    EXPECT_EQ(top == 30 ? r.IBefore30 : r.IBefore70, r.IBest);
  }
}

TEST(LuckSearch, HourMinuteText) {
  EXPECT_EQ(FormatHourMinute(0), "00:00");
  EXPECT_EQ(FormatHourMinute(257), "04:17");
  EXPECT_EQ(FormatHourMinute(1439), "23:59");
  EXPECT_EQ(FormatHourMinute(1440), "00:00");
}

}  // namespace
}  // namespace zentrova::model
