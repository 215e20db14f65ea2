#include "saver/saver_host.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QAccessible>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLocale>
#include <QMouseEvent>
#include <QTimer>
#include <QWheelEvent>
#include <algorithm>
#include <fstream>
#include <functional>
#include <string>

#include "saver/scene.h"
#include "saver/scene_paint.h"
#include "tests/support/fixed_clock.h"
#include "tests/support/test_files.h"

namespace zentrova::saver {
namespace {

const std::filesystem::path kFakeFolder = ZENTROVA_FAKE_COMPONENT_DIR;

// A fresh saver state, a key store of its own, and no fake component calls yet.
class HostTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    static int argc = 1;
    static char name[] = "saver_host_test";
    static char* argv[] = {name, nullptr};
    if (QGuiApplication::instance() == nullptr) new QGuiApplication(argc, argv);
    QGuiApplication::setQuitOnLastWindowClosed(false);
  }
  void SetUp() override {
    setenv("XDG_CONFIG_HOME", dir_.path().c_str(), 1);
    setenv("ZENTROVA_FAKE_COMPONENT_LOG", (dir_ / "component.log").c_str(), 1);
    unsetenv("ZENTROVA_FAKE_VERIFY");
    ResetVerifyCalls();
    unsetenv("ZENTROVA_FAKE_CHANGE_CALL");
    ResetSaverState();
    ProgramFolder = kFakeFolder;
  }
  void TearDown() override { ResetSaverState(); }

  void UsePassword(const std::string& value) {
    const std::filesystem::path folder = dir_ / "zentrova";
    std::filesystem::create_directories(folder);
    std::ofstream(folder / "desktop.keys") << "ScreenSaveUsePassword=" << value << "\n";
  }
  // The checks the stand-in component was asked for, one line each ("verify <window>").
  std::vector<std::string> VerifyLog() const {
    std::vector<std::string> lines;
    std::ifstream in(dir_ / "component.log");
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
  }
  int VerifyCalls() const { return static_cast<int>(VerifyLog().size()); }
  void ResetVerifyCalls() const { std::filesystem::remove(dir_ / "component.log"); }
  // Starts a full-screen run as RunFullScreen does, without entering its event loop.
  static void StartRun() {
    PreviewMode = false;
    MouseCountdown = 3;
    CreateSaverWindow(320, 200, std::nullopt);
    RefreshThreadProc();
  }

  zentrova::testing::TempFolder dir_;
};

TEST_F(HostTest, MessagesOfQtEvents) {
  const QPointF at(5, 5);
  struct Case {
    const char* name;
    std::unique_ptr<QEvent> event;
    SaverMessage message;
  };
  Case cases[] = {
      {"Key", std::make_unique<QKeyEvent>(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier),
       SaverMessage::kKeyDown},
      {"Space", std::make_unique<QKeyEvent>(QEvent::KeyPress, Qt::Key_Space, Qt::NoModifier),
       SaverMessage::kKeyDown},
      {"AltKey", std::make_unique<QKeyEvent>(QEvent::KeyPress, Qt::Key_A, Qt::AltModifier),
       SaverMessage::kSysKeyDown},
      {"AltAlone", std::make_unique<QKeyEvent>(QEvent::KeyPress, Qt::Key_Alt, Qt::AltModifier),
       SaverMessage::kSysKeyDown},
      {"F10", std::make_unique<QKeyEvent>(QEvent::KeyPress, Qt::Key_F10, Qt::NoModifier),
       SaverMessage::kSysKeyDown},
      // With Ctrl held, Alt makes no system key: Ctrl+Alt combinations and AltGr (Ctrl+Alt to the
      // keyboard) are plain keys that end the run.
      {"CtrlAltKey",
       std::make_unique<QKeyEvent>(QEvent::KeyPress, Qt::Key_A, Qt::ControlModifier | Qt::AltModifier),
       SaverMessage::kKeyDown},
      {"AltWhileCtrlHeld",
       std::make_unique<QKeyEvent>(QEvent::KeyPress, Qt::Key_Alt, Qt::ControlModifier | Qt::AltModifier),
       SaverMessage::kKeyDown},
      {"AltGr", std::make_unique<QKeyEvent>(QEvent::KeyPress, Qt::Key_AltGr, Qt::NoModifier),
       SaverMessage::kKeyDown},
      {"KeyRelease", std::make_unique<QKeyEvent>(QEvent::KeyRelease, Qt::Key_A, Qt::NoModifier),
       SaverMessage::kOther},
      {"Move",
       std::make_unique<QMouseEvent>(QEvent::MouseMove, at, at, Qt::NoButton, Qt::NoButton, Qt::NoModifier),
       SaverMessage::kMouseMove},
      {"Left",
       std::make_unique<QMouseEvent>(QEvent::MouseButtonPress, at, at, Qt::LeftButton, Qt::LeftButton,
                                     Qt::NoModifier),
       SaverMessage::kLButtonDown},
      {"Right",
       std::make_unique<QMouseEvent>(QEvent::MouseButtonPress, at, at, Qt::RightButton, Qt::RightButton,
                                     Qt::NoModifier),
       SaverMessage::kRButtonDown},
      {"Middle",
       std::make_unique<QMouseEvent>(QEvent::MouseButtonPress, at, at, Qt::MiddleButton, Qt::MiddleButton,
                                     Qt::NoModifier),
       SaverMessage::kMButtonDown},
      {"Release",
       std::make_unique<QMouseEvent>(QEvent::MouseButtonRelease, at, at, Qt::LeftButton, Qt::NoButton,
                                     Qt::NoModifier),
       SaverMessage::kOther},
      {"DoubleClick",
       std::make_unique<QMouseEvent>(QEvent::MouseButtonDblClick, at, at, Qt::LeftButton, Qt::LeftButton,
                                     Qt::NoModifier),
       SaverMessage::kOther},
      {"Wheel",
       std::make_unique<QWheelEvent>(at, at, QPoint(), QPoint(0, 120), Qt::NoButton, Qt::NoModifier,
                                     Qt::NoScrollPhase, false),
       SaverMessage::kOther},
  };
  for (const Case& c : cases) EXPECT_EQ(MessageOf(*c.event), c.message) << c.name;
}

