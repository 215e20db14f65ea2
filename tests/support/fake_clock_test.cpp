// The window tests' fake clock: the timers it drives run only as it is advanced, each at its moment and in
// order, never on real time; the wall clock moves with the steady one, or alone when it is set.

#include <gtest/gtest.h>

#include <QTimer>
#include <chrono>
#include <cstdint>
#include <string>
#include <vector>

#include "tests/support/app_support.h"
#include "tests/support/fixed_clock.h"
#include "tests/support/test_files.h"

namespace zentrova::testing {
namespace {

using std::chrono::milliseconds;

struct Fired {
  std::string timer;
  std::int64_t at;  // on the fake steady clock, from the start of the case
  friend bool operator==(const Fired&, const Fired&) = default;
};

class FakeClockTest : public ::testing::Test {
 protected:
  void SetUp() override { EnsureApplication(); }
  // `timer` records its runs into fired_.
  void Record(QTimer& timer, const std::string& name) {
    QObject::connect(&timer, &QTimer::timeout, [this, name] {
      fired_.push_back({name, clock_.SteadyMs() - origin_});
    });
  }
  FakeClock clock_{At(2024, 3, 10, 23, 59, 59)};
  std::int64_t origin_ = clock_.SteadyMs();
  std::vector<Fired> fired_;
};

TEST_F(FakeClockTest, DrivenTimersRunAtTheirMomentsInOrderAndNeverOnRealTime) {
  QTimer repeating, once;
  repeating.setInterval(300);
  once.setSingleShot(true);
  once.setInterval(500);
  Record(repeating, "repeating");
  Record(once, "once");
  repeating.start();
  once.start();
  clock_.Drive(repeating);
  clock_.Drive(once);
  ASSERT_TRUE(RunTimersDueWithin(700));  // real time passes: nothing runs
  EXPECT_TRUE(fired_.empty());
  clock_.Advance(milliseconds(299));
  EXPECT_TRUE(fired_.empty());
  clock_.Advance(milliseconds(701));
  EXPECT_EQ(fired_,
            (std::vector<Fired>{{"repeating", 300}, {"once", 500}, {"repeating", 600}, {"repeating", 900}}));
  EXPECT_EQ(clock_.Now(), At(2024, 3, 11, 0, 0, 0)) << "the wall clock moved with it, over midnight";
  EXPECT_FALSE(once.isActive());
}

TEST_F(FakeClockTest, AHandlerPlanningAgainRunsAgainWithinTheSameAdvance) {
  QTimer tick, check;
  tick.setSingleShot(true);
  check.setSingleShot(true);
  Record(tick, "tick");
  Record(check, "check");
  QObject::connect(&tick, &QTimer::timeout, [&] {
    tick.start(1000);
    check.start(0);
  });
  clock_.Drive(tick);
  clock_.Drive(check);
  tick.start(0);
  clock_.Advance(milliseconds(0));
  EXPECT_EQ(fired_, (std::vector<Fired>{{"tick", 0}, {"check", 0}}));
  // One timer at a time: the state between a handler and what it queued.
  fired_.clear();
  ASSERT_TRUE(clock_.RunNext(milliseconds(1000)));
  EXPECT_EQ(fired_, (std::vector<Fired>{{"tick", 1000}}));
  EXPECT_TRUE(check.isActive());
  ASSERT_TRUE(clock_.RunNext());
  EXPECT_EQ(fired_, (std::vector<Fired>{{"tick", 1000}, {"check", 1000}}));
  EXPECT_FALSE(clock_.RunNext(milliseconds(999)));
  clock_.Advance(milliseconds(2000));
  EXPECT_EQ(fired_.size(), 6u);
  EXPECT_EQ(fired_.back(), (Fired{"check", 3000}));
}

TEST_F(FakeClockTest, SettingTheWallClockLeavesTheSteadyOneAndTheTimers) {
  QTimer timer;
  timer.setSingleShot(true);
  Record(timer, "timer");
  clock_.Drive(timer);
  timer.start(1000);
  clock_.Set(At(2024, 3, 31, 3, 0, 0));
  EXPECT_EQ(clock_.SteadyMs(), origin_);
  clock_.Advance(milliseconds(999));
  EXPECT_TRUE(fired_.empty());
  clock_.Advance(milliseconds(1));
  EXPECT_EQ(fired_, (std::vector<Fired>{{"timer", 1000}}));
  EXPECT_EQ(clock_.Now(), At(2024, 3, 31, 3, 0, 1));
}

}  // namespace
}  // namespace zentrova::testing
