/*
 * Computes the dial's sine and cosine tables with the header's step loop and slot angle, returning
 * them only if the steps fill the arrays exactly.
 */
#include "app/view/dial_tables.h"

#include <cmath>

namespace zentrova::view {

std::unique_ptr<DialTrig> ComputeDialTables() {
  auto t = std::make_unique<DialTrig>();
  std::array<float, kCurveTypes> c{};
  for (int p = 0; p < kCurveTypes; ++p) c[p] = static_cast<float>((6 - p) * model::kPhaseStep);
  int step = 0;
  bool fits = true;
  ForEachCurveStep([&](float u) {
    // The visitor cannot end the loop, so surplus steps are skipped rather than written past the
    // arrays.
    if (step >= kCurveSteps) {
      fits = false;
      return;
    }
    t->sin_u[step] = std::sin(static_cast<long double>(u));
    for (int p = 0; p < kCurveTypes; ++p) {
      t->sin_cu[p][step] = static_cast<float>(std::sin(static_cast<long double>(c[p]) + u));
      t->cos_cu[p][step] = static_cast<float>(std::cos(static_cast<long double>(c[p]) + u));
    }
    ++step;
  });
  if (!fits || step != kCurveSteps) return nullptr;
  for (int i = 0; i < kSlotSteps; ++i) {
    // Slot step 0 is −π/2: sine −1, cosine 0 up to rounding.
    t->slot_sin[i] = std::sin(SlotAngle(i));
    t->slot_cos[i] = std::cos(SlotAngle(i));
  }
  return t;
}

}  // namespace zentrova::view
