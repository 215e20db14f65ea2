// What a person sees answer each action on the real window: the header, the dial and the exports speak
// of one moment; the user dialog keeps what OK stored; a year before 1900 is refused aloud; the month
// label follows the language; and each export either opens its file or ends with a box naming it, with
// the wait window on the screen while the file is handed over. The exports run through the real
// xdg-open, with the test's own clean desktop folders (no handler, or one handler of the test's own).
#include <gtest/gtest.h>

#include <QApplication>
#include <QEnterEvent>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QProcess>
#include <QPushButton>
#include <QSpinBox>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <QWindow>
#include <algorithm>
#include <memory>
#include <sstream>
#include <tuple>

#include "app/dialogs/about_box.h"
#include "app/dialogs/user_dialog.h"
#include "app/dialogs/wait_window.h"
#include "app/export/word_automation.h"
#include "app/export/word_export.h"
#include "app/main_window.h"
#include "app/startup.h"
#include "app/view/dial_widget.h"
#include "platform/desktop_files.h"
#include "tests/support/app_support.h"
#include "tests/support/main_window_probe.h"
#include "tests/support/test_desktop.h"

namespace zentrova::app {
namespace {

using testing::At;
using testing::Controls;
using testing::Probe;

// A word processor that keeps the title written into the document and saves nothing.
class TitleRecorder : public word::WordApplication {
 public:
  explicit TitleRecorder(QStringList& titles) : titles_(titles) {}
  void DocumentsAdd(const std::filesystem::path&) override {}
  void SelectionFindText(const QString&) override {}
  void SelectionFindReplacementText(const QString& text) override { titles_.push_back(text); }
  void SelectionFindExecuteReplaceAll() override {}
  word::WordTable& ActiveDocumentTablesItem(int) override { return table_; }
  word::Shown SetVisible(bool) override { return {}; }

 private:
  class Table : public word::WordTable {
   public:
    void RowsItemDelete(int) override {}
    void SetCellText(int, int, const QString&) override {}
    void SetCellShading(int, int, std::uint32_t) override {}
    void SetCellTextColour(int, int, std::uint32_t) override {}
  };
  QStringList& titles_;
  Table table_;
};

class DesktopAnswersTest : public ::testing::Test {
 protected:
  void SetUp() override {
    testing::EnsureApplication();
    std::filesystem::copy_file(testing::BinDir() / "Zentrova.dat", folder_ / "Zentrova.dat");
    std::filesystem::copy_file(testing::BinDir() / "Zentrova.dotx", folder_ / "Zentrova.dotx");
  }
  void TearDown() override {
    if (program_) program_->MainWindow()->close();
    program_.reset();
  }

  TFormZentrova& Start() {
    test_desktop_.documents = documents_;
    test_desktop_.open = open_file_;
    test_desktop_.create_word = create_word_;
    ProgramDeps deps{.clock = &clock_,
                     .messages = &boxes_,
                     .desktop = &test_desktop_,
                     .word = &test_desktop_,
                     .saver_installers = &test_desktop_,
                     .program_path = folder_ / "Zentrova"};
    program_ = std::make_unique<ZentrovaProgram>(std::move(deps));
    EXPECT_TRUE(program_->Create());
    TFormZentrova& w = *program_->MainWindow();
    w.show();
    testing::DriveClock(clock_, w);
    clock_.Advance(
        std::chrono::milliseconds(0));  // the first tick at once; the next when a test lets time pass
    EXPECT_TRUE(QTest::qWaitForWindowExposed(&w, 30000));
    return w;
  }
  // A short-cut key, pressed with the main window active as a person's keys reach it.
  static void PressKey(TFormZentrova& w, Qt::Key key) {
    w.activateWindow();
    EXPECT_TRUE(QTest::qWaitForWindowActive(&w, 30000));
    QTest::keyClick(&w, key);
  }

  // A control of the main window by its object name.
  template <typename Control = QToolButton>
  Control* Find(const char* name, QWidget* under = nullptr) {
    QWidget* root = under ? under : program_->MainWindow();
    auto* control = root->findChild<Control*>(QLatin1String(name));
    EXPECT_NE(control, nullptr) << name;
    return control;
  }
  void Click(const char* name, QWidget* under = nullptr) {
    if (QToolButton* button = Find(name, under)) QTest::mouseClick(button, Qt::LeftButton);
  }

