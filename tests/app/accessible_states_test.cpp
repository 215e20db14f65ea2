// What Qt's accessibility interfaces (the ones the AT-SPI bridge forwards to a screen reader) tell of the
// window's parts whose reading is more than a name: the window is a frame; the handle and the stepping
// buttons are spin boxes whose text is their value in words; the seconds have their number as a value
// without a name that changes; list rows scrolled out of sight are not on the screen. Both languages.
#include <gtest/gtest.h>

#include <QAccessible>
#include <QAccessibleTextInterface>
#include <QAccessibleValueInterface>
#include <QLabel>
#include <QTest>
#include <QToolButton>
#include <chrono>
#include <filesystem>
#include <memory>
#include <vector>

#include "app/main_window.h"
#include "app/startup.h"
#include "app/view/handle_button.h"
#include "app/view/hint_panel.h"
#include "app/view/list_grid.h"
#include "tests/support/app_support.h"
#include "tests/support/fixed_clock.h"
#include "tests/support/main_window_probe.h"
#include "tests/support/test_desktop.h"
#include "tests/support/test_files.h"

namespace zentrova::app {
namespace {

using testing::At;
using testing::Controls;

QString AllText(QAccessibleInterface* read) {
  QAccessibleTextInterface* text = read ? read->textInterface() : nullptr;
  return text ? text->text(0, text->characterCount()) : QStringLiteral("(no text)");
}

struct Language {
  bool english;
  QString date;       // the shown date, as the date's stepping buttons read it
  QString next_date;  // after "Next day"
  QString hour;       // the hour's stepping buttons
};

class AccessibleStatesTest : public ::testing::TestWithParam<Language> {
 protected:
  void SetUp() override {
    testing::EnsureApplication();
    std::filesystem::copy_file(testing::BinDir() / "Zentrova.dat", folder_ / "Zentrova.dat");
    desktop_.russian = !GetParam().english;
    program_ = std::make_unique<ZentrovaProgram>(ProgramDeps{
        .clock = &clock_, .messages = &boxes_, .desktop = &desktop_, .program_path = folder_ / "Zentrova"});
    ASSERT_TRUE(program_->Create());
    program_->MainWindow()->show();
    testing::DriveClock(clock_, *program_->MainWindow());
    ASSERT_TRUE(QTest::qWaitForWindowExposed(program_->MainWindow(), 30'000));
    // The first tick, which a shown window runs at once, fills the clock's labels.
    clock_.Advance(std::chrono::milliseconds(0));
  }
  void TearDown() override {
    if (program_) program_->MainWindow()->close();
  }
  TFormZentrova& Window() { return *program_->MainWindow(); }

  testing::TempFolder folder_;
  testing::FakeClock clock_{At(2024, 3, 10, 14, 30, 10)};
  testing::RecordingBoxes boxes_;
  testing::TestDesktop desktop_;
  std::unique_ptr<ZentrovaProgram> program_;
};

TEST_P(AccessibleStatesTest, TheWindowIsAFrame) {
  QAccessibleInterface* window = QAccessible::queryAccessibleInterface(&Window());
  ASSERT_NE(window, nullptr);
  EXPECT_EQ(window->role(), QAccessible::Window);
}

TEST_P(AccessibleStatesTest, TheHandleReadsAsTheTimeOfDay) {
  QAccessibleInterface* handle = QAccessible::queryAccessibleInterface(Controls(Window()).SpeedButtonPoint());
  ASSERT_NE(handle, nullptr);
  EXPECT_EQ(handle->role(), QAccessible::SpinBox);
  EXPECT_EQ(AllText(handle), QStringLiteral("14:30"));
  EXPECT_EQ(handle->text(QAccessible::Value), QStringLiteral("14:30"));
  ASSERT_NE(handle->valueInterface(), nullptr);
  EXPECT_EQ(handle->valueInterface()->currentValue().toInt(), 14 * 60 + 30);
}

TEST_P(AccessibleStatesTest, SteppingButtonsReadTheValueTheyStep) {
  auto probe = Controls(Window());
  const struct {
    StepField field;
    int tag;
    QString text;
  } cases[] = {{StepField::kDay, 1, GetParam().date},   {StepField::kDay, -1, GetParam().date},
               {StepField::kMonth, 1, GetParam().date}, {StepField::kYear, -1, GetParam().date},
               {StepField::kHour, 1, GetParam().hour},  {StepField::kHour, -1, GetParam().hour}};
  for (const auto& c : cases) {
    QAccessibleInterface* step = QAccessible::queryAccessibleInterface(probe.StepButton(c.field, c.tag));
    ASSERT_NE(step, nullptr);
    EXPECT_EQ(step->role(), QAccessible::SpinBox) << step->text(QAccessible::Name).toStdString();
    EXPECT_EQ(AllText(step), c.text) << step->text(QAccessible::Name).toStdString();
  }
  probe.ClickStep(StepField::kDay, 1);
  EXPECT_EQ(AllText(QAccessible::queryAccessibleInterface(probe.StepButton(StepField::kDay, 1))),
            GetParam().next_date);
  // Up and Down on a stepping button step its field, as on a spin box.
  QToolButton* next_hour = probe.StepButton(StepField::kHour, 1);
  next_hour->setFocus();
  QTest::keyClick(next_hour, Qt::Key_Down);
  EXPECT_EQ(Window().GetDate().Hour(), 13);
  QTest::keyClick(next_hour, Qt::Key_Up);
  QTest::keyClick(next_hour, Qt::Key_Up);
  EXPECT_EQ(Window().GetDate().Hour(), 15);
}

TEST_P(AccessibleStatesTest, TheSecondsHaveTheirNumberAsValue) {
  auto* seconds = Window().findChild<QLabel*>(QStringLiteral("LabelSecond"));
  ASSERT_NE(seconds, nullptr);
  QAccessibleInterface* read = QAccessible::queryAccessibleInterface(seconds);
  ASSERT_NE(read, nullptr);
  EXPECT_EQ(read->text(QAccessible::Name),
            GetParam().english ? QStringLiteral("Seconds") : QStringLiteral("Секунды"));
  // The label shows the seconds of the running clock (10 s past the start, or a tick on).
  ASSERT_FALSE(seconds->text().isEmpty());
  EXPECT_EQ(read->text(QAccessible::Value), seconds->text());
  ASSERT_NE(read->valueInterface(), nullptr);
  EXPECT_EQ(read->valueInterface()->currentValue().toInt(), seconds->text().toInt());
  // A tick changes the number and announces nothing of the seconds.
  static std::vector<QAccessible::Event>* events = nullptr;
  static const QObject* watched = nullptr;
  std::vector<QAccessible::Event> seen;
  events = &seen;
  watched = seconds;
  QAccessible::installUpdateHandler([](QAccessibleEvent* event) {
    if (event->object() == watched) events->push_back(event->type());
  });
  QAccessible::setActive(true);
  const QString before = seconds->text();
  clock_.Advance(std::chrono::seconds(3));
  QAccessible::installUpdateHandler(nullptr);
  QAccessible::setActive(false);
  EXPECT_NE(seconds->text(), before);
  EXPECT_EQ(read->text(QAccessible::Value), seconds->text());
  EXPECT_TRUE(seen.empty()) << seen.size() << " events of the seconds label";
}

TEST_P(AccessibleStatesTest, RowsOutOfSightAreOffscreen) {
  view::ListGrid* grid = Controls(Window()).HintPanelView()->Grid();
  QAccessibleInterface* list = QAccessible::queryAccessibleInterface(grid);
  ASSERT_NE(list, nullptr);
  int in_sight = 0;
  int out_of_sight = 0;
  for (int row = 0; row < list->childCount(); ++row) {
    const bool seen = grid->viewport()->rect().intersects(grid->CellRect(row));
    (seen ? in_sight : out_of_sight) += 1;
    EXPECT_EQ(list->child(row)->state().offscreen, !seen) << "row " << row;
  }
  // The advice list is longer than its view: both kinds are there.
  EXPECT_GT(in_sight, 0);
  EXPECT_GT(out_of_sight, 0);
}

INSTANTIATE_TEST_SUITE_P(
    BothLanguages, AccessibleStatesTest,
    ::testing::Values(Language{true, QStringLiteral("10 March 2024"), QStringLiteral("11 March 2024"),
                               QStringLiteral("Hour 14")},
                      Language{false, QStringLiteral("10 марта 2024"), QStringLiteral("11 марта 2024"),
                               QStringLiteral("Час 14")}),
    [](const ::testing::TestParamInfo<Language>& param) {
      return param.param.english ? std::string("English") : std::string("Russian");
    });

}  // namespace
}  // namespace zentrova::app
