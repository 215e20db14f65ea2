#pragma once
// Two people together, written straight from the definitions and apart from model/together: each percent
// is the model's percent of one person at one minute (the recalculation cycle's, in view vYour with that
// person's birth), the mood classes and the runs are spelled out here minute by minute. Slow; test code
// only.

#include <cstdint>
#include <string>
#include <vector>

#include "model/moment.h"

namespace zentrova::testing {

struct ReferenceWindow {
  int first = 0;  // first minute of the run, 0..1439
  int last = 0;   // last minute of the run
  friend bool operator==(const ReferenceWindow&, const ReferenceWindow&) = default;
};

struct ReferenceTogetherType {
  int in_step = 0;
  std::vector<ReferenceWindow> windows;
};

// P(X, k, m): the percent of type `type` at minute `minute` (0..1439) of the date of `date` for the person
// born at `birth`, in single storage or, with `double_storage`, in double.
int ReferencePercent(const model::Moment& date, const model::Moment& birth, std::uint8_t type, int minute,
                     bool double_storage = false);

// Good 0 for 30..70, normal 1 for 10..90 outside it, bad 2 for the rest.
int ReferenceMoodClass(int percent);

// In step and the shared windows of type `type` for the people born at `a` and `b` on the date of `date`.
ReferenceTogetherType ReferenceTogether(const model::Moment& date, const model::Moment& a,
                                        const model::Moment& b, std::uint8_t type,
                                        bool double_storage = false);

// The same from two given curves of 1440 percents each (minute 0 first).
ReferenceTogetherType ReferenceTogetherOfCurves(const std::vector<int>& a, const std::vector<int>& b);

// A pair of people and a shown moment.
struct TogetherCase {
  std::string name;
  model::Moment at;  // the shown moment: its date is the day, its minute the one of "percent"
  model::Moment a, b;
};

// A fixed table: the edge cases (the same person twice, births on 1 January 1900, 29 February, days of the
// daylight-saving changes of central Europe, the last day 9999 allows, years 1900 and 2100 that are not
// leap, a day on which single and double storage give another percent), then `random_pairs` pairs of
// random births (1900..2030) and days (1900..2100) from a fixed seed, then further pairs from the same
// seed until some shared window starts at 00:00 and some ends at 23:59 (the reference decides), so the
// table holds both.
std::vector<TogetherCase> TogetherCases(int random_pairs = 200);

}  // namespace zentrova::testing
