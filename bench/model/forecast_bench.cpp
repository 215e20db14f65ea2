// Favourable times ahead: a year of windows for one type, and the calendar file of that year.
#include <benchmark/benchmark.h>

#include "model/forecast.h"
#include "model/icalendar.h"

namespace {

using namespace zentrova::model;

const Moment kFirst = *Moment::FromFields(2020, 4, 9);
const Moment kBirth = *Moment::FromFields(1990, 3, 1, 8, 30);

// 365 days, one type per iteration in turn, in the mode given by the argument.
void BM_ForecastWindows365(benchmark::State& state) {
  const auto view = static_cast<ViewList>(state.range(0));
  std::uint8_t type = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(ForecastWindows(type, view, kBirth, kFirst, 365));
    type = static_cast<std::uint8_t>((type + 1) % 7);
  }
}
BENCHMARK(BM_ForecastWindows365)->Arg(vAll)->Arg(vYour)->Unit(benchmark::kMillisecond);

void BM_FavourableTimesCalendar365(benchmark::State& state) {
  const std::vector<DayWindows> days = ForecastWindows(0, vAll, kBirth, kFirst, 365);
  const Moment stamp = *Moment::FromFields(2024, 1, 2, 3, 4, 5);
  for (auto _ : state)
    benchmark::DoNotOptimize(
        FavourableTimesCalendar(days, 0, vAll, "Благоприятное время: Моторный Тип (СПОРТ)", stamp));
}
BENCHMARK(BM_FavourableTimesCalendar365)->Unit(benchmark::kMillisecond);

}  // namespace
