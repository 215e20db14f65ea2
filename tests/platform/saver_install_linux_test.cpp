#include <gtest/gtest.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <functional>
#include <optional>
#include <string>

#include "platform/saver_install.h"
#include "platform/xscreensaver_settings.h"
#include "tests/support/install_fixture.h"
#include "tests/support/ordinary_user.h"

namespace zentrova::platform {
namespace {

namespace fs = std::filesystem;
using testing::InstallLayout;
using testing::InstallTempFolder;
using testing::ReadWholeFile;
using testing::RecordingStarter;
using testing::WriteWholeFile;

// A settings file with one program. In the file a backslash before a line break continues the
// line, and a written-out \n ends an entry of the list; the empty line closes the list. There is
// no mode or selected line, so a test can see them being added.
constexpr char kSettings[] =
    "timeout:\t0:10:00\n"
    "programs:\t\t\t\t\t\t\t\t      \\\n"
    "\t\t\t\tmaze --root\t\t\t\t    \\n\\\n"
    "\n"
    "lock:\t\tFalse\n";

// Sorted because directory_iterator promises no order, which makes the result comparable with a
// fixed list.
std::vector<fs::path> FolderContents(const fs::path& folder) {
  std::vector<fs::path> names;
  for (const auto& entry : fs::directory_iterator(folder)) names.push_back(entry.path().filename());
  std::sort(names.begin(), names.end());
  return names;
}

// Sets an environment variable for one scope.
class ScopedVariable {
 public:
  // The old value is copied, since setenv may invalidate what getenv returned. The name is kept as
  // a pointer only and must outlive the object; string literals do. A null value removes the
  // variable for the scope.
  ScopedVariable(const char* name, const char* value) : name_(name) {
    if (const char* old = std::getenv(name)) old_ = old;
    if (value)
      ::setenv(name, value, 1);
    else
      ::unsetenv(name);
  }
  // A variable that was not set before is removed again rather than left empty. Several objects
  // for one name must be nested, so that the outermost restores last.
  ~ScopedVariable() {
    if (old_)
      ::setenv(name_, old_->c_str(), 1);
    else
      ::unsetenv(name_);
  }
  ScopedVariable(const ScopedVariable&) = delete;
  ScopedVariable& operator=(const ScopedVariable&) = delete;

