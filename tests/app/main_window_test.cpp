// The main window with the generated content database: start-up, the recalculation cycle, the clock,
// the handle drag, the strip and the language switch.

#include "app/main_window.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QEnterEvent>
#include <QEventLoop>
#include <QLabel>
#include <QMouseEvent>
#include <QTimer>
#include <QToolButton>
#include <fstream>

#include <sqlite3.h>
#include <algorithm>
#include "app/application.h"
#include "app/data/data_module.h"
#include "app/dialogs/about_box.h"
#include "app/dialogs/user_dialog.h"
#include "app/dialogs/wait_window.h"
#include "app/startup.h"
#include "app/view/dial_widget.h"
#include "app/view/handle_button.h"
#include "app/view/hint_panel.h"
#include "app/view/list_rows.h"
#include "app/view/memory_button.h"
#include "app/view/point_panel.h"
#include "model/bands.h"
#include "model/luck_search.h"
#include "tests/support/app_support.h"
#include "tests/support/main_window_probe.h"
#include "tests/support/test_desktop.h"

namespace zentrova::app {
namespace {

using testing::At;
using testing::FakeClock;
using testing::RecordingBoxes;

using TempDir = testing::TempFolder;

class MainWindowTest : public ::testing::Test {
 protected:
  // A failed assertion here is fatal, so the test body is skipped and no test runs against a
  // missing database.
  void SetUp() override {
    // Widgets cannot be created without an application object, so this has to come before anything
    // that builds a window.
    testing::EnsureApplication();
    ASSERT_TRUE(std::filesystem::exists(testing::BinDir() / "Zentrova.dat"))
        << "the content database is built beside the programs";
    // Each test runs a program of its own folder: the built database beside it, no settings file yet.
    std::filesystem::copy_file(testing::BinDir() / "Zentrova.dat", program_dir_ / "Zentrova.dat");
  }
  // No file of this name is created. The path tells the program its folder, from which it derives
  // the names of the database and the help file.
  std::filesystem::path Program() const { return program_dir_ / "Zentrova"; }

  // Creates the program objects for `program_path` and shows the main window (English system).
  bool Start(const std::filesystem::path& program_path, bool russian_system = false) {
    desktop_.russian = russian_system;
    program_ = std::make_unique<ZentrovaProgram>(ProgramDeps{
        .clock = &clock_, .messages = &boxes_, .desktop = &desktop_, .program_path = program_path});
    if (!program_->Create()) return false;
    program_->MainWindow()->show();
    testing::DriveClock(clock_, Main());
    return true;
  }
  // Time passes: the window's clock timers run as they would meanwhile.
  void Pass(std::int64_t ms) { clock_.Advance(std::chrono::milliseconds(ms)); }
  TFormZentrova& Main() { return *program_->MainWindow(); }

  // Computes the rhythms straight from the model, with the birth date and view the window has at
  // the time of the call. A test compares the window with this independent result, so call it
  // after any change to those two settings that should count.
  model::Rhythms<float> Expected(const model::Moment& m) {
    return model::CalcRhythms<float>(m, Main().GetBirth(), testing::Probe(Main()).View());
  }

  // sendEvent delivers directly and returns when the handler is done, so the effects can be
  // checked on the next line. `button` is the one that caused the event, NoButton for a move, and
  // `held` is what is down afterwards, so a release of the sole button passes NoButton. The global
  // position is worked out from where the target stands now, which matters for a handle that moves
  // while it is dragged.
  void SendMouse(QWidget* target, QEvent::Type type, Qt::MouseButton button, QPoint local,
                 Qt::MouseButtons held) {
    QMouseEvent event(type, QPointF(local), QPointF(target->mapToGlobal(local)), button, held,
                      Qt::NoModifier);
    QApplication::sendEvent(target, &event);
  }

