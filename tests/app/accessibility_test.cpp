// What a screen reader finds in the running window and what the keyboard alone can do: the accessible
// tree read through Qt's own accessibility interfaces (the ones the AT-SPI bridge forwards), pressing a
// strip button through its action, Tab visiting every control in reading order, the strip, the lists and
// the handle driven by keys, and nothing to announce at a clock tick.
#include <gtest/gtest.h>

#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QAccessibleValueInterface>
#include <QApplication>
#include <QTest>
#include <QToolButton>
#include <memory>
#include <vector>

#include "app/language_texts.h"
#include "app/main_window.h"
#include "app/startup.h"
#include "app/view/dial_widget.h"
#include "app/view/handle_button.h"
#include "app/view/hint_panel.h"
#include "app/view/list_geometry.h"
#include "app/view/memory_button.h"
#include "app/view/point_panel.h"
#include "model/bands.h"
#include "tests/support/app_support.h"
#include "tests/support/main_window_probe.h"
#include "tests/support/test_desktop.h"

namespace zentrova::app {
namespace {

using testing::At;
using testing::Probe;

// Every name, description and value of the tree below `node`, depth first.
void Collect(QAccessibleInterface* node, QStringList& out, int depth = 0) {
  if (!node || depth > 30) return;
  for (const QAccessible::Text t : {QAccessible::Name, QAccessible::Description, QAccessible::Value}) {
    const QString text = node->text(t);
    if (!text.isEmpty()) out << text;
  }
  for (int i = 0; i < node->childCount(); ++i) Collect(node->child(i), out, depth + 1);
}

class AccessibilityTest : public ::testing::Test {
 protected:
  void SetUp() override {
    testing::EnsureApplication();
    std::filesystem::copy_file(testing::BinDir() / "Zentrova.dat", folder_ / "Zentrova.dat");
  }
  void TearDown() override {
    if (program_) program_->MainWindow()->close();
  }

