// A month of the running clock through the main window's own timers, run by a fake clock that the test
// moves on by a second at every tick. Every tick of one whole day, and of the hour around each
// midnight (day changes, the change of month), the night of a clock change, and hour steps over the rest.
// After every tick the shown moment is the clock's (exactly one second on, never a skip or a repeat),
// the labels say it, the next tick is planned exactly one interval after the last, and the dial, handle
// and percents stand on the last whole minute: no minute of the dial is missed. The wall clock's jumps
// (a clock change, a correction backwards) are followed at the next tick, dial and all. After the month the
// window holds as many objects and timers as after the first two days, and the heap has not grown.

#include <malloc.h>

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QTimer>
#include <cstdint>
#include <filesystem>
#include <iostream>
#include <memory>
#include <sstream>
#include <stdexcept>

#include "app/main_window.h"
#include "app/startup.h"
#include "app/texts/language_texts.h"
#include "app/view/dial_widget.h"
#include "app/view/memory_button.h"
#include "model/rhythm.h"
#include "tests/support/app_support.h"
#include "tests/support/main_window_probe.h"
#include "tests/support/test_desktop.h"

namespace zentrova::app {
namespace {

using testing::At;
using testing::Controls;
using testing::Probe;

model::Moment Plus(const model::Moment& m, std::int64_t ms) {
  const auto next = m.AddMilliseconds(ms);
  if (!next) throw std::out_of_range("moment out of range");
  return *next;
}

model::Moment WholeMinute(const model::Moment& m) {
  return m.WithTimeOfDay(std::chrono::milliseconds(std::int64_t{m.MinuteOfDay()} * 60'000));
}

class ClockMonthTest : public ::testing::Test {
 protected:
  void SetUp() override {
    testing::EnsureApplication();
    ASSERT_TRUE(std::filesystem::exists(testing::BinDir() / "Zentrova.dat"));
    std::filesystem::copy_file(testing::BinDir() / "Zentrova.dat", folder_ / "Zentrova.dat");
  }

  // Starts the program at `start`; the first tick follows the first show at once, by when the wall clock
  // has moved on by a second.
  void Start(const model::Moment& start) {
    clock_.Set(start);
    program_ = std::make_unique<ZentrovaProgram>(ProgramDeps{
        .clock = &clock_, .messages = &boxes_, .desktop = &desktop_, .program_path = folder_ / "Zentrova"});
    ASSERT_TRUE(program_->Create());
    program_->MainWindow()->show();
    testing::DriveClock(clock_, Main());
    clock_.Set(Plus(start, 1000));
    clock_.Advance(std::chrono::milliseconds(0));
    shown_ = clock_.Now();
    last_due_ = Probe(Main()).NextTickDueMs();
    ExpectTicked();
  }
  TFormZentrova& Main() { return *program_->MainWindow(); }

  // One second passes: the window's tick and its minute check run.
  void Tick() {
    clock_.Advance(std::chrono::seconds(1));
    shown_ = Plus(shown_, 1000);
    ++ticks_;
    ExpectTicked();
    // Every tenth minute the other events run at second 0, as between real ticks: the window repaints,
    // deferred deletes.
    if (shown_.Second() == 0 && shown_.Minute() % 10 == 0) {
      QApplication::processEvents();
      ExpectMinute(shown_);
    }
  }
  void Ticks(std::int64_t count) {
    for (std::int64_t i = 0; i < count && !HasFatalFailure() && failures_ < kMaxReported; ++i) Tick();
  }

  // After a tick: the shown moment is the expected one, the labels say it, the next tick is planned one
  // interval after the last, and the minute check of this second has run.
  void ExpectTicked() {
    const testing::MainWindowProbe p = Probe(Main());
    const model::Moment shown = Main().GetDate();
    bool right = shown == shown_ && Controls(Main()).LabelSecond()->text() == TwoDigits(shown_.Second()) &&
                 Controls(Main()).LabelMinute()->text() == TwoDigits(shown_.Minute()) &&
                 Controls(Main()).LabelHour()->text() == TwoDigits(shown_.Hour()) &&
                 Controls(Main()).LabelDay()->text() == TwoDigits(shown_.Day()) &&
                 Controls(Main()).LabelMonth()->text() == MonthName(shown_.Month(), true) &&
                 Controls(Main()).LabelYear()->text() == QString::number(shown_.Year());
    if (!right) {
      Fail("shown ", shown.ToIso(), " (labels ", Controls(Main()).LabelHour()->text().toStdString(), ":",
           Controls(Main()).LabelMinute()->text().toStdString(), ":",
           Controls(Main()).LabelSecond()->text().toStdString(), "), expected ", shown_.ToIso(), " after ",
           ticks_, " ticks");
    }
    if (ticks_ > 0 && !p.TickPlanned()) Fail("the clock stopped at ", shown_.ToIso());
    const std::int64_t due = p.NextTickDueMs();
    if (ticks_ > 0 && due != last_due_ + 1000) {
      Fail("next tick planned ", due - last_due_, " ms after the last at ", shown_.ToIso());
    }
    last_due_ = due;
    // The minute check has run: the dial stands on this second's minute.
    ExpectMinute(WholeMinute(shown_));
  }

  // The dial, handle, strip and percents of the minute `minute`.
  void ExpectMinute(const model::Moment& minute) {
    const testing::MainWindowProbe p = Probe(Main());
    const int dial_minute = Controls(Main()).PaintBoxZentrova()->Scene().minute_of_day;
    if (dial_minute != minute.MinuteOfDay() || p.HandleSlot() != view::SlotOfMinute(minute.MinuteOfDay())) {
      Fail("dial at minute ", dial_minute, ", handle on slot ", p.HandleSlot(), ", expected ", minute.ToIso(),
           " with ", shown_.ToIso(), " shown");
      return;
    }
    if (minute == last_checked_minute_) return;
    last_checked_minute_ = minute;
    ++minutes_;
    const auto expected = model::CalcRhythms<float>(minute, Main().GetBirth(), model::vAll);
    for (int k = 0; k < 7; ++k) {
      if (Main().GetPercent(k) != expected.percent[static_cast<std::size_t>(k)] ||
          Controls(Main()).PaintBox(k)->Face().percent != expected.percent[static_cast<std::size_t>(k)]) {
        Fail("percent of type ", k, " at ", minute.ToIso(), ": ", int{Main().GetPercent(k)}, " instead of ",
             int{expected.percent[static_cast<std::size_t>(k)]});
      }
    }
  }

  // The hours that pass without ticks: the hour stepping button, as a person would skip them.
  void StepHours(int hours) {
    for (int h = 0; h < hours; ++h) {
      clock_.Set(Plus(clock_.Now(), 3'600'000));
      shown_ = Plus(shown_, 3'600'000);
      Controls(Main()).ClickStep(TFormZentrova::Field::kHour, 1);
      if (Main().GetDate() != shown_) Fail("hour step gave ", Main().GetDate().ToIso());
      // Events run now and then, as between ticks: the queued minute check, repaints, deferred deletes.
      QApplication::processEvents();
    }
  }

  // The wall clock jumps; the next tick follows it.
  void JumpClock(std::int64_t ms) {
    clock_.Set(Plus(clock_.Now(), ms));
    shown_ = Plus(shown_, ms);
  }

  // "Now": the shown moment is the clock's again.
  void Now() {
    Controls(Main()).actions().ActionNow->trigger();
    shown_ = clock_.Now();
    if (Main().GetDate() != shown_) Fail("now gave ", Main().GetDate().ToIso());
  }

  // One failure of the month; the first kMaxReported are shown, then the month stops.
  template <class... Parts>
  void Fail(const Parts&... parts) {
    std::ostringstream message;
    (message << ... << parts);
    if (++failures_ <= kMaxReported) ADD_FAILURE() << message.str();
  }

  struct Usage {
    int objects = 0, timers = 0, top_levels = 0;
    std::size_t heap = 0;
  };
  Usage Measure() {
    QApplication::processEvents();
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    Usage u;
    u.objects = static_cast<int>(Main().findChildren<QObject*>().size());
    u.timers = static_cast<int>(Main().findChildren<QTimer*>().size());
    u.top_levels = static_cast<int>(QApplication::topLevelWidgets().size());
    u.heap = mallinfo2().uordblks;
    return u;
  }

  static constexpr int kMaxReported = 20;
  testing::TempFolder folder_;
  testing::FakeClock clock_{At(2024, 1, 1)};
  testing::RecordingBoxes boxes_;
  testing::TestDesktop desktop_;
  std::unique_ptr<ZentrovaProgram> program_;
  model::Moment shown_;  // what the window must show
  model::Moment last_checked_minute_;
  std::int64_t last_due_ = 0;
  std::int64_t ticks_ = 0;
  std::int64_t minutes_ = 0;
  int failures_ = 0;
};

TEST_F(ClockMonthTest, AMonthOfTicksNeverDriftsSkipsOrGrows) {
  // 10 March to 10 April 2024: 21 day changes in March, the change of month, the clock change of the
  // night of 31 March (02:00 becomes 03:00).
  ASSERT_NO_FATAL_FAILURE(Start(At(2024, 3, 10, 0, 0, 0)));
  // The first day, every second: its 1440 minutes and the next midnight, each recalculated once its
  // second 0 has been shown.
  Ticks(24 * 3600 - 1);
  EXPECT_EQ(minutes_, 1441);
  Usage warm;

  for (int day = 1; day < 31 && failures_ < kMaxReported; ++day) {
    // From 00:00:00 every second to 00:30, hours skipped to 23:30, every second to the next midnight.
    const model::Moment morning = Main().GetDate();
    SCOPED_TRACE(morning.ToIso());
    Ticks(1800);
    if (morning == At(2024, 3, 31)) {
      // The night of the clock change: every second from 01:30; at 02:00 the wall clock jumps to 03:00
      // and the next tick shows 03:00:01, dial and all.
      StepHours(1);
      Ticks(1800);
      JumpClock(3'600'000);
      Ticks(1800);
      EXPECT_EQ(Main().GetDate(), At(2024, 3, 31, 3, 30, 0)) << "the ticks did not follow the jump";
      EXPECT_EQ(clock_.Now(), At(2024, 3, 31, 3, 30, 0));
      Now();
      Ticks(60);
      EXPECT_EQ(Main().GetDate(), At(2024, 3, 31, 3, 31, 0));
      StepHours(19);
      Ticks(59 * 60);
    } else if (day == 12) {
      // A correction backwards by 90 seconds before noon is followed at the next tick; the 90 seconds
      // are shown again.
      StepHours(11);
      Ticks(1);  // the first tick after a step takes the distance to the wall clock
      JumpClock(-90'000);
      Ticks(3600);
      EXPECT_EQ(Main().GetDate(), clock_.Now()) << "the ticks did not follow the jump";
      Now();
      Ticks(89);  // to 12:30:00, as on the other days
      StepHours(11);
    } else {
      StepHours(23);
    }
    ASSERT_EQ(Main().GetDate(), Plus(morning, (23 * 60 + 30) * 60'000LL));
    // Over midnight: the day, and once the month, change at 00:00:00.
    Ticks(1800);
    EXPECT_EQ(Main().GetDate(), Plus(morning, 24 * 3'600'000LL)) << "a day is 86400 ticks and steps";
    EXPECT_EQ(Main().GetDate(), clock_.Now());
    // The first day of the scheme warms the caches (fonts, text layouts, the database's pages).
    if (day == 1) warm = Measure();
  }
  ASSERT_EQ(failures_, 0) << "the month stopped at " << shown_.ToIso();
  EXPECT_EQ(Main().GetDate(), At(2024, 4, 10, 0, 0, 0));
  EXPECT_EQ(Controls(Main()).LabelMonth()->text(), QStringLiteral("Apr"));
  EXPECT_TRUE(boxes_.shown.empty()) << boxes_.shown.front().text.toStdString();

  const Usage month = Measure();
  EXPECT_EQ(month.objects, warm.objects) << "objects under the window";
  EXPECT_EQ(month.timers, warm.timers);
  EXPECT_EQ(month.top_levels, warm.top_levels);
#if defined(__SANITIZE_ADDRESS__)
  std::cout << "  heap not compared: the sanitizer's allocator keeps its own books\n";
#else
  // The month adds some 20 KiB (text layouts of new advice texts); a leak of a few bytes per tick or a few
  // hundred per recalculation passes the bound.
  EXPECT_LT(month.heap, warm.heap + 512 * 1024) << "heap " << warm.heap / 1024 << " KiB after two days, "
                                                << month.heap / 1024 << " KiB after the month";
  std::cout << "  heap " << warm.heap / 1024 << " KiB after two days, " << month.heap / 1024
            << " KiB after the month\n";
#endif
  std::cout << "  " << ticks_ << " ticks, " << minutes_ << " minutes recalculated, " << warm.objects
            << " objects under the window\n";
}

}  // namespace
}  // namespace zentrova::app
