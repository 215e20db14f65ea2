// The person's own rhythms: the settings file across two runs, stepping every field, the three view
// modes, the user dialog, the sound cues and the help keywords, on the real window with the built
// content database.
#include <gtest/gtest.h>

#include <algorithm>

#include <QApplication>
#include <QDialog>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <map>
#include <memory>

#include "app/dialogs/about_box.h"
#include "app/dialogs/user_dialog.h"
#include "app/dialogs/wait_window.h"
#include "app/main_window.h"
#include "app/program_icon/program_icon.h"
#include "app/settings/ini_file.h"
#include "app/startup.h"
#include "app/view/dial_widget.h"
#include "app/view/hint_panel.h"
#include "app/view/memory_button.h"
#include "model/forecast.h"
#include "tests/support/app_support.h"
#include "tests/support/main_window_probe.h"
#include "tests/support/recording_help_viewer.h"
#include "tests/support/recording_sound_player.h"
#include "tests/support/test_desktop.h"

namespace zentrova::app {
namespace {

using sound::Cue;
using testing::At;
using testing::Controls;
using testing::Probe;

testing::TestDesktop OpeningDesktop(const std::filesystem::path& documents,
                                    const std::filesystem::path& program) {
  testing::TestDesktop desktop(documents);
  desktop.open_answer = true;
  desktop.program_path = program;
  return desktop;
}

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
        .clock = &clock_, .messages = &boxes_, .desktop = &desktop_, .program_path = folder_ / "Zentrova"};
    deps.sounds = &sounds_;
    deps.help = &help_;
    deps.word = &desktop_;
    deps.saver_installers = &desktop_;
    program_ = std::make_unique<ZentrovaProgram>(std::move(deps));
    EXPECT_TRUE(program_->Create());
    program_->MainWindow()->show();
    testing::DriveClock(clock_, *program_->MainWindow());
    clock_.Advance(
        std::chrono::milliseconds(0));  // the first tick at once; the next when a test lets time pass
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
  testing::FakeClock clock_{At(2024, 3, 10, 10, 59, 58)};
  testing::RecordingBoxes boxes_;
  testing::RecordingSoundPlayer sounds_;
  testing::RecordingHelpViewer help_;
  std::filesystem::path documents_ = folder_ / "Documents";
  // Files handed to the desktop are recorded; it answers that it opened them.
  testing::TestDesktop desktop_ = OpeningDesktop(documents_, folder_ / "Zentrova");
  std::vector<std::filesystem::path>& opened_ = desktop_.opened;
  bool& open_answer_ = desktop_.open_answer;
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
    Controls(w).actions().ActionNow->trigger();
    Controls(w).ClickStep(c.field, c.tag);
    EXPECT_EQ(w.GetDate(), c.to);
    EXPECT_EQ(Controls(w).LabelYear()->text(), QString::number(c.to.Year()));
    EXPECT_EQ(Controls(w).LabelMinute()->text(), TwoDigits(c.to.Minute()));
    const auto expected = model::CalcRhythms<float>(c.to, w.GetBirth(), model::vAll);
    for (int k = 0; k < 7; ++k)
      EXPECT_EQ(w.GetPercent(k), expected.percent[static_cast<std::size_t>(k)]) << k;
  }
  EXPECT_TRUE(boxes_.shown.empty());
}