 private:
  const char* name_;
  std::optional<std::string> old_;
};

TEST(SaverInstallLinuxTest, DefaultsTakeTheSaverBesideTheProgram) {
  const ScopedVariable sudo("SUDO_UID", nullptr);
  const ScopedVariable pkexec("PKEXEC_UID", nullptr);
  const ScopedVariable home("HOME", "/home/someone");
  const SaverInstallPaths paths = DefaultSaverInstallPaths("/usr/lib/zentrova/Zentrova", "/nonexistent");
  EXPECT_EQ(paths.source_file, fs::path("/usr/lib/zentrova/Zentrova.scr"));
  EXPECT_EQ(paths.installed_file, paths.source_file);
  EXPECT_EQ(paths.settings_program, fs::path("/usr/bin/xscreensaver-settings"));
  EXPECT_EQ(paths.settings_file, fs::path("/home/someone/.xscreensaver"));
  EXPECT_EQ(paths.working_folder, fs::path("/home/someone"));
  EXPECT_EQ(paths.administrator, ::geteuid() == 0);
  EXPECT_TRUE(paths.settings_user.empty());
  EXPECT_EQ(paths.user_switcher, fs::path("/usr/sbin/runuser"));
}

TEST(SaverInstallLinuxTest, AsRootThroughSudoTheSettingsAreTheAskingUsers) {
  if (::geteuid() != 0) GTEST_SKIP() << "needs root";
  const passwd* nobody = ::getpwnam("nobody");
  ASSERT_NE(nobody, nullptr);
  const std::string uid = std::to_string(nobody->pw_uid);
  // getpwnam answers from storage that a later user lookup may overwrite, so the uid and the home
  // folder are copied before the paths are made.
  const fs::path nobody_home = nobody->pw_dir;
  const ScopedVariable home("HOME", "/root");
  for (const char* variable : {"SUDO_UID", "PKEXEC_UID"}) {
    // Both variables are cleared before one of them is set, so each is tried alone. The plain
    // setenv below needs no undoing of its own: these two objects restore both names at the end of
    // the round.
    const ScopedVariable sudo("SUDO_UID", nullptr);
    const ScopedVariable pkexec("PKEXEC_UID", nullptr);
    ::setenv(variable, uid.c_str(), 1);
    const SaverInstallPaths paths = DefaultSaverInstallPaths("/usr/lib/zentrova/Zentrova");
    EXPECT_TRUE(paths.administrator) << variable;
    EXPECT_EQ(paths.settings_user, "nobody") << variable;
    EXPECT_EQ(paths.settings_file, nobody_home / ".xscreensaver") << variable;
  }
  // Root's own uid, or text that is not a uid, leaves root's home.
  for (const char* value : {"0", "12x", ""}) {
    // The whole text has to be a number: a reader that stops at the first other character would
    // take "12x" for uid 12.
    const ScopedVariable sudo("SUDO_UID", value);
    const SaverInstallPaths paths = DefaultSaverInstallPaths("/usr/lib/zentrova/Zentrova");
    EXPECT_TRUE(paths.settings_user.empty()) << value;
    EXPECT_EQ(paths.settings_file, fs::path("/root/.xscreensaver")) << value;
  }
}

TEST(SaverInstallLinuxTest, CopyPutsAnExecutableCopyInPlaceAndLeavesNothingElse) {
  InstallTempFolder root;
  InstallLayout layout(root.path());
  const std::string saver(200000, 'k');  // more than one read buffer
  layout.AddSource(saver);
  const auto installer = MakeSaverInstaller(layout.paths, RecordingStarter().Starter());
  EXPECT_FALSE(installer->Installed());
  ASSERT_TRUE(installer->Copy());
  EXPECT_TRUE(installer->Installed());
  EXPECT_EQ(ReadWholeFile(layout.paths.installed_file), saver);
  struct stat info {};
  ASSERT_EQ(::stat(layout.paths.installed_file.c_str(), &info), 0);
  // The mask 07777 also covers the set-user, set-group and sticky bits, so none of them may be
  // set. Other users need the read and execute rights to run the saver from the shared folder.
  EXPECT_EQ(info.st_mode & 07777, 0755u);
  EXPECT_EQ(FolderContents(layout.paths.installed_file.parent_path()),
            std::vector<fs::path>{"zentrova-kalvimo"});

  // Copying again replaces what is there.
  layout.AddSource("newer");
  ASSERT_TRUE(installer->Copy());
  // The new file has 5 bytes where 200000 stood, so a copy that wrote over the old one without
  // cutting it off would show here.
  EXPECT_EQ(ReadWholeFile(layout.paths.installed_file), "newer");
}

TEST(SaverInstallLinuxTest, FailedCopiesLeaveNothingBehind) {
  InstallTempFolder root;
  InstallLayout layout(root.path());
  // No source.
  EXPECT_FALSE(MakeSaverInstaller(layout.paths)->Copy());
  EXPECT_FALSE(fs::exists(layout.paths.installed_file));
  // A source that is a folder.
  fs::create_directories(layout.paths.source_file);
  EXPECT_FALSE(MakeSaverInstaller(layout.paths)->Copy());
  // Clears the empty folder away, as AddSource could not write a file under the same name.
  fs::remove(layout.paths.source_file);
  // A target folder that cannot be made or written (a file stands where it should be).
  layout.AddSource();
  // A file in the folder's place stops root as well. Taking write permission away would not, and
  // the test would then depend on who runs it.
  WriteWholeFile(root / "usr/libexec/xscreensaver", "a file, not a folder");
  EXPECT_FALSE(MakeSaverInstaller(layout.paths)->Copy());
  EXPECT_EQ(ReadWholeFile(root / "usr/libexec/xscreensaver"), "a file, not a folder");
}

TEST(SaverInstallLinuxTest, SettingsFileGainsTheEntryAndKeepsABackup) {
  InstallTempFolder root;
  InstallLayout layout(root.path());
  layout.AddSettingsProgram();
  WriteWholeFile(layout.paths.settings_file, kSettings);
  // Owner-only rights differ from what a usual umask gives a new file, so the permission check
  // below notices a rewrite that does not carry the mode over.
  fs::permissions(layout.paths.settings_file, fs::perms::owner_read | fs::perms::owner_write);
  RecordingStarter starter;
  const auto installer = MakeSaverInstaller(layout.paths, starter.Starter());

  const ControlPanelResult result = installer->StartControlPanel(0);
  EXPECT_EQ(result.status, ControlPanelResult::Status::kStarted) << result.detail;
  const std::string command = XScreenSaverCommand(layout.paths.installed_file);
  const std::string settings = ReadWholeFile(layout.paths.settings_file);
  EXPECT_EQ(settings, ChooseXScreenSaverCommand(kSettings, command, kXScreenSaverDisplayName));
  // Listed after maze and chosen: the settings program opens on it.
  EXPECT_EQ(XScreenSaverEntryIndex(settings, command), 1u) << settings;
  // Entries count from 0: maze is 0 and the saver 1. This is checked as literal text because the
  // comparison above uses ChooseXScreenSaverCommand on both sides and would not notice a change in
  // what it writes.
  EXPECT_NE(settings.find("\nmode:\t\tone\nselected:\t1\n"), std::string::npos) << settings;
  EXPECT_EQ(ReadWholeFile(layout.paths.settings_file.string() + ".zentrova-backup"), kSettings);
  EXPECT_EQ(fs::status(layout.paths.settings_file).permissions(),
            fs::perms::owner_read | fs::perms::owner_write);
  ASSERT_EQ(starter.started.size(), 1u);
  EXPECT_EQ(starter.started[0].program, layout.paths.settings_program);
  EXPECT_TRUE(starter.started[0].arguments.empty());
  EXPECT_EQ(starter.started[0].working_folder, layout.paths.working_folder);

  // A second time the entry is there: the file and its backup stay as they are.
  const std::string listed = ReadWholeFile(layout.paths.settings_file);
  // The backup is given other content first, so that writing it again would be noticed; the same
  // bytes written twice would look untouched.
  WriteWholeFile(layout.paths.settings_file.string() + ".zentrova-backup", "older backup");
  EXPECT_EQ(installer->StartControlPanel(0).status, ControlPanelResult::Status::kStarted);
  EXPECT_EQ(ReadWholeFile(layout.paths.settings_file), listed);
  EXPECT_EQ(ReadWholeFile(layout.paths.settings_file.string() + ".zentrova-backup"), "older backup");
  // The settings program is started again even though there was nothing to write.
  EXPECT_EQ(starter.started.size(), 2u);
}

// Listing again after the saver was taken off the list: the first backup, the pristine file, is kept as it
// is and no second one is made; the settings file still gains the entry.
TEST(SaverInstallLinuxTest, AnExistingBackupIsNeverOverwritten) {
  InstallTempFolder root;
  InstallLayout layout(root.path());
  layout.AddSettingsProgram();
  const std::string backup = layout.paths.settings_file.string() + ".zentrova-backup";
  WriteWholeFile(layout.paths.settings_file, kSettings);
  WriteWholeFile(backup, "OLDER BACKUP the user kept");
  RecordingStarter starter;
  const auto installer = MakeSaverInstaller(layout.paths, starter.Starter());
  const ControlPanelResult result = installer->StartControlPanel(0);
  EXPECT_EQ(result.status, ControlPanelResult::Status::kStarted) << result.detail;
  EXPECT_EQ(ReadWholeFile(backup), "OLDER BACKUP the user kept");
  EXPECT_EQ(ReadWholeFile(layout.paths.settings_file),
            ChooseXScreenSaverCommand(kSettings, XScreenSaverCommand(layout.paths.installed_file),
                                      kXScreenSaverDisplayName));
  // Nothing else appeared beside them: no second backup, no temporary file.
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(layout.paths.settings_file.parent_path()))
    names.push_back(entry.path().filename().string());
  std::sort(names.begin(), names.end());
  std::vector<std::string> expected = {".xscreensaver", ".xscreensaver.zentrova-backup"};
  for (const std::string& name : names)
    EXPECT_TRUE(std::find(expected.begin(), expected.end(), name) != expected.end() ||
                !name.starts_with(".xscreensaver"))
        << name;
}

// A read-only settings file is not changed, whoever installs (root included), and no backup is made.
TEST(SaverInstallLinuxTest, AReadOnlySettingsFileIsLeftAlone) {
  InstallTempFolder root;
  InstallLayout layout(root.path());
  layout.AddSettingsProgram();
  WriteWholeFile(layout.paths.settings_file, kSettings);
  fs::permissions(layout.paths.settings_file,
                  fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
  RecordingStarter starter;
  const ControlPanelResult result = MakeSaverInstaller(layout.paths, starter.Starter())->StartControlPanel(0);
  EXPECT_EQ(result.status, ControlPanelResult::Status::kSettingsNotWritten);
  EXPECT_EQ(ReadWholeFile(layout.paths.settings_file), kSettings);
  EXPECT_TRUE(starter.started.empty());
}

// What counts as listed for the user: an entry of the programs list, enabled or disabled; nothing in a
// file that is missing, cannot be read or is not XScreenSaver's.
TEST(SaverInstallLinuxTest, ListedForUserReadsTheUsersProgramsList) {
  // Puts the entry behind maze. A given entry brings its own tabs and its own ending, and the last
  // line break then closes the list; with empty text only maze is listed.
  const auto list = [](const std::string& entry) {
    return "programs:\t\\\n\t\t\t\tmaze --root\t\\n\\\n" + entry + "\n";
  };
  // A case fills the home folder through arrange, which gets the command as it would be listed. It
  // is a std::function because several of the lambdas capture list.
  const struct {
    const char* name;
    std::function<void(const InstallLayout&, const std::string& command)> arrange;
    bool listed;
  } cases[] = {
      {"listed",
       [&](const InstallLayout& l, const std::string& command) {
         WriteWholeFile(l.paths.settings_file, list("\t\t\t\t" + command + "\t\\n\\\n"));
       },
       true},
      // XScreenSaver's settings program shows a disabled entry, unticked: the user's choice, still offered.
      {"listed_disabled",
       [&](const InstallLayout& l, const std::string& command) {
         WriteWholeFile(l.paths.settings_file, list("-\t\t\t" + command + "\t\\n\\\n"));
       },
       true},
      // A list cut off after the entry, as by a full disk, still names it.
      {"listed_file_cut_off",
       [&](const InstallLayout& l, const std::string& command) {
         // The text ends on the backslash: neither the line break after it nor the empty line that
         // closes a list is there.
         WriteWholeFile(l.paths.settings_file, "programs:\t\\\n\t\t\t\t" + command + "\t\\n\\");
       },
       true},
      {"commented_out",
       [&](const InstallLayout& l, const std::string& command) {
         WriteWholeFile(l.paths.settings_file, list("") + "! programs: " + command + "\n# " + command + "\n");
       },
       false},
      {"other_programs_only",
       [&](const InstallLayout& l, const std::string&) { WriteWholeFile(l.paths.settings_file, list("")); },
       false},
      {"no_file", [](const InstallLayout& l, const std::string&) { l.AddHome(); }, false},
      {"no_home_folder", [](const InstallLayout&, const std::string&) {}, false},
      {"binary_garbage",
       [](const InstallLayout& l, const std::string&) {
         // The length is given because the text holds zero bytes, at which it would otherwise end:
         // 1 + 3 + 2 + 2 + 9 = 17. The literal is in two pieces since the E and what follows it
         // would otherwise be read as part of the hex number.
         WriteWholeFile(l.paths.settings_file, std::string("\x7f"
                                                           "ELF\0\0\xff\xfe programs",
                                                           17));
       },
       false},
      // A FIFO would block a reader until somebody writes into it: refused at once instead.
      {"a_fifo",
       [](const InstallLayout& l, const std::string&) {
         l.AddHome();
         ASSERT_EQ(::mkfifo(l.paths.settings_file.c_str(), 0600), 0);
       },
       false},
      {"a_folder",
       [](const InstallLayout& l, const std::string&) { fs::create_directories(l.paths.settings_file); },
       false},
      // Far larger than any settings file of XScreenSaver's: not read, even with the entry at its start.
      {"too_large",
       [&](const InstallLayout& l, const std::string& command) {
         // 16u << 20 is 16777216, so the filler alone is one byte more than that, whatever the
         // length of the command.
         WriteWholeFile(l.paths.settings_file,
                        "programs: " + command + "\n" + std::string((16u << 20) + 1, '!'));
       },
       false},
      // The user's settings kept elsewhere through a link are read where they lie.
      {"behind_a_link",
       [&](const InstallLayout& l, const std::string& command) {
         // Lies beside the user's home folder, not in it, so the link leads out of the home.
         const fs::path real = l.paths.working_folder.parent_path() / "dotfiles/xscreensaver";
         WriteWholeFile(real, "programs: " + command + "\n");
         l.AddHome();
         fs::create_symlink(real, l.paths.settings_file);
       },
       true},
  };
  for (const auto& c : cases) {
    InstallTempFolder root;
    InstallLayout layout(root.path());
    // No case puts the saver file itself in place, so the expected answers depend on the settings
    // alone. The command comes from the installed path, which differs with each temporary folder
    // and is therefore made anew.
    const std::string command = XScreenSaverCommand(layout.paths.installed_file);
    c.arrange(layout, command);
    EXPECT_EQ(MakeSaverInstaller(layout.paths)->ListedForUser(), c.listed) << c.name;
  }
  // The home folder is unknown: nothing can be listed.
  InstallTempFolder root;
  InstallLayout layout(root.path());
  layout.paths.settings_file.clear();
  EXPECT_FALSE(MakeSaverInstaller(layout.paths)->ListedForUser());
}

// Listing makes the saver listed, and the check agrees with what the listing wrote.
TEST(SaverInstallLinuxTest, ListingMakesTheSaverListed) {
  InstallTempFolder root;
  InstallLayout layout(root.path());
  layout.AddSettingsProgram();
  WriteWholeFile(layout.paths.settings_file, kSettings);
  RecordingStarter starter;
  // The same installer is asked before and after, so its second answer has to reflect the file it
  // has written meanwhile.
  const auto installer = MakeSaverInstaller(layout.paths, starter.Starter());
  EXPECT_FALSE(installer->ListedForUser());
  ASSERT_EQ(installer->StartControlPanel(0).status, ControlPanelResult::Status::kStarted);
  EXPECT_TRUE(installer->ListedForUser());
}

// Listed already but not chosen (the person had another saver, random ones, a blank screen or none):
// installing chooses it where it stands, and the file as it was is kept once.
TEST(SaverInstallLinuxTest, AListedSaverIsChosenWhereItStands) {
  for (const char* mode : {"random", "random-same", "off", "blank", "one"}) {
    InstallTempFolder root;
    InstallLayout layout(root.path());
    layout.AddSettingsProgram();
    const std::string command = XScreenSaverCommand(layout.paths.installed_file);
    const std::string before = std::string("mode:\t\t") + mode +
                               "\nselected:\t0\nprograms: \\\n  maze --root \\n\\\n-  \"Kalvimo\"  " +
                               command + " \\n\\\n\nlock:\tTrue\n";
    WriteWholeFile(layout.paths.settings_file, before);
    RecordingStarter starter;
    const auto installer = MakeSaverInstaller(layout.paths, starter.Starter());
    ASSERT_TRUE(installer->ListedForUser()) << mode;
    EXPECT_EQ(installer->StartControlPanel(0).status, ControlPanelResult::Status::kStarted) << mode;
    EXPECT_EQ(starter.started.size(), 1u) << mode;
    EXPECT_EQ(ReadWholeFile(layout.paths.settings_file),
              "mode:\t\tone\nselected:\t1\n" + before.substr(before.find("programs")))
        << mode;
    EXPECT_EQ(ReadWholeFile(layout.paths.settings_file.string() + ".zentrova-backup"), before) << mode;
  }
}

// The saver offered is always the one beside the program asking: the package's entry in XScreenSaver's
// folder only for the installed copy it leads to; a build folder, a copied program folder, or an installed
// copy whose entry leads elsewhere (another installation, an older copy) lists its own saver by its full
// path.
TEST(SaverInstallLinuxTest, TheSaverOfferedIsTheOneBesideTheProgram) {
  InstallTempFolder root;
  const fs::path programs = root / "libexec/xscreensaver";
  const fs::path entry = programs / kXScreenSaverProgramName;
  const fs::path installed = root / "usr/lib/zentrova";
  const fs::path other = root / "opt/z/lib/zentrova";
  const fs::path build = root / "src/build/bin";
  for (const fs::path& folder : {installed, other, build})
    WriteWholeFile(folder / "Zentrova.scr",
                   "\x7f"
                   "ELF");
  fs::create_directories(programs);
  const struct {
    const char* name;
    fs::path program_folder;
    std::optional<fs::path> entry_target;  // nullopt: no entry in XScreenSaver's folder
    fs::path expected;
  } cases[] = {
      {"installed copy with the package's link", installed, installed / "Zentrova.scr", entry},
      {"installed copy, no entry", installed, std::nullopt, installed / "Zentrova.scr"},
      {"installed copy, entry of another installation", installed, other / "Zentrova.scr",
       installed / "Zentrova.scr"},
      {"other prefix with the package's entry", other, installed / "Zentrova.scr", other / "Zentrova.scr"},
      {"build folder with the package installed", build, installed / "Zentrova.scr", build / "Zentrova.scr"},
      {"build folder alone", build, std::nullopt, build / "Zentrova.scr"},
  };
  for (const auto& c : cases) {
    fs::remove(entry);
    if (c.entry_target) fs::create_symlink(*c.entry_target, entry);
    const SaverInstallPaths paths = DefaultSaverInstallPaths(c.program_folder / "Zentrova", programs);
    EXPECT_EQ(paths.source_file, c.program_folder / "Zentrova.scr") << c.name;
    EXPECT_EQ(paths.installed_file, c.expected) << c.name;
    // Offered where it is, nothing is copied: the saver counts as installed.
    EXPECT_TRUE(MakeSaverInstaller(paths)->Installed()) << c.name;
  }
  // An older copy left as a file of its own in XScreenSaver's folder is not this program's saver.
  fs::remove(entry);
  WriteWholeFile(entry,
                 "\x7f"
                 "ELF");
  EXPECT_EQ(DefaultSaverInstallPaths(installed / "Zentrova", programs).installed_file,
            installed / "Zentrova.scr");
}

// A build folder lists its own saver by its full path, even where the user's list already names the
// package's entry, and the settings program opens on it.
TEST(SaverInstallLinuxTest, ABuildFolderListsItsOwnSaverBesideThePackages) {
  InstallTempFolder root;
  WriteWholeFile(root / "build/bin/Zentrova.scr",
                 "\x7f"
                 "ELF");
  fs::create_directories(root / "home");
  const ScopedVariable sudo("SUDO_UID", nullptr);
  const ScopedVariable pkexec("PKEXEC_UID", nullptr);
  const ScopedVariable home("HOME", (root / "home").c_str());
  WriteWholeFile(root / "home/.xscreensaver",
                 "programs:\t\t\t\t\t\t\t\t      \\\n  \"Kalvimo\" zentrova-kalvimo --root\t\t    \\n\\\n\n");
  SaverInstallPaths paths = DefaultSaverInstallPaths(root / "build/bin/Zentrova", root / "libexec");
  paths.settings_program = root / "no-settings-program";
  const auto installer = MakeSaverInstaller(paths, RecordingStarter().Starter());
  EXPECT_TRUE(installer->Installed());
  EXPECT_FALSE(installer->ListedForUser());
  EXPECT_EQ(installer->StartControlPanel(0).status, ControlPanelResult::Status::kNoSettingsProgram);
  const std::string settings = ReadWholeFile(root / "home/.xscreensaver");
  const std::string own = XScreenSaverCommand(root / "build/bin/Zentrova.scr");
  EXPECT_EQ(own.rfind((root / "build/bin/Zentrova.scr").string(), 0), 0u) << own;  // the full path
  EXPECT_TRUE(XScreenSaverListsCommand(settings, own)) << settings;
  EXPECT_TRUE(installer->ListedForUser());
}

TEST(SaverInstallLinuxTest, MissingSettingsFileIsMadeFromTheEntryAlone) {
  InstallTempFolder root;
  InstallLayout layout(root.path());
  layout.AddSettingsProgram();
  // The home folder has to exist: the installer makes a missing settings file but reports a
  // missing folder as an error.
  layout.AddHome();
  RecordingStarter starter;
  EXPECT_EQ(MakeSaverInstaller(layout.paths, starter.Starter())->StartControlPanel(0).status,
            ControlPanelResult::Status::kStarted);
  EXPECT_EQ(ReadWholeFile(layout.paths.settings_file),
            ChooseXScreenSaverCommand("", XScreenSaverCommand(layout.paths.installed_file),
                                      kXScreenSaverDisplayName));
  // No backup appears, as there was no earlier file to keep.
  EXPECT_EQ(FolderContents(layout.paths.working_folder), std::vector<fs::path>{".xscreensaver"});
  EXPECT_EQ(starter.started.size(), 1u);
}

TEST(SaverInstallLinuxTest, SettingsKeptBehindALinkAreChangedWhereTheyLie) {
  InstallTempFolder root;
  InstallLayout layout(root.path());
  layout.AddSettingsProgram();
  layout.AddHome();
  const fs::path real = root / "dotfiles/xscreensaver";
  WriteWholeFile(real, kSettings);
  fs::create_symlink(real, layout.paths.settings_file);
  // The recorder is a temporary, but it lives to the end of the whole expression and so through
  // the call that uses its starter.
  EXPECT_EQ(MakeSaverInstaller(layout.paths, RecordingStarter().Starter())->StartControlPanel(0).status,
            ControlPanelResult::Status::kStarted);
  // Renaming a new file over the link would leave a plain file here and the real settings
  // unchanged, so both the link and its target are checked.
  EXPECT_TRUE(fs::is_symlink(layout.paths.settings_file));
  EXPECT_TRUE(
      XScreenSaverListsCommand(ReadWholeFile(real), XScreenSaverCommand(layout.paths.installed_file)));
}

TEST(SaverInstallLinuxTest, SettingsProblemsAreReportedAndNothingIsStarted) {
  InstallTempFolder root;
  InstallLayout layout(root.path());
  layout.AddSettingsProgram();
  RecordingStarter starter;
  // No home folder to write into.
  ControlPanelResult result = MakeSaverInstaller(layout.paths, starter.Starter())->StartControlPanel(0);
  EXPECT_EQ(result.status, ControlPanelResult::Status::kSettingsNotWritten);
  // The detail has to name the folder that is missing, so that the message tells the person where
  // the trouble lies.
  EXPECT_NE(result.detail.find(layout.paths.working_folder.string()), std::string::npos) << result.detail;
  // The settings "file" is a folder.
  fs::create_directories(layout.paths.settings_file);
  // The folder made above also created the home folder, so this second failure is not the first
  // one again.
  result = MakeSaverInstaller(layout.paths, starter.Starter())->StartControlPanel(0);
  EXPECT_EQ(result.status, ControlPanelResult::Status::kSettingsNotWritten);
  EXPECT_TRUE(starter.started.empty());
}

TEST(SaverInstallLinuxTest, WithoutTheSettingsProgramTheEntryIsStillWritten) {
  InstallTempFolder root;
  InstallLayout layout(root.path());
  layout.AddHome();
  RecordingStarter starter;
  const auto installer = MakeSaverInstaller(layout.paths, starter.Starter());
  EXPECT_EQ(installer->StartControlPanel(0).status, ControlPanelResult::Status::kNoSettingsProgram);
  // The entry is written before the settings program is looked for, so it survives this failure.
  EXPECT_TRUE(fs::exists(layout.paths.settings_file));
  // Present but not executable counts as missing.
  WriteWholeFile(layout.paths.settings_program, "not a program");
  // Linux refuses to execute a file without any execute bit even for root, so this holds whoever
  // runs the test.
  fs::permissions(layout.paths.settings_program, fs::perms::owner_read | fs::perms::owner_write);
  EXPECT_EQ(installer->StartControlPanel(0).status, ControlPanelResult::Status::kNoSettingsProgram);
  EXPECT_TRUE(starter.started.empty());
}

// As root (through sudo), the user's settings stay the user's and the settings program runs as the user.
class AdministratorInstallTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Skipping in SetUp also keeps the test body from running, so the bodies can rely on being
    // root and on nobody_.
    if (::geteuid() != 0) GTEST_SKIP() << "needs root to hand files to another user";
    nobody_ = ::getpwnam("nobody");
    ASSERT_NE(nobody_, nullptr);
    layout_.AddSettingsProgram();
    layout_.AddHome();
    // The administrator fields are set by hand rather than taken from SUDO_UID, so these tests do
    // not depend on how root was reached.
    layout_.paths.administrator = true;
    layout_.paths.settings_user = "nobody";
    // A small script in the temporary tree instead of the machine's runuser. The recorder only
    // notes its path, so it is not run.
    layout_.paths.user_switcher = root_ / "usr/sbin/runuser";
    WriteWholeFile(layout_.paths.user_switcher, "#!/bin/sh\n");
    fs::permissions(layout_.paths.user_switcher, fs::perms::owner_all);
  }
  // Makes a new installer each time but shares starter_, so the starts of several calls in one
  // test add up.
  ControlPanelResult Run() {
    return MakeSaverInstaller(layout_.paths, starter_.Starter())->StartControlPanel(0);
  }
  // lstat looks at the name itself and does not follow a link to the owner of its target. A
  // missing file gives -1, which equals neither root's uid nor that of the user, so the owner
  // checks fail then.
  static uid_t OwnerOf(const fs::path& path) {
    struct stat info {};
    return ::lstat(path.c_str(), &info) == 0 ? info.st_uid : static_cast<uid_t>(-1);
  }

