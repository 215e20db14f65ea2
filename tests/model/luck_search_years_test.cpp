/*
 * Runs the fast luck-point search and the step-by-step reference side by side for each day of four
 * years, with seven types and two views per day, and stops at the first pair of results that
 * differ.
 */
#include <gtest/gtest.h>

#include "model/luck_search.h"
#include "tests/support/luck_search_reference.h"

namespace zentrova::model {
namespace {

Moment At(int y, int mo, int d, int h = 0, int mi = 0) { return *Moment::FromFields(y, mo, d, h, mi); }

// The tabled search must stay bit-identical to the step-by-step definition.
TEST(LuckSearchYears, FastSearchEqualsReferenceOnEveryDay) {
  const Moment birth = At(1977, 10, 23, 14, 5);
  // 2000 and 2020 have 366 days, 2019 and 2100 have 365, so both lengths of the day cycle are
  // covered.
  for (int year : {2000, 2019, 2020, 2100}) {
    for (Moment d = At(year, 1, 1, 12); d.Year() == year; d = *d.AddDays(1))
      for (std::uint8_t s = 0; s < 7; ++s)
        for (ViewList v : {vAll, vYour})
          ASSERT_EQ(FindLuckPoints(d, birth, v, s),
                    zentrova::testing::FindLuckPointsReference(d, birth, v, s))
              << d.ToIso() << " type " << int(s) << " view " << int(v);
  }
}

}  // namespace
}  // namespace zentrova::model
