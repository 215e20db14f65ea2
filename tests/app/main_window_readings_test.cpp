// What a screen reader hears of the main window's controls, on the laid-out controls alone: every stepping
// and picture button, the handle and both lists named in the interface's language, the clock's labels with
// their values and the seconds with a fixed name, the dial's title and minute, a strip button's type with
// its percent and mood, and a name and a description set apart.

#include "app/main_window_readings.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QLabel>
#include <QToolButton>
#include <QWidget>
#include <array>
#include <memory>

#include "app/view/dial_widget.h"
#include "app/view/handle_button.h"
#include "app/view/hint_panel.h"
#include "app/view/memory_button.h"
#include "app/view/point_panel.h"
#include "tests/support/app_support.h"
#include "tests/support/test_files.h"

namespace zentrova::app {
namespace {

// Lays out the controls on a bare widget, with no program, database or clock behind them, so a
// test must call the reading functions itself.
class ReadingsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Qt needs its application object before the first widget is built.
    testing::EnsureApplication();
    window_ = std::make_unique<QWidget>();
    // The window is the parent of each action and deletes it, so the array holds plain pointers.
    for (auto& action : actions_) action = new QAction(window_.get());
    // The fields are filled by position; the actions are blank and serve only to satisfy the
    // layout.
    const MainWindowActions a{actions_[0],  actions_[1],  actions_[2],  actions_[3],  actions_[4],
                              actions_[5],  actions_[6],  actions_[7],  actions_[8],  actions_[9],
                              actions_[10], actions_[11], actions_[12], actions_[13], actions_[14],
                              actions_[15], actions_[16], actions_[17]};
    controls_ = LayOutMainWindow(*window_, a);
  }

  std::unique_ptr<QWidget> window_;
  std::array<QAction*, 18> actions_{};
  MainWindowControls controls_;
};

// Both languages run on the same controls, so the Russian pass also proves that ReadControls
// replaces the names left by the English one.
TEST_F(ReadingsTest, EveryControlIsNamedInTheLanguageOfTheInterface) {
  for (const bool english : {true, false}) {
    SCOPED_TRACE(english ? "English" : "Russian");
    const UiTexts& t = TextsFor(english);
    ReadControls(controls_, *window_, t);
    // Five fields with two directions each make ten buttons. Without this check an empty list
    // would pass the loop unnoticed.
    ASSERT_EQ(controls_.stepping_buttons.size(), 10u);
    for (const SteppingButton& step : controls_.stepping_buttons) {
      // A tag above zero means forward, any other tag back: kMonth with a negative tag expects
      // step_month_previous. A field not tested for by name falls through to the minute texts.
      const QString& want =
          step.field == StepField::kDay     ? (step.tag > 0 ? t.step_day_next : t.step_day_previous)
          : step.field == StepField::kMonth ? (step.tag > 0 ? t.step_month_next : t.step_month_previous)
          : step.field == StepField::kYear  ? (step.tag > 0 ? t.step_year_next : t.step_year_previous)
          : step.field == StepField::kHour  ? (step.tag > 0 ? t.step_hour_next : t.step_hour_previous)
                                            : (step.tag > 0 ? t.step_minute_next : t.step_minute_previous);
      EXPECT_EQ(step.button->accessibleName(), want);
    }
    // Picture buttons are expected to be read out with their hint text, and are found by object
    // name, so renaming one in the layout fails here.
    const std::pair<const char*, QString> pictures[] = {
        {"SpeedButtonMenu", t.menu_hint},      {"SpeedButtonHelp", t.help_hint},
        {"SpeedButtonPointView", t.show_hint}, {"SpeedButtonNow", t.now_hint},
        {"SpeedButtonBirth", t.birth_hint},    {"SpeedButtonYour", t.your_hint}};
    for (const auto& [object_name, want] : pictures) {
      const auto* button = window_->findChild<QToolButton*>(QLatin1String(object_name));
      // Stops the test before a missing button is dereferenced.
      ASSERT_NE(button, nullptr) << object_name;
      EXPECT_EQ(button->accessibleName(), want) << object_name;
    }
    EXPECT_EQ(controls_.speed_button_point->accessibleName(), t.handle_name);
    EXPECT_EQ(controls_.hint_panel->Grid()->accessibleName(), t.hint_list_name);
    EXPECT_EQ(controls_.point_panel->Grid()->accessibleName(), t.point_list_name);
  }
}

