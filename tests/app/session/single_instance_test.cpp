// One running copy per user: the real program started twice by an ordinary user, the second start
// showing the first one's window and ending; also without a runtime folder, when another user has taken
// the user's name in the shared temporary folder.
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

using zentrova::testing::Folder;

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

// Without XDG_RUNTIME_DIR the channel lies in a folder of the user's under the shared temporary folder; a
// folder of that name made first by somebody else (root here, or open to others when the suite does not
// run as root) never lets a second instance run beside the first: both find the channel in the user's
// cache folder. The temporary folder is the test's own (TMPDIR), as the home is.
TEST(SingleInstance, AFolderTakenInTheSharedTemporaryFolderKeepsTheCheck) {
  const char* bin = std::getenv("ZENTROVA_BIN_DIR");
  ASSERT_NE(bin, nullptr);
  testing::TempFolder work;
  const fs::path program_folder = Folder(work / "program", 0755);
  fs::copy_file(fs::path(bin) / "Zentrova", program_folder / "Zentrova");
  fs::copy_file(fs::path(bin) / "Zentrova.dat", program_folder / "Zentrova.dat");
  const fs::path temp = Folder(work / "tmp", 01777);
  const uid_t user = ::geteuid() == 0 ? testing::ThrowAwayUser().uid : ::getuid();
  const fs::path taken = Folder(temp / ("zentrova-" + std::to_string(user)), 0755);
  ASSERT_EQ(::chmod(taken.c_str(), 0755), 0);
  const fs::path home = Folder(work / "home", 0700);
  testing::RunAsOrdinaryUser({home, program_folder}, [&] {
    const std::vector<std::string> env = {
        "QT_QPA_PLATFORM=offscreen", "HOME=" + home.string(), "XDG_CONFIG_HOME=" + (home / "config").string(),
        "TMPDIR=" + temp.string(),   "LANG=C.UTF-8",          "PATH=/usr/bin:/bin"};
    const std::string program = (program_folder / "Zentrova").string();
    const fs::path socket = home / ".cache" / "zentrova" / "instance";
    const pid_t first = testing::Spawn({program}, env, (home / "first.log").string());
    // Whatever fails below, no start outlives the test; a start is forgotten once it has ended.
    struct Running {
      std::vector<pid_t> pids;
      ~Running() {
        for (const pid_t pid : pids) testing::Stop(pid, 3s);
      }
      std::optional<int> WaitExit(pid_t pid, std::chrono::milliseconds timeout) {
        const std::optional<int> code = testing::WaitExit(pid, timeout);
        if (code) std::erase(pids, pid);
        return code;
      }
    } running{{first}};
    for (int i = 0; i < 300 && !fs::exists(socket); ++i) std::this_thread::sleep_for(50ms);
    ASSERT_TRUE(fs::exists(socket)) << "the first start listens in the user's cache folder";
    const pid_t second = testing::Spawn({program}, env, (home / "second.log").string());
    running.pids.push_back(second);
    EXPECT_EQ(running.WaitExit(second, 20s), std::optional<int>(0)) << "the second start ends at once";
    EXPECT_FALSE(running.WaitExit(first, 500ms).has_value()) << "the first runs on";
    ::kill(first, SIGTERM);
    EXPECT_EQ(running.WaitExit(first, 15s), std::optional<int>(0));
    EXPECT_TRUE(fs::is_empty(taken)) << "nothing put into the other user's folder";
  });
}

}  // namespace
}  // namespace zentrova::app