TEST_F(HostTest, ThirdMouseMessageClosesWithoutPassword) {
  MouseCountdown = 3;
  const SaverMessage sequence[] = {SaverMessage::kMouseMove, SaverMessage::kLButtonDown};
  for (SaverMessage message : sequence) {
    EXPECT_EQ(SaverWndProc(message), 0);
    EXPECT_FALSE(CloseRequested);
  }
  EXPECT_EQ(MouseCountdown, 1);
  SaverWndProc(SaverMessage::kRButtonDown);
  EXPECT_TRUE(CloseRequested);
  EXPECT_EQ(MouseCountdown, 0);  // no password in use: not reset, every later message checks again
  EXPECT_EQ(VerifyCalls(), 0);
}

TEST_F(HostTest, KeyClosesAtOnceButAltKeysDoNot) {
  MouseCountdown = 3;
  SaverWndProc(SaverMessage::kSysKeyDown);
  SaverWndProc(SaverMessage::kOther);
  EXPECT_FALSE(CloseRequested);
  SaverWndProc(SaverMessage::kKeyDown);
  EXPECT_TRUE(CloseRequested);
  EXPECT_EQ(MouseCountdown, 3);
}

TEST_F(HostTest, PreviewIgnoresTheMouse) {
  PreviewMode = true;
  MouseCountdown = 3;
  for (int i = 0; i < 10; ++i) SaverWndProc(SaverMessage::kMouseMove);
  SaverWndProc(SaverMessage::kMButtonDown);
  EXPECT_EQ(MouseCountdown, 3);
  EXPECT_FALSE(CloseRequested);
}

TEST_F(HostTest, EmbeddedWindowPassesNoInputOn) {
  SaverWindow window(/*accepts_input=*/false);
  QKeyEvent key(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier);
  QCoreApplication::sendEvent(&window, &key);
  EXPECT_FALSE(CloseRequested);
}

TEST_F(HostTest, PasswordSettingsThatCloseWithoutAsking) {
  struct Case {
    const char* name;
    std::optional<std::string> value;  // nullopt: no key store at all
    std::filesystem::path folder;
  };
  const Case cases[] = {
      {"NoKeyStore", std::nullopt, kFakeFolder},
      {"Zero", "0", kFakeFolder},
      {"Negative", "-1", kFakeFolder},
  };
  for (const Case& c : cases) {
    if (c.value) UsePassword(*c.value);
    ProgramFolder = c.folder;
    MouseCountdown = 2;
    EXPECT_TRUE(VerifySaverPassword()) << c.name;
    EXPECT_EQ(MouseCountdown, 2) << c.name;  // the component was never reached
    EXPECT_EQ(VerifyCalls(), 0) << c.name;
  }
}

