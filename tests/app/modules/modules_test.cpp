// The program's modules: each is built beside the program with its entry point, a missing or damaged
// module is reported with its file and reason, the program itself no longer needs the libraries the
// modules carry, and the help viewer and the Word of the real desktop come through their modules.

#include <gtest/gtest.h>

#include <QApplication>
#include <QProcess>
#include <QThread>
#include <QWidget>
#include <stdexcept>

#include "app/desktop.h"
#include "app/export/word_automation.h"
#include "app/language_texts.h"
#include "app/modules/module_entries.h"
#include "app/modules/module_loader.h"
#include "app/modules/module_parts.h"
#include "tests/support/app_support.h"
#include "tests/support/test_files.h"

namespace zentrova::testing {
namespace {

struct ModuleCase {
  std::string_view name;
  const char* entry;
};

constexpr ModuleCase kModules[] = {
    {modules::kAudioModule, modules::kMakeAudioPlayer},
    {modules::kHelpModule, modules::kMakeHelpViewer},
    {modules::kWordModule, modules::kCreateWord},
};

TEST(Modules, EachIsBuiltBesideTheProgramWithItsEntryPoint) {
  for (const ModuleCase& c : kModules) {
    SCOPED_TRACE(std::string(c.name));
    QString error;
    EXPECT_NE(modules::ModuleEntry(BinDir(), c.name, c.entry, &error), nullptr) << error.toStdString();
    EXPECT_TRUE(error.isEmpty()) << error.toStdString();
  }
}

TEST(Modules, AMissingDamagedOrForeignModuleIsReportedWithItsFileAndReason) {
  const TempFolder folder;
  WriteFile(folder / "zentrova-help.so", "not a shared object");
  struct Case {
    const char* what;
    std::filesystem::path folder;
    std::string_view name;
    const char* entry;
    QString says;
  };
  const Case cases[] = {
      {"missing", folder.path(), modules::kWordModule, modules::kCreateWord, QStringLiteral("no such file")},
      {"damaged", folder.path(), modules::kHelpModule, modules::kMakeHelpViewer, QString()},
      {"without the entry", BinDir(), modules::kWordModule, modules::kMakeAudioPlayer,
       QStringLiteral("no entry point zentrova_make_audio_player")},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    QString error;
    EXPECT_EQ(modules::ModuleEntry(c.folder, c.name, c.entry, &error), nullptr);
    const QString file = QString::fromStdString(modules::ModuleFile(c.folder, c.name).string());
    EXPECT_TRUE(error.contains(file)) << error.toStdString();
    EXPECT_TRUE(error.contains(c.says)) << error.toStdString();
  }
}

// The libraries the modules carry stay out of the program's own start.
TEST(Modules, TheProgramNeedsNoneOfTheModulesLibraries) {
  QProcess readelf;
  readelf.start(QStringLiteral("readelf"),
                {QStringLiteral("-d"), QString::fromStdString((BinDir() / "Zentrova").string())});
  ASSERT_TRUE(readelf.waitForFinished(30000));
  ASSERT_EQ(readelf.exitCode(), 0);
  const QString dynamic = QString::fromLocal8Bit(readelf.readAllStandardOutput());
  ASSERT_TRUE(dynamic.contains(QStringLiteral("libQt6Widgets"))) << dynamic.toStdString();
  for (const char* library :
       {"libQt6Multimedia", "libQt6Help", "libsndfile", "libzip", "libpugixml", "libQt6Network"})
    EXPECT_FALSE(dynamic.contains(QLatin1String(library))) << library;
}

TEST(ModuleHelpViewer, ShowsTheHelpWindowOfTheModule) {
  EnsureApplication();
  RecordingBoxes boxes;
  const auto viewer = modules::MakeModuleHelpViewer(
      BinDir(), QString::fromStdString(app::HelpCollectionPath(BinDir() / "Zentrova").string()),
      app::HelpTexts(), true, &boxes);
  const QString caption = app::HelpTexts().english.caption;
  auto shown = [&caption] {
    for (QWidget* w : QApplication::topLevelWidgets())
      if (w->isVisible() && w->windowTitle().contains(caption)) return true;
    return false;
  };
  ASSERT_FALSE(shown());
  viewer->ShowKeyword(QStringLiteral("Zentrova"));
  EXPECT_TRUE(shown());
  EXPECT_TRUE(boxes.shown.empty());
}

TEST(ModuleHelpViewer, WithoutTheModuleSaysSoInTheLanguageLastSet) {
  EnsureApplication();
  const TempFolder folder;
  for (const bool english : {true, false}) {
    SCOPED_TRACE(english ? "English" : "Russian");
    RecordingBoxes boxes;
    const auto viewer = modules::MakeModuleHelpViewer(folder.path(), QStringLiteral("/nowhere/Zentrova.qhc"),
                                                      app::HelpTexts(), !english, &boxes);
    viewer->SetEnglish(english);
    viewer->ShowKeyword(QStringLiteral("Zentrova"));
    ASSERT_EQ(boxes.shown.size(), 1u);
    const app::HelpWindowTexts& t = english ? app::HelpTexts().english : app::HelpTexts().russian;
    EXPECT_TRUE(boxes.shown[0].text.startsWith(t.unavailable_heading)) << boxes.shown[0].text.toStdString();
    EXPECT_TRUE(boxes.shown[0].text.contains(
        QString::fromStdString(modules::ModuleFile(folder.path(), modules::kHelpModule).string())));
  }
}

// The player loads its module on a thread of its own. A player dropped while loading ends cleanly and says
// nothing (its loader's message dies with it); a player without its module says so once, whatever it is
// asked to play after; a player with its module says nothing.
TEST(ModuleSoundPlayer, ReportsAMissingModuleOnceAndEndsCleanlyWhileLoading) {
  EnsureApplication();
  const TempFolder empty;
  struct Case {
    std::filesystem::path folder;
    int reports;
  };
  for (const Case& c : {Case{BinDir(), 0}, Case{empty.path(), 1}}) {
    SCOPED_TRACE(c.folder.string());
    ::testing::internal::CaptureStderr();
    {
      const auto dropped = modules::MakeModuleSoundPlayer(c.folder);
      dropped->Play(sound::Cue::kOpen);
    }
    QCoreApplication::processEvents();
    const auto player = modules::MakeModuleSoundPlayer(c.folder);
    player->Play(sound::Cue::kOpen);
    for (int i = 0; i < 50; ++i) {
      QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
      QThread::msleep(10);
    }
    player->Play(sound::Cue::kAction);
    player->Play(sound::Cue::kUser);
    QCoreApplication::processEvents();
    const QString said = QString::fromStdString(::testing::internal::GetCapturedStderr());
    EXPECT_EQ(said.count(QStringLiteral("Zentrova: no sound: ")), c.reports) << said.toStdString();
    if (c.reports > 0) {
      EXPECT_TRUE(said.contains(
          QString::fromStdString(modules::ModuleFile(c.folder, modules::kAudioModule).string())))
          << said.toStdString();
    }
  }
}

TEST(RealDesktopWord, ComesFromTheWordModuleBesideTheProgram) {
  EnsureApplication();
  const TempFolder documents;
  qputenv("XDG_DOCUMENTS_DIR", documents.path().c_str());
  const std::unique_ptr<word::WordApplication> word =
      app::MakeRealDesktop(BinDir() / "Zentrova")->CreateWord(QStringLiteral("Test"));
  EXPECT_NE(word, nullptr);

  const TempFolder elsewhere;
  try {
    app::MakeRealDesktop(elsewhere / "Zentrova")->CreateWord(QStringLiteral("Test"));
    ADD_FAILURE() << "a Word without its module";
  } catch (const std::runtime_error& e) {
    EXPECT_NE(std::string(e.what()).find((elsewhere / "zentrova-word.so").string()), std::string::npos)
        << e.what();
  }
}

}  // namespace
}  // namespace zentrova::testing
