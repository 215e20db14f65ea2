// The person's own rhythms: the settings file across two runs, stepping every field, the three view
// modes, the user dialog, the sound cues and the help keywords, on the real window with the built
// content database.
#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <memory>

#include "app/main_window.h"
#include "app/secondary_windows.h"
#include "app/startup.h"
#include "app/view/dial_widget.h"
#include "tests/support/app_support.h"
#include "tests/support/main_window_probe.h"
#include "tests/support/recording_help_viewer.h"
#include "tests/support/recording_sound_player.h"

namespace zentrova::app {
namespace {

using sound::Cue;
using testing::At;
using testing::Probe;

class InteractionTest : public ::testing::Test {
 protected:
  void SetUp() override {
    testing::EnsureApplication();
    std::filesystem::copy_file(testing::BinDir() / "Zentrova.dat", folder_ / "Zentrova.dat");
  }
  void TearDown() override { Stop(); }

  // One run of the program in the test's folder (English system).
  TFormZentrova& Start() {
    ProgramDeps deps{
        .clock = &clock_, .messages = &boxes_, .program_path = folder_ / "Zentrova", .detect_language = [] {
          return false;
        }};
    deps.sounds = &sounds_;
    deps.help = &help_;
    program_ = std::make_unique<ZentrovaProgram>(std::move(deps));
    EXPECT_TRUE(program_->Create());
    program_->MainWindow()->show();
    return *program_->MainWindow();
  }
  // Closes the window as the person does: the settings are written.
  void Stop() {
    if (!program_) return;
    program_->MainWindow()->close();
    program_.reset();
  }
  std::string Settings() const { return testing::ReadFile(folder_ / "Zentrova.ini"); }

  // Answers the next modal dialog with `answer` once it shows.
  void WhenDialogShows(std::function<void(TFormUser&)> answer) {
    QTimer::singleShot(0, [this, answer] {
      TFormUser* user = program_->User();
      if (user->isVisible()) answer(*user);
    });
  }

