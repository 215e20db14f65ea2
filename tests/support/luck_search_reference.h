#pragma once
// The step-by-step definitions that the tests and benchmarks hold the tabled model against: every angle
// and cosine computed afresh from the rhythm steps, no table. Pure and slow; test code only.

#include <cstdint>

#include "model/luck_search.h"
#include "model/moment.h"
#include "model/rhythm.h"

namespace zentrova::testing {

// DayCycle of `memory` at the year angle of the date, computed afresh.
long double DayCycleStepByStep(std::uint8_t memory, const model::Moment& date);

// The percent of type `memory` at minute `minute` (0..1440) of the date in `view`, through the rhythm
// steps one by one with the stores where the model stores.
int PercentStepByStep(const model::Moment& date, const model::Moment& birth, model::ViewList view,
                      std::uint8_t memory, int minute);

// The favourable-time search with every minute value computed step by step: the definition that
// model::FindLuckPoints must equal bit for bit.
model::TLuckResult FindLuckPointsReference(const model::Moment& moment, const model::Moment& birth,
                                           model::ViewList view, std::uint8_t selected);

}  // namespace zentrova::testing