// Each stepping button, pressed with the mouse as a person does, moves its own field one step its own way:
// a button wired to the wrong field or direction shows another moment.
TEST_F(InteractionTest, EachSteppingButtonClickedMovesItsOwnField) {
  const model::Moment from = At(2024, 5, 15, 10, 30, 20);
  const struct {
    const char* button;
    model::Moment to;
  } cases[] = {
      {"SpeedButtonDayInc", At(2024, 5, 16, 10, 30, 20)},
      {"SpeedButtonDayDec", At(2024, 5, 14, 10, 30, 20)},
      {"SpeedButtonMonthInc", At(2024, 6, 15, 10, 30, 20)},
      {"SpeedButtonMonthDec", At(2024, 4, 15, 10, 30, 20)},
      {"SpeedButtonYearInc", At(2025, 5, 15, 10, 30, 20)},
      {"SpeedButtonYearDec", At(2023, 5, 15, 10, 30, 20)},
      {"SpeedButtonHourInc", At(2024, 5, 15, 11, 30, 20)},
      {"SpeedButtonHourDec", At(2024, 5, 15, 9, 30, 20)},
      {"SpeedButtonMinuteInc", At(2024, 5, 15, 10, 31, 20)},
      {"SpeedButtonMinuteDec", At(2024, 5, 15, 10, 29, 20)},
  };
  TFormZentrova& w = Start();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&w, 30'000));
  for (const auto& c : cases) {
    SCOPED_TRACE(c.button);
    clock_.Set(from);
    Controls(w).actions().ActionNow->trigger();
    ASSERT_EQ(w.GetDate(), from);
    auto* button = w.findChild<QToolButton*>(QString::fromLatin1(c.button));
    ASSERT_NE(button, nullptr);
    ASSERT_TRUE(button->isVisible());
    QTest::mouseClick(button, Qt::LeftButton);
    EXPECT_EQ(w.GetDate(), c.to);
    EXPECT_EQ(Controls(w).LabelDay()->text(), TwoDigits(c.to.Day()));
    EXPECT_EQ(Controls(w).LabelHour()->text(), TwoDigits(c.to.Hour()));
    EXPECT_EQ(Controls(w).LabelMinute()->text(), TwoDigits(c.to.Minute()));
  }
  EXPECT_TRUE(boxes_.shown.empty());
}

// Every item of the menu, opened with its button and clicked as a person does, does what it names and
// nothing else: each changes exactly its own part of what the window shows or asks.
TEST_F(InteractionTest, EachMenuItemClickedDoesWhatItNames) {
  desktop_.system_tray = false;  // the desktop of GNOME's default: the close box ends the program
  TFormZentrova& w = Start();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&w, 30'000));
  boxes_.choice = 2;  // the calendar's question is cancelled
  // A dialog that opens is noted by its caption and closed at once.
  QStringList dialogs;
  QTimer closer;
  QObject::connect(&closer, &QTimer::timeout, [&dialogs] {
    if (auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget())) {
      dialogs << dialog->windowTitle();
      dialog->reject();
    }
  });
  closer.start(10);
  const auto state = [&]() -> std::map<std::string, QString> {
    return {{"descriptions", Controls(w).HintPanelView()->Rows().Text(1)},
            {"language", w.windowTitle()},
            {"sound",
             Controls(w).actions().ActionSound->isChecked() ? QStringLiteral("on") : QStringLiteral("off")},
            {"remind",
             Controls(w).actions().ActionRemind->isChecked() ? QStringLiteral("on") : QStringLiteral("off")},
            {"dialog", dialogs.join(u'|')},
            {"box", boxes_.shown.empty() ? QString()
                                         : QString::fromStdString(boxes_.shown.back().kind) + u' ' +
                                               boxes_.shown.back().text}};
  };
  const struct {
    const char* item;  // as the English menu shows it, without its mnemonic mark
    const char* changes;
    const char* shows;      // a part of the new value
    const char* also = "";  // a part that follows the change
  } cases[] = {
      {"User", "dialog", "User"},
      {"Descriptions", "descriptions", ""},
      {"Sound", "sound", "off"},
      {"About", "dialog", "About"},
      {"Screen saver", "box", "screen saver"},
      {"Save favourable times to calendar…", "box", "calendar file"},
      {"Remind me", "remind", "on", "box"},  // without a tray: the reminders need the program running
      {"English", "language", "Сольванта", "descriptions"},  // the advice is read in Russian
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.item);
    const auto before = state();
    QTest::mouseClick(w.findChild<QToolButton*>(QStringLiteral("SpeedButtonMenu")), Qt::LeftButton);
    auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    ASSERT_NE(menu, nullptr) << "the menu did not open";
    QAction* item = nullptr;
    for (QAction* action : menu->actions()) {
      if (QString(action->text()).remove(u'&') == QString::fromUtf8(c.item)) item = action;
    }
    ASSERT_NE(item, nullptr);
    QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(item).center());
    EXPECT_TRUE(QTest::qWaitFor([&] { return !menu->isVisible(); }));
    const auto after = state();
    for (const auto& [part, value] : after) {
      if (part == c.changes) {
        EXPECT_NE(value, before.at(part)) << part;
        EXPECT_TRUE(value.contains(QString::fromUtf8(c.shows))) << part << ": " << value.toStdString();
      } else if (part == c.also) {
        EXPECT_NE(value, before.at(part)) << part;
      } else {
        EXPECT_EQ(value, before.at(part)) << part << " changed too";
      }
    }
  }
}

