// SIGTERM at any time: before the message loop runs it ends the process at once; once it runs it closes
// the main window, which is what writes the settings. The program as a process at a logout: settings it
// cannot write end it all the same and are told at the next start, whose box does not hold a logout either.
#include "app/session/terminate_signal.h"

#include <poll.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <QApplication>
#include <QCloseEvent>
#include <QTimer>
#include <QWidget>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <filesystem>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "tests/support/processes.h"
#include "tests/support/test_files.h"

namespace zentrova::app {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

class CountingWindow : public QWidget {
 public:
  int closes = 0;

 protected:
  void closeEvent(QCloseEvent* event) override {
    ++closes;
    QWidget::closeEvent(event);
  }
};

QApplication& Application() {
  static int argc = 1;
  static char name[] = "app_session_terminate_signal_test";
  static char* argv[] = {name, nullptr};
  static QApplication* app = new QApplication(argc, argv);
  return *app;
}

TEST(TerminateSignalDeathTest, BeforeTheLoopRunsASignalEndsTheProgramAtOnce) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  for (const int signal : {SIGTERM, SIGINT}) {
    EXPECT_EXIT(
        {
          EndOnTerminate();
          std::raise(signal);
          // A program still busy with its start would get here and keep going.
          std::_Exit(0);
        },
        ::testing::ExitedWithCode(128 + signal), "")
        << signal;
    // Handed a window, but the loop has not run yet: still ends at once.
    EXPECT_EXIT(
        {
          Application();
          EndOnTerminate();
          QWidget window;
          CloseOnTerminate(&window);
          std::raise(signal);
          std::_Exit(0);
        },
        ::testing::ExitedWithCode(128 + signal), "")
        << signal;
  }
}

TEST(TerminateSignalTest, OnceTheLoopRunsASignalClosesTheWindow) {
  Application();
  EndOnTerminate();
  CountingWindow window;
  window.show();
  CloseOnTerminate(&window);
  QTimer::singleShot(50, [] { std::raise(SIGTERM); });
  QTimer::singleShot(5000, [] { QCoreApplication::exit(1); });
  QObject::connect(&Application(), &QGuiApplication::lastWindowClosed, [] { QCoreApplication::exit(0); });
  EXPECT_EQ(QApplication::exec(), 0);
  EXPECT_EQ(window.closes, 1);
  EXPECT_FALSE(window.isVisible());
}

// A file's bytes, or empty when it cannot be read.
std::string ReadIfThere(const fs::path& path) {
  try {
    return testing::ReadFile(path);
  } catch (const std::exception&) {
    return {};
  }
}

// The program copied into a folder of its own (so its settings file lies beside it), with a private home
// and runtime folder.
class LogoutTest : public ::testing::Test {
 protected:
  void SetUp() override {
    const char* bin = std::getenv("ZENTROVA_BIN_DIR");
    ASSERT_NE(bin, nullptr);
    fs::create_directories(program_);
    fs::copy_file(fs::path(bin) / "Zentrova", program_ / "Zentrova");
    fs::copy_file(fs::path(bin) / "Zentrova.dat", program_ / "Zentrova.dat");
    fs::create_directories(work_ / "home");
    fs::create_directories(work_ / "run");
    ::chmod((work_ / "run").c_str(), 0700);
  }
  void TearDown() override {
    if (pid_ > 0) testing::Stop(pid_, 3s);
  }

  void Start(const std::string& log) {
    if (pid_ > 0) testing::Stop(pid_, 3s);
    const fs::path home = work_ / "home";
    log_ = work_ / log;
    pid_ =
        testing::Spawn({(program_ / "Zentrova").string()},
                       {"QT_QPA_PLATFORM=offscreen", "HOME=" + home.string(),
                        "XDG_CONFIG_HOME=" + (home / "config").string(),
                        "XDG_RUNTIME_DIR=" + (work_ / "run").string(), "LANG=C.UTF-8", "PATH=/usr/bin:/bin"},
                       log_.string());
  }

  // Waits until a message loop of the program runs (the main one, or a box's): it answers a later start.
  // The wait is a guard, long enough for a loaded machine.
  bool LoopAnswers() {
    const fs::path socket = work_ / "run" / "zentrova.instance";
    for (int i = 0; i < 600 && !fs::exists(socket); ++i) std::this_thread::sleep_for(50ms);
    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    std::strncpy(address.sun_path, socket.c_str(), sizeof address.sun_path - 1);
    char answer[7] = {};
    std::size_t got = 0;
    if (::connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0 &&
        ::write(fd, "show\n", 5) == 5) {
      pollfd ready{fd, POLLIN, 0};
      while (got < 6 && ::poll(&ready, 1, 60000) == 1) {
        const ssize_t n = ::read(fd, answer + got, 6 - got);
        if (n <= 0) break;
        got += static_cast<std::size_t>(n);
      }
    }
    ::close(fd);
    return std::string(answer) == "shown\n";
  }

  // SIGTERM as at a logout; the exit code once the program has ended (the wait is a guard), nullopt
  // when it had not: then it is killed, so that no start outlives its case.
  std::optional<int> Logout() {
    ::kill(pid_, SIGTERM);
    const std::optional<int> code = testing::WaitExit(pid_, 30s);
    if (!code) testing::Stop(pid_, 1s);
    pid_ = -1;
    return code;
  }

  testing::TempFolder work_;
  const fs::path program_ = work_ / "program";
  const fs::path settings_ = program_ / "Zentrova.ini";
  const fs::path note_ = work_ / "home" / ".local" / "state" / "zentrova" / "unsaved-settings";
  fs::path log_;
  pid_t pid_ = -1;
};

TEST_F(LogoutTest, SettingsThatCannotBeWrittenEndTheProgramAndAreToldAtTheNextStart) {
  const struct {
    const char* what;
    std::function<void(const fs::path&)> block;
  } cases[] = {
      {"a folder in the file's place", [](const fs::path& file) { fs::create_directory(file); }},
      {"a named pipe in the file's place", [](const fs::path& file) { ::mkfifo(file.c_str(), 0600); }},
      // Refused to root as well: nobody has a write permission.
      {"a read-only file",
       [](const fs::path& file) {
         testing::WriteFile(file, "[Zentrova]\n");
         ::chmod(file.c_str(), 0444);
       }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    fs::remove(settings_);
    fs::remove(note_);
    c.block(settings_);
    Start("ending.log");
    ASSERT_TRUE(LoopAnswers()) << ReadIfThere(log_);
    EXPECT_EQ(Logout(), std::optional<int>(0)) << "a logout ends the program: " << ReadIfThere(log_);
    ASSERT_TRUE(fs::exists(note_)) << ReadIfThere(log_);
    EXPECT_NE(ReadIfThere(note_).find(settings_.string()), std::string::npos);
    EXPECT_NE(ReadIfThere(log_).find("could not write " + settings_.string()), std::string::npos)
        << ReadIfThere(log_);
  }

  // The next start, its settings writable again, tells it (in a box, taking the note) and is ended by a
  // logout while the box is still up, writing its settings.
  ::chmod(settings_.c_str(), 0644);
  fs::remove(settings_);
  Start("next.log");
  ASSERT_TRUE(LoopAnswers()) << ReadIfThere(log_);
  EXPECT_FALSE(fs::exists(note_)) << "the note is told once";
  EXPECT_EQ(Logout(), std::optional<int>(0)) << "a logout ends the program: " << ReadIfThere(log_);
  EXPECT_NE(ReadIfThere(settings_).find("Date="), std::string::npos) << "its own settings are saved";
}

}  // namespace
}  // namespace zentrova::app
