/*
 * Scales each memory's day value by the tabled minute cycle and derives the percent from that
 * product.
 */
#include "model/rhythm.h"

#include "model/cycle_tables.h"

namespace zentrova::model {

template <class Stored>
Rhythms<Stored> CalcRhythms(const Moment& moment, const Moment& birth, ViewList view) {
  // Tabled cycles: the same extended values as DayCycle/MinuteCycle at DayAngle/MinuteAngle.
  const DayCycleTable& days = DayCycles();
  const MinuteCycleTable& minutes = MinuteCycles();
  const int minute = moment.Hour() * 60 + moment.Minute();
  Rhythms<Stored> r;
  for (std::uint8_t i = 0; i < kMemoryCount; ++i) {
    const Stored day =
        DayValue<Stored>([&](const Moment& date) { return DayCycleOf(days, date, i); }, moment, birth, view);
    // The product is formed in long double from an already rounded day, then rounded to Stored;
    // the percent reads this rounded value.
    const Stored combined = static_cast<Stored>(minutes[i][minute] * static_cast<long double>(day));
    r.day[i] = day;
    r.combined[i] = combined;
    r.percent[i] = BioPercent(combined);
  }
  return r;
}

// The template body lives in this source file, so another Stored type needs its own line here.
template Rhythms<float> CalcRhythms<float>(const Moment&, const Moment&, ViewList);
template Rhythms<double> CalcRhythms<double>(const Moment&, const Moment&, ViewList);

}  // namespace zentrova::model
