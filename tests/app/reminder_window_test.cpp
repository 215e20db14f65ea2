// "Remind me" on the running window: a fake clock runs the window's own timers, a second per tick. A
// recording notifier shows when reminders are given; one case sends the reminder through the desktop's
// notification service, a stand-in on a session bus of the test's own.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <filesystem>
#include <memory>

#include "app/main_window.h"
#include "app/startup.h"
#include "model/forecast.h"
#include "tests/support/app_support.h"
#include "tests/support/main_window_probe.h"
#include "tests/support/notification_service.h"
#include "tests/support/private_session_bus.h"
#include "tests/support/recording_notifier.h"
#include "tests/support/test_desktop.h"

namespace zentrova::app {
namespace {

using testing::At;
using testing::Controls;
using testing::Probe;

model::Moment Plus(const model::Moment& m, std::int64_t ms) { return *m.AddMilliseconds(ms); }

// Type 0 for everybody opens a window every evening; the first one on 10 March 2024 and the next day's.
model::FavourableWindow Window(int day_offset) {
  const auto days = model::ForecastWindows(0, model::vAll, model::Moment(), At(2024, 3, 10), 2);
  const model::FavourableWindow* evening = nullptr;
  for (const auto& w : days.at(static_cast<std::size_t>(day_offset)).windows)
    if (!evening || w.start > evening->start) evening = &w;
  EXPECT_NE(evening, nullptr);
  return *evening;
}

class ReminderWindowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    testing::EnsureApplication();
    std::filesystem::copy_file(testing::BinDir() / "Zentrova.dat", folder_ / "Zentrova.dat");
  }
  void TearDown() override {
    if (program_) program_->MainWindow()->close();
  }

  // Starts at `start` with "Remind me" as `remind`; not `recording`: the real desktop's notifier.
  void Start(const model::Moment& start, bool remind, bool recording = true) {
    clock_.Set(start);
    ProgramDeps deps{
        .clock = &clock_, .messages = &boxes_, .desktop = &desktop_, .program_path = folder_ / "Zentrova"};
    if (recording) {
      desktop_.notifier = [this](const QIcon&,
                                 StandingTrayMessage) -> std::unique_ptr<platform::DesktopNotifier> {
        return std::make_unique<testing::RecordingNotifier>(shown_, true, &clicked_);
      };
    } else {
      desktop_.notifier = [this](const QIcon& icon, StandingTrayMessage standing) {
        return MakeRealDesktop()->MakeNotifier(icon, std::move(standing));
      };
    }
    program_ = std::make_unique<ZentrovaProgram>(std::move(deps));
    ASSERT_TRUE(program_->Create());
    program_->MainWindow()->show();
    testing::DriveClock(clock_, Main());
    clock_.Advance(std::chrono::milliseconds(0));  // the first tick follows the first show at once
    if (Controls(Main()).actions().ActionRemind->isChecked() != remind)
      Controls(Main()).actions().ActionRemind->trigger();
  }
  TFormZentrova& Main() { return *program_->MainWindow(); }
  void Ticks(int seconds) { clock_.Advance(std::chrono::seconds(seconds)); }
  std::size_t Reminders() const { return shown_.size(); }

  testing::TempFolder folder_;
  testing::FakeClock clock_{At(2024, 3, 10)};
  testing::RecordingBoxes boxes_;
  testing::TestDesktop desktop_;
  std::vector<testing::RecordingNotifier::Shown> shown_;
  std::function<void()> clicked_;  // a click on a notification, as the notifier was told to handle it
  std::unique_ptr<ZentrovaProgram> program_;
};

TEST_F(ReminderWindowTest, OnceAtTheStartOfEachWindowAndAgainTheNextDay) {
  const model::FavourableWindow first = Window(0), next = Window(1);
  Start(Plus(first.start, -5'000), true);
  Ticks(4);
  EXPECT_EQ(Reminders(), 0u) << "before the window";
  Ticks(1);
  ASSERT_EQ(Reminders(), 1u) << "at the window's start";
  EXPECT_EQ(shown_[0].summary, QStringLiteral("Favourable time begins"));
  EXPECT_EQ(shown_[0].body, Main().GetTitles(0) + QStringLiteral(": ") +
                                QString::fromStdString(model::FavourableTimeText({first})));
  Ticks(600);
  EXPECT_EQ(Reminders(), 1u) << "only once";
  // The hours to the next day's window pass in one step of the wall clock; the shown moment follows,
  // as far ahead of the wall clock as before.
  const std::int64_t ahead = model::MillisecondsBetween(clock_.Now(), Main().GetDate());
  clock_.Set(Plus(next.start, -3'000));
  Ticks(2);
  EXPECT_EQ(Reminders(), 1u);
  Ticks(1);
  EXPECT_EQ(Reminders(), 2u) << "the next day's window";
  EXPECT_EQ(model::MillisecondsBetween(clock_.Now(), Main().GetDate()), ahead);
}

TEST_F(ReminderWindowTest, WithTheWindowHiddenAsInTheTray) {
  const model::FavourableWindow first = Window(0);
  Start(Plus(first.start, -5'000), true);
  Main().hide();
  ASSERT_FALSE(Main().isVisible());
  Ticks(4);
  EXPECT_EQ(Reminders(), 0u);
  Ticks(1);
  ASSERT_EQ(Reminders(), 1u) << "the hidden window's clock still reminds";
  Ticks(120);
  EXPECT_EQ(Reminders(), 1u) << "once per window";
  // A click on the notification brings the window.
  ASSERT_TRUE(clicked_);
  EXPECT_FALSE(Main().isVisible());
  clicked_();
  EXPECT_TRUE(Main().isVisible());
}

TEST_F(ReminderWindowTest, NotForAWindowBegunBeforeTheStartNorWhileOff) {
  const model::FavourableWindow first = Window(0);
  Start(Plus(first.start, 60'000), true);  // the program starts inside the window
  Ticks(120);
  EXPECT_EQ(Reminders(), 0u);
  program_->MainWindow()->close();
  program_.reset();

  Start(Plus(first.start, -2'000), false);
  Ticks(10);
  EXPECT_EQ(Reminders(), 0u) << "off";
  // Turned on inside the window: the window had begun before, so it stays silent.
  Controls(Main()).actions().ActionRemind->trigger();
  Ticks(10);
  EXPECT_EQ(Reminders(), 0u);
}

// The reminder reaches the desktop's notification service: a stand-in on a private session bus.
TEST_F(ReminderWindowTest, ReachesTheNotificationServiceOfTheDesktop) {
  static testing::PrivateSessionBus bus;
  bus.ExportAddress();
  testing::NotificationService service(
      QDBusConnection::connectToBus(QString::fromStdString(bus.address()), QStringLiteral("stand-in")));
  const model::FavourableWindow first = Window(0);
  Start(Plus(first.start, -2'000), true, /*recording=*/false);
  Ticks(3);
  ASSERT_TRUE(service.WaitForCalls(1));
  const auto calls = service.Calls();
  ASSERT_EQ(calls.size(), 1u);
  EXPECT_EQ(calls[0].app_name, QStringLiteral("Zentrova"));
  EXPECT_EQ(calls[0].summary, QStringLiteral("Favourable time begins"));
  EXPECT_TRUE(calls[0].body.startsWith(Main().GetTitles(0))) << calls[0].body.toStdString();
}

}  // namespace
}  // namespace zentrova::app