  InstallTempFolder root_;
  // Built from root_, which must stay declared above it, as members are initialized in the order
  // of declaration.
  InstallLayout layout_{root_.path()};
  RecordingStarter starter_;
  const passwd* nobody_ = nullptr;
};

TEST_F(AdministratorInstallTest, NewSettingsBelongToTheUserAndTheSettingsRunAsTheUser) {
  EXPECT_EQ(Run().status, ControlPanelResult::Status::kStarted);
  EXPECT_TRUE(XScreenSaverListsCommand(ReadWholeFile(layout_.paths.settings_file),
                                       XScreenSaverCommand(layout_.paths.installed_file)));
  // What root creates belongs to root at first, so this holds only if the new file is handed to
  // the user. Otherwise the user could not change their own settings afterwards.
  EXPECT_EQ(OwnerOf(layout_.paths.settings_file), nobody_->pw_uid);
  ASSERT_EQ(starter_.started.size(), 1u);
  EXPECT_EQ(starter_.started[0].program, layout_.paths.user_switcher);
  // The two dashes end runuser's own options, and what follows is the command to run as the user.
  EXPECT_EQ(starter_.started[0].arguments,
            (std::vector<std::string>{"-u", "nobody", "--", layout_.paths.settings_program.string()}));
}

TEST_F(AdministratorInstallTest, ExistingSettingsKeepTheirOwner) {
  WriteWholeFile(layout_.paths.settings_file, kSettings);
  ASSERT_EQ(::chown(layout_.paths.settings_file.c_str(), nobody_->pw_uid, nobody_->pw_gid), 0);
  EXPECT_EQ(Run().status, ControlPanelResult::Status::kStarted);
  EXPECT_EQ(ReadWholeFile(layout_.paths.settings_file),
            ChooseXScreenSaverCommand(kSettings, XScreenSaverCommand(layout_.paths.installed_file),
                                      kXScreenSaverDisplayName));
  // A file put in place of the old one would belong to root unless its owner is set again.
  EXPECT_EQ(OwnerOf(layout_.paths.settings_file), nobody_->pw_uid);
  // The backup is a new file made by root, so it too has to be handed over.
  EXPECT_EQ(OwnerOf(layout_.paths.settings_file.string() + ".zentrova-backup"), nobody_->pw_uid);
}

