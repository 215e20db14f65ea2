#pragma once
// Internal to the dial: the trigonometry of the curve steps and of the minute slots on the ring, the same
// for every ring radius and in every process. It is computed once, when the program is built
// (app/view/generator/), and compiled in as constant data: each entry is written out bit for bit from the
// very computation below, so the curves and the slots stay bit-identical and a start computes no sine.

#include <array>
#include <memory>

#include "model/rhythm.h"

namespace zentrova::view {

// The curve's parameter steps: u = 0, 0.005, ... while u ≤ 2π, u kept in float.
inline constexpr int kCurveSteps = 1257;
// One curve per memory type.
inline constexpr int kCurveTypes = 7;

// The ring's minute slots, one per minute of the day.
inline constexpr int kSlotSteps = 1440;

// sin u per step (kept extended, as the radius factor scales it) and, per type p with its phase
// c = (6 − p)·kPhaseStep in float, sin(c + u) and cos(c + u) as stored floats; and for slot step i the
// sine and cosine of θ = 2π·i/1440 − π/2, extended.
struct DialTrig {
  std::array<long double, kCurveSteps> sin_u;
  std::array<std::array<float, kCurveSteps>, kCurveTypes> sin_cu, cos_cu;
  std::array<long double, kSlotSteps> slot_sin, slot_cos;
};

// θ of slot step i.
inline long double SlotAngle(int i) {
  constexpr long double kTwoPi = 2.0L * model::kPi;
  constexpr long double kHalfPi = model::kPi / 2.0L;
  return kTwoPi * i / 1440.0L - kHalfPi;
}

// Calls visit(u) for each step, in order.
template <class Visit>
void ForEachCurveStep(Visit visit) {
  constexpr long double kTwoPi = 2.0L * model::kPi;
  float u = 0.0f;
  while (static_cast<long double>(u) <= kTwoPi) {
    visit(u);
    u = static_cast<float>(u + 0.005L);
  }
}

// The tables compiled into the program.
const DialTrig& DialTables();

// The same tables computed now, entry by entry: what the generator writes out, and what the tests compare
// the compiled tables with. Null when the steps are not kCurveSteps.
std::unique_ptr<DialTrig> ComputeDialTables();

}  // namespace zentrova::view