// `text` (ASCII) as UTF-16 little endian after its byte order mark.
std::string Utf16LittleEndian(std::string_view text) {
  std::string out = "\xFF\xFE";
  for (const char c : text) out += std::string{c, '\0'};
  return out;
}

// Password protection asked for in any spelling a writer may use, or a key store that cannot be read or
// understood: the component is asked (it refuses its first call), so the screen stays locked.
TEST_F(HostTest, PasswordSettingsThatAskInEverySpelling) {
  struct Case {
    const char* name;
    std::string keys;
  };
  const Case cases[] = {
      {"BomAndCrlf", "\xEF\xBB\xBFScreenSaveUsePassword=1\r\n"},
      {"Hex", "ScreenSaveUsePassword=0x1\n"},
      {"SpacesAndComment", "ScreenSaveUsePassword = 1 ; on\n"},
      {"HashComment", "# written by hand\nScreenSaveUsePassword=1 # on\n"},
      {"SectionAndOtherCase", "[Desktop]\nscreensaveusepassword=1\n"},
      {"Word", "ScreenSaveUsePassword=on\n"},
      {"Empty", "ScreenSaveUsePassword=\n"},
      {"BeyondFourBytes", "ScreenSaveUsePassword=2147483648\n"},
      // As a Windows editor or a registry export writes it.
      {"Utf16", Utf16LittleEndian("ScreenSaveUsePassword=1\r\n")},
      {"CrOnly", "x=0\rScreenSaveUsePassword=1\r"},
      // Not understood.
      {"Nuls", std::string(24, '\0')},
      {"NameCutShort", "ScreenSaveUsePass"},
      {"NoEquals", "ScreenSaveUsePassword"},
  };
  for (const Case& c : cases) {
    std::filesystem::create_directories(dir_ / "zentrova");
    std::ofstream(dir_ / "zentrova" / "desktop.keys", std::ios::binary | std::ios::trunc) << c.keys;
    ResetVerifyCalls();
    EXPECT_FALSE(VerifySaverPassword()) << c.name;
    EXPECT_EQ(VerifyCalls(), 1) << c.name;
  }
}

// Every way the decision could fail keeps the screen locked, tells why in the saver window, and never
// blocks: a key store that is a pipe, a folder or too large; a missing component.
TEST_F(HostTest, FailuresKeepTheScreenLockedWithANotice) {
  struct Case {
    const char* name;
    std::function<void(const std::filesystem::path&)> make_keys;
    std::filesystem::path folder;
    int calls;  // of the component
  };
  const Case cases[] = {
      {"Fifo", [](const std::filesystem::path& p) { ASSERT_EQ(mkfifo(p.c_str(), 0600), 0); }, kFakeFolder, 1},
      {"Folder", [](const std::filesystem::path& p) { std::filesystem::create_directory(p); }, kFakeFolder,
       1},
      {"TooLarge",
       [](const std::filesystem::path& p) {
         std::ofstream(p) << std::string(1 << 20, ' ') << "\nScreenSaveUsePassword=0\n";
       },
       kFakeFolder, 1},
      {"NoComponent", [](const std::filesystem::path& p) { std::ofstream(p) << "ScreenSaveUsePassword=1\n"; },
       "/nonexistent/folder", 0},
      {"NoComponentAndUnreadable",
       [](const std::filesystem::path& p) { std::filesystem::create_directory(p); }, "/nonexistent/folder",
       0},
  };
  for (const Case& c : cases) {
    const std::filesystem::path keys = dir_ / "zentrova" / "desktop.keys";
    std::filesystem::remove_all(keys);
    std::filesystem::create_directories(keys.parent_path());
    c.make_keys(keys);
    ResetVerifyCalls();
    ProgramFolder = c.folder;
    LockNotice.clear();
    EXPECT_FALSE(VerifySaverPassword()) << c.name;
    EXPECT_EQ(VerifyCalls(), c.calls) << c.name;
    EXPECT_FALSE(LockNotice.isEmpty()) << c.name;
    // The notice says how an administrator ends the saver: by its process id.
    EXPECT_TRUE(LockNotice.contains(QString::number(getpid()))) << c.name << ": " << LockNotice.toStdString();
  }
  // A readable setting that asks, with the component present, needs no notice.
  std::filesystem::remove_all(dir_ / "zentrova" / "desktop.keys");
  UsePassword("1");
  ProgramFolder = kFakeFolder;
  ResetVerifyCalls();
  EXPECT_FALSE(VerifySaverPassword());
  EXPECT_TRUE(LockNotice.isEmpty()) << LockNotice.toStdString();
}

