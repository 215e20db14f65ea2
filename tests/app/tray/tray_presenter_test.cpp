// The tray presenter alone, with a recording notifier and no tray (offscreen): the reminders of the chosen
// type told once each in the interface's language, never while off nor for a window begun before the
// start, one notifier made for all, a click on a reminder bringing the window, and the first close to the
// tray told once.

#include "app/tray/tray_presenter.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QWidget>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "model/forecast.h"
#include "tests/support/app_support.h"
#include "tests/support/recording_notifier.h"
#include "tests/support/test_files.h"

namespace zentrova::app {
namespace {

using testing::At;
using testing::RecordingNotifier;

class RecordingTrayDesktop : public TrayDesktop {
 public:
  bool SystemTrayAvailable() const override { return tray; }
  std::unique_ptr<platform::DesktopNotifier> MakeNotifier(const QIcon&, StandingTrayMessage) override {
    ++made;
    if (!offered) return nullptr;
    return std::make_unique<RecordingNotifier>(shown, answer, &clicked);
  }
  std::vector<RecordingNotifier::Shown> shown;
  std::function<void()> clicked;
  bool offered = true;  // the desktop has a notifier
  bool answer = true;   // what it says to each notification
  bool tray = false;    // the desktop has a system tray
  int made = 0;
};

class TrayPresenterTest : public ::testing::Test {
 protected:
  void SetUp() override {
    testing::EnsureApplication();
    window_ = std::make_unique<QWidget>();
    presenter_ = std::make_unique<TrayPresenter>(notifiers_, *window_, [this] { ++brought_; });
  }

  RecordingTrayDesktop notifiers_;
  std::unique_ptr<QWidget> window_;
  int brought_ = 0;
  std::unique_ptr<TrayPresenter> presenter_;
};

// The first favourable window of `choice` that begins after `after`, on its day or the next.
model::FavourableWindow NextWindow(const ReminderChoice& choice, const model::Moment& after) {
  for (const model::DayWindows& day :
       model::ForecastWindows(choice.type, choice.view, choice.birth, after, 2))
    for (const model::FavourableWindow& w : day.windows)
      if (w.start > after) return w;
  ADD_FAILURE() << "no favourable window in two days";
  return {};
}

TEST_F(TrayPresenterTest, EachReminderOnceInTheLanguageOfTheMomentNeverWhileOffNorForOneBegunBefore) {
  const model::Moment start = At(2024, 3, 10, 9, 0, 0);
  const ReminderChoice choice{2, model::vAll, start};
  const model::FavourableWindow first = NextWindow(choice, start);
  const model::FavourableWindow second = NextWindow(choice, first.end);
  presenter_->CheckReminders(choice, first.start, true, QStringLiteral("Before"), TextsFor(true));
  EXPECT_TRUE(notifiers_.shown.empty()) << "nothing before the reminders start";

  presenter_->StartReminders(start);
  presenter_->CheckReminders(choice, start, true, QStringLiteral("Memory"), TextsFor(true));
  presenter_->CheckReminders(choice, first.start, false, QStringLiteral("Memory"), TextsFor(true));
  EXPECT_TRUE(notifiers_.shown.empty()) << "off: the first window passes untold";
  EXPECT_EQ(notifiers_.made, 0) << "no notifier before one is needed";

  presenter_->CheckReminders(choice, second.start, true, QStringLiteral("Память"), TextsFor(false));
  presenter_->CheckReminders(choice, second.start, true, QStringLiteral("Память"), TextsFor(false));
  const UiTexts& ru = TextsFor(false);
  const QString when = QString::fromStdString(model::FavourableTimeText({second}));
  ASSERT_EQ(notifiers_.shown.size(), 1u) << "told once";
  EXPECT_EQ(notifiers_.shown[0], (RecordingNotifier::Shown{
                                     ru.remind_summary, ru.remind_body.arg(QStringLiteral("Память"), when)}));
  EXPECT_EQ(notifiers_.made, 1);

  ASSERT_TRUE(notifiers_.clicked);
  notifiers_.clicked();
  EXPECT_EQ(brought_, 1) << "a click on a reminder brings the window";
}

TEST_F(TrayPresenterTest, TheFirstCloseToTheTrayIsToldOnceAndNotAgainAfterARestart) {
  const UiTexts& en = TextsFor(true);
  presenter_->TellKeptInTray(en);
  presenter_->TellKeptInTray(en);
  ASSERT_EQ(notifiers_.shown.size(), 1u);
  EXPECT_EQ(notifiers_.shown[0],
            (RecordingNotifier::Shown{en.tray_kept_summary.arg(en.app_title), en.tray_kept_body}));
  EXPECT_TRUE(presenter_->KeptInTrayTold());

  // A later start that read "told" from its settings tells nothing; without a tray and a notifier that
  // refuses, nothing is shown and nothing breaks.
  RecordingTrayDesktop refusing;
  refusing.answer = false;
  TrayPresenter later(refusing, *window_, [] {});
  later.SetKeptInTrayTold(true);
  later.TellKeptInTray(en);
  EXPECT_TRUE(refusing.shown.empty());
  later.SetKeptInTrayTold(false);
  later.TellKeptInTray(en);
  EXPECT_EQ(refusing.shown.size(), 1u);
  EXPECT_EQ(later.Tray(), nullptr) << "offscreen there is no tray";
}

// The companion is made when the desktop says it has a tray, whatever Qt's own display would answer.
TEST_F(TrayPresenterTest, TheCompanionIsMadeWhereTheDesktopHasATray) {
  QAction remind(QStringLiteral("Remind")), autostart(QStringLiteral("Autostart")),
      calendar(QStringLiteral("Calendar"));
  for (const bool tray : {false, true}) {
    RecordingTrayDesktop desktop;
    desktop.tray = tray;
    TrayPresenter presenter(desktop, *window_, [] {});
    TrayCompanion* companion = presenter.MakeTray(&remind, &autostart, &calendar, TextsFor(true));
    EXPECT_EQ(companion != nullptr, tray) << "tray " << tray;
    EXPECT_EQ(presenter.Tray(), companion);
  }
}

// The icon shows while the desktop says it has a tray, also offscreen where Qt's own display has none, and
// not once the desktop's tray has gone.
TEST_F(TrayPresenterTest, TheIconShowsWhileTheDesktopHasATray) {
  QAction remind(QStringLiteral("Remind")), autostart(QStringLiteral("Autostart")),
      calendar(QStringLiteral("Calendar"));
  RecordingTrayDesktop desktop;
  TrayPresenter presenter(desktop, *window_, [] {});
  EXPECT_FALSE(presenter.ShowIcon()) << "no companion yet";
  desktop.tray = true;
  ASSERT_NE(presenter.MakeTray(&remind, &autostart, &calendar, TextsFor(true)), nullptr);
  EXPECT_TRUE(presenter.ShowIcon());
  EXPECT_TRUE(presenter.Shown());
  presenter.HideIcon();
  desktop.tray = false;
  EXPECT_FALSE(presenter.ShowIcon());
  EXPECT_FALSE(presenter.Shown());
}

}  // namespace
}  // namespace zentrova::app
