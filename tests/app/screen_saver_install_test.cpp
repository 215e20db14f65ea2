/*
 * Runs ActionScreen with the platform's installer over a machine laid out in a temporary folder,
 * in English and in Russian. RecordingBoxes gives the answer set beforehand and keeps the boxes in
 * the order shown, and RecordingStarter keeps the programs started, so a test compares boxes,
 * files and starts after a run. Those records and the files outlive a run, so a test that runs
 * again on the same fixture must first clear or restore what the earlier run left.
 */
#include "app/screen_saver_install.h"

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

// One enabled and one disabled entry, with another setting after the list: an entry put in the
// wrong place, or text lost behind the list, shows as a difference.
constexpr char kSettings[] =
    "# XScreenSaver Preferences File\n"
    "timeout:\t0:10:00\n"
    "programs:\t\t\t\t\t\t\t\t      \\\n"
    "\t\t\t\tmaze --root\t\t\t\t    \\n\\\n"
    "- GL: \t\t\t\tsuperquadrics --root\t\t\t    \\n\\\n"
    "\n"
    "\n"
    "pointerHysteresis:  10\n";

const QString kAdministrator = QString::fromUtf8("Ошибка!\nЗапустите программу от имени Администратора.");

struct Language {
  bool english;
  QString installed, question, caption;
};

// The texts are spelled out here instead of being fetched from the program, so a changed wording
// fails the tests.
const Language kLanguages[] = {
    {true, QStringLiteral("Screen saver is already installed!"),
     QStringLiteral("Install screen saver \"Solvanta\"?"), QStringLiteral("Attention!")},
    {false, QStringLiteral("Хранитель экрана уже установлен!"),
     QStringLiteral("Установить хранитель экрана \"Сольванта\"?"), QStringLiteral("Внимание!")},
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

  // Makes a new installer each time, so a path or flag the test has changed in layout_.paths
  // counts from the next run on. The boxes and starts are added to those already recorded.
  void Run(bool english, bool answer) {
    boxes_.answer = answer;
    const auto installer = platform::MakeSaverInstaller(layout_.paths, starter_.Starter());
    ActionScreen(*installer, boxes_, english);
  }

  // Must stay declared before layout_: members are constructed in this order, and layout_ is built
  // from this folder's path.
  InstallTempFolder root_;
  InstallLayout layout_;
  RecordingBoxes boxes_;
  RecordingStarter starter_;
};

TEST_F(ScreenSaverInstallTest, InstallsListsAndStartsTheSettingsProgram) {
  for (const Language& language : kLanguages) {
    // The second language needs a machine without the saver again, else it would get only the
    // notice that it is installed. On the first turn there is no file yet, which fs::remove
    // accepts.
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
    // The settings gain one entry and keep every other byte.
    const std::string settings = ReadWholeFile(layout_.paths.settings_file);
    // The installed saver is not in XScreenSaver's own folder here, so the entry names its full path.
    const std::size_t at = settings.find("\t\t\t\t" + layout_.paths.installed_file.string() + " --root");
    // Has to stop the test here: with no match, line_end would become 0 and line_end - 4 would
    // wrap round to a huge position, making substr throw.
    ASSERT_NE(at, std::string::npos) << settings;
    const std::size_t line_end = settings.find('\n', at) + 1;
    EXPECT_EQ(settings.substr(line_end - 4, 4), "\\n\\\n");  // the entry continues the list
    // Cutting from the entry's first tab up to and including its line break must give back the
    // original text, so anything else added or changed anywhere fails here.
    EXPECT_EQ(settings.substr(0, at) + settings.substr(line_end), kSettings);
    EXPECT_EQ(ReadWholeFile(layout_.paths.settings_file.string() + ".zentrova-backup"), kSettings);
    ASSERT_EQ(starter_.started.size(), 1u);
    EXPECT_EQ(starter_.started[0].program, layout_.paths.settings_program);
    EXPECT_TRUE(starter_.started[0].arguments.empty());
    EXPECT_EQ(starter_.started[0].working_folder, layout_.paths.working_folder);
  }
}

// The installed file differs from the fixture's "the saver", so a copy made over it would be seen.
// Yes is the prepared answer, yet the settings, which do not list the saver, stay unchanged too.
TEST_F(ScreenSaverInstallTest, AlreadyInstalledAsksNothing) {
  for (const Language& language : kLanguages) {
    WriteWholeFile(layout_.paths.installed_file, "an older saver");
    boxes_.shown.clear();
    Run(language.english, true);
    ASSERT_EQ(boxes_.shown.size(), 1u);
    EXPECT_EQ(boxes_.shown[0].kind, "notice");
    EXPECT_EQ(boxes_.shown[0].text, language.installed);
    EXPECT_EQ(ReadWholeFile(layout_.paths.installed_file), "an older saver");  // not replaced
    EXPECT_EQ(ReadWholeFile(layout_.paths.settings_file), kSettings);
    EXPECT_TRUE(starter_.started.empty());
  }
}

TEST_F(ScreenSaverInstallTest, NoCopiesNothing) {
  for (const Language& language : kLanguages) {
    boxes_.shown.clear();
    Run(language.english, false);
    ASSERT_EQ(boxes_.shown.size(), 1u);
    EXPECT_EQ(boxes_.shown[0].kind, "question");
    // The fixture does not make this folder, so its absence shows that nothing is prepared on disk
    // before the answer is known.
    EXPECT_FALSE(fs::exists(layout_.paths.installed_file.parent_path()));
    EXPECT_EQ(ReadWholeFile(layout_.paths.settings_file), kSettings);
    EXPECT_TRUE(starter_.started.empty());
  }
}

TEST_F(ScreenSaverInstallTest, FailedCopyShowsTheAdministratorMessageAndStartsNothing) {
  const struct {
    const char* name;
    // Spoils a complete layout just before the run, so the one thing spoiled is what makes the
    // copy fail.
    std::function<void(InstallLayout&, const fs::path& root)> arrange;
  } cases[] = {
      // Nothing can be written where XScreenSaver keeps its programs.
      {"target_not_writable",
       [](InstallLayout&, const fs::path& root) {
         // A plain file in the folder's place blocks writing below it even when the tests run as
         // root, whom missing write permission would not stop.
         WriteWholeFile(root / "usr/libexec", "a file, not a folder");
       }},
      // The program's folder lacks the saver.
      {"source_missing",
       [](InstallLayout& layout, const fs::path&) { fs::remove(layout.paths.source_file); }},
  };
  for (const auto& c : cases) {
    for (const Language& language : kLanguages) {
      // Each turn gets its own machine, because arrange damages it and nothing here repairs it.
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
      EXPECT_EQ(boxes.shown[1].text, kAdministrator) << c.name;  // Russian in both languages
      // Also holds where the path runs through a plain file: fs::exists then answers false and
      // does not throw.
      EXPECT_FALSE(fs::exists(layout.paths.installed_file)) << c.name;
      EXPECT_EQ(ReadWholeFile(layout.paths.settings_file), kSettings) << c.name;
      EXPECT_TRUE(starter.started.empty()) << c.name;
    }
  }
}

// Three situations share one fixture, so their order matters: each later part first removes the
// installed saver, without which the question would not be asked, and undoes what the part before
// it broke.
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
  // A folder under the settings file's name cannot be written as a file by anyone, root included.
  // The file had to go first, since a folder cannot be made over it.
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
  // Removes the empty folder made above. No settings exist now, so the file found after the run
  // was created by it.
  fs::remove(layout_.paths.settings_file);
  // The settings program was put back in the part before, so it is this flag, not a missing
  // program, that keeps it from being started.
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
