/*
 * Pins down the calendar rules of Moment: which field values make a date, how steps by
 * milliseconds, days, months and years land, and which ISO texts parse. Building, stepping and
 * parsing all return an optional-like result, so a refusal is tested as false and a success is
 * dereferenced. Two small text helpers, for two-digit numbers and language names, are checked at
 * the end.
 */
#include "model/moment.h"

#include <gtest/gtest.h>

#include "model/language.h"

namespace zentrova::model {
namespace {

TEST(Moment, RejectsImpossibleFields) {
  struct Case {
    int y, mo, d, h, mi, s;
  };
  // Each row breaks a single rule and keeps its other fields valid, so an accepted row points at
  // the one check that failed.
  for (const Case c : {Case{2023, 2, 29, 0, 0, 0}, Case{0, 1, 1, 0, 0, 0}, Case{10000, 1, 1, 0, 0, 0},
                       Case{2020, 13, 1, 0, 0, 0}, Case{2020, 4, 31, 0, 0, 0}, Case{2020, 1, 1, 24, 0, 0},
                       Case{2020, 1, 1, 0, 60, 0}, Case{2020, 1, 1, 0, 0, 60}})
    EXPECT_FALSE(Moment::FromFields(c.y, c.mo, c.d, c.h, c.mi, c.s)) << c.y << "-" << c.mo << "-" << c.d;
  EXPECT_TRUE(Moment::FromFields(2024, 2, 29, 23, 59, 59, 999));
}

TEST(Moment, StepsAreCalendarArithmetic) {
  const Moment m = *Moment::FromFields(2024, 1, 31, 23, 59, 59, 500);
  EXPECT_EQ(m.AddMilliseconds(1000)->ToIso(), "2024-02-01T00:00:00");
  // ToIso prints whole seconds, so the half second carried over midnight (23:59:59.500 + 1 s =
  // 00:00:00.500) has to be read separately.
  EXPECT_EQ(m.AddMilliseconds(1000)->Millisecond(), 500);
  // Month steps keep the day number where they can and otherwise fall back to the target month's
  // last day: 31 January gives 29 February 2024, and 28 February 2025 after 13 months.
  EXPECT_EQ(m.AddMonths(1)->ToIso(), "2024-02-29T23:59:59");
  EXPECT_EQ(m.AddMonths(13)->ToIso(), "2025-02-28T23:59:59");
  EXPECT_EQ(m.AddMonths(-2)->ToIso(), "2023-11-30T23:59:59");
  EXPECT_EQ(m.AddDays(-31)->ToIso(), "2023-12-31T23:59:59");
  EXPECT_EQ(m.AddMilliseconds(-kMsPerDay * 366)->ToIso(), "2023-01-30T23:59:59");
  EXPECT_EQ(Moment::FromFields(2024, 2, 29)->AddYears(1)->ToIso(), "2025-02-28T00:00:00");
}

TEST(Moment, StepsOutsideYearsOneTo9999AreRefused) {
  EXPECT_FALSE(Moment::FromFields(9999, 12, 31, 23, 59, 59)->AddMilliseconds(1000));
  EXPECT_FALSE(Moment::FromFields(1, 1, 1)->AddMilliseconds(-1));
  EXPECT_FALSE(Moment::FromFields(9999, 12, 1)->AddMonths(1));
  EXPECT_FALSE(Moment::FromFields(1, 1, 1)->AddYears(-1));
  // Ten million days are more than 27,000 years, so this also covers a step far past the limit,
  // not just one beside it.
  EXPECT_FALSE(Moment::FromFields(2000, 1, 1)->AddDays(10'000'000));
  // 1 + 9998 = 9999, the last year still accepted.
  EXPECT_TRUE(Moment::FromFields(1, 1, 1)->AddYears(9998));
}

TEST(Moment, ParsesIsoForms) {
  EXPECT_EQ(Moment::ParseIso("2020-04-09T03:25")->ToIso(), "2020-04-09T03:25:00");
  EXPECT_EQ(Moment::ParseIso("2020-04-09 03:25:17")->ToIso(), "2020-04-09T03:25:17");
  EXPECT_EQ(Moment::ParseIso("2020-04-09")->ToIso(), "2020-04-09T00:00:00");
  for (const char* bad : {"", "2020-4-9", "2020-02-30T00:00", "2020-04-09T25:00", "2020-04-09X03:25",
                          "20a0-04-09", "0000-01-01", "2020-04-09T03:25:1", "2020-04-09T03:25:60"})
    EXPECT_FALSE(Moment::ParseIso(bad)) << bad;
}

TEST(Moment, TwoDigitFields) {
  const struct {
    int value;
    const char* text;
  } cases[] = {{0, "00"}, {5, "05"}, {9, "09"}, {10, "10"}, {59, "59"}, {99, "99"}};
  for (const auto& c : cases) EXPECT_EQ(TwoDigits(c.value), c.text) << c.value;
}

TEST(Language, OnlyTheThreeNamesExactlyAsWritten) {
  for (const char* yes : {"Russian", "Belarusian", "Ukrainian"})
    EXPECT_TRUE(IsRussianLanguageName(yes)) << yes;
  for (const char* no : {"", "russian", "RUSSIAN", "Russian ", "English", "Kazakh", "Belarusian!"})
    EXPECT_FALSE(IsRussianLanguageName(no)) << no;
  // The month tables count from 0, so index 8 is September.
  EXPECT_EQ(MonthNamesEn[8], "Sep");
  EXPECT_EQ(MonthNamesRu[8], "Сен");
}

}  // namespace
}  // namespace zentrova::model
