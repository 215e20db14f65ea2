// One running copy per user: where the socket lies and which folders are trusted, and the real program
// started twice by an ordinary user, the second start showing the first one's window and ending.
#include "app/tray/single_instance.h"

#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QFile>
#include <chrono>
#include <cstdlib>
#include <fstream>
#include <thread>

#include "tests/support/ordinary_user.h"
#include "tests/support/processes.h"
#include "tests/support/test_files.h"

namespace zentrova::app {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

QString Q(const fs::path& path) { return QFile::decodeName(path.c_str()); }

fs::path Folder(const fs::path& path, mode_t mode) {
  fs::create_directories(path);
  ::chmod(path.c_str(), mode);
  return path;
}

TEST(InstanceSocketPath, ThePrivateRuntimeFolderElseAFolderOfTheUsersOwnElseNone) {
  testing::TempFolder work;
  const uid_t me = ::getuid();
  const fs::path runtime = Folder(work / "run", 0700);
  const fs::path open_runtime = Folder(work / "open-run", 0755);
  const fs::path temp = Folder(work / "tmp", 01777);
  EXPECT_EQ(InstanceSocketPath(Q(runtime), Q(temp), me), runtime / "zentrova.instance");
  EXPECT_EQ(InstanceSocketPath(Q(open_runtime), Q(temp), me),
            temp / ("zentrova-" + std::to_string(me)) / "instance")
      << "a runtime folder others may enter is not trusted";
  EXPECT_EQ(InstanceSocketPath(QString(), Q(temp), me),
            temp / ("zentrova-" + std::to_string(me)) / "instance");
  EXPECT_EQ(InstanceSocketPath(QStringLiteral("relative"), QStringLiteral("relative"), me), fs::path());
  struct stat made {};
  ASSERT_EQ(::lstat((temp / ("zentrova-" + std::to_string(me))).c_str(), &made), 0);
  EXPECT_EQ(made.st_mode & 0777, 0700u) << "made for the user alone";

  // Somebody else's folder under the shared temporary folder, or one open to others, is never used.
  const testing::OrdinaryUser other = testing::ThrowAwayUser();
  Folder(temp / ("zentrova-" + std::to_string(other.uid)), 0700);  // made by this user for the other's name
  EXPECT_EQ(InstanceSocketPath(QString(), Q(temp), other.uid), fs::path()) << "not the user's own folder";
  const fs::path wide = Folder(temp / ("zentrova-" + std::to_string(me + 1)), 0777);
  ASSERT_EQ(::chmod(wide.c_str(), 0777), 0);
  EXPECT_EQ(InstanceSocketPath(QString(), Q(temp), me + 1), fs::path());
}

TEST(SingleInstance, AFileThatIsNoSocketOfOursIsLeftAlone) {
  int argc = 1;
  char name[] = "single_instance_test";
  char* argv[] = {name, nullptr};
  QCoreApplication application(argc, argv);
  testing::TempFolder work;
  const fs::path path = work / "instance";
  std::ofstream(path) << "not a socket";
  SingleInstance instance(path);
  EXPECT_EQ(instance.ClaimInstance(), SingleInstance::Claim::kAlone);
  EXPECT_TRUE(fs::is_regular_file(path)) << "nothing of somebody else's is removed";
  SingleInstance none{fs::path()};
  EXPECT_EQ(none.ClaimInstance(), SingleInstance::Claim::kAlone);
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
