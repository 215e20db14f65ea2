#include "app/screen_saver_install/screen_saver_install.h"

#include <gtest/gtest.h>

#include "platform/xscreensaver_settings.h"
#include "tests/support/app_support.h"
#include "tests/support/install_fixture.h"

namespace zentrova::app {
namespace {

namespace fs = std::filesystem;
using testing::InstallLayout;
using testing::InstallTempFolder;
using testing::ReadWholeFile;
using testing::RecordingBoxes;
using testing::RecordingStarter;
using testing::WriteWholeFile;

constexpr char kSettings[] =
    "# XScreenSaver Preferences File\n"
    "timeout:\t0:10:00\n"
    "programs:\t\t\t\t\t\t\t\t      \\\n"
    "\t\t\t\tmaze --root\t\t\t\t    \\n\\\n"
    "- GL: \t\t\t\tsuperquadrics --root\t\t\t    \\n\\\n"
    "\n"
    "\n"
    "pointerHysteresis:  10\n";

struct Language {
  bool english;
  QString installed, question, caption, administrator;
};

const Language kLanguages[] = {
    {true, QStringLiteral("The screen saver is already installed."),
     QStringLiteral("Install the Kalvimo screen saver?"), QStringLiteral("Attention!"),
     QStringLiteral("The screen saver could not be copied to the folder of XScreenSaver's programs: you have "
                    "no right to write there. Ask the administrator to install the program's package.")},
    {false, QStringLiteral("Хранитель экрана уже установлен."),
     QStringLiteral("Установить хранитель экрана Kalvimo?"), QStringLiteral("Внимание!"),
     QStringLiteral("Не удалось скопировать хранитель экрана в\u00A0папку программ XScreenSaver: нет права "
                    "записи. Попросите администратора установить пакет программы.")},
};

// One machine in a temporary folder: the saver beside the program, XScreenSaver's settings program, a
// home folder with the user's settings.
class ScreenSaverInstallTest : public ::testing::Test {
 protected:
  ScreenSaverInstallTest() : layout_(root_.path()) {
    layout_.AddSource("the saver");
    layout_.AddSettingsProgram();
    WriteWholeFile(layout_.paths.settings_file, kSettings);
  }

  void Run(bool english, bool answer) {
    boxes_.answer = answer;
    const auto installer = platform::MakeSaverInstaller(layout_.paths, starter_.Starter());
    ActionScreen(*installer, boxes_, english);
  }

