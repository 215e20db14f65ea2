/*
 * Checks how a moment becomes seven percents, with float and with double as the stored type. A day
 * factor from 0 to 2, averaged with the birth date's in vYour, is multiplied by a factor for the
 * minute; the product is stored, scaled by 25 and truncated, so the width of a store can decide a
 * percent. The first tests pin known days and single rules, such as leap years and inputs that
 * must not matter. The later ones recompute the values through StepByStep and demand exact
 * equality, then hold the compiled cycle tables against freshly computed ones.
 */
#include "model/rhythm.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <cstring>
#include <string>
#include <type_traits>
#include <vector>

#include "model/cycle_tables.h"
#include "tests/support/luck_search_reference.h"

namespace zentrova::model {
namespace {

// The fields must form a real date and time, because the result is dereferenced without a check.
Moment At(int y, int mo, int d, int h = 0, int mi = 0, int s = 0) {
  return *Moment::FromFields(y, mo, d, h, mi, s);
}

using Percents = std::array<int, 7>;

// Stored must be named at the call, since no parameter lets the compiler deduce it.
template <class Stored>
Percents PercentsOf(const Moment& m, const Moment& birth, ViewList view) {
  const auto r = CalcRhythms<Stored>(m, birth, view);
  Percents p{};
  for (int i = 0; i < 7; ++i) p[i] = r.percent[i];
  return p;
}

// The two storages need separate percents because rounding can cross a whole percent: at midnight
// on the last day, index 6 has a day factor of 2 as a float, so 2 * 2 * 25 gives 100, while the
// double stays just below and truncates to 99.
struct KnownDay {
  const char* name;
  Moment moment;
  Moment birth;
  ViewList view;
  Percents single;
  Percents double_storage;
};

class KnownDays : public ::testing::TestWithParam<KnownDay> {};

TEST_P(KnownDays, PercentsInBothStorages) {
  const KnownDay& c = GetParam();
  EXPECT_EQ(PercentsOf<float>(c.moment, c.birth, c.view), c.single);
  EXPECT_EQ(PercentsOf<double>(c.moment, c.birth, c.view), c.double_storage);
}

// The name field becomes part of the test's name, so it must be unique here and made of letters
// and digits.
INSTANTIATE_TEST_SUITE_P(
    Rhythm, KnownDays,
    ::testing::Values(
        // Index 6 lies just under 4 and truncates to 99.
        KnownDay{"NewYear2019",
                 At(2019, 1, 1),
                 At(2000, 1, 1),
                 vAll,
                 {66, 15, 0, 0, 14, 65, 99},
                 {66, 15, 0, 0, 14, 65, 99}},
        // The last day's value rounds to exactly 2 as a float but stays under 2 as a double.
        KnownDay{"LastDayCommonYear",
                 At(2023, 12, 31),
                 At(2000, 1, 1),
                 vAll,
                 {65, 15, 0, 0, 15, 65, 100},
                 {65, 15, 0, 0, 15, 65, 99}},
        KnownDay{"LastDayLeapYear",
                 At(2024, 12, 31),
                 At(2000, 1, 1),
                 vAll,
                 {65, 15, 0, 0, 15, 65, 100},
                 {65, 15, 0, 0, 15, 65, 99}},
        KnownDay{"MidJune2024Noon",
                 At(2024, 6, 15, 12),
                 At(2000, 1, 1),
                 vAll,
                 {5, 45, 94, 83, 29, 1, 0},
                 {5, 45, 94, 83, 29, 1, 0}},
        KnownDay{"MidJune2024NoonYours",
                 At(2024, 6, 15, 12),
                 At(1990, 3, 1, 8, 30),
                 vYour,
                 {12, 48, 68, 45, 15, 3, 0},
                 {12, 48, 68, 45, 15, 3, 0}}),
    [](const auto& param_info) { return std::string(param_info.param.name); });

// The expected row is that of MidJune2024NoonYours, whose birth is at 08:30, so births at 00:59,
// 08:59 and 23:59 must give the same percents.
TEST(Rhythm, BirthTimeOfDayIsNeverRead) {
  const Moment shown = At(2024, 6, 15, 12);
  for (int h : {0, 8, 23})
    EXPECT_EQ(PercentsOf<float>(shown, At(1990, 3, 1, h, 59), vYour), (Percents{12, 48, 68, 45, 15, 3, 0}));
}

TEST(Rhythm, BirthIgnoredOutsideYourView) {
  const Moment shown = At(2024, 6, 15, 12);
  for (ViewList v : {vAll, vBirth})
    EXPECT_EQ(PercentsOf<float>(shown, At(1990, 3, 1), v), PercentsOf<float>(shown, At(1812, 9, 7), v));
}

TEST(Rhythm, IndexSixIsZeroAtNoonInEveryView) {
  for (const Moment& day : {At(2019, 1, 1, 12), At(2024, 2, 29, 12), At(2023, 12, 31, 12), At(1, 1, 1, 12)})
    for (ViewList v : {vAll, vYour, vBirth}) {
      EXPECT_EQ(CalcRhythms<float>(day, At(1990, 3, 1), v).percent[6], 0) << day.ToIso();
      // The minute factor need not be exactly zero: below 1e-14, times a day factor of at most 2
      // and then 25, it stays far under 1 and truncates to 0.
      EXPECT_LT(MinuteCycle(6, MinuteAngle(720)), 1e-14L);
    }
}

TEST(Rhythm, SecondsNeverChangeAPercent) {
  for (int minute = 0; minute < 1440; minute += 7) {
    const Moment a = At(2021, 7, 3, minute / 60, minute % 60, 0);
    // This is the last millisecond of the same minute as a, the furthest a moment can move without
    // changing its minute.
    const Moment b = *At(2021, 7, 3, minute / 60, minute % 60, 59).AddMilliseconds(999);
    EXPECT_EQ(PercentsOf<float>(a, a, vAll), PercentsOf<float>(b, b, vAll)) << a.ToIso();
  }
}

TEST(Rhythm, YearLengthFollowsLeapRule) {
  struct Case {
    int year, month, day, day_of_year, length;
  };
  // 1900 and 2100 divide by 100 but not by 400, so they are common years, while 2000 is a leap
  // year. 1 March is day 31 + 29 + 1 = 61 in 2024 and day 60 in 2023.
  for (const Case c : {Case{2024, 3, 1, 61, 366}, Case{2023, 3, 1, 60, 365}, Case{1900, 12, 31, 365, 365},
                       Case{2000, 12, 31, 366, 366}, Case{2100, 3, 1, 60, 365}}) {
    const Moment m = At(c.year, c.month, c.day);
    EXPECT_EQ(m.DayOfYear(), c.day_of_year) << c.year;
    EXPECT_EQ(DaysInYear(c.year), c.length) << c.year;
  }
  // 1 January is one step into the year, not 0; the last day is a full turn.
  EXPECT_EQ(DayAngle(At(2023, 1, 1).DayOfYear(), 365), static_cast<float>(2.0L * kPi / 365.0L));
  EXPECT_EQ(DayAngle(At(2024, 12, 31).DayOfYear(), 366), static_cast<float>(2.0L * kPi));
  // Minutes count from 0 while days count from 1, so midnight has no angle at all.
  EXPECT_EQ(MinuteAngle(0), 0.0f);
}

TEST(Rhythm, StoredValuesStayInRange) {
  // Steps of 5 reach 365, so both 1 January and 31 December of this leap year are sampled.
  for (int d = 0; d < 366; d += 5)
    for (int minute = 0; minute < 1440; minute += 37) {
      const Moment m = *At(2020, 1, 1, minute / 60, minute % 60).AddDays(d);
      const auto r = CalcRhythms<double>(m, m, vAll);
      for (int i = 0; i < 7; ++i) {
        EXPECT_GE(r.day[i], 0.0);
        EXPECT_LE(r.day[i], 2.0);
        EXPECT_LE(r.combined[i], 4.0);
        EXPECT_LE(r.percent[i], 100);
        // The percent comes from the stored product and is cut, not rounded: 3.99 * 25 = 99.75
        // gives 99.
        EXPECT_EQ(r.percent[i], static_cast<int>(r.combined[i] * 25.0L));
      }
    }
}

TEST(Rhythm, PhaseStepIsASeventhOfATurn) {
  // The phases fall as the index rises: index 0 is six steps ahead and index 6 has none.
  EXPECT_EQ(RhythmPhase(6), 0.0L);
  EXPECT_EQ(RhythmPhase(0), 6.0L * kPhaseStep);
  EXPECT_NEAR(static_cast<double>(kPhaseStep * 7.0L), static_cast<double>(2.0L * kPi), 1e-15);
}

}  // namespace
}  // namespace zentrova::model

