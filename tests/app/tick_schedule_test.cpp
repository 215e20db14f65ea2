#include "app/tick_schedule.h"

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

}  // namespace
}  // namespace zentrova::app
