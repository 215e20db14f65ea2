#pragma once
// Internal to the model and its tests: the walk of the favourable-time search over any evaluation of the
// stored minute values Vk(m), so that the tabled search (luck_search.cpp) and the step-by-step definition
// the tests check it against (tests/support) share every rule of the walk and differ only in how they
// compute a value.

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>
#include <utility>

#include "model/luck_search.h"

namespace zentrova::model {

// The search for selected type `s`. `value(k, m)` is the stored value (a float) of type k at minute m
// (0..1440) and must be pure.
template <class ValueFn>
TLuckResult SearchLuck(ValueFn value, std::uint8_t s) {
  const auto percent = [&](std::uint8_t k, int m) { return BioPercent(value(k, m)); };
  TLuckResult r;

  // Maximum: a later minute replaces the best one only when higher by more than the tolerance.
  int best = 0;
  float max = 0.0f;
  for (int m = 1; m <= kMinutesPerDay; ++m) {
    const float v = value(s, m);
    long double e =
        std::min(std::fabs(static_cast<long double>(v)), std::fabs(static_cast<long double>(max))) * 0.0001L;
    if (e < 0.0001L) e = 0.0001L;
    const float eps = static_cast<float>(e);
    if (static_cast<long double>(v) - static_cast<long double>(max) > static_cast<long double>(eps)) {
      max = v;
      best = m;
    }
  }
  r.IBest = best;

  // Crossings: both walks test the best minute first; 0 means "none yet", so a match at 00:00 is
  // recorded as 0 and the walk keeps looking.
  for (int i = 1; i <= 720; ++i) {
    const int f = (best + i - 1) % kMinutesPerDay;
    const std::uint8_t pf = percent(s, f);
    if (r.IAfter30 == 0 && pf == 30) r.IAfter30 = f;
    if (r.IAfter70 == 0 && pf == 70) r.IAfter70 = f;
    const int b = ((best - i + 1) % kMinutesPerDay + kMinutesPerDay) % kMinutesPerDay;
    const std::uint8_t pb = percent(s, b);
    if (r.IBefore30 == 0 && pb == 30) r.IBefore30 = b;
    if (r.IBefore70 == 0 && pb == 70) r.IBefore70 = b;
  }

  std::string forward;
  if (r.IAfter30 > 0 && r.IAfter70 > 0)
    forward = ", " + FormatHourMinute(r.IAfter70) + " ~ " + FormatHourMinute(r.IAfter30);
  else if (r.IAfter30 > 0)
    forward = " ~ " + FormatHourMinute(r.IAfter30);
  std::string backward;
  if (r.IBefore30 > 0 && r.IBefore70 > 0)
    backward = FormatHourMinute(r.IBefore30) + " ~ " + FormatHourMinute(r.IBefore70);
  else if (r.IBefore30 > 0)
    backward = FormatHourMinute(r.IBefore30);
  if (!backward.empty()) r.SCaption = backward + forward;

  // Comparison points: the last match within five points wins; without any, the closest approach.
  int n = 0;
  for (std::uint8_t o = 0; o < kMemoryCount; ++o) {
    if (o == s) continue;
    TLuckPoint p;
    p.BMemory = o;
    int closest_diff = 1000;
    int closest_minute = 0;
    std::uint8_t closest_percent = 0;
    for (int j = 1; j <= 720; ++j) {
      const int m = (best + j) % kMinutesPerDay;
      const std::uint8_t po = percent(o, m);
      const int diff = std::abs(static_cast<int>(po) - static_cast<int>(percent(s, m)));
      if (diff <= 5) {
        p.BPercent = po;
        p.IMinute = m;
        p.BMatched = true;
      } else if (!p.BMatched && diff < closest_diff) {
        closest_diff = diff;
        closest_minute = m;
        closest_percent = po;
      }
    }
    if (!p.BMatched) {
      p.BPercent = closest_percent;
      p.IMinute = closest_minute;
    }
    r.Points[n++] = p;
  }

  // This exchange order also settles ties; an exchange with a third point can reverse equal minutes.
  for (int a = 0; a <= 4; ++a)
    for (int b = a + 1; b <= 5; ++b)
      if (r.Points[b].IMinute < r.Points[a].IMinute) std::swap(r.Points[a], r.Points[b]);
  return r;
}

}  // namespace zentrova::model