// Without a tray the close box ends the program and the reminders with it: turning "Remind me" on tells so
// once, remembered in the settings across starts; with a tray nothing is told.
TEST_F(InteractionTest, RemindersTurnedOnWithoutATrayAreExplainedOnceForGood) {
  const auto told = [this] {
    int count = 0;
    for (const auto& box : boxes_.shown)
      count += box.kind == "attention" && box.text.contains(QStringLiteral("minimise the window"));
    return count;
  };
  desktop_.system_tray = true;
  QAction* remind = Controls(Start()).actions().ActionRemind;
  remind->trigger();
  remind->trigger();
  EXPECT_EQ(told(), 0) << "with a tray the program lives on when the window is closed";
  Stop();
  desktop_.system_tray = false;
  for (const bool again : {false, true}) {
    SCOPED_TRACE(again ? "the next start" : "the first start");
    remind = Controls(Start()).actions().ActionRemind;
    ASSERT_FALSE(remind->isChecked());
    remind->trigger();  // on
    remind->trigger();  // off
    remind->trigger();  // on
    EXPECT_EQ(told(), 1) << "told the first time only";
    remind->trigger();  // off, for the next start
    Stop();
    EXPECT_NE(Settings().find("RemindTold=1"), std::string::npos) << Settings();
  }
  const auto& box = *std::find_if(boxes_.shown.begin(), boxes_.shown.end(),
                                  [](const auto& b) { return b.text.contains(QStringLiteral("minimise")); });
  EXPECT_EQ(box.caption, QStringLiteral("Attention!"));
  EXPECT_TRUE(box.text.startsWith(QStringLiteral("Reminders come only while Solvanta is running.")))
      << box.text.toStdString();
}

// The Word button of each list, clicked, saves a document of that list and hands it to the desktop.
TEST_F(InteractionTest, EachListsWordButtonClickedSavesThatList) {
  std::filesystem::copy_file(testing::BinDir() / "Zentrova.dotx", folder_ / "Zentrova.dotx");
  TFormZentrova& w = Start();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&w, 30'000));
  for (const auto& [panel, document] :
       {std::pair{"PanelHint", "Solvanta advice "}, std::pair{"PanelPoint", "Solvanta points of luck "}}) {
    SCOPED_TRACE(panel);
    opened_.clear();
    auto* button = w.findChild<QWidget*>(QString::fromLatin1(panel))
                       ->findChild<QToolButton*>(QStringLiteral("SpeedButtonWord"));
    ASSERT_NE(button, nullptr);
    ASSERT_TRUE(button->isVisible());
    QTest::mouseClick(button, Qt::LeftButton);
    ASSERT_EQ(opened_.size(), 1u);
    EXPECT_TRUE(opened_[0].filename().string().starts_with(document)) << opened_[0];
    EXPECT_TRUE(std::filesystem::is_regular_file(opened_[0]));
  }
  EXPECT_TRUE(boxes_.shown.empty()) << boxes_.shown.front().text.toStdString();
}

