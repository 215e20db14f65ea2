/*
 * Both entry points take a day value from DayValueStepByStep and multiply it by a minute cycle.
 * The percent does this for one minute. The search computes the day values of all types first and
 * hands SearchLuck a callback that combines them with whichever minute it asks for.
 */
#include "tests/support/luck_search_reference.h"

#include <array>

#include "model/luck_walk.h"

namespace zentrova::testing {

using namespace zentrova::model;

long double DayCycleStepByStep(std::uint8_t memory, const Moment& date) {
  return DayCycle(memory, DayAngle(date.DayOfYear(), DaysInYear(date.Year())));
}

namespace {

// Written out apart from model::DayValue, so that a fault there shows against this definition.
float DayValueStepByStep(const Moment& date, const Moment& birth, ViewList view, std::uint8_t memory) {
  // The narrowing to float is part of the definition: the later products widen this already
  // rounded value.
  float day = static_cast<float>(DayCycleStepByStep(memory, date));
  // Only vYour averages in the birth cycle: a day of 0.5 and a birth cycle of -0.25 give 0.125.
  if (view == vYour)
    day = static_cast<float>((DayCycleStepByStep(memory, birth) + static_cast<long double>(day)) / 2.0L);
  return day;
}

}  // namespace

int PercentStepByStep(const Moment& date, const Moment& birth, ViewList view, std::uint8_t memory,
                      int minute) {
  const long double day = DayValueStepByStep(date, birth, view, memory);
  return BioPercent(static_cast<float>(MinuteCycle(memory, MinuteAngle(minute)) * day));
}

TLuckResult FindLuckPointsReference(const Moment& moment, const Moment& birth, ViewList view,
                                    std::uint8_t selected) {
  // Day values do not depend on the minute, so one per type serves the whole search.
  std::array<float, kMemoryCount> d{};
  for (std::uint8_t k = 0; k < kMemoryCount; ++k) d[k] = DayValueStepByStep(moment, birth, view, k);
  return SearchLuck(
      [&](std::uint8_t k, int m) {
        return static_cast<float>(MinuteCycle(k, MinuteAngle(m)) * static_cast<long double>(d[k]));
      },
      selected);
}

}  // namespace zentrova::testing