TEST_F(AdministratorInstallTest, LinksAndSecondNamesAreNotFollowed) {
  // A system file that would list the saver, were it read.
  const fs::path system_file = root_ / "etc/secret";
  const std::string secret = "programs: " + XScreenSaverCommand(layout_.paths.installed_file) + "\n";
  WriteWholeFile(system_file, secret);
  // Plain function pointers are enough here because the lambdas capture nothing. A hard link looks
  // like an ordinary file when opened; it differs in having more than one name.
  const struct {
    const char* name;
    void (*arrange)(const fs::path& settings, const fs::path& system_file);
  } cases[] = {
      {"symbolic_link",
       [](const fs::path& settings, const fs::path& target) { fs::create_symlink(target, settings); }},
      {"hard_link",
       [](const fs::path& settings, const fs::path& target) { fs::create_hard_link(target, settings); }},
  };
  for (const auto& c : cases) {
    // Takes away only the name left by the previous round, not the system file behind it. In the
    // first round there is nothing to remove, which is no error.
    fs::remove(layout_.paths.settings_file);
    c.arrange(layout_.paths.settings_file, system_file);
    // Root does not read through them either: nothing counts as listed there.
    EXPECT_FALSE(MakeSaverInstaller(layout_.paths)->ListedForUser()) << c.name;
    // Writing through either name would change the system file with root's rights, so the whole
    // call is refused instead, with no backup copied from it.
    EXPECT_EQ(Run().status, ControlPanelResult::Status::kSettingsNotWritten) << c.name;
    EXPECT_EQ(ReadWholeFile(system_file), secret) << c.name;
    EXPECT_FALSE(fs::exists(layout_.paths.settings_file.string() + ".zentrova-backup")) << c.name;
  }
  EXPECT_TRUE(starter_.started.empty());
}

TEST_F(AdministratorInstallTest, RootItselfGetsTheEntryButNoSettingsProgram) {
  // Without a settings user root acts for itself, and there is no ordinary user as whom the
  // settings program could be run.
  layout_.paths.settings_user.clear();
  EXPECT_EQ(Run().status, ControlPanelResult::Status::kAdministratorOnly);
  // This also proves that the entry's file was made despite the status, because a missing file
  // would give -1 and not 0.
  EXPECT_EQ(OwnerOf(layout_.paths.settings_file), 0u);
  EXPECT_TRUE(starter_.started.empty());
}

}  // namespace
}  // namespace zentrova::platform
