#include "app/clock/tick_schedule.h"

#include <gtest/gtest.h>

namespace zentrova::app {
namespace {

// Each tick runs 37 ms late; planned against the deadline, the ticks still keep real time: tick n runs
// at start + n seconds, not n × 1037 ms.
TEST(TickScheduleTest, LateTicksDoNotAccumulateDrift) {
  TickSchedule schedule;
  const std::int64_t start = 5'000;
  schedule.Start(start);
  EXPECT_EQ(schedule.NextDueMs(), start);  // the first tick comes at once
  std::int64_t now = start;
  for (int tick = 0; tick < 3 * 3600; ++tick) {
    now = schedule.NextDueMs() + 37;
    const std::int64_t delay = schedule.TickDone(now);
    EXPECT_EQ(delay, 1000 - 37);
  }
  EXPECT_EQ(schedule.NextDueMs(), start + 3 * 3600 * 1000LL);
}

TEST(TickScheduleTest, ShortStallCatchesUpWithoutPause) {
  TickSchedule schedule;
  schedule.Start(0);
  EXPECT_EQ(schedule.TickDone(2'500), 0);  // tick 1 was due at 1000: run it at once
  EXPECT_EQ(schedule.TickDone(2'500), 0);  // tick 2 was due at 2000
  EXPECT_EQ(schedule.TickDone(2'500), 500);
}

TEST(TickScheduleTest, LongStallRestartsThePlanInsteadOfABurst) {
  TickSchedule schedule;
  schedule.Start(0);
  EXPECT_EQ(schedule.TickDone(60'000), 1000);
  EXPECT_EQ(schedule.NextDueMs(), 61'000);
}

model::Moment At(int y, int mo, int d, int h, int mi, int s) {
  return *model::Moment::FromFields(y, mo, d, h, mi, s);
}

TEST(ShownClockTest, StepsOneSecondWhileItKeepsPaceAndFollowsJumpsOfTheWallClock) {
  const struct {
    const char* name;
    std::int64_t jump_ms;  // added to the wall clock before tick 5
    bool follows;
  } cases[] = {
      {"steady", 0, false},
      {"small_correction_is_ignored", 4'000, false},
      {"clock_set_back_slightly", -6'000, false},
      {"machine_slept_eight_hours", 8 * 3'600'000LL, true},
      {"summer_time_began", 3'600'000, true},
      {"summer_time_ended", -3'600'000, true},
      {"clock_set_back_a_minute", -60'000, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ShownClock clock;
    model::Moment wall = At(2024, 3, 31, 1, 59, 50);
    // The person looks at another day: the shown moment keeps its distance to the wall clock.
    model::Moment shown = At(2020, 1, 1, 12, 0, 0);
    const std::int64_t distance = model::MillisecondsBetween(wall, shown);
    for (int tick = 0; tick < 10; ++tick) {
      wall = *wall.AddMilliseconds(1000 + (tick == 5 ? c.jump_ms : 0));
      const std::int64_t step = clock.Step(shown, wall, false);
      EXPECT_EQ(step, tick == 5 && c.follows ? 1000 + c.jump_ms : 1000) << "tick " << tick;
      shown = *shown.AddMilliseconds(step);
      clock.Shown(shown);
    }
    const std::int64_t kept = model::MillisecondsBetween(wall, shown) - distance;
    if (c.follows)
      EXPECT_EQ(kept, 0);
    else
      EXPECT_EQ(kept, -c.jump_ms);
  }
}

TEST(ShownClockTest, AStallCatchesUpAndAMovedMomentIsTakenAsItStands) {
  ShownClock clock;
  model::Moment wall = At(2024, 6, 1, 10, 0, 0);
  model::Moment shown = wall;
  ASSERT_EQ(clock.Step(shown, wall, false), 1000);  // the first tick takes the distance
  shown = *shown.AddMilliseconds(1000);
  clock.Shown(shown);
  // The ticks stalled for 7 seconds: the shown moment catches up with the wall clock.
  wall = *wall.AddMilliseconds(8'000);
  EXPECT_EQ(clock.Step(shown, wall, true), 8'000);
  shown = *shown.AddMilliseconds(8'000);
  clock.Shown(shown);
  // The person steps a year on: no jump back to the wall clock, the new moment keeps running.
  shown = *shown.AddYears(1);
  wall = *wall.AddMilliseconds(1000);
  EXPECT_EQ(clock.Step(shown, wall, false), 1000);
  shown = *shown.AddMilliseconds(1000);
  clock.Shown(shown);
  wall = *wall.AddMilliseconds(1000);
  EXPECT_EQ(clock.Step(shown, wall, false), 1000);
  // A stopped clock started again later takes the distance afresh.
  clock.Reset();
  wall = *wall.AddMilliseconds(3'600'000);
  EXPECT_EQ(clock.Step(shown, wall, false), 1000);
}

TEST(ShownClockTest, MillisecondsBetweenCountsAcrossDaysAndYears) {
  EXPECT_EQ(model::MillisecondsBetween(At(2023, 12, 31, 23, 59, 59), At(2024, 1, 1, 0, 0, 1)), 2000);
  EXPECT_EQ(model::MillisecondsBetween(At(2024, 1, 1, 0, 0, 1), At(2023, 12, 31, 23, 59, 59)), -2000);
  EXPECT_EQ(model::MillisecondsBetween(At(2024, 2, 28, 12, 0, 0), At(2024, 3, 1, 12, 0, 0)),
            2 * 86'400'000LL);
}

}  // namespace
}  // namespace zentrova::app