TEST_F(InteractionTest, AStepOutOfTheYearsOneTo9999ChangesNothing) {
  TFormZentrova& w = Start();
  for (const auto& [from, field, tag] : {std::tuple{At(9999, 12, 31, 12, 0), TFormZentrova::Field::kDay, 1},
                                         std::tuple{At(9999, 6, 1, 12, 0), TFormZentrova::Field::kYear, 1},
                                         std::tuple{At(1, 1, 1, 0, 30), TFormZentrova::Field::kHour, -1},
                                         std::tuple{At(1, 1, 15, 8, 0), TFormZentrova::Field::kMonth, -1}}) {
    clock_.Set(from);
    Controls(w).actions().ActionNow->trigger();
    boxes_.shown.clear();
    Controls(w).ClickStep(field, tag);
    EXPECT_EQ(w.GetDate(), from);
    ASSERT_EQ(boxes_.shown.size(), 1u);
    EXPECT_EQ(boxes_.shown[0].kind, "error");
  }
}

TEST_F(InteractionTest, ModesWithoutABirthDateOnlyAsk) {
  TFormZentrova& w = Start();
  sounds_.played.clear();
  for (QAction* action : {Controls(w).actions().ActionYour, Controls(w).actions().ActionBirth}) {
    boxes_.shown.clear();
    action->trigger();
    ASSERT_EQ(boxes_.shown.size(), 1u);
    EXPECT_EQ(boxes_.shown[0].text, QStringLiteral("Please enter your date of birth."));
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
  Controls(w).actions().ActionUser->trigger();
  ASSERT_TRUE(Probe(w).BirthKnown());
  sounds_.played.clear();

  // For you: the current time, the birth day's year cycle, the clock as it was.
  clock_.Set(At(2024, 3, 11, 8, 0));
  Controls(w).actions().ActionYour->trigger();
  EXPECT_EQ(Probe(w).View(), model::vYour);
  EXPECT_EQ(w.GetDate(), At(2024, 3, 11, 8, 0));
  EXPECT_TRUE(Probe(w).Running());
  EXPECT_EQ(w.size().width(), 918);
  EXPECT_EQ(Controls(w).PaintBoxZentrova()->Scene().title, QStringLiteral("For You! ANNA"));
  EXPECT_EQ(w.GetPercent(3), model::CalcRhythms<float>(w.GetDate(), w.GetBirth(), model::vYour).percent[3]);

  // The birthday: the clock stops, the labels show the birth moment, the points panel is hidden.
  Controls(w).actions().ActionBirth->trigger();
  EXPECT_EQ(Probe(w).View(), model::vBirth);
  EXPECT_EQ(w.GetDate(), At(1985, 7, 14, 6, 45));
  EXPECT_FALSE(Probe(w).Running());
  EXPECT_EQ(Controls(w).actions().ActionTime->text(), QStringLiteral("Start"));
  EXPECT_EQ(Controls(w).LabelYear()->text(), QStringLiteral("1985"));
  EXPECT_EQ(w.size().width(), 627);
  // The advice speaks of the moment of birth, and its heading says so.
  EXPECT_EQ(Controls(w).HintPanelView()->Header()->Title(), QStringLiteral("At the moment of birth"));
  Controls(w).actions().ActionShow->trigger();  // nothing in this mode
  EXPECT_EQ(w.size().width(), 627);

  // Everybody now: vAll at the current time, the clock stays stopped, the labels show the current time.
  Controls(w).actions().ActionNow->trigger();
  EXPECT_EQ(Probe(w).View(), model::vAll);
  EXPECT_FALSE(Probe(w).Running());
  EXPECT_EQ(Controls(w).LabelYear()->text(), QStringLiteral("2024"));
  EXPECT_EQ(w.size().width(), 918);
  EXPECT_EQ(Controls(w).HintPanelView()->Header()->Title(), QStringLiteral("Advice"));
  EXPECT_EQ(sounds_.played, (std::vector<Cue>{Cue::kAction, Cue::kAction, Cue::kAction}));
}

// The program's icon comes to every window once the main window has painted (nothing else in this
// test program gives it).
TEST_F(InteractionTest, EveryWindowShowsTheProgramIconOnceTheWindowHasPainted) {
  TFormZentrova& w = Start();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&w, 30000));
  EXPECT_TRUE(QTest::qWaitFor([] { return !QApplication::windowIcon().availableSizes().isEmpty(); }, 30000));
  EXPECT_EQ(w.windowIcon().availableSizes(), ProgramIcon().availableSizes());
  EXPECT_EQ(QWidget().windowIcon().availableSizes(), ProgramIcon().availableSizes());
}