// Whatever the password component does or is, the screen stays locked and the notice says, in the
// saver's language, why the password cannot be checked: a component cut short (the loader would die by
// SIGBUS mapping it), one that is no library, a folder in its place, one without its entry point, one
// that crashes or never answers, and a checker that is not there.
TEST_F(HostTest, AComponentThatCannotAnswerKeepsTheScreenLockedAndSaysWhy) {
  const std::filesystem::path built = kFakeFolder / "PASSWORD.CPL";
  const std::filesystem::path checker = kFakeFolder / platform::kPasswordChecker;
  const std::string library = zentrova::testing::ReadFile(built);
  ASSERT_GT(library.size(), 6000u);
  struct Case {
    const char* name;
    std::function<void(const std::filesystem::path& folder)> make;  // fills a folder of the saver's
    const char* mode;                                               // ZENTROVA_FAKE_VERIFY, or nullptr
    const char* english;                                            // a part of the notice
    const char* russian;
  };
  const auto with_checker = [&](const std::filesystem::path& folder) {
    std::filesystem::copy_file(checker, folder / platform::kPasswordChecker);
  };
  const Case cases[] = {
      {"CutShort",
       [&](const std::filesystem::path& f) {
         with_checker(f);
         zentrova::testing::WriteFile(f / "PASSWORD.CPL", library.substr(0, 5000));
       },
       nullptr, "has 5000 bytes", "5000 байт"},
      {"OneByteShort",
       [&](const std::filesystem::path& f) {
         with_checker(f);
         zentrova::testing::WriteFile(f / "PASSWORD.CPL", library.substr(0, library.size() - 1));
       },
       nullptr, "is damaged", "повреждён"},
      {"Text",
       [&](const std::filesystem::path& f) {
         with_checker(f);
         zentrova::testing::WriteFile(f / "PASSWORD.CPL", "not a library\n");
       },
       nullptr, "not a library for this computer", "не библиотека"},
      {"Folder",
       [&](const std::filesystem::path& f) {
         with_checker(f);
         std::filesystem::create_directory(f / "PASSWORD.CPL");
       },
       nullptr, "not a regular file", "не обычный файл"},
      {"NoEntry",
       [&](const std::filesystem::path& f) {
         with_checker(f);
         std::filesystem::copy_file(std::filesystem::path(ZENTROVA_FAKE_NO_ENTRY_DIR) / "PASSWORD.CPL",
                                    f / "PASSWORD.CPL");
       },
       nullptr, "cannot be used", "непригоден"},
      {"Crashes",
       [&](const std::filesystem::path& f) {
         with_checker(f);
         std::filesystem::copy_file(built, f / "PASSWORD.CPL");
       },
       "crash", "ended by the signal SIG", "по сигналу SIG"},
      {"NeverAnswers",
       [&](const std::filesystem::path& f) {
         with_checker(f);
         std::filesystem::copy_file(built, f / "PASSWORD.CPL");
       },
       "hang", "no answer within 1 s", "нет ответа за 1 с"},
      {"NoChecker",
       [&](const std::filesystem::path& f) { std::filesystem::copy_file(built, f / "PASSWORD.CPL"); },
       nullptr, "cannot be started", "не удаётся запустить"},
  };
  UsePassword("1");
  for (const Case& c : cases) {
    for (const bool russian : {false, true}) {
      SCOPED_TRACE(std::string(c.name) + (russian ? " ru" : " en"));
      const zentrova::testing::TempFolder folder;
      c.make(folder.path());
      if (c.mode != nullptr) setenv("ZENTROVA_FAKE_VERIFY", c.mode, 1);
      ResetVerifyCalls();
      ProgramFolder = folder.path();
      PasswordCheckLimit = std::chrono::milliseconds(300);
      RussianTexts = russian;
      LockNotice.clear();
      CloseRequested = false;
      EXPECT_FALSE(VerifySaverPassword());
      unsetenv("ZENTROVA_FAKE_VERIFY");
      EXPECT_FALSE(CloseRequested);
      EXPECT_TRUE(LockNotice.contains(QString::fromUtf8(russian ? c.russian : c.english)))
          << LockNotice.toStdString();
      EXPECT_TRUE(LockNotice.contains(QString::number(getpid()))) << LockNotice.toStdString();
      // Never the invitation to type a password that cannot be checked.
      EXPECT_FALSE(LockNotice.contains(QString::fromUtf8(russian ? "Нажмите клавишу" : "Press a key")))
          << LockNotice.toStdString();
      if (russian) {
        EXPECT_FALSE(LockNotice.contains(QStringLiteral("the"))) << LockNotice.toStdString();
      }
      // A component that cannot even be loaded is never called.
      if (c.mode == nullptr) {
        EXPECT_EQ(VerifyCalls(), 0);
      }
    }
  }
  // The same folder with a whole component answers again: a failed check leaves nothing behind.
  ProgramFolder = kFakeFolder;
  RussianTexts = false;
  ResetVerifyCalls();
  EXPECT_FALSE(VerifySaverPassword());  // the stand-in refuses its first check
  EXPECT_TRUE(VerifySaverPassword());
  EXPECT_TRUE(LockNotice.isEmpty()) << LockNotice.toStdString();
}

