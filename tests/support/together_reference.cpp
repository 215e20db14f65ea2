/*
 * Works out by brute force how two people's curves agree over a day, and builds the table of cases
 * to compare against. ReferenceTogether samples both curves at 1440 minutes and hands them to
 * ReferenceTogetherOfCurves, which counts minutes of equal mood class and collects the shared good
 * runs. TogetherCases uses the same reference to search for pairs whose windows touch either end
 * of the day.
 */
#include "tests/support/together_reference.h"

#include <chrono>
#include <cstdint>
#include <random>

#include "model/rhythm.h"

namespace zentrova::testing {

using model::Moment;

int ReferencePercent(const Moment& date, const Moment& birth, std::uint8_t type, int minute,
                     bool double_storage) {
  const Moment at = date.WithTimeOfDay(std::chrono::minutes(minute));
  return double_storage ? model::CalcRhythms<double>(at, birth, model::vYour).percent[type]
                        : model::CalcRhythms<float>(at, birth, model::vYour).percent[type];
}

// The order of the tests matters, as 50 passes both. At the borders, 30 and 70 give 0, 29 and 71
// give 1, 9 and 91 give 2.
int ReferenceMoodClass(int percent) {
  if (percent >= 30 && percent <= 70) return 0;
  if (percent >= 10 && percent <= 90) return 1;
  return 2;
}

// Both curves must hold at least 1440 entries, as they are indexed without a check.
ReferenceTogetherType ReferenceTogetherOfCurves(const std::vector<int>& a, const std::vector<int>& b) {
  ReferenceTogetherType t;
  int same = 0;
  for (int m = 0; m < 1440; ++m)
    if (ReferenceMoodClass(a[m]) == ReferenceMoodClass(b[m])) ++same;
  // Integer division rounds down: 1439 equal minutes give 143900 / 1440 = 99, so 100 means that
  // every minute agrees.
  t.in_step = (same * 100) / 1440;
  const auto both = [&](int m) { return a[m] >= 30 && a[m] <= 70 && b[m] >= 30 && b[m] <= 70; };
  for (int m = 0; m < 1440; ++m) {
    if (!both(m)) continue;
    // A run opens where the minute before was not shared, and minute 0 has none before it. Shared
    // minutes 0, 1, 2 and 5 give the windows 0..2 and 5..5.
    if (m == 0 || !both(m - 1)) t.windows.push_back(ReferenceWindow{m, m});
    t.windows.back().last = m;
  }
  return t;
}

ReferenceTogetherType ReferenceTogether(const Moment& date, const Moment& a, const Moment& b,
                                        std::uint8_t type, bool double_storage) {
  std::vector<int> pa(1440), pb(1440);
  for (int m = 0; m < 1440; ++m) {
    pa[m] = ReferencePercent(date, a, type, m, double_storage);
    pb[m] = ReferencePercent(date, b, type, m, double_storage);
  }
  return ReferenceTogetherOfCurves(pa, pb);
}

namespace {

// The result is dereferenced unchecked, so the fields must form a valid moment.
Moment At(int y, int mo, int d, int h = 0, int mi = 0, int s = 0) {
  return *Moment::FromFields(y, mo, d, h, mi, s);
}

// A moment from the generator's raw output (the same on every platform, unlike the distributions).
Moment RandomMoment(std::mt19937& g, int first_year, int last_year) {
  // Both end years are included: 1900..2030 takes the remainder by 131, giving offsets 0..130.
  const int year = first_year + static_cast<int>(g() % static_cast<unsigned>(last_year - first_year + 1));
  const int day = 1 + static_cast<int>(g() % static_cast<unsigned>(model::DaysInYear(year)));
  const int minute = static_cast<int>(g() % 1440u);
  const Moment jan1 = At(year, 1, 1);
  return jan1.AddDays(day - 1)->WithTimeOfDay(std::chrono::minutes(minute));
}

// Checks seven types in single storage, computing 2880 percents for each, so a call is costly.
bool TouchesEdge(const TogetherCase& c, int minute) {
  for (std::uint8_t k = 0; k < 7; ++k)
    for (const ReferenceWindow& w : ReferenceTogether(c.at, c.a, c.b, k).windows)
      if (w.first == minute || w.last == minute) return true;
  return false;
}

}  // namespace

std::vector<TogetherCase> TogetherCases(int random_pairs) {
  std::vector<TogetherCase> cases = {
      {"same person twice", At(2020, 4, 9, 3, 25), At(1990, 3, 1, 8, 30), At(1990, 3, 1, 8, 30)},
      {"same birth date, other times", At(2021, 7, 14, 12), At(1985, 6, 2, 0, 1), At(1985, 6, 2, 23, 59)},
      {"both born 1 January 1900", At(2000, 1, 1), At(1900, 1, 1), At(1900, 1, 1)},
      {"1 January 1900 and 29 February 1996", At(2024, 2, 29, 23, 59), At(1900, 1, 1), At(1996, 2, 29, 6, 0)},
      {"the day 1 January 1900", At(1900, 1, 1, 0, 0), At(1900, 1, 1), At(1950, 12, 31, 23, 59)},
      {"spring change in central Europe", At(2024, 3, 31, 2, 30), At(1970, 5, 5, 5, 5),
       At(2001, 9, 11, 9, 0)},
      {"autumn change in central Europe", At(2024, 10, 27, 2, 30), At(1988, 1, 20), At(1960, 11, 30, 18, 0)},
      {"the last day 9999 allows", At(9999, 12, 31, 23, 59), At(2000, 2, 29), At(1900, 12, 31)},
      {"2100 is not leap", At(2100, 3, 1, 0, 0), At(2100, 2, 28), At(1904, 2, 29)},
      // Type 3 of the first person at 14:57 is 40 in single storage and 39 in double.
      {"the storages differ", At(2000, 12, 17, 14, 57), At(1965, 10, 2), At(1980, 5, 1, 10)},
  };
  // The seed and the order of draws (a, b, then at) fix the table; an added or reordered draw
  // changes the cases after it.
  std::mt19937 g(20240501u);
  const auto random_case = [&](int n) {
    TogetherCase c;
    c.name = "random pair " + std::to_string(n);
    c.a = RandomMoment(g, 1900, 2030);
    c.b = RandomMoment(g, 1900, 2030);
    c.at = RandomMoment(g, 1900, 2100);
    return c;
  };
  for (int n = 0; n < random_pairs; ++n) cases.push_back(random_case(n));
  // Only pairs drawn in the search below set these flags; earlier cases that touch an edge do not
  // count.
  bool at_midnight = false, at_day_end = false;
  // The search gives up after 2000 further pairs. Skipped pairs still use up a number, so the
  // names of those kept may have gaps.
  for (int n = random_pairs; !(at_midnight && at_day_end) && n < random_pairs + 2000; ++n) {
    TogetherCase c = random_case(n);
    // An edge already found is not looked for again, which spares the slow check.
    const bool starts = !at_midnight && TouchesEdge(c, 0), ends = !at_day_end && TouchesEdge(c, 1439);
    if (!starts && !ends) continue;
    at_midnight = at_midnight || starts;
    at_day_end = at_day_end || ends;
    // A pair that touches both edges sets both flags, though its name mentions only 00:00.
    c.name += starts ? ", a window from 00:00" : ", a window to 23:59";
    cases.push_back(std::move(c));
  }
  return cases;
}

}  // namespace zentrova::testing