// The program ends with its main window, also while another of its windows (the help) is open.
TEST_F(InteractionTest, ClosingTheMainWindowEndsTheProgramWithTheHelpWindowOpen) {
  TFormZentrova& w = Start();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&w, 30000));
  QWidget help;
  help.setWindowTitle(QStringLiteral("Help"));
  help.show();
  QTimer::singleShot(0, &w, [&w] { w.close(); });
  // Left running, the loop ends after 20 s with another code.
  QTimer guard;
  guard.setSingleShot(true);
  QObject::connect(&guard, &QTimer::timeout, [] { QCoreApplication::exit(3); });
  guard.start(20000);
  EXPECT_EQ(QCoreApplication::exec(), 0);
  EXPECT_TRUE(w.isHidden());
  EXPECT_NE(Settings().find("Date="), std::string::npos) << "the close wrote the settings";
}

TEST_F(InteractionTest, SoundsFollowTheSwitch) {
  TFormZentrova& w = Start();
  // The opening sound waits for the window's first paint (its first cue loads the sound module), and
  // sounds once.
  EXPECT_TRUE(sounds_.played.empty());
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&w, 30000));
  EXPECT_TRUE(QTest::qWaitFor([this] { return !sounds_.played.empty(); }, 30000));
  // A later paint sounds nothing, nor anything it queues.
  w.repaint();
  ASSERT_TRUE(testing::RunTimersDueWithin(0));
  EXPECT_EQ(sounds_.played, std::vector<Cue>{Cue::kOpen});
  WhenDialogShows([](TFormUser& user) { user.reject(); });
  Controls(w).actions().ActionUser->trigger();
  Controls(w).actions().ActionNow->trigger();
  EXPECT_EQ(sounds_.played, (std::vector<Cue>{Cue::kOpen, Cue::kUser, Cue::kAction}));
  Controls(w).actions().ActionSound->trigger();  // off
  Controls(w).actions().ActionNow->trigger();
  WhenDialogShows([](TFormUser& user) { user.reject(); });
  Controls(w).actions().ActionUser->trigger();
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
  EXPECT_EQ(boxes_.shown[0].text, QStringLiteral("Please enter your name."));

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
  EXPECT_EQ(Controls(w).PaintBoxZentrova()->Scene().title, QStringLiteral("For Everybody!"));
}

TEST_F(InteractionTest, EverythingIsAsLeftAfterARestart) {
  QPoint client;  // where the client area was left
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
    Controls(w).actions().ActionUser->trigger();
    Controls(w).actions().ActionShow->trigger();      // hide the points panel
    Controls(w).actions().ActionDescript->trigger();  // descriptions off
    Controls(w).actions().ActionEnglish->trigger();   // Russian
    Controls(w).actions().ActionRemind->trigger();    // reminders on
    w.move(40, 30);
    client = w.geometry().topLeft();
    Stop();
  }
  const std::string written = Settings();
  EXPECT_NE(written.find("Name=ОЛЕГ"), std::string::npos) << written;
  EXPECT_NE(written.find("Birth=04.03.1950\n"), std::string::npos) << written;  // midnight: the date alone
  EXPECT_NE(written.find("Show=0"), std::string::npos) << written;
  EXPECT_NE(written.find("English=0\nRemind=1\n"), std::string::npos) << written;

  TFormZentrova& w = Start();
  EXPECT_TRUE(Probe(w).BirthKnown());
  EXPECT_EQ(w.GetBirth(), At(1950, 3, 4, 0, 0));
  EXPECT_EQ(Probe(w).UserName(), QStringLiteral("ОЛЕГ"));
  EXPECT_FALSE(Probe(w).PointsShown());
  EXPECT_EQ(w.size().width(), 627);
  EXPECT_FALSE(Controls(w).actions().ActionDescript->isChecked());
  EXPECT_FALSE(w.English());
  EXPECT_TRUE(Controls(w).actions().ActionRemind->isChecked());
  // The client area comes back where it was, whatever frame the platform puts around it.
  EXPECT_EQ(w.geometry().topLeft(), client);
}