  testing::TempFolder program_dir_;
  FakeClock clock_{At(2024, 3, 10, 10, 59, 58)};
  RecordingBoxes boxes_;
  testing::TestDesktop desktop_;
  std::unique_ptr<ZentrovaProgram> program_;
};

TEST_F(MainWindowTest, StartsForEverybodyNowWithTheDefaults) {
  ASSERT_TRUE(Start(Program()));
  TFormZentrova& w = Main();
  EXPECT_TRUE(boxes_.shown.empty());
  EXPECT_TRUE(testing::Probe(w).FirstShowDone());
  EXPECT_EQ(testing::Probe(w).View(), model::vAll);
  EXPECT_EQ(w.size(), QSize(918, 510));
  EXPECT_TRUE(testing::Probe(w).Running());
  EXPECT_TRUE(testing::Probe(w).ClockStarted());
  EXPECT_TRUE(w.English());
  EXPECT_TRUE(testing::Controls(w).actions().ActionDescript->isChecked());
  EXPECT_TRUE(testing::Controls(w).actions().ActionSound->isChecked());
  EXPECT_FALSE(testing::Probe(w).BirthKnown());
  EXPECT_EQ(w.GetDate(), At(2024, 3, 10, 10, 59, 58));
  EXPECT_EQ(testing::Probe(w).ChosenType(), 0);
  for (int k = 0; k < 7; ++k) {
    EXPECT_FALSE(w.GetTitles(k).isEmpty()) << k;
    EXPECT_EQ(w.GetPercent(k), Expected(w.GetDate()).percent[k]) << k;
  }
  // The handle stands on the shown minute's slot, placed again once the dial points exist.
  EXPECT_EQ(testing::Probe(w).HandleSlot(), view::SlotOfMinute(10 * 60 + 59));
  EXPECT_EQ(testing::Controls(w).SpeedButtonPoint()->pos(),
            view::HandleCorner(testing::Probe(w).PointList()[testing::Probe(w).HandleSlot()]));
  // The labels wait for the first tick.
  EXPECT_TRUE(testing::Controls(w).LabelSecond()->text().isEmpty());
  EXPECT_EQ(w.windowTitle(), QStringLiteral("Solvanta"));
  EXPECT_EQ(testing::Probe(w).HelpFile(), program_dir_ / "Zentrova.qhc");
}

// FormCreate runs before any other program object exists: it needs none of them.
TEST_F(MainWindowTest, FormCreateNeedsNoOtherObject) {
  TFormZentrova w(ProgramDeps{
      .clock = &clock_, .messages = &boxes_, .desktop = &desktop_, .program_path = "/opt/zentrova/Zentrova"});
  EXPECT_EQ(w.GetDate(), At(2024, 3, 10, 10, 59, 58));
  EXPECT_EQ(testing::Probe(w).View(), model::vAll);
  EXPECT_TRUE(testing::Probe(w).Running());
  EXPECT_FALSE(testing::Probe(w).Dragging());
  EXPECT_EQ(testing::Probe(w).Marks(), (std::array<bool, 7>{}));
  EXPECT_EQ(w.size(), QSize(918, 510));
  EXPECT_EQ(testing::Controls(w).SpeedButtonPoint()->pos(), QPoint(90, 205));
  EXPECT_EQ(testing::Probe(w).HelpFile(), std::filesystem::path("/opt/zentrova/Zentrova.qhc"));
  EXPECT_FALSE(testing::Probe(w).ClockStarted());
  EXPECT_TRUE(boxes_.shown.empty());
}

// The window's own timers: the first tick follows the first show at once, then one a second; none
// after the close.
TEST_F(MainWindowTest, ClockTimerTicksFromTheFirstShow) {
  ASSERT_TRUE(Start(Program()));
  TFormZentrova& w = Main();
  QLabel* second = testing::Named<QLabel>(w, "LabelSecond");
  EXPECT_TRUE(second->text().isEmpty());
  Pass(0);
  EXPECT_EQ(w.GetDate(), At(2024, 3, 10, 10, 59, 59));
  EXPECT_EQ(second->text(), QStringLiteral("59"));
  Pass(999);
  EXPECT_EQ(second->text(), QStringLiteral("59"));
  Pass(1);
  EXPECT_EQ(w.GetDate(), At(2024, 3, 10, 11, 0, 0));
  EXPECT_EQ(second->text(), QStringLiteral("00"));
  Pass(3000);
  EXPECT_EQ(w.GetDate(), At(2024, 3, 10, 11, 0, 3));
  w.close();
  EXPECT_FALSE(testing::Probe(w).ClockStarted());
  Pass(5000);
  EXPECT_EQ(w.GetDate(), At(2024, 3, 10, 11, 0, 3));
}

TEST_F(MainWindowTest, ColumnsAndPanelsStandAtTheirPlaces) {
  ASSERT_TRUE(Start(Program()));
  TFormZentrova& w = Main();
  EXPECT_EQ(testing::Controls(w).PanelHint()->geometry(), QRect(0, 0, 290, 510));
  EXPECT_EQ(testing::Controls(w).PanelMain()->geometry(), QRect(291, 0, 336, 510));
  EXPECT_EQ(testing::Controls(w).PanelPoint()->geometry(), QRect(628, 0, 290, 510));
  EXPECT_EQ(testing::Controls(w).PanelZentrova()->geometry(), QRect(0, 0, 336, 80));
  EXPECT_EQ(testing::Controls(w).PanelButton()->geometry(), QRect(0, 80, 336, 45));
  EXPECT_EQ(testing::Controls(w).PanelBio()->geometry(), QRect(0, 125, 336, 385));
  for (int k = 0; k < 7; ++k)
    EXPECT_EQ(testing::Controls(w).PaintBox(k)->geometry(), QRect(48 * k, 0, 48, 45)) << k;
  EXPECT_EQ(testing::Controls(w).SpeedButtonTime()->geometry(), QRect(125, 355, 80, 25));
  EXPECT_EQ(testing::Controls(w).LabelMonth()->geometry(), QRect(110, 2, 65, 35));
}

// The window has a fixed size, so the window manager is asked for no maximise button.
TEST_F(MainWindowTest, AsksForNoMaximiseButton) {
  ASSERT_TRUE(Start(Program()));
  const Qt::WindowFlags flags = Main().windowFlags();
  EXPECT_FALSE(flags.testFlag(Qt::WindowMaximizeButtonHint));
  // With CustomizeWindowHint set, the title bar gets just the parts that are named, so the ones to
  // be kept have to be asked for one by one.
  EXPECT_TRUE(flags.testFlag(Qt::CustomizeWindowHint));
  for (const Qt::WindowType kept : {Qt::WindowTitleHint, Qt::WindowSystemMenuHint,
                                    Qt::WindowMinimizeButtonHint, Qt::WindowCloseButtonHint})
    EXPECT_TRUE(flags.testFlag(kept)) << kept;
  // Equal minimum and maximum sizes are what make the window impossible to resize; the missing
  // button alone would not.
  EXPECT_EQ(Main().minimumSize(), Main().maximumSize());
}

// The folder is empty, so Create returns false after a single notice. The window object exists by
// then but was never shown, so the work tied to the first show has not been done either.
TEST_F(MainWindowTest, MissingDatabaseEndsTheProgramBeforeTheWindowShows) {
  TempDir dir;
  EXPECT_FALSE(Start(dir.path() / "Zentrova"));
  ASSERT_EQ(boxes_.shown.size(), 1u);
  EXPECT_EQ(boxes_.shown[0].kind, "notice");
  EXPECT_EQ(boxes_.shown[0].text, QStringLiteral("The database file was not found!"));
  EXPECT_FALSE(Main().isVisible());
  EXPECT_FALSE(testing::Probe(Main()).FirstShowDone());
}

// A file that is no database: one box in plain words with the path, and the window stays alive and
// truthful with the built-in memory types: clock, dial, strip and percents work, the lists say that their
// texts cannot be read.
TEST_F(MainWindowTest, AFileThatIsNoDatabaseLeavesALiveWindow) {
  TempDir dir;
  std::ofstream(dir.path() / "Zentrova.dat") << "this is not an SQLite database, only some text\n";
  ASSERT_TRUE(Start(dir.path() / "Zentrova"));
  TFormZentrova& w = Main();
  ASSERT_EQ(boxes_.shown.size(), 1u);
  EXPECT_EQ(boxes_.shown[0].kind, "notice");
  EXPECT_TRUE(boxes_.shown[0].text.contains(QString::fromStdString((dir.path() / "Zentrova.dat").string())));
  EXPECT_TRUE(w.isVisible());
  EXPECT_TRUE(testing::Probe(w).ClockStarted());
  EXPECT_EQ(w.GetTitles(0), QStringLiteral("Motorical Type (SPORT)"));
  EXPECT_NE(testing::Probe(w).PointList()[1439], QPoint(0, 0));  // MakeDial ran
  for (int k = 0; k < 7; ++k)
    EXPECT_EQ(w.GetPercent(k), Expected(w.GetDate()).percent[static_cast<std::size_t>(k)]) << k;
  EXPECT_EQ(testing::Controls(w).HintPanelView()->Rows().Text(1),
            QStringLiteral("The advice texts cannot be read."));
}

TEST_F(MainWindowTest, EachTickAddsOneSecondAndRefreshesTheLabels) {
  ASSERT_TRUE(Start(Program()));
  TFormZentrova& w = Main();
  Pass(0);
  EXPECT_EQ(w.GetDate(), At(2024, 3, 10, 10, 59, 59));
  EXPECT_EQ(testing::Controls(w).LabelDay()->text(), QStringLiteral("10"));
  EXPECT_EQ(testing::Controls(w).LabelMonth()->text(), QStringLiteral("Mar"));
  EXPECT_EQ(testing::Controls(w).LabelYear()->text(), QStringLiteral("2024"));
  EXPECT_EQ(testing::Controls(w).LabelHour()->text(), QStringLiteral("10"));
  EXPECT_EQ(testing::Controls(w).LabelMinute()->text(), QStringLiteral("59"));
  EXPECT_EQ(testing::Controls(w).LabelSecond()->text(), QStringLiteral("59"));
  Pass(1000);
  EXPECT_EQ(testing::Controls(w).LabelMinute()->text(), QStringLiteral("00"));
  EXPECT_EQ(testing::Controls(w).LabelHour()->text(), QStringLiteral("11"));
  EXPECT_EQ(testing::Controls(w).LabelSecond()->text(), QStringLiteral("00"));
}

TEST_F(MainWindowTest, RecalculatesAtSecondZeroOnly) {
  ASSERT_TRUE(Start(Program()));
  TFormZentrova& w = Main();
  const auto at_1059 = Expected(At(2024, 3, 10, 10, 59));
  const auto at_1100 = Expected(At(2024, 3, 10, 11, 0));
  ASSERT_NE(at_1059.combined, at_1100.combined);

  Pass(0);  // 10:59:59
  EXPECT_EQ(testing::Probe(w).CombinedValues(), at_1059.combined);
  EXPECT_EQ(testing::Probe(w).HandleSlot(), view::SlotOfMinute(659));
  Pass(999);
  EXPECT_EQ(testing::Probe(w).CombinedValues(), at_1059.combined);

  // 11:00:00: the labels move at the tick, the recalculation waits for the minute check it queues.
  ASSERT_TRUE(clock_.RunNext(std::chrono::milliseconds(1)));
  EXPECT_EQ(w.GetDate(), At(2024, 3, 10, 11, 0, 0));
  EXPECT_EQ(testing::Named<QLabel>(w, "LabelHour")->text(), QStringLiteral("11"));
  EXPECT_EQ(testing::Probe(w).CombinedValues(), at_1059.combined);
  ASSERT_TRUE(clock_.RunNext());
  EXPECT_EQ(testing::Probe(w).CombinedValues(), at_1100.combined);
  EXPECT_EQ(testing::Probe(w).HandleSlot(), view::SlotOfMinute(660));
  EXPECT_EQ(testing::Controls(w).PaintBoxZentrova()->Scene().minute_of_day, 660);
  for (int k = 0; k < 7; ++k)
    EXPECT_EQ(testing::Controls(w).PaintBox(k)->Face().percent, at_1100.percent[k]) << k;
}

TEST_F(MainWindowTest, StoppedClockNeitherTicksNorRecalculates) {
  clock_.Set(At(2024, 3, 10, 10, 59, 59));
  ASSERT_TRUE(Start(Program()));
  TFormZentrova& w = Main();
  const auto at_1059 = Expected(At(2024, 3, 10, 10, 59));
  // The first tick is due at once and shows 11:00:00; the person stops the clock before the events run.
  QToolButton* button = testing::Named<QToolButton>(w, "SpeedButtonTime");
  QTest::mouseClick(button, Qt::LeftButton);
  EXPECT_EQ(testing::Controls(w).actions().ActionTime->text(), QStringLiteral("Start"));
  EXPECT_EQ(button->text(), QStringLiteral("Start"));
  Pass(0);
  EXPECT_EQ(w.GetDate(), At(2024, 3, 10, 10, 59, 59)) << "a stopped clock does not tick";
  EXPECT_EQ(testing::Probe(w).CombinedValues(), at_1059.combined);
  testing::Named<QAction>(w, "ActionTime")->trigger();  // running again
  Pass(1000);
  EXPECT_EQ(w.GetDate(), At(2024, 3, 10, 11, 0, 0));
  EXPECT_EQ(testing::Probe(w).CombinedValues(), Expected(At(2024, 3, 10, 11, 0)).combined);
  QTest::mouseClick(button, Qt::LeftButton);  // stopped at 11:00:00
  EXPECT_FALSE(testing::Probe(w).Running());
  Pass(60'000);  // a minute passes: neither a tick nor a recalculation
  EXPECT_EQ(w.GetDate(), At(2024, 3, 10, 11, 0, 0));
  EXPECT_EQ(testing::Named<QLabel>(w, "LabelSecond")->text(), QStringLiteral("00"));
  EXPECT_EQ(testing::Probe(w).CombinedValues(), Expected(At(2024, 3, 10, 11, 0)).combined);
  // The handle dragged to 06:00 shows second 0 of another minute: a second passing recalculates
  // nothing while the clock stands; the release does.
  view::HandleButton* handle = testing::Controls(w).SpeedButtonPoint();
  SendMouse(handle, QEvent::MouseButtonPress, Qt::LeftButton, {12, 12}, Qt::LeftButton);
  const QPoint local = testing::Probe(w).PointList()[359] - handle->pos();
  SendMouse(handle, QEvent::MouseMove, Qt::NoButton, local, Qt::LeftButton);
  const model::Moment dragged = w.GetDate();
  ASSERT_NE(dragged.MinuteOfDay(), 660);
  ASSERT_EQ(dragged.Second(), 0);
  Pass(1000);
  EXPECT_EQ(testing::Probe(w).CombinedValues(), Expected(At(2024, 3, 10, 11, 0)).combined);
  SendMouse(handle, QEvent::MouseButtonRelease, Qt::LeftButton, local, Qt::NoButton);
  EXPECT_EQ(testing::Probe(w).CombinedValues(), Expected(dragged).combined);
  QTest::mouseClick(button, Qt::LeftButton);
  EXPECT_EQ(button->text(), QStringLiteral("Stop"));
  Pass(1000);
  EXPECT_EQ(w.GetDate(), *dragged.AddMilliseconds(1000));  // resumes from the shown moment
}

TEST_F(MainWindowTest, RecalculationDuringADragLeavesTheHandle) {
  clock_.Set(At(2024, 3, 10, 10, 59, 59));
  ASSERT_TRUE(Start(Program()));
  TFormZentrova& w = Main();
  view::HandleButton* handle = testing::Controls(w).SpeedButtonPoint();
  const QPoint corner = handle->pos();
  SendMouse(handle, QEvent::MouseButtonPress, Qt::LeftButton, {12, 12}, Qt::LeftButton);
  ASSERT_TRUE(testing::Probe(w).Dragging());
  Pass(0);  // 11:00:00
  EXPECT_EQ(testing::Probe(w).CombinedValues(),
            Expected(At(2024, 3, 10, 11, 0)).combined);  // dial and strip follow
  EXPECT_EQ(testing::Controls(w).PaintBoxZentrova()->Scene().minute_of_day, 660);
  EXPECT_EQ(testing::Probe(w).HandleSlot(), view::SlotOfMinute(659));  // the handle does not
  EXPECT_EQ(handle->pos(), corner);
  SendMouse(handle, QEvent::MouseButtonRelease, Qt::LeftButton, {12, 12}, Qt::NoButton);
  EXPECT_FALSE(testing::Probe(w).Dragging());
  EXPECT_EQ(testing::Probe(w).HandleSlot(), view::SlotOfMinute(660));
}

TEST_F(MainWindowTest, DraggingTheHandleChoosesAMinuteOfTheShownDate) {
  ASSERT_TRUE(Start(Program()));
  TFormZentrova& w = Main();
  view::HandleButton* handle = testing::Controls(w).SpeedButtonPoint();
  const auto before = testing::Probe(w).CombinedValues();
  SendMouse(handle, QEvent::MouseButtonPress, Qt::LeftButton, {12, 12}, Qt::LeftButton);
  // Move the mouse so that the handle's candidate corner is 12 pixels up and left of the 06:00 point.
  const QPoint target = testing::Probe(w).PointList()[359] - QPoint(12, 12);
  const QPoint local = target - handle->pos() + QPoint(12, 12);
  SendMouse(handle, QEvent::MouseMove, Qt::NoButton, local, Qt::LeftButton);

  const int slot = testing::Probe(w).HandleSlot();
  const QPoint p = testing::Probe(w).PointList()[slot];
  EXPECT_TRUE(target.x() + 7 < p.x() && p.x() < target.x() + 20 && target.y() + 7 < p.y() &&
              p.y() < target.y() + 20);
  // No slot in the window stands nearer to where the handle's point would be.
  const QPoint aim = target + QPoint(12, 12);
  const auto distance = [&](QPoint q) {
    return (q - aim).x() * (q - aim).x() + (q - aim).y() * (q - aim).y();
  };
  for (int k = 0; k < view::kDialSlots; ++k) {
    const QPoint q = testing::Probe(w).PointList()[k];
    if (target.x() + 7 < q.x() && q.x() < target.x() + 20 && target.y() + 7 < q.y() &&
        q.y() < target.y() + 20) {
      EXPECT_GE(distance(q), distance(p)) << "slot " << k << " is nearer";
    }
  }
  EXPECT_LT(std::abs(slot - 359), 12);
  EXPECT_EQ(handle->pos(), view::HandleCorner(p));
  const int minute = view::MinuteOfSlot(slot);
  EXPECT_EQ(w.GetDate(), At(2024, 3, 10, minute / 60, minute % 60, 0));
  // The handle's point lands on the 06:00 point, so 06:00 (or a minute sharing its pixel) is chosen.
  EXPECT_EQ(p, testing::Probe(w).PointList()[359]);
  EXPECT_EQ(testing::Controls(w).LabelHour()->text(),
            QStringLiteral("%1").arg(minute / 60, 2, 10, QLatin1Char('0')));
  EXPECT_EQ(testing::Controls(w).LabelMinute()->text(),
            QStringLiteral("%1").arg(minute % 60, 2, 10, QLatin1Char('0')));
  EXPECT_EQ(testing::Controls(w).LabelSecond()->text(), QStringLiteral("00"));
  EXPECT_EQ(testing::Controls(w).PaintBoxZentrova()->Scene().minute_of_day, minute);
  EXPECT_EQ(testing::Probe(w).CombinedValues(), before);  // nothing is recomputed during the drag

  SendMouse(handle, QEvent::MouseButtonRelease, Qt::LeftButton, local, Qt::NoButton);
  EXPECT_EQ(testing::Probe(w).CombinedValues(), Expected(w.GetDate()).combined);
  EXPECT_EQ(testing::Probe(w).HandleSlot(), slot);
}

TEST_F(MainWindowTest, SmallMoveWithinTheSlotSetsTheSecondsToZero) {
  ASSERT_TRUE(Start(Program()));
  TFormZentrova& w = Main();
  view::HandleButton* handle = testing::Controls(w).SpeedButtonPoint();
  SendMouse(handle, QEvent::MouseButtonPress, Qt::LeftButton, {12, 12}, Qt::LeftButton);
  SendMouse(handle, QEvent::MouseMove, Qt::NoButton, {13, 12}, Qt::LeftButton);
  EXPECT_EQ(w.GetDate().Second(), 0);
  EXPECT_EQ(w.GetDate().Hour(), 10);
}

// Grabbing the handle and letting it go, with the pointer still on it, keeps the minute all round the dial.
TEST_F(MainWindowTest, GrabWithoutMotionKeepsTheMinute) {
  ASSERT_TRUE(Start(Program()));
  TFormZentrova& w = Main();
  view::HandleButton* handle = testing::Controls(w).SpeedButtonPoint();
  for (int minute = 0; minute < 1440; minute += 7) {
    SCOPED_TRACE(minute);
    clock_.Set(At(2024, 3, 10, minute / 60, minute % 60, 42));
    testing::Named<QAction>(w, "ActionNow")->trigger();
    const QPoint corner = handle->pos();
    ASSERT_EQ(testing::Probe(w).HandleSlot(), view::SlotOfMinute(minute));
    // A press, a move that stays on the spot or within a pixel, and a release.
    for (const QPoint at : {QPoint(12, 12), QPoint(13, 12), QPoint(12, 11)}) {
      SendMouse(handle, QEvent::MouseButtonPress, Qt::LeftButton, {12, 12}, Qt::LeftButton);
      SendMouse(handle, QEvent::MouseMove, Qt::NoButton, at, Qt::LeftButton);
      SendMouse(handle, QEvent::MouseButtonRelease, Qt::LeftButton, at, Qt::NoButton);
      EXPECT_EQ(w.GetDate(), At(2024, 3, 10, minute / 60, minute % 60, 0));
      EXPECT_EQ(handle->pos(), corner);
    }
  }
}

TEST_F(MainWindowTest, RightButtonStartsNoDragButItsReleaseRecalculates) {
  clock_.Set(At(2024, 3, 10, 10, 59, 59));
  ASSERT_TRUE(Start(Program()));
  TFormZentrova& w = Main();
  view::HandleButton* handle = testing::Controls(w).SpeedButtonPoint();
  ASSERT_TRUE(clock_.RunNext());  // the first tick at once: 11:00:00, the minute check not yet run
  ASSERT_EQ(w.GetDate(), At(2024, 3, 10, 11, 0, 0));
  const QPoint corner = handle->pos();
  SendMouse(handle, QEvent::MouseButtonPress, Qt::RightButton, {12, 12}, Qt::RightButton);
  EXPECT_FALSE(testing::Probe(w).Dragging());
  SendMouse(handle, QEvent::MouseMove, Qt::NoButton, {40, 40}, Qt::RightButton);
  EXPECT_EQ(handle->pos(), corner);
  EXPECT_EQ(w.GetDate(), At(2024, 3, 10, 11, 0, 0));
  SendMouse(handle, QEvent::MouseButtonRelease, Qt::RightButton, {40, 40}, Qt::NoButton);
  EXPECT_EQ(testing::Probe(w).CombinedValues(), Expected(At(2024, 3, 10, 11, 0)).combined);
  EXPECT_EQ(testing::Probe(w).HandleSlot(), view::SlotOfMinute(660));
}

TEST_F(MainWindowTest, StripMarksOnHoverAndSelectsOnClick) {
  ASSERT_TRUE(Start(Program()));
  TFormZentrova& w = Main();
  view::MemoryButton* button = testing::Controls(w).PaintBox(3);
  QEnterEvent enter(QPointF(5, 5), QPointF(5, 5), QPointF(5, 5));
  QApplication::sendEvent(button, &enter);
  EXPECT_TRUE(testing::Probe(w).Marks()[3]);
  EXPECT_TRUE(button->Face().marked);
  EXPECT_FALSE(testing::Controls(w).PaintBox(2)->Face().marked);
  QEvent leave(QEvent::Leave);
  QApplication::sendEvent(button, &leave);
  EXPECT_FALSE(testing::Probe(w).Marks()[3]);
  EXPECT_FALSE(button->Face().marked);

  SendMouse(button, QEvent::MouseButtonPress, Qt::LeftButton, {10, 10}, Qt::LeftButton);
  SendMouse(button, QEvent::MouseButtonRelease, Qt::LeftButton, {10, 10}, Qt::NoButton);
  EXPECT_EQ(testing::Probe(w).ChosenType(), 3);
}

TEST_F(MainWindowTest, RussianSystemStartsInRussian) {
  ASSERT_TRUE(Start(Program(), /*russian_system=*/true));
  TFormZentrova& w = Main();
  EXPECT_FALSE(w.English());
  EXPECT_EQ(w.windowTitle(), QStringLiteral("Сольванта"));
  EXPECT_EQ(testing::Controls(w).actions().ActionTime->text(), QStringLiteral("Стоп"));
  EXPECT_EQ(testing::Controls(w).PaintBoxZentrova()->Scene().title, QStringLiteral("Для всех!"));
}

TEST_F(MainWindowTest, LanguageSwitchChangesStripDialAndCaptions) {
  ASSERT_TRUE(Start(Program()));
  TFormZentrova& w = Main();
  const auto rows = program_->DataModule()->LoadMemoryTable();
  ASSERT_GE(rows.size(), 7u);
  for (int k = 0; k < 7; ++k)
    EXPECT_EQ(testing::Controls(w).PaintBox(k)->Face().short_name, QString::fromStdString(rows[k].short_eng))
        << k;

  testing::Controls(w)
      .actions()
      .ActionTime->trigger();  // the clock stands: the switch shows "Старт", not "Стоп"
  testing::Controls(w).actions().ActionEnglish->trigger();
  EXPECT_FALSE(w.English());
  for (int k = 0; k < 7; ++k) {
    EXPECT_EQ(testing::Controls(w).PaintBox(k)->Face().short_name, QString::fromStdString(rows[k].short_name))
        << k;
    EXPECT_EQ(w.GetTitles(k), QString::fromStdString(rows[k].title)) << k;
    EXPECT_EQ(w.GetDescript(k), QString::fromStdString(rows[k].descript)) << k;
  }
  EXPECT_EQ(testing::Controls(w).PaintBoxZentrova()->Scene().title, QStringLiteral("Для всех!"));
  EXPECT_EQ(testing::Controls(w).actions().ActionTime->text(), QStringLiteral("Старт"));
  EXPECT_EQ(testing::Controls(w).actions().ActionNow->toolTip(), QStringLiteral("Сейчас для всех!"));
  EXPECT_EQ(testing::Controls(w).SpeedButtonPoint()->toolTip(),
            QStringLiteral("Перетащите, чтобы выбрать время"));
  EXPECT_EQ(testing::Controls(w).actions().ActionEnglish->text(), QStringLiteral("&English"));
  EXPECT_EQ(QCoreApplication::translate("QPlatformTheme", "&Yes"), QStringLiteral("&Да"))
      << "Qt's own standard buttons stay English";
  EXPECT_EQ(w.windowTitle(), QStringLiteral("Сольванта"));
  EXPECT_EQ(testing::Probe(w).HelpKeyword(), QStringLiteral("Описание"));
  EXPECT_EQ(program_->About()->LabelTitle()->text(), QStringLiteral("Сольванта"));
  EXPECT_EQ(program_->Wate()->LabelWate()->text(), QStringLiteral("Пожалуйста, подождите…"));
  // The month label follows at the next clock refresh.
  testing::Controls(w).actions().ActionTime->trigger();
  Pass(1000);
  EXPECT_EQ(testing::Controls(w).LabelMonth()->text(), QStringLiteral("Мар"));

  testing::Controls(w).actions().ActionEnglish->trigger();
  EXPECT_TRUE(w.English());
  EXPECT_EQ(testing::Controls(w).PaintBox(0)->Face().short_name, QString::fromStdString(rows[0].short_eng));
  EXPECT_EQ(testing::Controls(w).actions().ActionTime->text(), QStringLiteral("Stop"));
  EXPECT_EQ(program_->User()->LabelName()->text(), QStringLiteral("&Name:"));
}

TEST_F(MainWindowTest, PointsPanelSwitchNarrowsTheWindow) {
  ASSERT_TRUE(Start(Program()));
  TFormZentrova& w = Main();
  testing::Controls(w).actions().ActionShow->trigger();
  EXPECT_EQ(w.size(), QSize(627, 510));
  EXPECT_TRUE(testing::Controls(w).PanelPoint()->isVisibleTo(&w));  // hidden by narrowing, not by hiding
  testing::Controls(w).actions().ActionShow->trigger();
  EXPECT_EQ(w.size(), QSize(918, 510));
}

// 9 April 2020: both lists follow the first show, type 0 chosen through the strip handler.
TEST_F(MainWindowTest, FirstShowFillsBothListsForTypeZero) {
  clock_.Set(At(2020, 4, 9, 3, 25, 10));
  ASSERT_TRUE(Start(Program()));
  TFormZentrova& w = Main();
  data::TDataModuleDM& dm = *program_->DataModule();
  EXPECT_TRUE(boxes_.shown.empty());

  const model::TLuckResult luck = model::FindLuckPoints(w.GetDate(), w.GetBirth(), model::vAll, 0);
  EXPECT_EQ(w.GetCaption(), QString::fromStdString(luck.SCaption));
  view::PointPanel& points = *testing::Controls(w).PointPanelView();
  EXPECT_EQ(points.Chosen(), 0);
  EXPECT_EQ(points.Caption(), w.GetCaption());
  for (int k = 0; k < 6; ++k) {
    const model::TLuckPoint& p = luck.Points[static_cast<std::size_t>(k)];
    EXPECT_EQ(points.Rows().Text(2 * k), QString::number(p.BPercent)) << k;
    EXPECT_EQ(points.Rows().Object(2 * k), p.BMemory) << k;
  }
  // The first point's text row: its time, the chosen type's text about it, and its level text.
  const model::TLuckPoint& first = luck.Points[0];
  const data::MemoryRow row = dm.ReadMemory(0);
  EXPECT_EQ(points.Rows().Text(1), QStringLiteral("%1:%2 - ")
                                           .arg(first.IMinute / 60, 2, 10, QLatin1Char('0'))
                                           .arg(first.IMinute % 60, 2, 10, QLatin1Char('0')) +
                                       QString::fromStdString(row.point_eng[first.BMemory]) +
                                       QLatin1Char('\r') +
                                       QString::fromStdString(dm.MakePoint(first.BMemory, first.BPercent)));

  // The advice list: each type's title row carries its mood class, its text row the advice of its band.
  const view::ListRows& hints = testing::Controls(w).HintPanelView()->Rows();
  for (int k = 0; k < 7; ++k) {
    EXPECT_EQ(hints.Object(2 * k), model::SmileImage(w.GetPercent(k))) << k;
    EXPECT_TRUE(hints.Text(2 * k + 1).endsWith(
        QString::fromStdString(dm.MakeHint(static_cast<std::uint8_t>(k), w.GetPercent(k)))))
        << k;
    EXPECT_TRUE(hints.Text(2 * k + 1).startsWith(w.GetDescript(k))) << k;
  }
}

TEST_F(MainWindowTest, StripAndAdviceTitleRowsChooseTheTypeOfThePointsList) {
  clock_.Set(At(2020, 4, 9, 3, 25, 10));
  ASSERT_TRUE(Start(Program()));
  TFormZentrova& w = Main();
  const QString caption_of_0 = w.GetCaption();

  testing::Controls(w).ClickStrip(4);
  EXPECT_EQ(testing::Controls(w).PointPanelView()->Chosen(), 4);
  EXPECT_EQ(w.GetCaption(),
            QString::fromStdString(
                model::FindLuckPoints(w.GetDate(), w.GetBirth(), testing::Probe(w).View(), 4).SCaption));
  for (int k = 0; k < 6; ++k) EXPECT_NE(testing::Controls(w).PointPanelView()->Rows().Object(2 * k), 4) << k;

  // A right-button release on the advice list's title row of type 2 chooses type 2.
  view::HintGrid* grid = testing::Controls(w).HintPanelView()->Grid();
  QWidget* viewport = grid->viewport();
  grid->SetTopRow(4);
  const QPoint on_title_of_2 = grid->CellRect(4).center();
  ASSERT_EQ(grid->RowAtPos(on_title_of_2), 4);
  SendMouse(viewport, QEvent::MouseButtonPress, Qt::RightButton, on_title_of_2, Qt::RightButton);
  SendMouse(viewport, QEvent::MouseButtonRelease, Qt::RightButton, on_title_of_2, Qt::NoButton);
  EXPECT_EQ(testing::Probe(w).ChosenType(), 2);
  EXPECT_EQ(testing::Controls(w).PointPanelView()->Chosen(), 2);
  EXPECT_NE(w.GetCaption(), caption_of_0);
}

TEST_F(MainWindowTest, LanguageSwitchRefillsBothLists) {
  clock_.Set(At(2020, 4, 9, 3, 25, 10));
  ASSERT_TRUE(Start(Program()));
  TFormZentrova& w = Main();
  data::TDataModuleDM& dm = *program_->DataModule();
  const data::MemoryRow row = dm.ReadMemory(0);
  testing::Controls(w).actions().ActionEnglish->trigger();
  ASSERT_FALSE(w.English());
  const model::TLuckPoint first = model::FindLuckPoints(w.GetDate(), w.GetBirth(), model::vAll, 0).Points[0];
  EXPECT_TRUE(testing::Controls(w).PointPanelView()->Rows().Text(1).contains(
      QStringLiteral(" - ") + QString::fromStdString(row.point[first.BMemory])));
  EXPECT_TRUE(testing::Controls(w).HintPanelView()->Rows().Text(1).endsWith(
      QString::fromStdString(dm.MakeHint(0, w.GetPercent(0)))));
  EXPECT_TRUE(testing::Controls(w).HintPanelView()->Rows().Text(1).startsWith(w.GetDescript(0)));
}

TEST_F(MainWindowTest, DescriptionSwitchRefillsTheAdviceList) {
  ASSERT_TRUE(Start(Program()));
  TFormZentrova& w = Main();
  const QString advice = QString::fromStdString(program_->DataModule()->MakeHint(0, w.GetPercent(0)));
  EXPECT_NE(testing::Controls(w).HintPanelView()->Rows().Text(1), advice);
  testing::Controls(w).actions().ActionDescript->trigger();
  EXPECT_FALSE(testing::Controls(w).actions().ActionDescript->isChecked());
  EXPECT_EQ(testing::Controls(w).HintPanelView()->Rows().Text(1), advice);
}

// Pointing at an advice title row marks the type for the strip too; the strip hover marks the list.
TEST_F(MainWindowTest, HoverMarksAreSharedBetweenStripAndAdviceList) {
  ASSERT_TRUE(Start(Program()));
  TFormZentrova& w = Main();
  view::HintGrid* grid = testing::Controls(w).HintPanelView()->Grid();
  grid->SetTopRow(2);
  const QPoint on_title_of_1 = grid->CellRect(2).center();
  ASSERT_EQ(grid->RowAtPos(on_title_of_1), 2);
  SendMouse(grid->viewport(), QEvent::MouseMove, Qt::NoButton, on_title_of_1, Qt::NoButton);
  EXPECT_TRUE(testing::Probe(w).Marks()[1]);
  EXPECT_TRUE(testing::Controls(w).PaintBox(1)->Face().marked);

  QEnterEvent enter(QPointF(5, 5), QPointF(5, 5), QPointF(5, 5));
  QApplication::sendEvent(testing::Controls(w).PaintBox(5), &enter);
  EXPECT_TRUE(testing::Controls(w).HintPanelView()->Marks()[5]);
  EXPECT_TRUE(testing::Controls(w).HintPanelView()->Marks()[1]);
}

// Counts the paint events a widget receives.
class PaintCounter : public QObject {
 public:
  // The widget does not own the counter. Qt drops an event filter when the filter object is
  // destroyed, so a counter may go before the widget it watches.
  explicit PaintCounter(QWidget* widget) { widget->installEventFilter(this); }
  int paints = 0;

 protected:
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() == QEvent::Paint) ++paints;
    // Returning false passes the event on, so the widget paints as usual and counting does not
    // change what is measured.
    return false;
  }
};

// Each control repaints only itself: a mark set by hovering the strip shows in the advice list at the
// list's next repaint, and one set by pointing at an advice title row shows on the strip at its next one.
TEST_F(MainWindowTest, AMarkSetInOneControlDoesNotRepaintTheOther) {
  ASSERT_TRUE(Start(Program()));
  TFormZentrova& w = Main();
  view::HintGrid* grid = testing::Controls(w).HintPanelView()->Grid();
  QApplication::processEvents();  // the first show's paints

  PaintCounter list_paints(grid->viewport());
  PaintCounter strip_paints(testing::Controls(w).PaintBox(5));
  QEnterEvent enter(QPointF(5, 5), QPointF(5, 5), QPointF(5, 5));
  QApplication::sendEvent(testing::Controls(w).PaintBox(5), &enter);
  QApplication::processEvents();
  EXPECT_TRUE(grid->Marks()[5]);
  EXPECT_GT(strip_paints.paints, 0);  // the hovered button shows its mark at once
  EXPECT_EQ(list_paints.paints, 0) << "hovering the strip repainted the advice list";

  PaintCounter button_paints(testing::Controls(w).PaintBox(1));
  const int list_paints_before = list_paints.paints;
  grid->SetTopRow(2);
  QApplication::processEvents();
  const QPoint on_title_of_1 = grid->CellRect(2).center();
  SendMouse(grid->viewport(), QEvent::MouseMove, Qt::NoButton, on_title_of_1, Qt::NoButton);
  QApplication::processEvents();
  EXPECT_TRUE(testing::Controls(w).PaintBox(1)->Face().marked);
  EXPECT_GT(list_paints.paints, list_paints_before);  // the list shows its mark at once
  EXPECT_EQ(button_paints.paints, 0) << "pointing at the advice list repainted the strip";
}

// The recalculation marks the strip for repainting: every button then shows its new percent. The buttons
// cover the whole strip panel, so this holds only when the buttons themselves are repainted.
TEST_F(MainWindowTest, RecalculationRepaintsEveryStripButton) {
  ASSERT_TRUE(Start(Program()));
  TFormZentrova& w = Main();
  QApplication::processEvents();
  std::vector<std::unique_ptr<PaintCounter>> counters;
  for (int k = 0; k < 7; ++k)
    counters.push_back(std::make_unique<PaintCounter>(testing::Controls(w).PaintBox(k)));
  Pass(1000);  // the first tick, then 11:00:00 and its recalculation
  QApplication::processEvents();
  std::array<int, 7> after_recalculation{};
  for (int k = 0; k < 7; ++k) {
    EXPECT_GT(counters[k]->paints, 0) << "strip button " << k;
    after_recalculation[k] = counters[k]->paints;
  }
  // The language switch repaints the strip in the new language.
  testing::Controls(w).actions().ActionEnglish->trigger();
  QApplication::processEvents();
  for (int k = 0; k < 7; ++k) EXPECT_GT(counters[k]->paints, after_recalculation[k]) << "strip button " << k;
}

// A content database whose advice cannot be read: the failure is shown once, not at every minute.
TEST_F(MainWindowTest, DatabaseFailureDuringRefillsIsShownOnce) {
  TempDir dir;
  std::filesystem::copy_file(testing::BinDir() / "Zentrova.dat", dir.path() / "Zentrova.dat");
  {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open((dir.path() / "Zentrova.dat").c_str(), &db), SQLITE_OK);
    ASSERT_EQ(
        sqlite3_exec(db, "UPDATE hint SET hint_eng = x'00ff' WHERE memory = 3", nullptr, nullptr, nullptr),
        SQLITE_OK);
    sqlite3_close(db);
  }
  ASSERT_TRUE(Start(dir.path() / "Zentrova"));
  TFormZentrova& w = Main();
  const auto database_boxes = [&] {
    return std::count_if(boxes_.shown.begin(), boxes_.shown.end(),
                         [](const auto& b) { return b.kind == "database"; });
  };
  EXPECT_EQ(database_boxes(), 1);
  Pass(5 * 60'000);  // five minutes, five recalculations
  EXPECT_EQ(database_boxes(), 1);
  // The rest of the list is filled all the same.
  EXPECT_FALSE(testing::Controls(w).HintPanelView()->Rows().Text(1).isEmpty());
  EXPECT_TRUE(testing::Probe(w).FirstShowDone());
  EXPECT_TRUE(testing::Probe(w).ClockStarted());
}

}  // namespace
}  // namespace zentrova::app

