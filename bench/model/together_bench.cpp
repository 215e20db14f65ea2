// Two people together: the recalculation of one shown day (both people's percents of seven types at 1440
// minutes, the in-step shares and the shared windows of every type), and its parts.
#include <benchmark/benchmark.h>

#include "model/together.h"

namespace {

using namespace zentrova::model;

const Moment kDay = *Moment::FromFields(2024, 5, 1, 12, 0);
const Moment kFirst = *Moment::FromFields(1980, 5, 1, 10, 0);
const Moment kSecond = *Moment::FromFields(1990, 2, 3, 4, 5);

// The whole recalculation, on a different day each iteration so nothing is carried over; in single
// (argument 0) and double (1) storage.
void BM_TogetherDay(benchmark::State& state) {
  const StorageWidth storage = state.range(0) ? StorageWidth::kDouble : StorageWidth::kSingle;
  Moment day = kDay;
  int i = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(Together(day, kFirst, kSecond, storage));
    day = *kDay.AddDays(++i % 366);
  }
}
BENCHMARK(BM_TogetherDay)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

void BM_PersonDayPercents(benchmark::State& state) {
  for (auto _ : state) benchmark::DoNotOptimize(PersonDayPercents(kDay, kFirst));
}
BENCHMARK(BM_PersonDayPercents)->Unit(benchmark::kMicrosecond);

void BM_TogetherOfSevenTypes(benchmark::State& state) {
  const DayPercents a = PersonDayPercents(kDay, kFirst), b = PersonDayPercents(kDay, kSecond);
  for (auto _ : state)
    for (std::uint8_t k = 0; k < kMemoryCount; ++k) benchmark::DoNotOptimize(TogetherOfType(a, b, k));
}
BENCHMARK(BM_TogetherOfSevenTypes)->Unit(benchmark::kMicrosecond);

// A year of shared windows of one type, as --forecast 365 --with computes them.
void BM_SharedForecast365(benchmark::State& state) {
  for (auto _ : state) benchmark::DoNotOptimize(SharedForecast(0, kFirst, kSecond, kDay, 365));
}
BENCHMARK(BM_SharedForecast365)->Unit(benchmark::kMillisecond);

}  // namespace
