// The rhythm computation and the favourable-time search: the tabled search against the step-by-step one.
#include <benchmark/benchmark.h>

#include "model/luck_search.h"
#include "model/rhythm.h"
#include "tests/support/luck_search_reference.h"

namespace {

using namespace zentrova::model;

const Moment kDay = *Moment::FromFields(2020, 4, 9, 3, 25);
const Moment kBirth = *Moment::FromFields(1990, 3, 1, 8, 30);

void BM_CalcRhythmsSingle(benchmark::State& state) {
  for (auto _ : state) benchmark::DoNotOptimize(CalcRhythms<float>(kDay, kBirth, vYour));
}
BENCHMARK(BM_CalcRhythmsSingle);

// The view changes here along with the number type, so the gap to the float timing is not the cost
// of precision alone.
void BM_CalcRhythmsDouble(benchmark::State& state) {
  for (auto _ : state) benchmark::DoNotOptimize(CalcRhythms<double>(kDay, kBirth, vAll));
}
BENCHMARK(BM_CalcRhythmsDouble);

void BM_FindLuckPoints(benchmark::State& state) {
  std::uint8_t type = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(FindLuckPoints(kDay, kBirth, vYour, type));
    // Steps through types 0 to 6 and back to 0, so the mean time covers the seven types instead of
    // one.
    type = static_cast<std::uint8_t>((type + 1) % 7);
  }
}
BENCHMARK(BM_FindLuckPoints)->Unit(benchmark::kMicrosecond);

// Same day, birth, view and turn of types as the tabled search above, so the two times can be
// compared directly.
void BM_FindLuckPointsReference(benchmark::State& state) {
  std::uint8_t type = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(zentrova::testing::FindLuckPointsReference(kDay, kBirth, vYour, type));
    type = static_cast<std::uint8_t>((type + 1) % 7);
  }
}
BENCHMARK(BM_FindLuckPointsReference)->Unit(benchmark::kMicrosecond);

}  // namespace
