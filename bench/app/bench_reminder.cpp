// The reminder's once-a-minute check: its cost on a minute within a day (the day's windows known), and
// over a run of minutes that crosses midnights (a day's search once a day, spread over its minutes).

#include <benchmark/benchmark.h>

#include "app/favourable/favourable_reminder.h"
#include "model/moment.h"

namespace {

using zentrova::app::FavourableReminder;
using zentrova::app::ReminderChoice;
using zentrova::model::Moment;

const Moment kStart = Moment::FromFields(2024, 3, 10, 0, 0, 17).value();
const ReminderChoice kChoice{0, zentrova::model::vAll, {}};

void BM_MinuteWithinADay(benchmark::State& state) {
  FavourableReminder reminder(kStart);
  Moment now = kStart;
  std::int64_t minute = 0;
  for (auto _ : state) {
    // Forwards through the day's minutes, then back to its start: the clock set back, no new day.
    minute = minute == 1439 ? 0 : minute + 1;
    now = kStart.AddMilliseconds(minute * 60'000).value();
    benchmark::DoNotOptimize(reminder.Due(kChoice, now));
  }
}
BENCHMARK(BM_MinuteWithinADay);

void BM_MinuteAcrossDays(benchmark::State& state) {
  FavourableReminder reminder(kStart);
  Moment now = kStart;
  for (auto _ : state) {
    now = now.AddMilliseconds(60'000).value();
    benchmark::DoNotOptimize(reminder.Due(kChoice, now));
  }
  state.counters["days"] = static_cast<double>(state.iterations()) / 1440.0;
}
BENCHMARK(BM_MinuteAcrossDays);

void BM_FirstCallOfTheDay(benchmark::State& state) {
  // A fresh reminder each time: both days' searches.
  for (auto _ : state) {
    FavourableReminder reminder(kStart);
    benchmark::DoNotOptimize(reminder.Due(kChoice, kStart.AddMilliseconds(60'000).value()));
  }
}
BENCHMARK(BM_FirstCallOfTheDay);

}  // namespace