TEST_F(ReadingsTest, TheClockTheDialAndTheStripReadWhatTheyShow) {
  const UiTexts& t = TextsFor(true);
  // No clock runs here, so the labels are filled by hand before ReadClock turns their text into
  // names.
  controls_.label_day->setText(QStringLiteral("15"));
  controls_.label_hour->setText(QStringLiteral("07"));
  controls_.label_second->setText(QStringLiteral("42"));
  ReadClock(controls_, t);
  EXPECT_EQ(controls_.label_day->accessibleName(), t.clock_day.arg(QStringLiteral("15")));
  // The reading takes the label's text as shown, so the leading zero of 07 stays.
  EXPECT_EQ(controls_.label_hour->accessibleName(), t.clock_hour.arg(QStringLiteral("07")));
  // Compared with the bare text, without the 42, so the name stays the same from second to second.
  EXPECT_EQ(controls_.label_second->accessibleName(), t.clock_second) << "no tick is announced";

  view::MemoryArray memories{};
  // Each type gets its own title and percent, 0 to 60 in tens, so a mixed-up index would show
  // below.
  for (std::size_t p = 0; p < 7; ++p) {
    memories[p].STitle = QStringLiteral("Type %1").arg(p);
    memories[p].BPercent = static_cast<std::uint8_t>(10 * p);
  }
  // The title has spaces at both ends and the time has one-digit parts: the description must come
  // out trimmed, with 9:05 as 09:05 and the seconds dropped.
  ReadDial(controls_, t, QStringLiteral("  For everybody "), testing::At(2024, 3, 10, 9, 5, 0), memories);
  EXPECT_EQ(controls_.paint_box_zentrova->accessibleName(), t.dial_name);
  EXPECT_EQ(controls_.paint_box_zentrova->accessibleDescription(), QStringLiteral("For everybody, 09:05"));
  // Entry 3 of the readout must match memory 3, which shows that the order is kept.
  EXPECT_EQ(controls_.paint_box_zentrova->Readout()[3].title, QStringLiteral("Type 3"));

  // Updates a single button: type 6 carries 10 * 6 = 60 percent, and the mood words are worked out
  // from that same 60.
  ReadStripButton(controls_, 6, t, memories[6]);
  EXPECT_EQ(controls_.paint_boxes[6]->accessibleName(),
            t.strip_button_reading.arg(QStringLiteral("Type 6"), QStringLiteral("60"), MoodWords(t, 60)));
}

TEST(SetReading, ANameAndADescriptionAreSetApart) {
  testing::EnsureApplication();
  QLabel label;
  SetReading(&label, QStringLiteral("Day 15"));
  // Set directly through Qt, so that the next SetReading call would reveal itself if it touched
  // the description.
  label.setAccessibleDescription(QStringLiteral("kept"));
  SetReading(&label, QStringLiteral("Day 16"));
  EXPECT_EQ(label.accessibleName(), QStringLiteral("Day 16"));
  EXPECT_EQ(label.accessibleDescription(), QStringLiteral("kept")) << "a name leaves the description";
  // The flag sends the text to the description instead; the name must still be the one from the
  // call before.
  SetReading(&label, QStringLiteral("10:05"), /*description=*/true);
  EXPECT_EQ(label.accessibleName(), QStringLiteral("Day 16")) << "a description leaves the name";
  EXPECT_EQ(label.accessibleDescription(), QStringLiteral("10:05"));
}

}  // namespace
}  // namespace zentrova::app