  InstallTempFolder root_;
  InstallLayout layout_;
  RecordingBoxes boxes_;
  RecordingStarter starter_;
};

TEST_F(ScreenSaverInstallTest, InstallsListsAndStartsTheSettingsProgram) {
  for (const Language& language : kLanguages) {
    fs::remove(layout_.paths.installed_file);
    WriteWholeFile(layout_.paths.settings_file, kSettings);
    boxes_.shown.clear();
    starter_.started.clear();

    Run(language.english, true);
    ASSERT_EQ(boxes_.shown.size(), 1u) << language.english;
    EXPECT_EQ(boxes_.shown[0].kind, "question");
    EXPECT_EQ(boxes_.shown[0].text, language.question);
    EXPECT_EQ(boxes_.shown[0].caption, language.caption);
    EXPECT_EQ(ReadWholeFile(layout_.paths.installed_file), "the saver");
    // The settings gain one entry, have it chosen (the one saver, selected at its place after maze and
    // superquadrics) and keep every other byte.
    const std::string settings = ReadWholeFile(layout_.paths.settings_file);
    // The installed saver is not in XScreenSaver's own folder here, so the entry names its full path.
    const std::size_t at =
        settings.find("\t\t\t\t\"Kalvimo\"  " + layout_.paths.installed_file.string() + " --root");
    ASSERT_NE(at, std::string::npos) << settings;
    const std::size_t line_end = settings.find('\n', at) + 1;
    EXPECT_EQ(settings.substr(line_end - 4, 4), "\\n\\\n");  // the entry continues the list
    EXPECT_EQ(settings.substr(0, at) + settings.substr(line_end),
              std::string(kSettings) + "mode:\t\tone\nselected:\t2\n");
    EXPECT_EQ(ReadWholeFile(layout_.paths.settings_file.string() + ".zentrova-backup"), kSettings);
    ASSERT_EQ(starter_.started.size(), 1u);
    EXPECT_EQ(starter_.started[0].program, layout_.paths.settings_program);
    EXPECT_TRUE(starter_.started[0].arguments.empty());
    EXPECT_EQ(starter_.started[0].working_folder, layout_.paths.working_folder);
  }
}

// An installed saver is never replaced. Only when this user's XScreenSaver settings already offer it is
// there nothing to do; installed by the system's package but not listed for the user, the question is
// asked and Yes does the listing step alone.
TEST(ScreenSaverInstalledTest, ListingDecidesWhetherTheInstalledSaverIsOffered) {
  constexpr char kPackaged[] = "the packaged saver";
  enum class Settings { kUnlisted, kListed, kListedDisabled, kNoFile, kFolder };
  const struct {
    const char* name;
    bool installed;
    Settings settings;
    bool answer;
    bool asks;          // the question is shown (else the installed notice)
    bool starts;        // XScreenSaver's settings program is started
    bool listed_after;  // the user's settings list the saver afterwards
  } cases[] = {
      {"installed_listed", true, Settings::kListed, true, false, false, true},
      // A disabled entry is the user's choice: it is offered, unticked, in the settings program.
      {"installed_listed_disabled", true, Settings::kListedDisabled, true, false, false, true},
      {"installed_unlisted_yes", true, Settings::kUnlisted, true, true, true, true},
      {"installed_unlisted_no", true, Settings::kUnlisted, false, true, false, false},
      {"installed_no_settings_yes", true, Settings::kNoFile, true, true, true, true},
      // Settings that cannot be read cannot list it; Yes then tells why they cannot be changed.
      {"installed_settings_folder_yes", true, Settings::kFolder, true, true, false, false},
      {"not_installed_unlisted_yes", false, Settings::kUnlisted, true, true, true, true},
      // An entry left from an earlier installation does not make a missing saver installed.
      {"not_installed_listed_yes", false, Settings::kListed, true, true, true, true},
  };
  for (const auto& c : cases) {
    for (const Language& language : kLanguages) {
      const std::string name = std::string(c.name) + (language.english ? " en" : " ru");
      InstallTempFolder root;
      InstallLayout layout(root.path());
      layout.AddSource("the saver beside the program");
      layout.AddSettingsProgram();
      layout.AddHome();
      if (c.installed) WriteWholeFile(layout.paths.installed_file, kPackaged);
      const std::string command = platform::XScreenSaverCommand(layout.paths.installed_file);
      std::string before;
      switch (c.settings) {
        case Settings::kUnlisted:
          before = kSettings;
          break;
        case Settings::kListed:
          before = platform::AddXScreenSaverCommand(kSettings, command);
          break;
        case Settings::kListedDisabled:
          before = platform::AddXScreenSaverCommand(kSettings, "-\t" + command);
          break;
        case Settings::kNoFile:
          break;
        case Settings::kFolder:
          fs::create_directories(layout.paths.settings_file);
          break;
      }
      if (!before.empty()) WriteWholeFile(layout.paths.settings_file, before);
      RecordingBoxes boxes;
      boxes.answer = c.answer;
      RecordingStarter starter;
      ActionScreen(*platform::MakeSaverInstaller(layout.paths, starter.Starter()), boxes, language.english);

      ASSERT_FALSE(boxes.shown.empty()) << name;
      if (c.asks) {
        EXPECT_EQ(boxes.shown[0].kind, "question") << name;
        EXPECT_EQ(boxes.shown[0].text, language.question) << name;
        EXPECT_EQ(boxes.shown[0].caption, language.caption) << name;
      } else {
        EXPECT_EQ(boxes.shown[0].kind, "notice") << name;
        EXPECT_EQ(boxes.shown[0].text, language.installed) << name;
      }
      // Nothing else is shown unless the settings could not be changed.
      if (c.settings == Settings::kFolder && c.answer) {
        ASSERT_EQ(boxes.shown.size(), 2u) << name;
        EXPECT_EQ(boxes.shown[1].text.left(20), SaverSettingsNotWrittenText(language.english, {}).left(20))
            << name;
        EXPECT_TRUE(boxes.shown[1].text.contains(QString::fromStdString(layout.paths.settings_file.string())))
            << name;
      } else {
        EXPECT_EQ(boxes.shown.size(), 1u) << name;
      }
      // The installed saver stays as it was; a missing one is copied on Yes.
      EXPECT_EQ(ReadWholeFile(layout.paths.installed_file),
                c.installed ? std::string(kPackaged) : std::string("the saver beside the program"))
          << name;
      EXPECT_EQ(starter.started.size(), c.starts ? 1u : 0u) << name;
      if (c.starts && !starter.started.empty()) {
        EXPECT_EQ(starter.started[0].program, layout.paths.settings_program) << name;
      }
      if (c.settings == Settings::kFolder) continue;
      const bool exists = fs::exists(layout.paths.settings_file);
      const std::string after = exists ? ReadWholeFile(layout.paths.settings_file) : std::string();
      EXPECT_EQ(platform::XScreenSaverListsCommand(after, command), c.listed_after) << name;
      // A No, or settings that already offer it, leave the file as it was; a Yes chooses the saver.
      if (!c.asks || !c.answer) {
        EXPECT_EQ(after, before) << name;
      } else {
        EXPECT_EQ(after,
                  platform::ChooseXScreenSaverCommand(before, command, platform::kXScreenSaverDisplayName))
            << name;
        EXPECT_NE(after.find("mode:\t\tone\n"), std::string::npos) << name;
      }
    }
  }
}

TEST_F(ScreenSaverInstallTest, NoCopiesNothing) {
  for (const Language& language : kLanguages) {
    boxes_.shown.clear();
    Run(language.english, false);
    ASSERT_EQ(boxes_.shown.size(), 1u);
    EXPECT_EQ(boxes_.shown[0].kind, "question");
    EXPECT_FALSE(fs::exists(layout_.paths.installed_file.parent_path()));
    EXPECT_EQ(ReadWholeFile(layout_.paths.settings_file), kSettings);
    EXPECT_TRUE(starter_.started.empty());
  }
}

TEST_F(ScreenSaverInstallTest, FailedCopyShowsTheAdministratorMessageAndStartsNothing) {
  const struct {
    const char* name;
    std::function<void(InstallLayout&, const fs::path& root)> arrange;
  } cases[] = {
      // Nothing can be written where XScreenSaver keeps its programs.
      {"target_not_writable",
       [](InstallLayout&, const fs::path& root) {
         WriteWholeFile(root / "usr/libexec", "a file, not a folder");
       }},
      // The program's folder lacks the saver.
      {"source_missing",
       [](InstallLayout& layout, const fs::path&) { fs::remove(layout.paths.source_file); }},
  };
  for (const auto& c : cases) {
    for (const Language& language : kLanguages) {
      InstallTempFolder root;
      InstallLayout layout(root.path());
      layout.AddSource();
      layout.AddSettingsProgram();
      WriteWholeFile(layout.paths.settings_file, kSettings);
      c.arrange(layout, root.path());
      RecordingBoxes boxes;
      boxes.answer = true;
      RecordingStarter starter;
      ActionScreen(*platform::MakeSaverInstaller(layout.paths, starter.Starter()), boxes, language.english);
      ASSERT_EQ(boxes.shown.size(), 2u) << c.name;
      EXPECT_EQ(boxes.shown[0].kind, "question") << c.name;
      EXPECT_EQ(boxes.shown[1].kind, "notice") << c.name;
      EXPECT_EQ(boxes.shown[1].text, language.administrator) << c.name;
      EXPECT_FALSE(fs::exists(layout.paths.installed_file)) << c.name;
      EXPECT_EQ(ReadWholeFile(layout.paths.settings_file), kSettings) << c.name;
      EXPECT_TRUE(starter.started.empty()) << c.name;
    }
  }
}

TEST_F(ScreenSaverInstallTest, ProblemsAfterTheCopyAreTold) {
  // Without XScreenSaver's settings program the saver is still installed and listed.
  fs::remove(layout_.paths.settings_program);
  Run(false, true);
  ASSERT_EQ(boxes_.shown.size(), 2u);
  EXPECT_EQ(boxes_.shown[1].text, SaverNoSettingsProgramText(false));
  EXPECT_TRUE(fs::exists(layout_.paths.installed_file));
  EXPECT_NE(ReadWholeFile(layout_.paths.settings_file), kSettings);
  EXPECT_TRUE(starter_.started.empty());

  // Settings that cannot be written: the user learns why, and nothing is started.
  fs::remove(layout_.paths.installed_file);
  layout_.AddSettingsProgram();
  fs::remove(layout_.paths.settings_file);
  fs::create_directories(layout_.paths.settings_file);
  boxes_.shown.clear();
  Run(true, true);
  ASSERT_EQ(boxes_.shown.size(), 2u);
  EXPECT_TRUE(boxes_.shown[1].text.startsWith(
      QStringLiteral("The screen saver is installed, but the XScreenSaver settings could not be changed:")));
  EXPECT_TRUE(boxes_.shown[1].text.contains(QString::fromStdString(layout_.paths.settings_file.string())));
  EXPECT_TRUE(starter_.started.empty());

  // Root logged in as root: installed and listed, but XScreenSaver's settings do not run for root.
  fs::remove(layout_.paths.installed_file);
  fs::remove(layout_.paths.settings_file);
  layout_.paths.administrator = true;
  boxes_.shown.clear();
  Run(false, true);
  ASSERT_EQ(boxes_.shown.size(), 2u);
  EXPECT_EQ(boxes_.shown[1].text, SaverAdministratorOnlyText(false));
  EXPECT_TRUE(fs::exists(layout_.paths.settings_file));
  EXPECT_TRUE(starter_.started.empty());
}

}  // namespace
}  // namespace zentrova::app
