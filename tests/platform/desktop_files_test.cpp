// Opening a saved file: the opener's answer decides whether anything opened it, awaited without
// blocking the event loop. Openers of the test's own stand in for xdg-open.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTimer>
#include <chrono>
#include <filesystem>

#include "platform/desktop_files.h"
#include "tests/support/test_files.h"

namespace zentrova::platform {
namespace {

using namespace std::chrono_literals;

QCoreApplication& App() {
  static int argc = 1;
  static char name[] = "desktop_files_test";
  static char* argv[] = {name, nullptr};
  static QCoreApplication app(argc, argv);
  return app;
}

TEST(OpenWithProgram, TheOpenersAnswerSaysWhetherTheFileWasOpened) {
  App();
  testing::TempFolder folder;
  const std::filesystem::path file = folder / "saved file.docx";
  testing::WriteFile(file, "x");
  const std::filesystem::path called = folder / "called";
  const struct {
    const char* name;
    const char* script;  // nullptr: no opener at all
    bool opened;
  } cases[] = {
      {"a handler took the file", "exit 0", true},
      {"no method available", "echo \"xdg-open: no method available for opening '$1'\" >&2; exit 3", false},
      {"the handler failed", "exit 4", false},
      {"killed", "kill -9 $$", false},
      {"the handler still runs in the opener's foreground", "sleep 5", true},
      {"no opener", nullptr, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    std::filesystem::remove(called);
    const std::filesystem::path opener = folder / "opener";
    std::filesystem::remove(opener);
    if (c.script) {
      testing::WriteFile(opener, "#!/bin/sh\nprintf '%s' \"$1\" > '" + called.string() + "'\n" + c.script + "\n");
      std::filesystem::permissions(opener, std::filesystem::perms::owner_all);
    }
    EXPECT_EQ(OpenWithProgram(opener, file, 1500ms), c.opened);
    if (c.script) {
      EXPECT_EQ(testing::ReadFile(called), file.string());  // one argument, never through a shell
    }
  }
}

TEST(OpenWithProgram, TheEventLoopRunsWhileTheAnswerIsAwaited) {
  App();
  testing::TempFolder folder;
  const std::filesystem::path opener = folder / "opener";
  testing::WriteFile(opener, "#!/bin/sh\nsleep 1\nexit 3\n");
  std::filesystem::permissions(opener, std::filesystem::perms::owner_all);
  int ticks = 0;
  QTimer timer;
  QObject::connect(&timer, &QTimer::timeout, [&] { ++ticks; });
  timer.start(50);
  EXPECT_FALSE(OpenWithProgram(opener, folder / "file.ics", 5000ms));
  EXPECT_GE(ticks, 5);  // repaints and timers went on during the second the opener took
}

}  // namespace
}  // namespace zentrova::platform