namespace zentrova::app {
namespace {

// A widget whose paint handler fails, as a database error inside a handler would.
class FailingWidget : public QWidget {
 protected:
  // The user event is the agreed trigger; other events take the normal path, so the widget can be
  // created and destroyed without throwing.
  bool event(QEvent* e) override {
    if (e->type() == QEvent::User) throw std::runtime_error("no such table: memory");
    return QWidget::event(e);
  }
};

TEST(ApplicationGuardTest, ErrorEscapingAHandlerIsShownWithItsOwnText) {
  testing::EnsureApplication();
  // Showing escaped errors is the work of the program's own application class, so the test
  // requires that class and not a plain QApplication.
  auto* application = dynamic_cast<ZentrovaApplication*>(QApplication::instance());
  ASSERT_NE(application, nullptr);
  RecordingBoxes boxes;
  // The application object outlives this test while `boxes` is local, so the pointer is taken back
  // below before `boxes` goes out of scope.
  application->SetMessageBoxes(&boxes);
  FailingWidget widget;
  QEvent event(QEvent::User);
  // Qt passes sent events through the application object, which gets the chance to catch what a
  // handler throws. The exception must end there and not reach the sender.
  EXPECT_NO_THROW(QApplication::sendEvent(&widget, &event));
  application->SetMessageBoxes(nullptr);
  ASSERT_EQ(boxes.shown.size(), 1u);
  EXPECT_EQ(boxes.shown[0].kind, "error");
  // The box carries the exception's own message, so the cause is not lost behind a general text.
  EXPECT_EQ(boxes.shown[0].text, QStringLiteral("no such table: memory"));
}

}  // namespace
}  // namespace zentrova::app
