#include "platform/settings_location.h"

#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/stat.h>

#include <fstream>
#include <memory>
#include <optional>
#include <string>

#include "tests/support/test_files.h"

namespace zentrova::platform {
namespace {

namespace fs = std::filesystem;

SettingsEnvironment Environment(bool writable, std::string xdg, std::string home) {
  SettingsEnvironment env;
  env.xdg_config_home = std::move(xdg);
  env.home = std::move(home);
  // The flag is captured by value because the callback outlives this function; the answer is the
  // same for whichever folder is asked about.
  env.folder_writable = [writable](const fs::path&) { return writable; };
  return env;
}

TEST(SettingsLocation, FollowsTheProgramFolderWhileItIsWritableUnlessInstalled) {
  const struct {
    const char* name;
    const char* program;
    bool writable;
    const char* xdg;
    const char* home;
    const char* expected;
  } cases[] = {
      {"beside", "/opt/zentrova/Zentrova", true, "/cfg", "/home/u", "/opt/zentrova/Zentrova.ini"},
      {"extension replaced", "/opt/z/Zentrova.exe", true, "", "", "/opt/z/Zentrova.ini"},
      {"installed copy", "/usr/lib/zentrova/Zentrova", false, "/cfg", "/home/u",
       "/cfg/zentrova/Zentrova.ini"},
      {"renamed program keeps the fixed name", "/usr/lib/z/zen", false, "/cfg", "",
       "/cfg/zentrova/Zentrova.ini"},
      {"no config home", "/usr/lib/zentrova/Zentrova", false, "", "/home/u",
       "/home/u/.config/zentrova/Zentrova.ini"},
      {"relative config home ignored", "/usr/lib/zentrova/Zentrova", false, "cfg", "/home/u",
       "/home/u/.config/zentrova/Zentrova.ini"},
      {"nowhere else to go", "/usr/lib/zentrova/Zentrova", false, "", "", "/usr/lib/zentrova/Zentrova.ini"},
      {"relative home ignored", "/usr/lib/zentrova/Zentrova", false, "", "home",
       "/usr/lib/zentrova/Zentrova.ini"},
      // An installed copy never writes among the installed files, not even where it could (root).
      {"installed copy in a folder it may write", "/usr/lib/zentrova/Zentrova", true, "/cfg", "/home/u",
       "/cfg/zentrova/Zentrova.ini"},
      {"installed copy of another prefix", "/opt/z/lib/zentrova/Zentrova", true, "", "/root",
       "/root/.config/zentrova/Zentrova.ini"},
      {"copied program folder that looks half installed", "/opt/zentrova/Zentrova", true, "/cfg", "/home/u",
       "/opt/zentrova/Zentrova.ini"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(SettingsFilePath(c.program, Environment(c.writable, c.xdg, c.home)), fs::path(c.expected))
        << c.name;
}

TEST(SettingsLocation, AsksAboutTheProgramsOwnFolder) {
  fs::path asked;
  SettingsEnvironment env = Environment(true, "", "");
  // Records the folder passed in, which the canned callback would ignore; asked must outlive the
  // call since it is captured by reference.
  env.folder_writable = [&asked](const fs::path& folder) {
    asked = folder;
    return true;
  };
  SettingsFilePath("/opt/zentrova/Zentrova", env);
  EXPECT_EQ(asked, fs::path("/opt/zentrova"));
}

// Sets an environment variable for the lifetime of the object and restores it afterwards.
class ScopedVariable {
 public:
  ScopedVariable(const char* name, const std::string& value) : name_(name) {
    // The old value is copied before setenv, which may invalidate the pointer getenv returned. An
    // unset variable leaves old_ empty, so the destructor can tell it from one set to an empty
    // string.
    if (const char* old = std::getenv(name)) old_ = old;
    setenv(name, value.c_str(), 1);
  }
  ~ScopedVariable() {
    if (old_)
      setenv(name_, old_->c_str(), 1);
    else
      unsetenv(name_);
  }

 private:
  // Only the pointer is kept, so the name must outlive the object; string literals do.
  const char* name_;
  std::optional<std::string> old_;
};

class RealEnvironment : public ::testing::Test {
 protected:
  void SetUp() override {
    folder_ = std::make_unique<zentrova::testing::TempFolder>();
    root_ = folder_->path();
    fs::create_directories(root_ / "program");
    std::ofstream(root_ / "program" / "Zentrova") << "program";
  }
  void TearDown() override {
    // Write permission comes back first, because an ordinary user cannot delete the file inside a
    // read-only folder.
    fs::permissions(root_ / "program", fs::perms::owner_all);
    folder_.reset();
  }
  std::unique_ptr<zentrova::testing::TempFolder> folder_;
  fs::path root_;
};

TEST_F(RealEnvironment, WritableProgramFolderKeepsTheFileBesideTheProgram) {
  const ScopedVariable xdg("XDG_CONFIG_HOME", (root_ / "config").string());
  EXPECT_EQ(SettingsFilePath(root_ / "program" / "Zentrova"), root_ / "program" / "Zentrova.ini");
}

// A folder without any write permission is read-only for this rule even when the tests run as root.
TEST_F(RealEnvironment, ReadOnlyProgramFolderMovesTheFileToTheConfigHome) {
  fs::permissions(root_ / "program", fs::perms::owner_read | fs::perms::owner_exec | fs::perms::group_read |
                                         fs::perms::group_exec | fs::perms::others_read |
                                         fs::perms::others_exec);
  {
    // The inner block restores the variable before the next object saves it.
    const ScopedVariable xdg("XDG_CONFIG_HOME", (root_ / "config").string());
    EXPECT_EQ(SettingsFilePath(root_ / "program" / "Zentrova"),
              root_ / "config" / "zentrova" / "Zentrova.ini");
  }
  const ScopedVariable xdg("XDG_CONFIG_HOME", "");
  const ScopedVariable home("HOME", (root_ / "home").string());
  EXPECT_EQ(SettingsFilePath(root_ / "program" / "Zentrova"),
            root_ / "home" / ".config" / "zentrova" / "Zentrova.ini");
}

// The "gone" folder is never created, so the config home is chosen.
TEST_F(RealEnvironment, MissingProgramFolderIsNotWritable) {
  const ScopedVariable xdg("XDG_CONFIG_HOME", (root_ / "config").string());
  EXPECT_EQ(SettingsFilePath(root_ / "gone" / "Zentrova"), root_ / "config" / "zentrova" / "Zentrova.ini");
}

}  // namespace
}  // namespace zentrova::platform
