// The program's modules: each is built beside the program with its entry point, a missing, damaged or
// truncated module is refused with its file and what is wrong with it (in the person's language, with the
// advice to reinstall only where that would mend it), a program folder of any name works, the program
// itself no longer needs the libraries the modules carry, and the help viewer and the Word of the real
// desktop come through their modules.

#include <elf.h>
#include <link.h>
#include <sys/stat.h>

#include <gtest/gtest.h>

#include <QApplication>
#include <QFile>
#include <QPointer>
#include <QProcess>
#include <QRegularExpression>
#include <QTest>
#include <QTextBrowser>
#include <QThread>
#include <QWidget>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <stdexcept>

#include "app/desktop/desktop.h"
#include "app/export/word_automation.h"
#include "app/export/word_export.h"
#include "app/export_flows/export_flows.h"
#include "app/export_flows/word_processor.h"
#include "app/modules/module_entries.h"
#include "app/modules/module_loader.h"
#include "app/modules/module_parts.h"
#include "app/modules/module_texts.h"
#include "app/texts/language_texts.h"
#include "tests/support/app_support.h"
#include "tests/support/fixed_clock.h"
#include "tests/support/ordinary_user.h"
#include "tests/support/test_files.h"

namespace zentrova::testing {
namespace {

namespace fs = std::filesystem;
using FileKind = platform::LibraryFileCheck::Kind;
using ProblemKind = modules::ModuleProblem::Kind;

// Checks the modules first through the loader itself and then through the parts that use them.
// ModuleEntry is asked for entry points in good and bad folders, and its pointer and error text
// are compared with what is expected. The help viewer, the sound player and the real desktop's
// Word are then run once against the build folder and once against a temporary folder without
// modules. Those failures surface differently: a message box, a line on stderr and an exception,
// each naming the module file.
struct ModuleCase {
  std::string_view name;
  const char* entry;
};

constexpr ModuleCase kModules[] = {
    {modules::kAudioModule, modules::kMakeAudioPlayer},
    {modules::kHelpModule, modules::kMakeHelpViewer},
    {modules::kWordModule, modules::kCreateWord},
};

QString Shown(const fs::path& file) { return QFile::decodeName(file.c_str()); }

// A copy of the program folder's three modules in a folder of the test's own (mode 0700), at
// `<temporary folder>/<name>`.
class ModuleFolder {
 public:
  explicit ModuleFolder(const std::string& name = "program") : folder_(root_ / name) {
    fs::permissions(root_.path(), fs::perms::owner_all, fs::perm_options::replace);
    fs::create_directory(folder_);
    fs::permissions(folder_, fs::perms::owner_all, fs::perm_options::replace);
    for (const ModuleCase& m : kModules) {
      fs::copy_file(modules::ModuleFile(BinDir(), m.name), modules::ModuleFile(folder_, m.name));
    }
  }
  const fs::path& path() const { return folder_; }
  const fs::path& root() const { return root_.path(); }
  fs::path File(std::string_view name) const { return modules::ModuleFile(folder_, name); }
  // Cuts the module `name` to its first `size` bytes.
  void Cut(std::string_view name, std::uint64_t size) const { fs::resize_file(File(name), size); }

 private:
  TempFolder root_;
  fs::path folder_;
};

// Where the last segment of a library ends in its file, read from its program headers.
std::uint64_t LastSegmentEnd(const fs::path& library) {
  const std::string bytes = ReadFile(library);
  ElfW(Ehdr) header{};
  std::memcpy(&header, bytes.data(), sizeof header);
  std::uint64_t end = 0;
  for (std::size_t i = 0; i < header.e_phnum; ++i) {
    ElfW(Phdr) segment{};
    std::memcpy(&segment, bytes.data() + header.e_phoff + i * sizeof segment, sizeof segment);
    end = std::max<std::uint64_t>(end, segment.p_offset + segment.p_filesz);
  }
  return end;
}

// Checks made in a child process, where a crash of the code under test cannot take the test program with
// it: each failure goes to the child's standard error, and the child ends with 0 only when there was none.
class ChildChecks {
 public:
  void Expect(bool ok, const std::string& what) {
    if (!ok) failures_ += what + "\n";
  }
  int Code() const {
    std::fputs(failures_.c_str(), stderr);
    std::fflush(stderr);
    return failures_.empty() ? 0 : 1;
  }

