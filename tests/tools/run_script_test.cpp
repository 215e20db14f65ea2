// The README's first command, `bash tools/run.sh`, on a copy of the source tree that has never been
// built: the set-up step finds every package present (apt-get and sudo are stand-ins that record any
// call and fail it, so nothing is ever installed from here), the build is made from nothing in the
// copy's own build folder, and without a display the program starts under an Xvfb of the script's own,
// draws its window into the picture the script saves, and is stopped again.

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <QColor>
#include <QImage>
#include <QSet>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <system_error>
#include <vector>

#include "tests/support/processes.h"
#include "tests/support/test_files.h"

namespace zentrova::testing {
namespace {

namespace fs = std::filesystem;

std::string Env(const char* name, const std::string& fallback = {}) {
  const char* value = std::getenv(name);
  return value ? value : fallback;
}

// Runs `argv` with `env`, its words to `log`; the exit code, or nullopt after `limit`.
std::optional<int> RunFor(const std::vector<std::string>& argv, const std::vector<std::string>& env,
                          const fs::path& log, std::chrono::minutes limit) {
  const pid_t pid = Spawn(argv, env, log.string());
  const std::optional<int> code = WaitExit(pid, limit);
  if (!code) Stop(pid);
  return code;
}

// The processes still running the program at `program`.
std::vector<pid_t> Running(const fs::path& program) {
  std::vector<pid_t> found;
  std::error_code error;
  for (const fs::directory_entry& entry : fs::directory_iterator("/proc", error)) {
    const std::string name = entry.path().filename().string();
    if (name.find_first_not_of("0123456789") != std::string::npos) continue;
    std::error_code link_error;
    const fs::path exe = fs::read_symlink(entry.path() / "exe", link_error);
    if (!link_error && exe == program) found.push_back(static_cast<pid_t>(std::stoi(name)));
  }
  return found;
}

TEST(RunScript, BuildsAFreshTreeAndShowsTheWindowUnderXvfb) {
  const fs::path source = ZENTROVA_SOURCE_DIR;
  TempFolder work;
  const fs::path tree = Folder(work / "tree", 0700);
  const fs::path stubs = Folder(work / "stubs", 0700);
  const fs::path home = Env("HOME");
  ASSERT_FALSE(home.empty());
  ASSERT_FALSE(Env("XDG_RUNTIME_DIR").empty()) << "the suite gives every test a runtime folder";

  // The tree as a person has it after cloning: every file but the build folders and git's own.
  const std::vector<std::string> base_env = {"PATH=" + Env("PATH", "/usr/bin:/bin"), "HOME=" + home.string(),
                                             "LANG=C.UTF-8"};
  ASSERT_EQ(RunFor({"/bin/sh", "-c",
                    "tar -C \"$1\" --exclude='./build*' --exclude=./.git -cf - . | tar -C \"$2\" -xf -",
                    "copy", source.string(), tree.string()},
                   base_env, work / "copy.log", std::chrono::minutes(5)),
            0)
      << ReadFile(work / "copy.log");
  ASSERT_TRUE(fs::exists(tree / "tools/run.sh"));
  ASSERT_FALSE(fs::exists(tree / "build"));

  const fs::path calls = work / "package-calls.log";
  for (const char* name : {"apt-get", "sudo"}) {
    WriteFile(stubs / name, "#!/bin/sh\necho \"$0 $*\" >>'" + calls.string() +
                                "'\necho 'not in this test: the packages must be installed already' >&2\n"
                                "exit 1\n");
    ::chmod((stubs / name).c_str(), 0700);
  }

  const fs::path shot = work / "shot.png";
  const fs::path log = work / "run.log";
  const std::vector<std::string> env = {
      "PATH=" + stubs.string() + ":" + Env("PATH", "/usr/bin:/bin"),
      "HOME=" + home.string(),
      "XDG_RUNTIME_DIR=" + Env("XDG_RUNTIME_DIR"),
      "XDG_CONFIG_HOME=" + Env("XDG_CONFIG_HOME", (home / ".config").string()),
      "XDG_CACHE_HOME=" + Env("XDG_CACHE_HOME", (home / ".cache").string()),
      "XDG_DATA_HOME=" + Env("XDG_DATA_HOME", (home / ".local/share").string()),
      "XDG_STATE_HOME=" + Env("XDG_STATE_HOME", (home / ".local/state").string()),
      "TMPDIR=" + Env("TMPDIR", "/tmp"),
      "LANG=C.UTF-8",
      // A machine shared with other builds: eight jobs at a time.
      "CMAKE_BUILD_PARALLEL_LEVEL=8",
      "ZENTROVA_SCREENSHOT=" + shot.string(),
  };
  const std::optional<int> code =
      RunFor({"/bin/bash", (tree / "tools/run.sh").string()}, env, log, std::chrono::minutes(40));
  const std::string words = ReadFile(log);
  ASSERT_TRUE(code) << "run.sh did not end within 40 minutes:\n" << words;
  EXPECT_FALSE(fs::exists(calls)) << "the set-up asked for packages:\n" << ReadFile(calls);
  ASSERT_EQ(*code, 0) << words.substr(words.size() > 6000 ? words.size() - 6000 : 0);
  EXPECT_NE(words.find("Zentrova ran under Xvfb; its window is in " + shot.string()), std::string::npos)
      << words;

  // The program was built in the copy and is not left running.
  const fs::path program = tree / "build/bin/Zentrova";
  EXPECT_TRUE(fs::exists(program));
  const std::vector<pid_t> left = Running(program);
  for (const pid_t pid : left) Stop(pid);
  EXPECT_TRUE(left.empty()) << "run.sh left the program running";

  // The picture is the drawn window: the window's own size, the dial's many colours, the strip.
  const QImage picture(QString::fromStdString(shot.string()));
  ASSERT_FALSE(picture.isNull()) << "no picture at " << shot;
  EXPECT_EQ(picture.size(), QSize(918, 510));
  QSet<QRgb> colours;
  for (int y = 0; y < picture.height(); y += 2)
    for (int x = 0; x < picture.width(); x += 2) colours.insert(picture.pixel(x, y));
  EXPECT_GT(colours.size(), 200) << "a window that drew nothing has a handful of colours";
}

}  // namespace
}  // namespace zentrova::testing