namespace zentrova::model {
namespace {

// The step-by-step definition, with the stores where the computation stores.
template <class Stored>
Rhythms<Stored> StepByStep(const Moment& m, const Moment& birth, ViewList view) {
  Rhythms<Stored> r;
  for (std::uint8_t i = 0; i < 7; ++i) {
    // The shown day is narrowed to Stored before it is averaged, while the birth's cycle enters
    // the average at full width. Narrowing in another order could change the last bit and fail the
    // exact comparison.
    Stored day = static_cast<Stored>(zentrova::testing::DayCycleStepByStep(i, m));
    if (view == vYour)
      day = static_cast<Stored>(
          (zentrova::testing::DayCycleStepByStep(i, birth) + static_cast<long double>(day)) / 2.0L);
    r.day[i] = day;
    r.combined[i] =
        static_cast<Stored>(MinuteCycle(i, MinuteAngle(m.MinuteOfDay())) * static_cast<long double>(day));
    // The percent is taken from the narrowed product, not from the long double one, so it carries
    // the rounding of the storage.
    r.percent[i] = BioPercent(r.combined[i]);
  }
  return r;
}

template <class Stored>
void ExpectSame(const Rhythms<Stored>& a, const Rhythms<Stored>& b, const std::string& where) {
  // Equality has no tolerance here, so a difference in the last bit of a stored value fails.
  EXPECT_EQ(a.day, b.day) << where;
  EXPECT_EQ(a.combined, b.combined) << where;
  EXPECT_EQ(a.percent, b.percent) << where;
}

// CalcRhythms reads tabled cycles; every stored value must equal the definition's, bit for bit.
TEST(Rhythm, TabledCyclesEqualTheDefinition) {
  // A birth on 29 February makes vYour read day 60 of a leap year, also when the shown year is a
  // common one.
  const Moment birth = *Moment::FromFields(1984, 2, 29, 6, 0);
  for (int year : {2023, 2024}) {
    int minute = 0;
    for (Moment d = *Moment::FromFields(year, 1, 1); d.Year() == year; d = *d.AddDays(1)) {
      // 131 shares no factor with 1440, so no minute repeats within a year and the samples spread
      // over the whole day.
      minute = (minute + 131) % 1440;
      const Moment m = d.WithTimeOfDay(std::chrono::minutes{minute});
      for (ViewList v : {vAll, vYour}) {
        ExpectSame(CalcRhythms<float>(m, birth, v), StepByStep<float>(m, birth, v), m.ToIso());
        ExpectSame(CalcRhythms<double>(m, birth, v), StepByStep<double>(m, birth, v), m.ToIso());
      }
    }
  }
}

// An extended value's bytes: 64 bits of significand, then sign and exponent; the rest is padding.
bool SameBits(long double a, long double b) { return std::memcmp(&a, &b, 10) == 0; }

// Hexadecimal floating-point text shows the value exactly, so two entries that differ in one bit
// also print differently.
std::string Exact(long double value) {
  char text[64];
  std::snprintf(text, sizeof text, "%La", value);
  return text;
}

// Where two tables of extended values differ, as "[i][j]..: compiled vs computed", in index order.
template <class Table>
void CollectDifferences(const Table& compiled, const Table& computed, const std::string& where,
                        std::vector<std::string>& out) {
  for (std::size_t i = 0; i < compiled.size(); ++i) {
    const std::string at = where + "[" + std::to_string(i) + "]";
    // Nested tables are walked one level per call, each adding its index to the path, until the
    // elements are long double and can be compared.
    if constexpr (std::is_same_v<std::decay_t<decltype(compiled[i])>, long double>) {
      if (!SameBits(compiled[i], computed[i]))
        out.push_back(at + ": " + Exact(compiled[i]) + " compiled, " + Exact(computed[i]) + " computed");
    } else {
      CollectDifferences(compiled[i], computed[i], at, out);
    }
  }
}

// The tables compiled into the model were written when it was built; each entry must be what the formulas
// give in this process, bit for bit, the unused entries (day 0, day 366 of a common year) included.
TEST(CycleTables, CompiledEntriesAreTheComputedOnesBitForBit) {
  std::vector<std::string> differences;
  CollectDifferences(MinuteCycles(), *ComputeMinuteCycles(), "minutes", differences);
  CollectDifferences(DayCycles(), *ComputeDayCycles(), "days", differences);
  std::string first;
  // Five entries are enough to locate a fault, and the message still gives the full count.
  for (std::size_t i = 0; i < differences.size() && i < 5; ++i) first += "\n  " + differences[i];
  EXPECT_TRUE(differences.empty()) << differences.size() << " entries differ:" << first;
}

}  // namespace
}  // namespace zentrova::model