// A key file that is there but not understood, or that cannot be looked for because no home folder is
// known, asks for the password and says why, in the saver's language.
TEST_F(HostTest, KeyFilesNotUnderstoodOrNotFoundSayWhyTheScreenStaysLocked) {
  const struct {
    const char* name;
    std::string keys;
    bool home;  // false: no home folder known, so no key file to read
    bool russian;
    const char* reason;
    bool names_the_file;
  } cases[] = {
      {"Nuls", std::string(24, '\0'), true, false, "is not understood", true},
      {"UnknownLine", "ScreenSaveUsePassword=0\nScreenSaveUsePassword\n", true, false, "is not understood",
       true},
      {"NulsRussian", std::string(24, '\0'), true, true, "не удаётся разобрать", true},
      {"NoHome", "", false, false, "no home folder is known", false},
      {"NoHomeRussian", "", false, true, "домашняя папка неизвестна", false},
  };
  const char* home = std::getenv("HOME");
  const std::optional<std::string> saved_home =
      home != nullptr ? std::optional<std::string>(home) : std::nullopt;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    if (c.home) {
      setenv("XDG_CONFIG_HOME", dir_.path().c_str(), 1);
      std::filesystem::create_directories(dir_ / "zentrova");
      std::ofstream(dir_ / "zentrova" / "desktop.keys", std::ios::binary | std::ios::trunc) << c.keys;
    } else {
      unsetenv("XDG_CONFIG_HOME");
      setenv("HOME", "not/absolute", 1);  // as good as none
    }
    RussianTexts = c.russian;
    ResetVerifyCalls();
    LockNotice.clear();
    EXPECT_FALSE(VerifySaverPassword());
    EXPECT_EQ(VerifyCalls(), 1) << "the password is asked for";
    EXPECT_TRUE(LockNotice.contains(QString::fromUtf8(c.reason))) << LockNotice.toStdString();
    const QString file = QString::fromStdString((dir_ / "zentrova" / "desktop.keys").string());
    EXPECT_EQ(LockNotice.contains(file), c.names_the_file) << LockNotice.toStdString();
  }
  if (saved_home) {
    setenv("HOME", saved_home->c_str(), 1);
  } else {
    unsetenv("HOME");
  }
}