  // Answers the user dialog once it shows, by typing into it as a person does.
  // Looks for the dialog every few milliseconds, for at most a second.
  void WhenDialogShows(std::function<void(TFormUser&)> answer, int tries = 100) {
    QTimer::singleShot(10, [this, answer, tries] {
      TFormUser* user = program_ ? program_->User() : nullptr;
      if (user && user->isVisible()) {
        answer(*user);
      } else if (tries > 1) {
        WhenDialogShows(answer, tries - 1);
      }
    });
  }
  static void TypeInto(QAbstractSpinBox* picker, const QString& text) {
    picker->setFocus();
    picker->selectAll();
    QTest::keyClicks(picker, text);
  }
  // Enters ANNA, born 28 February 1990 at 07:45, through F7 and OK.
  void EnterUser(TFormZentrova& w) {
    WhenDialogShows([this](TFormUser& user) {
      user.EditName()->clear();
      QTest::keyClicks(Find<QLineEdit>("EditName", &user), QStringLiteral("anna"));
      TypeInto(Find<QSpinBox>("DateTimePickerDay", &user), QStringLiteral("28"));
      TypeInto(Find<QSpinBox>("DateTimePickerMonth", &user), QStringLiteral("02"));
      TypeInto(Find<QSpinBox>("DateTimePickerYear", &user), QStringLiteral("1990"));
      TypeInto(Find<QSpinBox>("DateTimePickerHour", &user), QStringLiteral("07"));
      TypeInto(Find<QSpinBox>("DateTimePickerMinute", &user), QStringLiteral("45"));
      QTest::mouseClick(Find<QPushButton>("BitBtnOk", &user), Qt::LeftButton);
    });
    PressKey(w, Qt::Key_F7);
  }
  QString Header() const {
    TFormZentrova& w = *program_->MainWindow();
    return QStringList{Controls(w).LabelDay()->text(), Controls(w).LabelMonth()->text(),
                       Controls(w).LabelYear()->text(), Controls(w).LabelHour()->text(),
                       Controls(w).LabelMinute()->text()}
        .join(u' ');
  }

