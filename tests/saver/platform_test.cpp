/*
 * Checks the saver's platform layer against the real file system, environment and Qt cursor stack
 * rather than mocks. The key store tests redirect the lookup through environment variables, write
 * a file at the path the code itself reports and read the setting back as a state plus a value.
 * The library tests load a component from a folder fixed at build time and try names and folders
 * that must be refused. Environment, current directory and cursor count belong to the whole
 * process, so the tests depend on the values they start from.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QCursor>
#include <QGuiApplication>
#include <fstream>

#include "platform/saver/saver_services.h"
#include "tests/support/test_files.h"

namespace zentrova::platform {
namespace {

// Must be an absolute path, because ComponentFolders returns an empty list for a relative one.
const std::filesystem::path kFakeFolder = ZENTROVA_FAKE_COMPONENT_DIR;

// Points XDG_CONFIG_HOME and HOME at a fresh folder for one test.
class KeyStoreTest : public ::testing::Test {
 protected:
  void SetUp() override {
    root_ = dir_.path();
    // The final 1 overwrites a value inherited from the caller's environment, so the user's own
    // key store is not the one read.
    setenv("XDG_CONFIG_HOME", (root_ / "config").c_str(), 1);
    setenv("HOME", (root_ / "home").c_str(), 1);
  }
  // The stream truncates the file on opening and closes at the end of its statement, so each call
  // replaces the earlier text and a read right after it sees the whole new text.
  void Write(const std::filesystem::path& file, const std::string& text) {
    std::filesystem::create_directories(file.parent_path());
    std::ofstream(file) << text;
  }
  zentrova::testing::TempFolder dir_;
  std::filesystem::path root_;
};

using State = PasswordSetting::State;

std::string Describe(const PasswordSetting& s) {
  return std::to_string(static_cast<int>(s.state)) + "/" + std::to_string(s.value);
}

TEST_F(KeyStoreTest, AbsentByDefault) {
  EXPECT_EQ(ScreenSaverKeyStorePath(), root_ / "config" / "zentrova" / "desktop.keys");
  // Nothing has been written yet: a missing file counts as absent, not as unreadable.
  EXPECT_EQ(ReadScreenSaveUsePassword().state, State::kAbsent);
}

TEST_F(KeyStoreTest, ReadsTheValueAsAnyWriterSpellsIt) {
  struct Case {
    const char* name;
    std::string text;
    State state;
    std::int32_t value;
  };
  // The numeric limit is that of a signed 32-bit value: 2147483647 and 0X7FFFFFFF are accepted,
  // while one more, in decimal or hex, is unparsable instead of wrapping to a negative number. A
  // name that matches with a bad value is unparsable; a name that never matches is absent.
  const Case cases[] = {
      {"Plain", "ScreenSaveUsePassword=1\n", State::kValue, 1},
      {"OtherKeysAndSpaces", "Other=5\n  ScreenSaveUsePassword = -3 \n", State::kValue, -3},
      {"NoFinalNewline", "ScreenSaveUsePassword=0", State::kValue, 0},
      {"Largest", "ScreenSaveUsePassword=2147483647", State::kValue, 2147483647},
      {"BomAndCrlf", "\xEF\xBB\xBFScreenSaveUsePassword=1\r\n", State::kValue, 1},
      {"Hex", "ScreenSaveUsePassword=0x1\n", State::kValue, 1},
      {"HexUpper", "ScreenSaveUsePassword=0X7FFFFFFF\n", State::kValue, 2147483647},
      {"SemicolonComment", "ScreenSaveUsePassword = 1 ; on\n", State::kValue, 1},
      {"HashComment", "ScreenSaveUsePassword=1# on\n", State::kValue, 1},
      {"CommentLinesAndSection", "; keys\n# more\n[Desktop]\nScreenSaveUsePassword=2\n", State::kValue, 2},
      {"CommentedOutLine", ";ScreenSaveUsePassword=1\n", State::kAbsent, 0},
      {"LetterCase", "screensaveusepassword=1\r\n", State::kValue, 1},
      {"Tabs", "\tScreenSaveUsePassword\t=\t1\t\n", State::kValue, 1},
      {"FirstLineCounts", "ScreenSaveUsePassword=1\nScreenSaveUsePassword=0\n", State::kValue, 1},
      {"BeyondFourBytes", "ScreenSaveUsePassword=2147483648", State::kUnparsable, 0},
      {"HexBeyondFourBytes", "ScreenSaveUsePassword=0x80000000", State::kUnparsable, 0},
      {"Word", "ScreenSaveUsePassword=yes", State::kUnparsable, 0},
      {"Empty", "ScreenSaveUsePassword=", State::kUnparsable, 0},
      {"OnlyComment", "ScreenSaveUsePassword= ; on", State::kUnparsable, 0},
      {"TwoNumbers", "ScreenSaveUsePassword=1 0", State::kUnparsable, 0},
      {"BareHexPrefix", "ScreenSaveUsePassword=0x", State::kUnparsable, 0},
      {"OtherName", "ScreenSaveUsePasswordX=1", State::kAbsent, 0},
      {"EmptyFile", "", State::kAbsent, 0},
  };
  for (const Case& c : cases) {
    Write(ScreenSaverKeyStorePath(), c.text);
    const PasswordSetting read = ReadScreenSaveUsePassword();
    EXPECT_EQ(read.state, c.state) << c.name << " " << Describe(read);
    // For the other states the table's 0 is only a filler, so value is not compared.
    if (c.state == State::kValue) {
      EXPECT_EQ(read.value, c.value) << c.name;
    }
  }
}

// A key store that is no small regular file is unreadable, at once: never a hang, never "no password".
TEST_F(KeyStoreTest, UnusableKeyStoresAreUnreadable) {
  const std::filesystem::path file = ScreenSaverKeyStorePath();
  std::filesystem::create_directories(file.parent_path());
  // Opening a pipe that has no writer normally blocks a reader, so a plain blocking open would
  // hang the test here.
  ASSERT_EQ(mkfifo(file.c_str(), 0600), 0);
  EXPECT_EQ(ReadScreenSaveUsePassword().state, State::kUnreadable) << "pipe";
  std::filesystem::remove(file);
  std::filesystem::create_directory(file);
  EXPECT_EQ(ReadScreenSaveUsePassword().state, State::kUnreadable) << "folder";
  std::filesystem::remove(file);
  // The text is 24 bytes over the limit and begins with a valid setting of 0, so a reader that
  // merely cut the file off at the limit would report a value and fail this check.
  Write(file, "ScreenSaveUsePassword=0\n" + std::string(kMaxKeyStoreBytes, ' '));
  EXPECT_EQ(ReadScreenSaveUsePassword().state, State::kUnreadable) << "too large";
  std::filesystem::remove(file);
  // The link itself exists though its target does not, which sets this case apart from a missing
  // file, reported as absent.
  std::filesystem::create_symlink(root_ / "nowhere", file);
  EXPECT_EQ(ReadScreenSaveUsePassword().state, State::kUnreadable) << "dangling link";
}

TEST_F(KeyStoreTest, RelativeConfigHomeFallsBackToTheHomeFolder) {
  setenv("XDG_CONFIG_HOME", "relative/config", 1);
  EXPECT_EQ(ScreenSaverKeyStorePath(), root_ / "home" / ".config" / "zentrova" / "desktop.keys");
  Write(root_ / "home" / ".config" / "zentrova" / "desktop.keys", "ScreenSaveUsePassword=7\n");
  EXPECT_EQ(ReadScreenSaveUsePassword().value, 7);
}

TEST(ComponentLibraryTest, LoadsFromTheProgramFolderAndFindsEntries) {
  const auto library = ComponentLibrary::Load("PASSWORD.CPL", kFakeFolder);
  ASSERT_NE(library, nullptr);
  EXPECT_NE(library->Find("VerifyScreenSavePwd"), nullptr);
  EXPECT_EQ(library->Find("NoSuchEntry"), nullptr);
}

TEST(ComponentLibraryTest, NeverSearchesTheCurrentDirectoryOrRelativeFolders) {
  const std::filesystem::path before = std::filesystem::current_path();
  // The component is now in the current directory, so a lookup that fell back to it would succeed
  // and fail the checks below. These use EXPECT, not ASSERT, so that a failed check still reaches
  // the line restoring the directory.
  std::filesystem::current_path(kFakeFolder);
  EXPECT_EQ(ComponentLibrary::Load("PASSWORD.CPL", "/nonexistent/folder"), nullptr);
  EXPECT_EQ(ComponentLibrary::Load("PASSWORD.CPL", "."), nullptr);
  EXPECT_EQ(ComponentLibrary::Load("PASSWORD.CPL", ""), nullptr);
  std::filesystem::current_path(before);
}

// Components come from the program's own folder alone: a build or a copied program folder never
// reaches an installed copy's component, whatever the machine has installed.
TEST(ComponentLibraryTest, OnlyTheProgramsOwnFolderIsSearched) {
  EXPECT_EQ(ComponentFolders(kFakeFolder), std::vector<std::filesystem::path>{kFakeFolder});
  EXPECT_TRUE(ComponentFolders("relative/folder").empty());
  EXPECT_TRUE(ComponentFolders("").empty());
  const zentrova::testing::TempFolder empty;
  EXPECT_EQ(ComponentLibrary::Load("PASSWORD.CPL", empty.path()), nullptr);
}

TEST(ComponentLibraryTest, RefusesNamesThatLeaveTheFolder) {
  // The folder has to exist for "../PASSWORD.CPL" to lead to a real file; otherwise a null result
  // could just mean a broken path.
  const std::filesystem::path sub = kFakeFolder / "sub";
  std::filesystem::create_directories(sub);
  EXPECT_EQ(ComponentLibrary::Load("../PASSWORD.CPL", sub), nullptr);
  // Joining a folder with an absolute name through std::filesystem yields the absolute name alone,
  // so a simple join would load this file despite the nonexistent folder.
  EXPECT_EQ(ComponentLibrary::Load((kFakeFolder / "PASSWORD.CPL").string(), "/nonexistent"), nullptr);
  EXPECT_EQ(ComponentLibrary::Load("", kFakeFolder), nullptr);
}

TEST(ExecutableFolderTest, IsTheFolderOfThisTestProgram) {
  const std::filesystem::path folder = ExecutableFolder();
  EXPECT_TRUE(folder.is_absolute());
  EXPECT_TRUE(std::filesystem::exists(folder / "saver_platform_test"));
}

TEST(ShowCursorTest, BlanksTheCursorOnlyWhileTheCountIsNegative) {
  int argc = 1;
  char name[] = "saver_platform_test";
  char* argv[] = {name, nullptr};
  // QGuiApplication keeps references to argc and argv, so both are declared first and outlive it.
  QGuiApplication app(argc, argv);
  ASSERT_EQ(QGuiApplication::overrideCursor(), nullptr);

  // ShowCursor returns the updated count, and -1 here requires that the count was 0, with no
  // earlier unbalanced call in this process.
  EXPECT_EQ(ShowCursor(false), -1);
  ASSERT_NE(QGuiApplication::overrideCursor(), nullptr);
  EXPECT_EQ(QGuiApplication::overrideCursor()->shape(), Qt::BlankCursor);
  EXPECT_EQ(ShowCursor(false), -2);
  EXPECT_EQ(ShowCursor(true), -1);
  // Two hides need two shows: going from -2 to -1 keeps the blank cursor, and only reaching 0
  // removes it.
  EXPECT_NE(QGuiApplication::overrideCursor(), nullptr);
  EXPECT_EQ(ShowCursor(true), 0);
  EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
  EXPECT_EQ(ShowCursor(true), 1);
  EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
  // The count had risen to 1, so this hide only brings it back to 0 and the cursor stays visible.
  EXPECT_EQ(ShowCursor(false), 0);
  EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
}

}  // namespace
}  // namespace zentrova::platform