 private:
  std::string failures_;
};

// Runs `checks` in a child of its own (the test program started again for this test alone) and expects
// it to end normally with no failure; what failed, or the signal that ended it, fails the test.
#define EXPECT_IN_CHILD(...)                                                    \
  do {                                                                          \
    GTEST_FLAG_SET(death_test_style, "threadsafe");                             \
    EXPECT_EXIT(std::_Exit((__VA_ARGS__)()), ::testing::ExitedWithCode(0), ""); \
  } while (false)

// The longest part of a text between its "%n" places: what a sentence made from it always holds.
QString FixedPart(const QString& text) {
  QString longest;
  for (const QString& part : text.split(QRegularExpression(QStringLiteral("%\\d")))) {
    if (part.trimmed().size() > longest.size()) longest = part.trimmed();
  }
  return longest;
}

TEST(Modules, EachIsBuiltBesideTheProgramWithItsEntryPoint) {
  for (const ModuleCase& c : kModules) {
    SCOPED_TRACE(std::string(c.name));
    modules::ModuleProblem problem;
    problem.kind = ProblemKind::kNotLoaded;
    EXPECT_NE(modules::ModuleEntry(BinDir(), c.name, c.entry, &problem), nullptr)
        << modules::ProblemText(problem, app::TextsFor(true).modules).toStdString();
    EXPECT_EQ(problem.kind, ProblemKind::kNone);
  }
}

// A module cut short (a failed copy, a full disk during an update) once made the dynamic loader touch
// pages past the end of the file, and the process died by SIGBUS. Each is cut inside its headers' reach
// and one byte short of its last segment, and loaded in a child.
TEST(Modules, ATruncatedModuleIsRefusedWithItsFileNamedAndTheProcessLives) {
  for (const ModuleCase& m : kModules) {
    const std::uint64_t last_segment_end = LastSegmentEnd(modules::ModuleFile(BinDir(), m.name));
    for (const std::uint64_t size : {std::uint64_t{5000}, last_segment_end - 1}) {
      SCOPED_TRACE(std::string(m.name) + " cut at " + std::to_string(size));
      EXPECT_IN_CHILD([&] {
        ChildChecks check;
        const ModuleFolder folder;
        folder.Cut(m.name, size);
        modules::ModuleProblem problem;
        void* entry = modules::ModuleEntry(folder.path(), m.name, m.entry, &problem);
        check.Expect(entry == nullptr, "the cut module was loaded");
        check.Expect(problem.kind == ProblemKind::kFile && problem.file_check.kind == FileKind::kTruncated,
                     "not refused as cut short");
        check.Expect(problem.file_check.size == size, "the size is not the file's");
        const QString said = modules::ProblemText(problem, app::TextsFor(true).modules);
        check.Expect(said.contains(Shown(folder.File(m.name))), "no file named: " + said.toStdString());
        // The other modules of the folder are whole and still load.
        for (const ModuleCase& other : kModules) {
          if (other.name != m.name) {
            check.Expect(modules::ModuleEntry(folder.path(), other.name, other.entry) != nullptr,
                         std::string(other.name) + " did not load beside it");
          }
        }
        return check.Code();
      });
    }
  }
}

// The folder's name goes to the dynamic loader as the bytes it is: none of them is lost to a text
// conversion, and no "lib" is put before the module's name.
TEST(Modules, AProgramFolderWhoseNameIsNotUtf8LoadsEveryModule) {
  const ModuleFolder folder("prog_\xff\xfe_dir");
  for (const ModuleCase& c : kModules) {
    SCOPED_TRACE(std::string(c.name));
    modules::ModuleProblem problem;
    EXPECT_NE(modules::ModuleEntry(folder.path(), c.name, c.entry, &problem), nullptr)
        << modules::ProblemText(problem, app::TextsFor(true).modules).toStdString();
  }
}

TEST(Modules, AMissingDamagedForeignOrRelativeModuleIsReportedWithItsFileAndReason) {
  const TempFolder folder;
  WriteFile(folder / "zentrova-help.so", "not a shared object");
  fs::create_directory(folder / "zentrova-audio.so");
  // The build's own folder, written relative to the current one: never looked in.
  const fs::path relative = fs::relative(BinDir(), fs::current_path());
  ASSERT_FALSE(relative.is_absolute());
  struct Case {
    const char* what;
    fs::path folder;
    std::string_view name;
    const char* entry;
    ProblemKind kind;
    FileKind file_kind;
    QString says;  // in English
  };
  const Case cases[] = {
      {"missing", folder.path(), modules::kWordModule, modules::kCreateWord, ProblemKind::kFile,
       FileKind::kMissing, QStringLiteral("was not found")},
      {"not a library", folder.path(), modules::kHelpModule, modules::kMakeHelpViewer, ProblemKind::kFile,
       FileKind::kNotLibrary, QStringLiteral("is not a module of this program for this computer")},
      {"a folder", folder.path(), modules::kAudioModule, modules::kMakeAudioPlayer, ProblemKind::kFile,
       FileKind::kNotRegularFile, QStringLiteral("is not a regular file")},
      {"without the entry", BinDir(), modules::kWordModule, modules::kMakeAudioPlayer, ProblemKind::kNoEntry,
       FileKind::kOk, QStringLiteral("has no entry point zentrova_make_audio_player")},
      {"a relative folder", relative, modules::kWordModule, modules::kCreateWord, ProblemKind::kNotAbsolute,
       FileKind::kOk, QStringLiteral("is not a full path")},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    modules::ModuleProblem problem;
    EXPECT_EQ(modules::ModuleEntry(c.folder, c.name, c.entry, &problem), nullptr);
    EXPECT_EQ(problem.kind, c.kind);
    EXPECT_EQ(problem.file_check.kind, c.file_kind);
    const QString said = modules::ProblemText(problem, app::TextsFor(true).modules);
    const fs::path named =
        c.kind == ProblemKind::kNotAbsolute ? c.folder : modules::ModuleFile(c.folder, c.name);
    EXPECT_TRUE(said.contains(Shown(named))) << said.toStdString();
    EXPECT_TRUE(said.contains(c.says)) << said.toStdString();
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
  ASSERT_TRUE(dynamic.contains(QLatin1String("libQt6Widgets"))) << dynamic.toStdString();
  for (const char* library :
       {"libQt6Multimedia", "libQt6Help", "libsndfile", "libzip", "libpugixml", "libQt6Network"})
    EXPECT_FALSE(dynamic.contains(QLatin1String(library))) << library;
}

TEST(ModuleHelpViewer, ShowsTheHelpWindowOfTheModule) {
  EnsureApplication();
  RecordingBoxes boxes;
  const auto viewer =
      modules::MakeModuleHelpViewer(BinDir(), app::HelpCollectionPath(BinDir() / "Zentrova"),
                                    app::HelpTexts(), app::ModuleMessageTexts(), true, &boxes);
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

// F1 in a program folder whose name is not UTF-8: the module and the help collection beside it are both
// reached, byte for byte, and the window shows the topic rather than that help is not available.
TEST(ModuleHelpViewer, InAProgramFolderWhoseNameIsNotUtf8ShowsTheTopic) {
  EnsureApplication();
  const ModuleFolder folder("prog_\xff\xfe_dir");
  const fs::path collection = app::HelpCollectionPath(BinDir() / "Zentrova");
  for (const char* extension : {".qhc", ".qch"}) {
    fs::copy_file(fs::path(collection).replace_extension(extension),
                  folder.path() / fs::path(collection.filename()).replace_extension(extension));
  }
  const auto before = QApplication::topLevelWidgets();
  RecordingBoxes boxes;
  const auto viewer =
      modules::MakeModuleHelpViewer(folder.path(), folder.path() / collection.filename(), app::HelpTexts(),
                                    app::ModuleMessageTexts(), true, &boxes);
  viewer->ShowKeyword(QStringLiteral("Description"));
  EXPECT_TRUE(boxes.shown.empty()) << (boxes.shown.empty() ? "" : boxes.shown[0].text.toStdString());
  QWidget* window = nullptr;
  for (QWidget* w : QApplication::topLevelWidgets())
    if (!before.contains(w) && w->isVisible()) window = w;
  ASSERT_NE(window, nullptr);
  const QTextBrowser* page = window->findChild<QTextBrowser*>();
  ASSERT_NE(page, nullptr);
  const QString text = page->toPlainText();
  EXPECT_FALSE(text.isEmpty());
  EXPECT_FALSE(text.contains(app::HelpTexts().english.unavailable_heading)) << text.toStdString();
}

// The box that help is not available, made the way F1 makes it, for a help module in `folder`.
QString HelpBox(const fs::path& folder, bool english) {
  RecordingBoxes boxes;
  const auto viewer = modules::MakeModuleHelpViewer(folder, "/nowhere/Zentrova.qhc", app::HelpTexts(),
                                                    app::ModuleMessageTexts(), !english, &boxes);
  viewer->SetEnglish(english);
  viewer->ShowKeyword(QStringLiteral("Zentrova"));
  if (boxes.shown.size() != 1) return QStringLiteral("%1 boxes").arg(boxes.shown.size());
  return boxes.shown[0].text;
}

// Which file, what is wrong with it, and "reinstall" only where a new copy of the file would mend it.
TEST(ModuleHelpViewer, WithoutAUsableModuleSaysWhichFileAndWhatIsWrongInTheLanguageLastSet) {
  EnsureApplication();
  const fs::path file = modules::ModuleFile("/", modules::kHelpModule).filename();
  struct Case {
    const char* what;
    std::function<void(const fs::path& folder)> make;
    bool reinstall;
    QString says_en, says_ru;
  };
  const Case cases[] = {
      {"missing", [](const fs::path&) {}, true, QStringLiteral("was not found"), QStringLiteral("не найден")},
      {"a folder", [&](const fs::path& folder) { fs::create_directory(folder / file); }, true,
       QStringLiteral("is not a regular file"), QStringLiteral("не обычный файл")},
      {"not a library", [&](const fs::path& folder) { WriteFile(folder / file, "text"); }, true,
       QStringLiteral("is not a module of this program"), QStringLiteral("не модуль этой программы")},
  };
  for (const Case& c : cases) {
    for (const bool english : {true, false}) {
      SCOPED_TRACE(std::string(c.what) + (english ? ", English" : ", Russian"));
      const TempFolder folder;
      c.make(folder.path());
      const QString box = HelpBox(folder.path(), english);
      const app::UiTexts t = app::TextsFor(english);
      EXPECT_TRUE(box.startsWith(t.help.unavailable_heading + u'\n')) << box.toStdString();
      EXPECT_TRUE(box.contains(Shown(folder / file))) << box.toStdString();
      EXPECT_TRUE(box.contains(english ? c.says_en : c.says_ru)) << box.toStdString();
      EXPECT_EQ(box.endsWith(t.modules.reinstall), c.reinstall) << box.toStdString();
    }
  }
}

// A file this user may not read: a new copy would meet the same rights, so no advice to reinstall.
TEST(ModuleHelpViewer, AModuleThisUserMayNotReadIsToldWithTheSystemsReasonAndNoReinstall) {
  EnsureApplication();
  const TempFolder folder;
  const fs::path file = modules::ModuleFile(folder.path(), modules::kHelpModule);
  fs::copy_file(modules::ModuleFile(BinDir(), modules::kHelpModule), file);
  fs::permissions(file, fs::perms::none);
  RunAsOrdinaryUser({folder.path()}, [&] {
    const QString box = HelpBox(folder.path(), true);
    EXPECT_TRUE(box.contains(Shown(file))) << box.toStdString();
    EXPECT_TRUE(box.contains(QStringLiteral("cannot be read: ") +
                             QString::fromLocal8Bit(std::system_category().message(EACCES))))
        << box.toStdString();
    EXPECT_FALSE(box.contains(app::TextsFor(true).modules.reinstall)) << box.toStdString();
  });
}

// The boxes of F1 and of the Word button for a truncated module, in both languages; in a child, as the
// loading once crashed.
TEST(ModuleBoxes, ATruncatedHelpOrWordModuleIsNamedInTheBoxWithWhatIsWrongAndTheAdviceToReinstall) {
  for (const bool english : {true, false}) {
    SCOPED_TRACE(english ? "English" : "Russian");
    EXPECT_IN_CHILD([english] {
      ChildChecks check;
      EnsureApplication();
      const app::UiTexts t = app::TextsFor(english);
      const ModuleFolder folder;
      folder.Cut(modules::kHelpModule, 5000);
      folder.Cut(modules::kWordModule, 5000);
      const auto expect_named = [&](const QString& box, const fs::path& file, const QString& heading) {
        const std::string shown = box.toStdString();
        check.Expect(box.startsWith(heading + u'\n'), "no heading: " + shown);
        check.Expect(box.contains(Shown(file)), "no file: " + shown);
        // Its size, and the size of the whole file, which its headers need.
        check.Expect(box.contains(QStringLiteral("5000")), "no size: " + shown);
        const auto whole = fs::file_size(modules::ModuleFile(BinDir(), file.stem().string()));
        check.Expect(box.contains(QString::number(whole)), "no size needed: " + shown);
        check.Expect(box.contains(FixedPart(t.modules.truncated)), "not told cut short: " + shown);
        check.Expect(box.endsWith(t.modules.reinstall), "no advice to reinstall: " + shown);
      };

      expect_named(HelpBox(folder.path(), english), folder.File(modules::kHelpModule),
                   t.help.unavailable_heading);

      const testing::FixedClock clock(*model::Moment::FromFields(2024, 3, 10, 14, 30));
      // The Word button's export, as the main window makes it.
      RecordingBoxes boxes;
      const TempFolder documents;
      qputenv("XDG_DOCUMENTS_DIR", documents.path().c_str());
      const std::unique_ptr<app::Desktop> desktop = app::MakeRealDesktop();
      const std::unique_ptr<app::WordProcessor> word_processor =
          app::MakeModuleWordProcessor(folder.path() / "Zentrova", clock);
      app::ExportServices services;
      services.desktop = desktop.get();
      services.word = word_processor.get();
      services.messages = &boxes;
      word::ListsSnapshot lists;
      lists.hint_rows.resize(14);
      word::HintToWord(app::WordExportFrame(services, t, folder.path() / "Zentrova"), lists, true, QString(),
                       QStringLiteral("01 Jan 2024"));
      check.Expect(boxes.shown.size() == 1, std::to_string(boxes.shown.size()) + " boxes");
      if (!boxes.shown.empty()) {
        expect_named(boxes.shown[0].text, folder.File(modules::kWordModule), t.word.word_not_found);
      }
      return check.Code();
    });
  }
}

// The player loads its module on a thread of its own. A player dropped while loading ends cleanly and says
// nothing (its loader's message dies with it); a player without its module says so once, whatever it is
// asked to play after, in the language of the moment; a player with its module says nothing.
TEST(ModuleSoundPlayer, ReportsAMissingModuleOnceAndEndsCleanlyWhileLoading) {
  EnsureApplication();
  const TempFolder empty;
  struct Case {
    fs::path folder;
    bool english;
    int reports;
  };
  for (const Case& c : {Case{BinDir(), true, 0}, Case{empty.path(), true, 1}, Case{empty.path(), false, 1}}) {
    SCOPED_TRACE(c.folder.string() + (c.english ? ", English" : ", Russian"));
    const modules::ModuleTexts t = app::ModuleMessageTexts().In(c.english);
    const auto english = [&c] { return c.english; };
    ::testing::internal::CaptureStderr();
    {
      const auto dropped = modules::MakeModuleSoundPlayer(c.folder, app::ModuleMessageTexts(), english);
      dropped->Play(sound::Cue::kOpen);
    }
    QCoreApplication::processEvents();
    const auto player = modules::MakeModuleSoundPlayer(c.folder, app::ModuleMessageTexts(), english);
    player->Play(sound::Cue::kOpen);
    for (int i = 0; i < 50; ++i) {
      QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
      QThread::msleep(10);
    }
    player->Play(sound::Cue::kAction);
    player->Play(sound::Cue::kUser);
    QCoreApplication::processEvents();
    const QString said = QString::fromStdString(::testing::internal::GetCapturedStderr());
    EXPECT_EQ(said.count(QStringLiteral("Zentrova: ") + t.no_sound + QStringLiteral(": ")), c.reports)
        << said.toStdString();
    if (c.reports > 0) {
      EXPECT_TRUE(said.contains(Shown(modules::ModuleFile(c.folder, modules::kAudioModule))))
          << said.toStdString();
      EXPECT_TRUE(said.contains(FixedPart(t.missing))) << said.toStdString();
    }
  }
}

TEST(ModuleWordProcessor, ComesFromTheWordModuleBesideTheProgram) {
  EnsureApplication();
  const TempFolder documents;
  qputenv("XDG_DOCUMENTS_DIR", documents.path().c_str());
  const testing::FixedClock clock(*model::Moment::FromFields(2031, 11, 2, 6, 5));
  // Nothing is saved here: the real processor opens what it saves with the desktop's program.
  EXPECT_NE(app::MakeModuleWordProcessor(BinDir() / "Zentrova", clock)->CreateWord(QStringLiteral("Test")),
            nullptr);

  const TempFolder elsewhere;
  try {
    app::MakeModuleWordProcessor(elsewhere / "Zentrova", clock)->CreateWord(QStringLiteral("Test"));
    ADD_FAILURE() << "a Word without its module";
  } catch (const modules::ModuleError& e) {
    EXPECT_EQ(e.problem().file, elsewhere / "zentrova-word.so");
    EXPECT_EQ(e.problem().file_check.kind, FileKind::kMissing);
    EXPECT_NE(std::string(e.what()).find((elsewhere / "zentrova-word.so").string()), std::string::npos)
        << e.what();
  }
}

// The help window on the screen: the visible window with a browser in it.
QWidget* ShownHelpWindow() {
  for (QWidget* top : QApplication::topLevelWidgets()) {
    if (top->isVisible() && top->findChild<QTextBrowser*>()) return top;
  }
  return nullptr;
}

// A closed help window is gone, and with it the help module; the next request brings both back.
TEST(ModuleRelease, TheHelpWindowAndItsModuleGoWhenTheWindowIsClosed) {
  EnsureApplication();
  const ModuleFolder folder;
  const auto viewer =
      modules::MakeModuleHelpViewer(folder.path(), app::HelpCollectionPath(BinDir() / "Zentrova"),
                                    app::HelpTexts(), app::ModuleMessageTexts(), true, nullptr);
  EXPECT_FALSE(modules::IsModuleLoaded(folder.path(), modules::kHelpModule));
  for (int round = 1; round <= 2; ++round) {
    SCOPED_TRACE("opened " + std::to_string(round) + " times");
    viewer->ShowKeyword(QStringLiteral("Zentrova"));
    const QPointer<QWidget> window = ShownHelpWindow();
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(modules::IsModuleLoaded(folder.path(), modules::kHelpModule));
    window->close();
    EXPECT_TRUE(QTest::qWaitFor([&] { return window.isNull(); }));
    EXPECT_TRUE(
        QTest::qWaitFor([&] { return !modules::IsModuleLoaded(folder.path(), modules::kHelpModule); }));
  }
  // A window closed and at once asked for again stays.
  viewer->ShowKeyword(QStringLiteral("Zentrova"));
  QPointer<QWidget> window = ShownHelpWindow();
  ASSERT_NE(window, nullptr);
  window->close();
  viewer->ShowKeyword(QStringLiteral("Zentrova"));
  QCoreApplication::processEvents();
  QCoreApplication::processEvents();
  EXPECT_FALSE(window.isNull());
  EXPECT_EQ(ShownHelpWindow(), window.data());
  EXPECT_TRUE(modules::IsModuleLoaded(folder.path(), modules::kHelpModule));
}

// The Word of the module holds the module for as long as it lives, no longer; its document goes to the
// program's opener, and an error it raised is whole after the module is gone.
TEST(ModuleRelease, TheWordModuleGoesWithTheLastWord) {
  EnsureApplication();
  const ModuleFolder folder;
  const TempFolder documents;
  qputenv("XDG_DOCUMENTS_DIR", documents.path().c_str());
  std::vector<fs::path> opened;
  const auto opener = [&opened](const fs::path& file) {
    opened.push_back(file);
    return true;
  };
  const auto now = [] { return QDateTime(QDate(2024, 3, 10), QTime(14, 30)); };
  {
    const auto word = modules::MakeModuleWord(folder.path(), QStringLiteral("Test"), opener, now);
    EXPECT_TRUE(modules::IsModuleLoaded(folder.path(), modules::kWordModule));
    word->DocumentsAdd(BinDir() / "Zentrova.dotx");
    const word::Shown shown = word->SetVisible(true);
    EXPECT_TRUE(shown.opened);
    EXPECT_EQ(opened, std::vector<fs::path>{shown.file});
    EXPECT_EQ(shown.file.filename(), fs::path("Test 2024-03-10 14-30.docx"))
        << "named by the clock handed in";
  }
  EXPECT_FALSE(modules::IsModuleLoaded(folder.path(), modules::kWordModule));

  const fs::path missing = documents / "no such template.dotx";
  try {
    const auto word = modules::MakeModuleWord(folder.path(), QStringLiteral("Test"), opener, now);
    word->DocumentsAdd(missing);
    ADD_FAILURE() << "a missing template was taken";
  } catch (const word::WordError& e) {
    EXPECT_FALSE(modules::IsModuleLoaded(folder.path(), modules::kWordModule));
    EXPECT_EQ(e.kind(), word::WordError::Kind::kTemplate);
    EXPECT_NE(std::string(e.what()).find(missing.string()), std::string::npos) << e.what();
  }
}

}  // namespace
}  // namespace zentrova::testing
