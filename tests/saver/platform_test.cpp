#include <gtest/gtest.h>
#include <unistd.h>

#include <QCursor>
#include <QGuiApplication>
#include <fstream>

#include "platform/saver/saver_services.h"
#include "tests/support/test_files.h"

namespace zentrova::platform {
namespace {

const std::filesystem::path kFakeFolder = ZENTROVA_FAKE_COMPONENT_DIR;

// Points XDG_CONFIG_HOME and HOME at a fresh folder for one test.
class KeyStoreTest : public ::testing::Test {
 protected:
  void SetUp() override {
    root_ = dir_.path();
    setenv("XDG_CONFIG_HOME", (root_ / "config").c_str(), 1);
    setenv("HOME", (root_ / "home").c_str(), 1);
  }
  void Write(const std::filesystem::path& file, const std::string& text) {
    std::filesystem::create_directories(file.parent_path());
    std::ofstream(file) << text;
  }
  zentrova::testing::TempFolder dir_;
  std::filesystem::path root_;
};

TEST_F(KeyStoreTest, AbsentByDefault) {
  EXPECT_EQ(ScreenSaverKeyStorePath(), root_ / "config" / "zentrova" / "desktop.keys");
  EXPECT_EQ(ReadScreenSaveUsePassword(), std::nullopt);
}

TEST_F(KeyStoreTest, ReadsTheValueAsASigned32BitNumber) {
  struct Case {
    const char* text;
    std::optional<std::int32_t> expected;
  };
  const Case cases[] = {
      {"ScreenSaveUsePassword=1\n", 1},
      {"Other=5\n  ScreenSaveUsePassword = -3 \n", -3},
      {"ScreenSaveUsePassword=0", 0},
      {"ScreenSaveUsePassword=2147483647", 2147483647},
      {"ScreenSaveUsePassword=2147483648", std::nullopt},  // more than four bytes
      {"ScreenSaveUsePassword=yes", std::nullopt},
      {"ScreenSaveUsePassword=", std::nullopt},
      {"ScreenSaveUsePasswordX=1", std::nullopt},
      {"", std::nullopt},
  };
  for (const Case& c : cases) {
    Write(ScreenSaverKeyStorePath(), c.text);
    EXPECT_EQ(ReadScreenSaveUsePassword(), c.expected) << c.text;
  }
}

TEST_F(KeyStoreTest, RelativeConfigHomeFallsBackToTheHomeFolder) {
  setenv("XDG_CONFIG_HOME", "relative/config", 1);
  EXPECT_EQ(ScreenSaverKeyStorePath(), root_ / "home" / ".config" / "zentrova" / "desktop.keys");
  Write(root_ / "home" / ".config" / "zentrova" / "desktop.keys", "ScreenSaveUsePassword=7\n");
  EXPECT_EQ(ReadScreenSaveUsePassword(), 7);
}

TEST(ComponentLibraryTest, LoadsFromTheProgramFolderAndFindsEntries) {
  const auto library = ComponentLibrary::Load("PASSWORD.CPL", kFakeFolder);
  ASSERT_NE(library, nullptr);
  EXPECT_NE(library->Find("VerifyScreenSavePwd"), nullptr);
  EXPECT_EQ(library->Find("NoSuchEntry"), nullptr);
}

TEST(ComponentLibraryTest, NeverSearchesTheCurrentDirectoryOrRelativeFolders) {
  const std::filesystem::path before = std::filesystem::current_path();
  std::filesystem::current_path(kFakeFolder);
  EXPECT_EQ(ComponentLibrary::Load("PASSWORD.CPL", "/nonexistent/folder"), nullptr);
  EXPECT_EQ(ComponentLibrary::Load("PASSWORD.CPL", "."), nullptr);
  EXPECT_EQ(ComponentLibrary::Load("PASSWORD.CPL", ""), nullptr);
  std::filesystem::current_path(before);
}

TEST(ComponentLibraryTest, RefusesNamesThatLeaveTheFolder) {
  const std::filesystem::path sub = kFakeFolder / "sub";
  std::filesystem::create_directories(sub);
  EXPECT_EQ(ComponentLibrary::Load("../PASSWORD.CPL", sub), nullptr);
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
  QGuiApplication app(argc, argv);
  ASSERT_EQ(QGuiApplication::overrideCursor(), nullptr);

  EXPECT_EQ(ShowCursor(false), -1);
  ASSERT_NE(QGuiApplication::overrideCursor(), nullptr);
  EXPECT_EQ(QGuiApplication::overrideCursor()->shape(), Qt::BlankCursor);
  EXPECT_EQ(ShowCursor(false), -2);
  EXPECT_EQ(ShowCursor(true), -1);
  EXPECT_NE(QGuiApplication::overrideCursor(), nullptr);
  EXPECT_EQ(ShowCursor(true), 0);
  EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
  EXPECT_EQ(ShowCursor(true), 1);
  EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
  EXPECT_EQ(ShowCursor(false), 0);
  EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
}

}  // namespace
}  // namespace zentrova::platform