// The calendar and the reminder close the menu's commands; Quit (Ctrl+Q) follows apart, last.
TEST_F(InteractionTest, TheMenuEndsWithTheCalendarTheReminderAndQuit) {
  TFormZentrova& w = Start();
  const auto& a = Controls(w).actions();
  const QList<QAction*> items = Controls(w).PopupMenuMenu()->actions();
  ASSERT_GE(items.size(), 5);
  EXPECT_EQ(items[items.size() - 4], a.ActionCalendar);
  EXPECT_EQ(items[items.size() - 3], a.ActionRemind);
  EXPECT_TRUE(items[items.size() - 5]->isSeparator());
  EXPECT_TRUE(items[items.size() - 2]->isSeparator());
  EXPECT_EQ(items[items.size() - 1]->objectName(), QStringLiteral("ActionQuit"));
  EXPECT_EQ(items[items.size() - 1]->text(), QStringLiteral("&Quit"));
  EXPECT_EQ(items[items.size() - 1]->shortcut(), QKeySequence(QStringLiteral("Ctrl+Q")));
  EXPECT_TRUE(a.ActionRemind->isCheckable());
  EXPECT_FALSE(a.ActionRemind->isChecked());  // off until asked for
  EXPECT_EQ(a.ActionCalendar->text(), QStringLiteral("Save favourable times to &calendar…"));
  EXPECT_EQ(a.ActionRemind->text(), QStringLiteral("&Remind me"));
  a.ActionEnglish->trigger();
  EXPECT_EQ(a.ActionCalendar->text(), QStringLiteral("&Благоприятное время в\u00A0календарь…"));
  EXPECT_EQ(a.ActionRemind->text(), QStringLiteral("&Напоминать"));
}

// The favourable times of the points panel's type, for the days the person chooses from today (by the
// clock, whatever day the window shows), as a calendar file in the documents folder, opened at once.
TEST_F(InteractionTest, FavourableTimesGoToACalendarFile) {
  const struct {
    const char* name;
    bool english;
    int choice;
    int days;
  } cases[] = {{"week_en", true, 0, 7}, {"month_ru", false, 1, 30}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    TFormZentrova& w = Start();
    if (!c.english) Controls(w).actions().ActionEnglish->trigger();
    Controls(w).ClickStrip(1);
    Controls(w).ClickStep(TFormZentrova::Field::kYear, 1);  // the window shows another year
    boxes_.shown.clear();
    opened_.clear();
    boxes_.choice = c.choice;
    Controls(w).actions().ActionCalendar->trigger();
    ASSERT_EQ(boxes_.shown.size(), 1u) << boxes_.shown.back().text.toStdString();
    EXPECT_EQ(boxes_.shown[0].kind, "choose");
    EXPECT_TRUE(boxes_.shown[0].text.contains(w.GetTitles(1)));
    EXPECT_EQ(boxes_.offered.size(), 3);
    ASSERT_EQ(opened_.size(), 1u);
    const std::filesystem::path file = opened_[0];
    EXPECT_EQ(file.parent_path(), documents_);
    EXPECT_EQ(file.extension(), ".ics");
    EXPECT_TRUE(QFile::decodeName(file.filename().c_str())
                    .startsWith((c.english ? QStringLiteral("Favourable times ")
                                           : QStringLiteral("Благоприятное время ")) +
                                Controls(w).PaintBox(1)->Face().short_name));
    // The file holds one event per window of the type over the days from the clock's date.
    const std::vector<model::DayWindows> days =
        model::ForecastWindows(1, model::vAll, w.GetBirth(), clock_.Now(), c.days);
    int windows = 0;
    for (const auto& day : days) windows += static_cast<int>(day.windows.size());
    ASSERT_GT(windows, 0);
    std::string text = testing::ReadFile(file);
    for (std::size_t at; (at = text.find("\r\n ")) != std::string::npos;) text.erase(at, 3);  // unfold
    std::size_t events = 0;
    for (std::size_t at = 0; (at = text.find("BEGIN:VEVENT", at)) != std::string::npos; ++at) ++events;
    EXPECT_EQ(events, static_cast<std::size_t>(windows));
    const model::Moment& first =
        days.front().windows.empty() ? days[1].windows.front().start : days.front().windows.front().start;
    EXPECT_NE(text.find(QStringLiteral("DTSTART:%1T%2")
                            .arg(first.Year() * 10000 + first.Month() * 100 + first.Day())
                            .arg(first.Hour() * 10000 + first.Minute() * 100, 6, 10, QLatin1Char('0'))
                            .toStdString()),
              std::string::npos);
    const std::string title = w.GetTitles(1).toStdString();
    EXPECT_NE(text.find("SUMMARY:" + model::FavourableSummary(title, !c.english).substr(0, 10)),
              std::string::npos);
    Stop();
  }
}