  TFormZentrova& Start(bool english) {
    desktop_.russian = !english;
    program_ = std::make_unique<ZentrovaProgram>(ProgramDeps{
        .clock = &clock_, .messages = &boxes_, .desktop = &desktop_, .program_path = folder_ / "Zentrova"});
    EXPECT_TRUE(program_->Create());
    TFormZentrova& w = *program_->MainWindow();
    w.show();
    EXPECT_TRUE(QTest::qWaitForWindowExposed(&w, 30'000));
    return w;
  }
  // Gives `widget` the focus as Tab would, with the window active.
  static void FocusFromKeyboard(TFormZentrova& w, QWidget* widget) {
    w.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&w, 30'000));
    widget->setFocus(Qt::TabFocusReason);
    ASSERT_TRUE(QTest::qWaitFor([&] { return widget->hasFocus(); }, 5'000));
  }

  testing::TempFolder folder_;
  testing::FixedClock clock_{At(2024, 3, 10, 14, 30, 10)};
  testing::RecordingBoxes boxes_;
  testing::TestDesktop desktop_;
  std::unique_ptr<ZentrovaProgram> program_;
};

// The tree holds what a sighted person reads: the seven types with their percents and moods on the strip
// and on the dial, every advice row, the points of luck and the favourable time, in the chosen language,
// and it follows the moment.
TEST_F(AccessibilityTest, TheTreeHoldsEveryTextTheWindowShows) {
  for (const bool english : {true, false}) {
    SCOPED_TRACE(english ? "English" : "Russian");
    std::filesystem::remove(folder_ / "Zentrova.ini");  // the language of a first start: the system's
    TFormZentrova& w = Start(english);
    const UiTexts texts = TextsFor(english);
    for (const model::Moment& moment : {At(2024, 3, 10, 14, 30, 10), At(2031, 11, 2, 6, 5, 0)}) {
      SCOPED_TRACE(moment.Year());
      Probe(w).ShowDate(moment);
      Probe(w).ShowTime();
      QStringList read;
      Collect(QAccessible::queryAccessibleInterface(&w), read);
      const view::MemoryArray& types = Probe(w).Memories();
      for (int k = 0; k < 7; ++k) {
        const view::TMemory& type = types[static_cast<std::size_t>(k)];
        // The strip button: its type, percent and mood.
        QAccessibleInterface* button = QAccessible::queryAccessibleInterface(Probe(w).PaintBox(k));
        ASSERT_NE(button, nullptr);
        EXPECT_EQ(button->role(), QAccessible::Button);
        const QString name = button->text(QAccessible::Name);
        EXPECT_TRUE(name.startsWith(type.STitle)) << name.toStdString();
        EXPECT_TRUE(name.contains(QString::number(type.BPercent) + u'%')) << name.toStdString();
        const int mood = model::SmileImage(type.BPercent);
        const QString& mood_text = mood == model::kMoodGood     ? texts.mood_good
                                   : mood == model::kMoodNormal ? texts.mood_normal
                                                                : texts.mood_bad;
        EXPECT_TRUE(name.endsWith(mood_text)) << name.toStdString();
        // The dial: the type with its percent as a value.
        QAccessibleInterface* dial = QAccessible::queryAccessibleInterface(Probe(w).PaintBoxZentrova());
        ASSERT_EQ(dial->childCount(), 7);
        QAccessibleInterface* on_dial = dial->child(k);
        EXPECT_EQ(on_dial->text(QAccessible::Name), type.STitle);
        ASSERT_NE(on_dial->valueInterface(), nullptr);
        EXPECT_EQ(on_dial->valueInterface()->currentValue().toInt(), type.BPercent);
      }
      // Every row of both lists, as the lists paint them.
      for (const view::ListGrid* grid : {static_cast<view::ListGrid*>(Probe(w).HintPanelView()->Grid()),
                                         static_cast<view::ListGrid*>(Probe(w).PointPanelView()->Grid())}) {
        for (int row = 0; row < grid->Rows().Count(); ++row) {
          const QString& text = grid->Rows().Text(row);
          if (text.isEmpty() || view::ListRows::IsTitleRow(row)) continue;
          EXPECT_TRUE(read.contains(view::DisplayText(text))) << text.toStdString();
        }
      }
      // The advice list's title rows and the points header with the favourable time.
      for (int k = 0; k < 7; ++k) {
        const view::TMemory& type = types[static_cast<std::size_t>(k)];
        EXPECT_TRUE(read.contains(type.STitle + QStringLiteral(", ") + QString::number(type.BPercent) + u'%'))
            << type.STitle.toStdString();
      }
      const QString caption = Probe(w).PointPanelView()->Caption();
      if (!caption.isEmpty()) {
        EXPECT_TRUE(read.filter(caption).size() >= 1) << caption.toStdString();
      }
      // The clock, named with what it shows, and the mode's title on the dial.
      EXPECT_TRUE(read.contains(texts.clock_year.arg(moment.Year()))) << read.join(u'|').toStdString();
      EXPECT_TRUE(read.filter(DialTitle(texts, model::vAll, QString()).trimmed()).size() >= 1);
      // The stepping buttons say which step they take.
      for (const QString* step : {&texts.step_day_next, &texts.step_minute_previous, &texts.step_year_next})
        EXPECT_TRUE(read.contains(*step)) << step->toStdString();
    }
    program_->MainWindow()->close();
    program_.reset();
  }
}

// A strip button pressed through its action chooses its type, as a click does.
TEST_F(AccessibilityTest, PressingAStripButtonChoosesItsType) {
  TFormZentrova& w = Start(true);
  for (const int k : {3, 6, 0}) {
    QAccessibleInterface* button = QAccessible::queryAccessibleInterface(Probe(w).PaintBox(k));
    ASSERT_NE(button->actionInterface(), nullptr);
    ASSERT_TRUE(button->actionInterface()->actionNames().contains(QAccessibleActionInterface::pressAction()));
    button->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    EXPECT_EQ(Probe(w).ChosenType(), k);
  }
}

// Tab visits every control once, in reading order, and comes round again.
TEST_F(AccessibilityTest, TabVisitsEveryControlInReadingOrder) {
  TFormZentrova& w = Start(true);
  FocusFromKeyboard(w, Probe(w).HintPanelView()->Grid());
  QStringList visited;
  for (int i = 0; i < 30; ++i) {
    QWidget* focus = QApplication::focusWidget();
    ASSERT_NE(focus, nullptr);
    QString name = focus->objectName();
    if (name == QStringLiteral("SpeedButtonWord")) name = focus->parentWidget()->objectName() + u'.' + name;
    if (!visited.isEmpty() && name == visited.first()) break;
    visited << name;
    QTest::keyClick(focus, Qt::Key_Tab);
  }
  QStringList expected{QStringLiteral("HintGrid"), QStringLiteral("HintList.SpeedButtonWord"),
                       QStringLiteral("SpeedButtonMenu")};
  for (const char* field : {"Day", "Month", "Year", "Hour", "Minute"})
    for (const char* way : {"Inc", "Dec"})
      expected << QStringLiteral("SpeedButton%1%2").arg(QLatin1String(field), QLatin1String(way));
  expected << QStringLiteral("SpeedButtonHelp");
  for (int k = 0; k < 7; ++k) expected << QStringLiteral("PaintBox%1").arg(k);
  expected << QStringLiteral("SpeedButtonPointView") << QStringLiteral("SpeedButtonNow")
           << QStringLiteral("SpeedButtonBirth") << QStringLiteral("SpeedButtonPoint")
           << QStringLiteral("SpeedButtonTime") << QStringLiteral("SpeedButtonYour")
           << QStringLiteral("PointList.SpeedButtonWord") << QStringLiteral("PointGrid");
  EXPECT_EQ(visited, expected) << visited.join(u' ').toStdString();
}

// The strip from the keyboard: arrows move along it, Space and Enter press; the lists: arrows move the
// current row, Enter on a title row chooses its type; the handle: arrows a minute, Page keys an hour.
TEST_F(AccessibilityTest, TheKeyboardAloneDrivesStripListsAndHandle) {
  TFormZentrova& w = Start(true);
  FocusFromKeyboard(w, Probe(w).PaintBox(0));
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Right);
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Right);
  EXPECT_EQ(QApplication::focusWidget(), Probe(w).PaintBox(2));
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
  EXPECT_EQ(Probe(w).ChosenType(), 2);
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_End);
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
  EXPECT_EQ(Probe(w).ChosenType(), 6);

  view::HintGrid* hints = Probe(w).HintPanelView()->Grid();
  FocusFromKeyboard(w, hints);
  for (int i = 0; i < 4; ++i) QTest::keyClick(hints, Qt::Key_Down);
  EXPECT_EQ(hints->CurrentRow(), 4);
  QTest::keyClick(hints, Qt::Key_Enter);
  EXPECT_EQ(Probe(w).ChosenType(), 2);  // row 4 is the third type's title
  QTest::keyClick(hints, Qt::Key_End);
  EXPECT_EQ(hints->CurrentRow(), view::kHintRowCount - 1);
  EXPECT_GT(hints->TopRow(), 0) << "the last row is scrolled into view";

  Probe(w).actions().ActionTime->trigger();  // the clock stands, so the shown minute stays put
  view::HandleButton* handle = Probe(w).SpeedButtonPoint();
  FocusFromKeyboard(w, handle);
  const model::Moment before = w.GetDate();
  QTest::keyClick(handle, Qt::Key_PageUp);
  EXPECT_EQ(w.GetDate().MinuteOfDay(), (before.MinuteOfDay() + 60) % 1440);
  QTest::keyClick(handle, Qt::Key_Left);
  EXPECT_EQ(w.GetDate().MinuteOfDay(), (before.MinuteOfDay() + 59) % 1440);
  EXPECT_EQ(handle->Minute(), w.GetDate().MinuteOfDay());
  EXPECT_EQ(w.GetDate().Day(), before.Day());
  // The same through the slider's value.
  QAccessibleInterface* slider = QAccessible::queryAccessibleInterface(handle);
  EXPECT_EQ(slider->role(), QAccessible::Slider);
  slider->valueInterface()->setCurrentValue(0);
  EXPECT_EQ(w.GetDate().MinuteOfDay(), 0);
  EXPECT_EQ(slider->valueInterface()->currentValue().toInt(), 0);
}

// Clock ticks within a minute change nothing a screen reader reads, so nothing is announced at a tick
// (Qt announces a changed name, description or value); the minute step changes the minute's readings.
// The seconds label keeps a fixed name: a label with a name of its own announces no change of its text.
TEST_F(AccessibilityTest, TicksChangeNoReadingButTheMinuteDoes) {
  TFormZentrova& w = Start(true);
  const auto readings = [&] {
    QStringList read;
    Collect(QAccessible::queryAccessibleInterface(&w), read);
    return read;
  };
  // Each tick moves the wall clock and the running clock on by a second.
  const auto tick = [&] {
    clock_.Set(*clock_.Now().AddMilliseconds(1000));
    Probe(w).UpdateTime();
    Probe(w).UpdateBio();
  };
  tick();
  const QStringList first = readings();
  EXPECT_TRUE(first.contains(TextsFor(true).clock_second));
  for (int i = 0; i < 120 && w.GetDate().Second() < 59; ++i) {
    tick();
    ASSERT_EQ(readings(), first) << "at second " << w.GetDate().Second();
  }
  ASSERT_EQ(w.GetDate().Second(), 59);
  const int minute = w.GetDate().MinuteOfDay();
  tick();
  ASSERT_EQ(w.GetDate().Second(), 0);
  const QStringList next = readings();
  EXPECT_TRUE(next.contains(TextsFor(true).clock_minute.arg(TwoDigits((minute + 1) % 60))));
  EXPECT_FALSE(next.contains(TextsFor(true).clock_minute.arg(TwoDigits(minute % 60))));
  EXPECT_EQ(Probe(w).SpeedButtonPoint()->Minute(), (minute + 1) % 1440);
}

}  // namespace
}  // namespace zentrova::app