TEST_F(HostTest, PasswordRefusedOnceThenAllowedAndTheRunEndsWithinASecond) {
  UsePassword("1");
  StartRun();
  ASSERT_NE(SaverWnd, nullptr);

  // Two mouse messages are ignored; the third asks, and the component refuses.
  for (int i = 0; i < 3; ++i) {
    QMouseEvent move(QEvent::MouseMove, QPointF(10 + i, 10), QPointF(10 + i, 10), Qt::NoButton, Qt::NoButton,
                     Qt::NoModifier);
    QCoreApplication::sendEvent(SaverWnd, &move);
  }
  EXPECT_EQ(VerifyCalls(), 1);
  EXPECT_FALSE(CloseRequested);
  EXPECT_EQ(MouseCountdown, 3);  // three more mouse messages before the next check
  EXPECT_EQ(VerifyLog().back(), "verify " + std::to_string(SaverWnd->winId()));

  // Two more mouse messages do not ask again.
  SaverWndProc(SaverMessage::kMouseMove);
  SaverWndProc(SaverMessage::kMouseMove);
  EXPECT_EQ(VerifyCalls(), 1);

  // A key asks at once; the component allows.
  QKeyEvent key(QEvent::KeyPress, Qt::Key_Space, Qt::NoModifier);
  QCoreApplication::sendEvent(SaverWnd, &key);
  EXPECT_EQ(VerifyCalls(), 2);
  EXPECT_TRUE(CloseRequested);
  EXPECT_EQ(MouseCountdown, 3);

  QElapsedTimer elapsed;
  elapsed.start();
  QTimer::singleShot(10'000, [] { QCoreApplication::exit(99); });  // a run that never ends fails here
  const int code = QGuiApplication::exec();
  EXPECT_EQ(code, 0);
  // The refresh timer looks once a second; allow for a busy machine.
  EXPECT_LT(elapsed.elapsed(), 2500);
}

TEST_F(HostTest, RunKeepsGoingWhileClosingIsRefused) {
  StartRun();
  CloseRequested = false;
  QTimer::singleShot(2300, [] { QCoreApplication::exit(7); });  // two refresh ticks pass
  EXPECT_EQ(QGuiApplication::exec(), 7);
  EXPECT_EQ(SaverWidth, 320);
  EXPECT_EQ(SaverHeight, 200);
}

// The minute redraw waits until a little past the next minute of the saver's clock, so that the scene it
// paints reads the new minute.
TEST_F(HostTest, MinuteRedrawIsArmedForJustPastTheNextMinute) {
  const struct {
    int second, millisecond, delay_ms;
  } cases[] = {{0, 0, 60'020}, {30, 500, 29'520}, {59, 990, 30}, {59, 999, 21}};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.second) + "." + std::to_string(c.millisecond));
    const zentrova::testing::FixedClock clock(
        *model::Moment::FromFields(2024, 9, 5, 12, 0, c.second, c.millisecond));
    SaverClock = &clock;
    StartRun();
    const auto* timer = SaverWnd->findChild<QTimer*>(QStringLiteral("minuteRedraw"));
    ASSERT_NE(timer, nullptr);
    EXPECT_TRUE(timer->isSingleShot());
    EXPECT_TRUE(timer->isActive());
    EXPECT_EQ(timer->interval(), c.delay_ms);
    EXPECT_EQ(MinuteRedrawDelayMs(clock.Now()), c.delay_ms);
    ResetSaverState();  // back to the system clock before this one goes
  }
}

TEST_F(HostTest, PasswordChangeCallsTheComponentWithTheParent) {
  ChangeSaverPassword(4321);
  const char* call = std::getenv("ZENTROVA_FAKE_CHANGE_CALL");
  ASSERT_NE(call, nullptr);
  EXPECT_STREQ(call, "SCRSAVE 4321 0 null");
}

TEST_F(HostTest, PasswordChangeWithoutComponentShowsNothing) {
  ProgramFolder = "/nonexistent/folder";
  ChangeSaverPassword(0);
  EXPECT_EQ(std::getenv("ZENTROVA_FAKE_CHANGE_CALL"), nullptr);
}

TEST_F(HostTest, WindowAndLanguage) {
  SaverWindow* window = CreateSaverWindow(300, 150, std::nullopt);
  EXPECT_EQ(window, SaverWnd);
  EXPECT_TRUE(window->AcceptsInput());
  EXPECT_TRUE(window->isVisible());
  EXPECT_TRUE(window->flags() & Qt::WindowStaysOnTopHint);
  EXPECT_EQ(window->geometry(), QRect(0, 0, 300, 150));
  EXPECT_EQ(window->title(), QStringLiteral("RoRovez"));
}