TEST_F(InteractionTest, CalendarCancelledNotOpenedOrNotSaved) {
  TFormZentrova& w = Start();
  const auto files = [this] {
    std::error_code error;
    int n = 0;
    for (auto it = std::filesystem::directory_iterator(documents_, error);
         !error && it != std::filesystem::directory_iterator(); ++it)
      ++n;
    return n;
  };
  // A type without a favourable time in these days (Aiming, for everybody, in March 2024): nothing to save.
  Controls(w).ClickStrip(4);
  ASSERT_EQ(model::ForecastWindows(4, model::vAll, w.GetBirth(), clock_.Now(), 30).front().windows.size(),
            0u);
  boxes_.choice = 1;
  Controls(w).actions().ActionCalendar->trigger();
  EXPECT_EQ(files(), 0);
  ASSERT_EQ(boxes_.shown.size(), 2u);
  EXPECT_EQ(boxes_.shown[1].text,
            QStringLiteral(
                "Aiming Type (ADVERTISING) has no favourable time on these days: there is nothing to save."));
  Controls(w).ClickStrip(0);

  // Cancel: nothing is written.
  boxes_.shown.clear();
  boxes_.choice = 2;
  Controls(w).actions().ActionCalendar->trigger();
  EXPECT_EQ(files(), 0);
  EXPECT_TRUE(opened_.empty());

  // Saved, but nothing opened it: the person is told where it is.
  boxes_.shown.clear();
  boxes_.choice = 0;
  open_answer_ = false;
  Controls(w).actions().ActionCalendar->trigger();
  EXPECT_EQ(files(), 1);
  ASSERT_EQ(boxes_.shown.size(), 2u);
  EXPECT_EQ(boxes_.shown[1].kind, "notice");
  EXPECT_TRUE(boxes_.shown[1].text.contains(QFile::decodeName(opened_.at(0).c_str())))
      << boxes_.shown[1].text.toStdString();

  // A second save never replaces the first file.
  Controls(w).actions().ActionCalendar->trigger();
  EXPECT_EQ(files(), 2);

  // The documents folder cannot be made: a file stands in its way.
  Stop();
  std::filesystem::remove_all(documents_);
  testing::WriteFile(documents_, "not a folder");
  TFormZentrova& again = Start();
  boxes_.shown.clear();
  opened_.clear();
  Controls(again).actions().ActionCalendar->trigger();
  EXPECT_TRUE(opened_.empty());
  ASSERT_EQ(boxes_.shown.size(), 2u);
  EXPECT_TRUE(boxes_.shown[1].text.startsWith(QStringLiteral("The calendar file could not be saved:")))
      << boxes_.shown[1].text.toStdString();
}