  testing::TempFolder folder_;
  testing::FakeClock clock_{At(2024, 3, 10, 14, 30, 0)};
  testing::RecordingBoxes boxes_;
  testing::TestDesktop test_desktop_;
  std::filesystem::path documents_ = folder_ / "Documents";
  // Empty: the desktop records the file and answers that nothing opened it.
  std::function<bool(const std::filesystem::path&)> open_file_;
  std::function<std::unique_ptr<word::WordApplication>(const QString&)> create_word_;
  std::unique_ptr<ZentrovaProgram> program_;
};

// Each mode, entered with the clock stopped, shows its own moment in the header, and the advice
// document's title carries the date of that moment.
TEST_F(DesktopAnswersTest, TheHeaderShowsTheMomentOfEachMode) {
  QStringList titles;
  create_word_ = [&titles](const QString&) { return std::make_unique<TitleRecorder>(titles); };
  TFormZentrova& w = Start();
  EnterUser(w);
  ASSERT_TRUE(Probe(w).BirthKnown());
  const struct {
    const char* name;
    const char* button;
    model::ViewList view;
    const char* header;
    const char* title;
  } cases[] = {
      {"birthday", "SpeedButtonBirth", model::vBirth, "28 Feb 1990 07 45", "For You ANNA\r28 Feb 1990"},
      {"everybody after the birthday", "SpeedButtonNow", model::vAll, "10 Mar 2024 14 30",
       "For Everybody \r10 Mar 2024"},
      {"birthday again", "SpeedButtonBirth", model::vBirth, "28 Feb 1990 07 45", "For You ANNA\r28 Feb 1990"},
      {"you after the birthday", "SpeedButtonYour", model::vYour, "10 Mar 2024 14 30",
       "For You ANNA\r10 Mar 2024"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Click(c.button);
    EXPECT_EQ(Probe(w).View(), c.view);
    EXPECT_FALSE(Probe(w).Running());  // the birthday stopped the clock; no mode starts it
    EXPECT_EQ(Header(), QString::fromUtf8(c.header));
    EXPECT_EQ(Controls(w).PaintBoxZentrova()->Scene().minute_of_day, w.GetDate().MinuteOfDay());
    titles.clear();
    Click("SpeedButtonWord", Controls(w).PanelHint());
    ASSERT_EQ(titles.size(), 1);
    EXPECT_EQ(titles[0], QString::fromUtf8(c.title));
  }
}

TEST_F(DesktopAnswersTest, TheMonthLabelFollowsTheLanguageWithTheClockStopped) {
  TFormZentrova& w = Start();
  Click("SpeedButtonTime");
  ASSERT_FALSE(Probe(w).Running());
  EXPECT_EQ(Controls(w).LabelMonth()->text(), QStringLiteral("Mar"));
  Controls(w).actions().ActionEnglish->trigger();  // the menu's language item
  EXPECT_EQ(Controls(w).LabelMonth()->text(), QStringLiteral("Мар"));
  Controls(w).actions().ActionEnglish->trigger();
  EXPECT_EQ(Controls(w).LabelMonth()->text(), QStringLiteral("Mar"));
}

// Esc, or the dialog's close, leaves what OK stored: the personal modes still work.
TEST_F(DesktopAnswersTest, ClosingTheUserDialogWithoutOkKeepsTheStoredProfile) {
  TFormZentrova& w = Start();
  EnterUser(w);
  ASSERT_TRUE(Probe(w).BirthKnown());
  for (const char* how : {"Esc", "close"}) {
    SCOPED_TRACE(how);
    WhenDialogShows([how](TFormUser& user) {
      user.EditName()->setText(QStringLiteral("SOMEONE ELSE"));
      if (std::string(how) == "Esc") {
        QTest::keyClick(&user, Qt::Key_Escape);
      } else {
        user.close();
      }
    });
    PressKey(w, Qt::Key_F7);
    EXPECT_FALSE(program_->User()->isVisible());
    boxes_.shown.clear();
    Click("SpeedButtonYour");
    EXPECT_TRUE(boxes_.shown.empty());
    EXPECT_EQ(Probe(w).View(), model::vYour);
    EXPECT_EQ(Probe(w).UserName(), QStringLiteral("ANNA"));
    EXPECT_EQ(w.GetBirth(), At(1990, 2, 28, 7, 45));
  }
}

// A year before 1900, typed and confirmed with Enter, is named in a box; the dialog stays open with the
// year as typed, and a year from 1900 on is then taken.
TEST_F(DesktopAnswersTest, AYearOfBirthBefore1900IsRefusedAloud) {
  TFormZentrova& w = Start();
  bool open_after_refusal = false;
  QString year_after_refusal;
  WhenDialogShows([&](TFormUser& user) {
    QTest::keyClicks(Find<QLineEdit>("EditName", &user), QStringLiteral("OLD"));
    QSpinBox* year = Find<QSpinBox>("DateTimePickerYear", &user);
    TypeInto(year, QStringLiteral("1850"));
    QTest::keyClick(year, Qt::Key_Return);
    open_after_refusal = user.isVisible();
    year_after_refusal = year->text();
    TypeInto(year, QStringLiteral("1900"));
    QTest::keyClick(year, Qt::Key_Return);
  });
  PressKey(w, Qt::Key_F7);
  EXPECT_TRUE(open_after_refusal);
  EXPECT_EQ(year_after_refusal, QStringLiteral("1850"));
  ASSERT_EQ(boxes_.shown.size(), 1u);
  EXPECT_EQ(boxes_.shown[0].text, QStringLiteral("Please enter a year of birth from 1900 on."));
  EXPECT_EQ(boxes_.shown[0].caption, QStringLiteral("Attention!"));
  EXPECT_FALSE(program_->User()->isVisible());
  EXPECT_TRUE(Probe(w).BirthKnown());
  EXPECT_EQ(w.GetBirth().Year(), 1900);

  // The same refusal in Russian.
  Controls(w).actions().ActionEnglish->trigger();
  boxes_.shown.clear();
  WhenDialogShows([&](TFormUser& user) {
    QSpinBox* year = Find<QSpinBox>("DateTimePickerYear", &user);
    TypeInto(year, QStringLiteral("1899"));
    QTest::keyClick(year, Qt::Key_Return);
    user.reject();
  });
  PressKey(w, Qt::Key_F7);
  ASSERT_EQ(boxes_.shown.size(), 1u);
  EXPECT_EQ(boxes_.shown[0].text, QStringLiteral("Пожалуйста, введите год рождения не раньше 1900."));
  EXPECT_EQ(w.GetBirth().Year(), 1900);
}

// The menu opens over the strip and takes the pointer: the button under it loses its mark at once
// instead of keeping it after the menu has closed.
TEST_F(DesktopAnswersTest, AStripMarkGoesWhenTheMenuOpensOverIt) {
  TFormZentrova& w = Start();
  QWidget* box = Find<QWidget>("PaintBox2");
  ASSERT_NE(box, nullptr);
  const QPointF inside(box->rect().center());
  QEnterEvent enter(inside, box->mapTo(&w, inside), box->mapToGlobal(inside));
  QApplication::sendEvent(box, &enter);
  ASSERT_TRUE(Probe(w).Marks()[2]);
  Click("SpeedButtonMenu");
  EXPECT_TRUE(Controls(w).PopupMenuMenu()->isVisible());
  EXPECT_FALSE(Probe(w).Marks()[2]);
  Controls(w).PopupMenuMenu()->close();
  EXPECT_FALSE(Probe(w).Marks()[2]);
}

// While a saved file is handed to the desktop, the wait window is on the screen; it is gone before any
// box.
TEST_F(DesktopAnswersTest, TheWaitWindowShowsWhileTheFileIsHandedOver) {
  std::vector<bool> wait_shown;
  open_file_ = [&](const std::filesystem::path&) {
    TFormWate* wate = program_->Wate();
    wait_shown.push_back(wate->isVisible() && wate->windowHandle() && wate->windowHandle()->isExposed());
    return false;
  };
  TFormZentrova& w = Start();
  Click("SpeedButtonWord", Controls(w).PanelHint());
  Click("SpeedButtonWord", Controls(w).PanelPoint());
  boxes_.choice = 0;  // 7 days
  Controls(w).actions().ActionCalendar->trigger();
  EXPECT_EQ(wait_shown, (std::vector<bool>{true, true, true}));
  EXPECT_FALSE(program_->Wate()->isVisible());
}

// The real xdg-open in a desktop of the test's own: clean data and configuration folders, no mailcap, no
// desktop session, so that only what the test registers can open a file.
class DesktopOpenTest : public DesktopAnswersTest {
 protected:
  void SetUp() override {
    DesktopAnswersTest::SetUp();
    std::filesystem::create_directories(desktop_ / "data" / "applications");
    std::filesystem::create_directories(desktop_ / "config");
    std::filesystem::create_directories(desktop_ / "none");
    testing::WriteFile(desktop_ / "mailcap", "");
    Set("XDG_DATA_HOME", desktop_ / "data");
    Set("XDG_DATA_DIRS", desktop_ / "none");
    Set("XDG_CONFIG_HOME", desktop_ / "config");
    Set("XDG_CONFIG_DIRS", desktop_ / "none");
    Set("MAILCAPS", desktop_ / "mailcap");
    Set("BROWSER", desktop_ / "none" / "no-browser");
    for (const char* name :
         {"XDG_CURRENT_DESKTOP", "DESKTOP_SESSION", "KDE_FULL_SESSION", "GNOME_DESKTOP_SESSION_ID"}) {
      saved_.emplace_back(name, qgetenv(name), qEnvironmentVariableIsSet(name));
      qunsetenv(name);
    }
    open_file_ = &platform::OpenWithDesktop;
    // xdg-open asks the desktop's handlers only where there is a display.
    if (!qEnvironmentVariableIsSet("DISPLAY")) Set("DISPLAY", ":zentrova-test");
  }
  void TearDown() override {
    DesktopAnswersTest::TearDown();
    for (auto it = saved_.rbegin(); it != saved_.rend(); ++it) {
      const auto& [name, value, was_set] = *it;
      if (was_set) {
        qputenv(name.c_str(), value);
      } else {
        qunsetenv(name.c_str());
      }
    }
  }
  void Set(const char* name, const std::filesystem::path& value) {
    saved_.emplace_back(name, qgetenv(name), qEnvironmentVariableIsSet(name));
    qputenv(name, QFile::encodeName(QString::fromStdString(value.string())));
  }
  // A handler of the test's own for Word documents and calendar files: it writes each file it is given
  // into `calls_`, one a line.
  void RegisterHandler() {
    const std::filesystem::path script = desktop_ / "record-call";
    testing::WriteFile(script, "#!/bin/sh\nprintf '%s\\n' \"$1\" >> '" + calls_.string() + "'\n");
    std::filesystem::permissions(script, std::filesystem::perms::owner_all);
    testing::WriteFile(desktop_ / "data" / "applications" / "zentrova-test-opener.desktop",
                       "[Desktop Entry]\nType=Application\nName=Test opener\nExec=" + script.string() +
                           " %f\nMimeType=" + kDocx + ";text/calendar;\n");
    for (const char* type : {kDocx, "text/calendar"}) {
      ASSERT_EQ(QProcess::execute(QStringLiteral("/usr/bin/xdg-mime"),
                                  {QStringLiteral("default"), QStringLiteral("zentrova-test-opener.desktop"),
                                   QLatin1String(type)}),
                0);
    }
  }
  std::vector<std::filesystem::path> Saved() const {
    std::vector<std::filesystem::path> files;
    std::error_code error;
    for (auto it = std::filesystem::directory_iterator(documents_, error);
         !error && it != std::filesystem::directory_iterator(); ++it)
      files.push_back(it->path());
    std::sort(files.begin(), files.end());
    return files;
  }
  // The Word export of the advice list, of the points list and the calendar export for 7 days.
  void ExportAll(TFormZentrova& w) {
    Click("SpeedButtonWord", Controls(w).PanelHint());
    Click("SpeedButtonWord", Controls(w).PanelPoint());
    boxes_.choice = 0;
    Controls(w).actions().ActionCalendar->trigger();
  }

  static constexpr char kDocx[] = "application/vnd.openxmlformats-officedocument.wordprocessingml.document";
  testing::TempFolder desktop_;
  std::filesystem::path calls_ = desktop_ / "calls";
  std::vector<std::tuple<std::string, QByteArray, bool>> saved_;
};

TEST_F(DesktopOpenTest, WithoutAHandlerEachExportEndsWithABoxNamingTheSavedFile) {
  TFormZentrova& w = Start();
  ExportAll(w);
  const std::vector<std::filesystem::path> saved = Saved();
  ASSERT_EQ(saved.size(), 3u);
  std::vector<QString> notices;
  for (const auto& box : boxes_.shown)
    if (box.kind == "notice") notices.push_back(box.text);
  ASSERT_EQ(notices.size(), 3u);
  for (const std::filesystem::path& file : saved) {
    const QString name = QFile::decodeName(file.c_str());
    EXPECT_EQ(
        std::count_if(notices.begin(), notices.end(), [&](const QString& n) { return n.contains(name); }), 1)
        << name.toStdString();
  }
  EXPECT_FALSE(std::filesystem::exists(calls_));
}

TEST_F(DesktopOpenTest, WithAHandlerEachExportOpensItsFile) {
  RegisterHandler();
  TFormZentrova& w = Start();
  ExportAll(w);
  const std::vector<std::filesystem::path> saved = Saved();
  ASSERT_EQ(saved.size(), 3u);
  for (const auto& box : boxes_.shown) EXPECT_NE(box.kind, "notice") << box.text.toStdString();
  std::vector<std::string> called;
  std::istringstream lines(testing::ReadFile(calls_));
  for (std::string line; std::getline(lines, line);) called.push_back(line);
  std::sort(called.begin(), called.end());
  std::vector<std::string> expected;
  for (const auto& file : saved) expected.push_back(file.string());
  EXPECT_EQ(called, expected);
}

}  // namespace
}  // namespace zentrova::app
