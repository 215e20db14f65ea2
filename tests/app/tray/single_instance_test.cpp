// One running copy per user: the real program started twice by an ordinary user, the second start
// showing the first one's window and ending.
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <thread>

#include "tests/support/ordinary_user.h"
#include "tests/support/processes.h"
#include "tests/support/test_files.h"

namespace zentrova::app {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

fs::path Folder(const fs::path& path, mode_t mode) {
  fs::create_directories(path);
  ::chmod(path.c_str(), mode);
  return path;
}

// The real program, started twice by an ordinary user in one session: the second asks the first and
// ends with status 0 while the first runs on; once the first was killed, a start takes its place.
TEST(SingleInstance, ASecondStartShowsTheFirstAndEnds) {
  const char* bin = std::getenv("ZENTROVA_BIN_DIR");
  ASSERT_NE(bin, nullptr);
  testing::TempFolder work;
  fs::copy_file(fs::path(bin) / "Zentrova", work / "Zentrova");
  fs::copy_file(fs::path(bin) / "Zentrova.dat", work / "Zentrova.dat");
  fs::create_directories(work / "home");
  Folder(work / "run", 0700);
  const fs::path folder = work.path();
  testing::RunAsOrdinaryUser({folder}, [folder] {
    const std::vector<std::string> env = {"QT_QPA_PLATFORM=offscreen",
                                          "HOME=" + (folder / "home").string(),
                                          "XDG_CONFIG_HOME=" + (folder / "home" / "config").string(),
                                          "XDG_RUNTIME_DIR=" + (folder / "run").string(),
                                          "LANG=C.UTF-8",
                                          "PATH=/usr/bin:/bin"};
    const std::string program = (folder / "Zentrova").string();
    const fs::path socket = folder / "run" / "zentrova.instance";
    const auto wait_for_socket = [&socket] {
      for (int i = 0; i < 300 && !fs::exists(socket); ++i) std::this_thread::sleep_for(50ms);
      return fs::exists(socket);
    };
    pid_t first = testing::Spawn({program}, env, (folder / "first.log").string());
    ASSERT_TRUE(wait_for_socket()) << "the first start listens";
    struct stat info {};
    ASSERT_EQ(::lstat(socket.c_str(), &info), 0);
    EXPECT_EQ(info.st_uid, ::getuid());
    EXPECT_EQ(info.st_mode & 077, 0u) << "closed to others";

    const pid_t second = testing::Spawn({program}, env, (folder / "second.log").string());
    EXPECT_EQ(testing::WaitExit(second, 20s), std::optional<int>(0)) << "the second start ends at once";
    EXPECT_FALSE(testing::WaitExit(first, 500ms).has_value()) << "the first runs on";

    // Killed, the first leaves its socket behind; the next start replaces it and runs.
    ::kill(first, SIGKILL);
    testing::WaitExit(first, 10s);
    ASSERT_TRUE(fs::exists(socket));
    first = testing::Spawn({program, "--tray"}, env, (folder / "third.log").string());
    EXPECT_FALSE(testing::WaitExit(first, 3s).has_value()) << "a stale socket does not stop a start";
    const pid_t fourth = testing::Spawn({program}, env, (folder / "fourth.log").string());
    EXPECT_EQ(testing::WaitExit(fourth, 20s), std::optional<int>(0));
    ::kill(first, SIGTERM);
    EXPECT_EQ(testing::WaitExit(first, 15s), std::optional<int>(0));
    EXPECT_FALSE(fs::exists(socket)) << "the socket goes with the program";
  });
}

}  // namespace
}  // namespace zentrova::app