// A birth date that is no real moment: the window comes up whole in the view for everybody, with one box in
// the interface's language that names the key, its value and what was done; the close keeps every
// setting the person did not change.
TEST_F(InteractionTest, ABadBirthAffectsThatKeyAlone) {
  const std::string original =
      "[Zentrova]\nBirth=31.02.2000\nEnglish=0\nSound=0\nDescript=0\nRemind=1\nShow=0\nName=ALICE\n";
  testing::WriteFile(folder_ / "Zentrova.ini", original);
  TFormZentrova& w = Start();
  ASSERT_EQ(boxes_.shown.size(), 1u);
  const auto& box = boxes_.shown[0];
  EXPECT_EQ(box.kind, "attention");
  EXPECT_EQ(box.caption, QStringLiteral("Внимание!"));  // English=0: Russian texts and caption
  EXPECT_TRUE(box.text.contains(QStringLiteral("Birth"))) << box.text.toStdString();
  EXPECT_TRUE(box.text.contains(QStringLiteral("31.02.2000"))) << box.text.toStdString();
  EXPECT_TRUE(box.text.contains(QStringLiteral("вид для всех"))) << box.text.toStdString();
  EXPECT_FALSE(box.text.contains(QStringLiteral("is not a valid"))) << box.text.toStdString();
  EXPECT_TRUE(Probe(w).ClockStarted());
  EXPECT_FALSE(Probe(w).BirthKnown());
  EXPECT_EQ(Probe(w).View(), model::vAll);
  EXPECT_EQ(Probe(w).UserName(), QStringLiteral("ALICE"));
  EXPECT_FALSE(Probe(w).PointsShown());
  EXPECT_FALSE(Controls(w).actions().ActionEnglish->isChecked());
  EXPECT_FALSE(Controls(w).actions().ActionSound->isChecked());
  EXPECT_TRUE(Controls(w).actions().ActionRemind->isChecked());
  Stop();
  const std::string after = Settings();
  for (const char* line : {"Birth=31.02.2000\n", "English=0\n", "Sound=0\n", "Descript=0\n", "Remind=1\n",
                           "Show=0\n", "Name=ALICE\n"})
    EXPECT_NE(after.find(line), std::string::npos) << line << " lost:\n" << after;
}

// Each bad value in English: the box says which key, and every other key stays as the person set it.
TEST_F(InteractionTest, BadValuesOfEveryKeyAreNamedInEnglish) {
  testing::WriteFile(folder_ / "Zentrova.ini",
                     "[Zentrova]\nLeft=west\nShow=maybe\nEnglish=1\nSound=0\nBirth=01.01.99999\n");
  TFormZentrova& w = Start();
  ASSERT_EQ(boxes_.shown.size(), 1u);
  EXPECT_EQ(boxes_.shown[0].caption, QStringLiteral("Attention!"));
  const QString text = boxes_.shown[0].text;
  for (const char* part : {"Left", "west", "middle of the screen", "Show", "maybe",
                           "The usual choice is used: on", "Birth", "01.01.99999", "view for everybody"})
    EXPECT_TRUE(text.contains(QString::fromUtf8(part))) << part << " missing in: " << text.toStdString();
  EXPECT_TRUE(Controls(w).actions().ActionEnglish->isChecked());
  EXPECT_FALSE(Controls(w).actions().ActionSound->isChecked());
}

// A settings file too large to read is said at start, and left as it is.
TEST_F(InteractionTest, ASettingsFileTooLargeIsSaidAtStart) {
  const std::string huge = "[Zentrova]\nEnglish=1\n" + std::string(IniFile::kMaxBytes, ';') + "\n";
  testing::WriteFile(folder_ / "Zentrova.ini", huge);
  Start();
  ASSERT_GE(boxes_.shown.size(), 1u);
  EXPECT_TRUE(boxes_.shown[0].text.contains(QStringLiteral("larger than 4 MiB")))
      << boxes_.shown[0].text.toStdString();
  Stop();
  EXPECT_EQ(Settings(), huge);
}

TEST_F(InteractionTest, F1AsksForTheKeywordOfTheLanguage) {
  TFormZentrova& w = Start();
  Controls(w).actions().ActionHelp->trigger();
  Controls(w).actions().ActionEnglish->trigger();
  Controls(w).actions().ActionHelp->trigger();
  EXPECT_EQ(help_.keywords, (QStringList{QStringLiteral("Description"), QStringLiteral("Описание")}));
  EXPECT_FALSE(help_.english);
}

}  // namespace
}  // namespace zentrova::app