// A screen reader finds the saver's window among the program's windows, named as the saver and described
// by what its scene shows (the date, the time, the seven types with their percents in type order), in the
// saver's language; a small window is described as the preview; a lock notice is read after the scene.
TEST_F(HostTest, TheWindowIsNamedAndDescribedForAScreenReader) {
  const zentrova::testing::FixedClock clock(*model::Moment::FromFields(2024, 9, 5, 12, 34, 10));
  const struct {
    bool russian;
    QSize size;
    const char* name;
    const char* not_read;  // a word of the other language's description
  } cases[] = {
      {false, {1024, 768}, "The Kalvimo screen saver", "Циферблат"},
      {true, {1024, 768}, "Хранитель экрана Kalvimo", "dial"},
      {false, {320, 200}, "The Kalvimo screen saver", "Циферблат"},
      {true, {320, 200}, "Хранитель экрана Kalvimo", "dial"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.name) + " " + std::to_string(c.size.width()));
    ResetSaverState();
    ProgramFolder = kFakeFolder;
    SaverClock = &clock;
    SaverWindow* window = CreateSaverWindow(c.size.width(), c.size.height(), std::nullopt);
    RussianTexts = c.russian;
    RefreshThreadProc();
    QElapsedTimer waited;
    waited.start();
    while (SceneReading.isEmpty() && waited.elapsed() < 30'000)
      QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    QAccessibleInterface* root = QAccessible::queryAccessibleInterface(qApp);
    QAccessibleInterface* read = nullptr;
    for (int i = 0; i < root->childCount(); ++i)
      if (root->child(i) && root->child(i)->object() == window) read = root->child(i);
    ASSERT_NE(read, nullptr) << "the window is not among the program's accessible windows";
    EXPECT_EQ(read->role(), QAccessible::Window);
    EXPECT_EQ(read->text(QAccessible::Name), QString::fromUtf8(c.name));
    const QString description = read->text(QAccessible::Description);
    EXPECT_FALSE(description.contains(QString::fromUtf8(c.not_read))) << description.toStdString();
    SceneInput input;
    input.width = c.size.width();
    input.height = c.size.height();
    input.moment = clock.Now();
    input.russian = c.russian;
    input.time_separator = RegionalTimeSeparator(QLocale::system());
    SaverFonts fonts;
    const Scene scene = ComputeScene(input, fonts.Measurer());
    if (scene.preview) {
      EXPECT_FALSE(description.contains(u'%')) << description.toStdString();
      EXPECT_FALSE(description.isEmpty());
    } else {
      ASSERT_EQ(scene.badges.size(), 7u);
      EXPECT_TRUE(description.contains(scene.date.text)) << description.toStdString();
      EXPECT_TRUE(description.contains(scene.time.text)) << description.toStdString();
      qsizetype last = -1;
      for (int type = 0; type < 7; ++type) {
        const auto badge = std::find_if(scene.badges.begin(), scene.badges.end(),
                                        [type](const SceneBadge& b) { return b.type == type; });
        ASSERT_NE(badge, scene.badges.end());
        const QString reading =
            badge->title.text.simplified() + u' ' + QString::number(badge->percent) + u'%';
        const qsizetype at = description.indexOf(reading);
        EXPECT_GT(at, last) << reading.toStdString() << " in " << description.toStdString();
        last = at;
      }
    }
    LockNotice = QStringLiteral("The screen stays locked.");
    EXPECT_TRUE(read->text(QAccessible::Description).endsWith(LockNotice));
    EXPECT_TRUE(read->text(QAccessible::Description).startsWith(description));
  }
  ResetSaverState();  // back to the system clock before this one goes
}

TEST(CoveredPartTest, ForeignWindowsAreClippedToTheDesktop) {
  struct Case {
    platform::NativeRect parent;
    QRect covered;
  };
  const QRect desktop(0, 0, 1920, 1080);
  const Case cases[] = {
      {{100, 50, 740, 530}, QRect(0, 0, 640, 480)},           // on the screen: all of it
      {{0, 0, 32767, 32767}, QRect(0, 0, 1920, 1080)},        // huge: only the screen's part
      {{-500, -200, 1000, 600}, QRect(500, 200, 1000, 600)},  // hanging over the top-left corner
      {{1800, 1000, 33000, 33000}, QRect(0, 0, 120, 80)},     // hanging over the bottom-right corner
      {{3000, 3000, 3100, 3100}, QRect(0, 0, 1, 1)},          // off the screen: one pixel
      {{10, 10, 10, 10}, QRect(0, 0, 1, 1)},                  // no size
  };
  for (const Case& c : cases) {
    EXPECT_EQ(CoveredPart(c.parent, desktop), c.covered) << c.parent.left << "," << c.parent.top;
  }
}

}  // namespace
}  // namespace zentrova::saver