  testing::TempFolder folder_;
  testing::FixedClock clock_{At(2024, 3, 10, 10, 59, 58)};
  testing::RecordingBoxes boxes_;
  testing::RecordingSoundPlayer sounds_;
  testing::RecordingHelpViewer help_;
  std::unique_ptr<ZentrovaProgram> program_;
};

TEST_F(InteractionTest, StepsChangeOneFieldAndRecalculate) {
  const struct {
    const char* name;
    model::Moment from;
    TFormZentrova::Field field;
    int tag;
    model::Moment to;
  } cases[] = {
      {"month up from 31 January", At(2024, 1, 31, 9, 15), TFormZentrova::Field::kMonth, 1,
       At(2024, 2, 29, 9, 15)},
      {"month down from 31 March", At(2023, 3, 31, 9, 15), TFormZentrova::Field::kMonth, -1,
       At(2023, 2, 28, 9, 15)},
      {"year up from 29 February", At(2024, 2, 29, 7, 0), TFormZentrova::Field::kYear, 1,
       At(2025, 2, 28, 7, 0)},
      {"day up over the new year", At(2024, 12, 31, 23, 30), TFormZentrova::Field::kDay, 1,
       At(2025, 1, 1, 23, 30)},
      {"minute up keeps the seconds", At(2024, 5, 1, 10, 59, 30), TFormZentrova::Field::kMinute, 1,
       At(2024, 5, 1, 11, 0, 30)},
      {"hour down over midnight", At(2024, 5, 1, 0, 20), TFormZentrova::Field::kHour, -1,
       At(2024, 4, 30, 23, 20)},
  };
  TFormZentrova& w = Start();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    clock_.Set(c.from);
    Probe(w).actions().ActionNow->trigger();
    Probe(w).SpeedButtonStepClick(c.field, c.tag);
    EXPECT_EQ(w.GetDate(), c.to);
    EXPECT_EQ(Probe(w).LabelYear()->text(), QString::number(c.to.Year()));
    EXPECT_EQ(Probe(w).LabelMinute()->text(), TwoDigits(c.to.Minute()));
    const auto expected = model::CalcRhythms<float>(c.to, w.GetBirth(), model::vAll);
    for (int k = 0; k < 7; ++k)
      EXPECT_EQ(w.GetPercent(k), expected.percent[static_cast<std::size_t>(k)]) << k;
  }
  EXPECT_TRUE(boxes_.shown.empty());
}

TEST_F(InteractionTest, AStepOutOfTheYearsOneTo9999ChangesNothing) {
  TFormZentrova& w = Start();
  for (const auto& [from, field, tag] : {std::tuple{At(9999, 12, 31, 12, 0), TFormZentrova::Field::kDay, 1},
                                         std::tuple{At(9999, 6, 1, 12, 0), TFormZentrova::Field::kYear, 1},
                                         std::tuple{At(1, 1, 1, 0, 30), TFormZentrova::Field::kHour, -1},
                                         std::tuple{At(1, 1, 15, 8, 0), TFormZentrova::Field::kMonth, -1}}) {
    clock_.Set(from);
    Probe(w).actions().ActionNow->trigger();
    boxes_.shown.clear();
    Probe(w).StepGuarded(field, tag);
    EXPECT_EQ(w.GetDate(), from);
    ASSERT_EQ(boxes_.shown.size(), 1u);
    EXPECT_EQ(boxes_.shown[0].kind, "error");
  }
}

TEST_F(InteractionTest, ModesWithoutABirthDateOnlyAsk) {
  TFormZentrova& w = Start();
  sounds_.played.clear();
  for (QAction* action : {Probe(w).actions().ActionYour, Probe(w).actions().ActionBirth}) {
    boxes_.shown.clear();
    action->trigger();
    ASSERT_EQ(boxes_.shown.size(), 1u);
    EXPECT_EQ(boxes_.shown[0].text, QStringLiteral("Please enter your Birthday."));
    EXPECT_EQ(boxes_.shown[0].caption, QStringLiteral("Attention!"));
    EXPECT_EQ(Probe(w).View(), model::vAll);
  }
  EXPECT_TRUE(sounds_.played.empty());
}

TEST_F(InteractionTest, TheThreeModes) {
  TFormZentrova& w = Start();
  w.SetBirth(At(1985, 7, 14, 6, 45));
  WhenDialogShows([](TFormUser& user) {
    user.EditName()->setText(QStringLiteral("ANNA"));
    user.accept();
  });
  Probe(w).actions().ActionUser->trigger();
  ASSERT_TRUE(Probe(w).BirthKnown());
  sounds_.played.clear();

  // For you: the current time, the birth day's year cycle, the clock as it was.
  clock_.Set(At(2024, 3, 11, 8, 0));
  Probe(w).actions().ActionYour->trigger();
  EXPECT_EQ(Probe(w).View(), model::vYour);
  EXPECT_EQ(w.GetDate(), At(2024, 3, 11, 8, 0));
  EXPECT_TRUE(Probe(w).Running());
  EXPECT_EQ(w.size().width(), 918);
  EXPECT_EQ(Probe(w).PaintBoxZentrova()->Scene().title, QStringLiteral("For You! ANNA"));
  EXPECT_EQ(w.GetPercent(3), model::CalcRhythms<float>(w.GetDate(), w.GetBirth(), model::vYour).percent[3]);

  // The birthday: the clock stops, the labels show the birth moment, the points panel is hidden.
  Probe(w).actions().ActionBirth->trigger();
  EXPECT_EQ(Probe(w).View(), model::vBirth);
  EXPECT_EQ(w.GetDate(), At(1985, 7, 14, 6, 45));
  EXPECT_FALSE(Probe(w).Running());
  EXPECT_EQ(Probe(w).actions().ActionTime->text(), QStringLiteral("Start"));
  EXPECT_EQ(Probe(w).LabelYear()->text(), QStringLiteral("1985"));
  EXPECT_EQ(w.size().width(), 627);
  Probe(w).actions().ActionShow->trigger();  // nothing in this mode
  EXPECT_EQ(w.size().width(), 627);

  // Everybody now: vAll at the current time, the clock stays stopped, the labels keep the birth moment.
  Probe(w).actions().ActionNow->trigger();
  EXPECT_EQ(Probe(w).View(), model::vAll);
  EXPECT_FALSE(Probe(w).Running());
  EXPECT_EQ(Probe(w).LabelYear()->text(), QStringLiteral("1985"));
  EXPECT_EQ(w.size().width(), 918);
  EXPECT_EQ(sounds_.played, (std::vector<Cue>{Cue::kAction, Cue::kAction, Cue::kAction}));
}

TEST_F(InteractionTest, SoundsFollowTheSwitch) {
  TFormZentrova& w = Start();
  EXPECT_EQ(sounds_.played, std::vector<Cue>{Cue::kOpen});
  WhenDialogShows([](TFormUser& user) { user.reject(); });
  Probe(w).actions().ActionUser->trigger();
  Probe(w).actions().ActionNow->trigger();
  EXPECT_EQ(sounds_.played, (std::vector<Cue>{Cue::kOpen, Cue::kUser, Cue::kAction}));
  Probe(w).actions().ActionSound->trigger();  // off
  Probe(w).actions().ActionNow->trigger();
  WhenDialogShows([](TFormUser& user) { user.reject(); });
  Probe(w).actions().ActionUser->trigger();
  EXPECT_EQ(sounds_.played.size(), 3u);
}

TEST_F(InteractionTest, UserDialogRefusesAnEmptyNameAndADayThatDoesNotExist) {
  TFormZentrova& w = Start();
  TFormUser& user = *program_->User();
  user.show();
  user.EditName()->clear();
  QTest::keyClicks(user.EditName(), QStringLiteral("  anna maria petrova x"));
  EXPECT_EQ(user.EditName()->text(), QStringLiteral("  ANNA MARIA PE"));  // capitals, at most 15

  user.EditName()->setText(QStringLiteral("   "));
  user.accept();
  EXPECT_TRUE(user.isVisible());
  ASSERT_EQ(boxes_.shown.size(), 1u);
  EXPECT_EQ(boxes_.shown[0].text, QStringLiteral("Please enter your Name."));

  // 31 April: told, kept open, nothing stored.
  user.EditName()->setText(QStringLiteral("  ANNA "));
  user.DateTimePickerYear()->setValue(1990);
  user.DateTimePickerMonth()->setValue(4);
  user.DateTimePickerDay()->setValue(31);
  user.accept();
  EXPECT_TRUE(user.isVisible());
  ASSERT_EQ(boxes_.shown.size(), 2u);
  EXPECT_EQ(boxes_.shown[1].text, QStringLiteral("There is no date 31.04.1990. Please correct the day."));
  EXPECT_EQ(w.GetBirth(), At(2024, 3, 10, 10, 59, 58));

  user.DateTimePickerDay()->setValue(30);
  user.DateTimePickerHour()->setValue(5);
  user.DateTimePickerMinute()->setValue(7);
  user.accept();
  EXPECT_FALSE(user.isVisible());
  EXPECT_EQ(w.GetBirth(), At(1990, 4, 30, 5, 7));  // second 0
  EXPECT_EQ(Probe(w).PaintBoxZentrova()->Scene().title, QStringLiteral("For Everybody!"));
}

TEST_F(InteractionTest, EverythingIsAsLeftAfterARestart) {
  {
    TFormZentrova& w = Start();
    EXPECT_EQ(w.size().width(), 918);
    WhenDialogShows([](TFormUser& user) {
      user.EditName()->setText(QStringLiteral("ОЛЕГ"));
      user.DateTimePickerYear()->setValue(1950);
      user.DateTimePickerMonth()->setValue(3);
      user.DateTimePickerDay()->setValue(4);
      user.DateTimePickerHour()->setValue(0);
      user.DateTimePickerMinute()->setValue(0);
      user.accept();
    });
    Probe(w).actions().ActionUser->trigger();
    Probe(w).actions().ActionShow->trigger();      // hide the points panel
    Probe(w).actions().ActionDescript->trigger();  // descriptions off
    Probe(w).actions().ActionEnglish->trigger();   // Russian
    w.move(40, 30);
    Stop();
  }
  const std::string written = Settings();
  EXPECT_NE(written.find("Name=ОЛЕГ"), std::string::npos) << written;
  EXPECT_NE(written.find("Birth=04.03.1950\n"), std::string::npos) << written;  // midnight: the date alone
  EXPECT_NE(written.find("Show=0"), std::string::npos) << written;

  TFormZentrova& w = Start();
  EXPECT_TRUE(Probe(w).BirthKnown());
  EXPECT_EQ(w.GetBirth(), At(1950, 3, 4, 0, 0));
  EXPECT_EQ(Probe(w).UserName(), QStringLiteral("ОЛЕГ"));
  EXPECT_FALSE(Probe(w).PointsShown());
  EXPECT_EQ(w.size().width(), 627);
  EXPECT_FALSE(Probe(w).actions().ActionDescript->isChecked());
  EXPECT_FALSE(w.English());
  EXPECT_EQ(w.pos(), QPoint(40, 30));
}

TEST_F(InteractionTest, ABirthThatDoesNotConvertStopsTheFirstShow) {
  testing::WriteFile(folder_ / "Zentrova.ini", "[Zentrova]\nName=X\nBirth=yesterday\nShow=0\n");
  TFormZentrova& w = Start();
  ASSERT_EQ(boxes_.shown.size(), 1u);
  EXPECT_EQ(boxes_.shown[0].text, QStringLiteral("'yesterday' is not a valid date and time"));
  EXPECT_EQ(Probe(w).UserName(), QStringLiteral("X"));
  EXPECT_TRUE(Probe(w).PointsShown());  // read after the birth: not read
  EXPECT_FALSE(Probe(w).ClockStarted());
}

TEST_F(InteractionTest, F1AsksForTheKeywordOfTheLanguage) {
  TFormZentrova& w = Start();
  Probe(w).actions().ActionHelp->trigger();
  Probe(w).actions().ActionEnglish->trigger();
  Probe(w).actions().ActionHelp->trigger();
  EXPECT_EQ(help_.keywords, (QStringList{QStringLiteral("Description"), QStringLiteral("Описание")}));
  EXPECT_FALSE(help_.english);
}

}  // namespace
}  // namespace zentrova::app
