// The desktop program as a process, on Qt's offscreen platform: a program folder whose name is not UTF-8,
// a content database with huge texts, a truncated sound module, and SIGTERM once the window runs (which
// closes it as its close box does, so the settings are written).
#include <signal.h>
#include <sqlite3.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <exception>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "tests/support/processes.h"
#include "tests/support/test_files.h"

namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using zentrova::testing::Spawn;
using zentrova::testing::Stop;
using zentrova::testing::WaitExit;

// A file's bytes, or empty when it cannot be read.
std::string ReadFile(const fs::path& path) {
  try {
    return zentrova::testing::ReadFile(path);
  } catch (const std::exception&) {
    return {};
  }
}

class ProgramProcessTest : public ::testing::Test {
 protected:
  void SetUp() override {
    const char* bin = std::getenv("ZENTROVA_BIN_DIR");
    ASSERT_NE(bin, nullptr);
    bin_ = bin;
    ASSERT_TRUE(fs::exists(bin_ / "Zentrova"));
  }
  void TearDown() override {
    if (pid_ > 0) Stop(pid_, 3s);
  }

  // The program and its database copied into `folder`.
  void Install(const fs::path& folder) {
    fs::create_directories(folder);
    fs::copy_file(bin_ / "Zentrova", folder / "Zentrova");
    fs::copy_file(bin_ / "Zentrova.dat", folder / "Zentrova.dat");
  }

  // The program's modules copied into `folder` too.
  void InstallModules(const fs::path& folder) {
    for (const char* module : {"zentrova-audio.so", "zentrova-help.so", "zentrova-word.so"})
      fs::copy_file(bin_ / module, folder / module);
  }

  // A private home and runtime folder (work_, which holds the home) for each program started.
  void Start(const fs::path& folder) {
    const fs::path home = work_ / "home";
    fs::create_directories(home);
    for (const fs::path& own : {work_.path(), home})
      fs::permissions(own, fs::perms::owner_all, fs::perm_options::replace);
    // A runtime folder of the test's own, closed to others as a session's is: the one-instance channel
    // lies there, never in the machine's shared temporary folder beside another copy's.
    const fs::path runtime = work_ / "run";
    fs::create_directories(runtime);
    fs::permissions(runtime, fs::perms::owner_all, fs::perm_options::replace);
    pid_ = Spawn({(folder / "Zentrova").string()},
                 {"QT_QPA_PLATFORM=offscreen", "QT_FONT_DPI=96", "HOME=" + home.string(),
                  "XDG_CONFIG_HOME=" + (home / "config").string(), "XDG_RUNTIME_DIR=" + runtime.string(),
                  "LANG=C.UTF-8", "PATH=/usr/bin:/bin"},
                 (work_ / "program.log").string());
  }

  // Lets the window come up and idle, then asks it to end as a logout does; its exit code.
  std::optional<int> RunThenTerminate() {
    EXPECT_FALSE(WaitExit(pid_, 4s).has_value()) << "ended by itself: " << ReadFile(work_ / "program.log");
    ::kill(pid_, SIGTERM);
    const std::optional<int> code = WaitExit(pid_, 15s);
    if (code) pid_ = -1;
    return code;
  }

  // True once the program's output holds `text`; false when it ends or a minute passes first.
  bool WaitForOutput(const std::string& text) {
    const auto deadline = std::chrono::steady_clock::now() + 60s;
    while (std::chrono::steady_clock::now() < deadline) {
      if (ReadFile(work_ / "program.log").find(text) != std::string::npos) return true;
      if (const std::optional<int> code = WaitExit(pid_, 50ms)) {
        pid_ = -1;
        ADD_FAILURE() << "the program ended with " << *code << ": " << ReadFile(work_ / "program.log");
        return false;
      }
    }
    return false;
  }

  fs::path bin_;
  zentrova::testing::TempFolder work_;
  pid_t pid_ = -1;
};

TEST_F(ProgramProcessTest, AProgramFolderThatIsNotUtf8Works) {
  const fs::path folder = work_ / "prog_\xff\xfe_dir";
  Install(folder);
  Start(folder);
  const std::optional<int> code = RunThenTerminate();
  ASSERT_TRUE(code.has_value()) << "SIGTERM did not end the program";
  EXPECT_EQ(*code, 0) << ReadFile(work_ / "program.log");
  // The window ran and its close wrote the settings beside the program.
  EXPECT_NE(ReadFile(folder / "Zentrova.ini").find("Date="), std::string::npos);
}

// A sound module cut short (a failed copy, a full disk during an update) once killed the program by SIGBUS
// before its window appeared, at every start. It costs the sound alone now, and the line that says so
// names the file.
TEST_F(ProgramProcessTest, ATruncatedSoundModuleCostsOnlyTheSound) {
  const fs::path folder = work_ / "program";
  Install(folder);
  InstallModules(folder);
  fs::resize_file(folder / "zentrova-audio.so", 5000);
  Start(folder);
  EXPECT_TRUE(WaitForOutput("Zentrova: no sound: The file " + (folder / "zentrova-audio.so").string()))
      << ReadFile(work_ / "program.log");
  if (pid_ < 0) return;
  const std::optional<int> code = RunThenTerminate();
  ASSERT_TRUE(code.has_value()) << "SIGTERM did not end the program";
  EXPECT_EQ(*code, 0) << ReadFile(work_ / "program.log");
  EXPECT_NE(ReadFile(folder / "Zentrova.ini").find("Date="), std::string::npos);
}

TEST_F(ProgramProcessTest, HugeDatabaseTextsStartQuicklyAndSigtermIsHonoured) {
  const fs::path folder = work_ / "program";
  Install(folder);
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open((folder / "Zentrova.dat").c_str(), &db), SQLITE_OK);
  // Titles of 1 MB and descriptions of 8 MB for every type, in both languages.
  const char* sql =
      "UPDATE memory SET title = replace(hex(zeroblob(500000)), '00', 'Ab'),"
      " title_eng = replace(hex(zeroblob(500000)), '00', 'Ab'),"
      " descript = replace(hex(zeroblob(4000000)), '00', 'Cd'),"
      " descript_eng = replace(hex(zeroblob(4000000)), '00', 'Cd');";
  char* error = nullptr;
  ASSERT_EQ(sqlite3_exec(db, sql, nullptr, nullptr, &error), SQLITE_OK) << (error ? error : "");
  sqlite3_close(db);
  Start(folder);
  const std::optional<int> code = RunThenTerminate();
  ASSERT_TRUE(code.has_value()) << "SIGTERM did not end the program";
  EXPECT_EQ(*code, 0) << ReadFile(work_ / "program.log");
  EXPECT_NE(ReadFile(folder / "Zentrova.ini").find("Date="), std::string::npos);
}

}  // namespace
