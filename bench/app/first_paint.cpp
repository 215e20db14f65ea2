// Prints the time from the start of this process to the end of the main window's first complete paint
// (header, strip and dial), in milliseconds. The process start comes from /proc (clock-tick resolution).
// Runs on Qt's offscreen platform unless QT_QPA_PLATFORM says otherwise.
// The work before the first paint is the program's own, in the order app/main.cpp does it: the font
// configuration read ahead, the application object (with the program's icon) and the one-instance check, the
// window fonts and the application font, the sound player and the help viewer (from the build's modules,
// loaded when first needed), then the program's objects with the content database of the build, and the main
// window shown. What differs: the content database is a copy in a temporary folder (so that the settings
// written at close stay out of the build), message boxes print instead of asking, and the main window's paint
// box is watched by its object name. With ZENTROVA_BENCH_STAGES set, the time of each step is printed too (to
// stderr). bench_bare_first_paint does the same for a bare Qt Widgets window; first_paint_ratio.sh compares
// them.

#include <QApplication>
#include <QFont>
#include <QWidget>
#include <cstdio>
#include <filesystem>
#include <memory>

#include "app/application.h"
#include "app/desktop/desktop.h"
#include "app/main_window.h"
#include "app/modules/module_parts.h"
#include "app/session/single_instance.h"
#include "app/session/terminate_signal.h"
#include "app/startup.h"
#include "app/texts/language_texts.h"
#include "app/view/dial_widget.h"
#include "bench/app/process_clock.h"
#include "platform/clock.h"
#include "platform/fonts.h"
#include "tests/support/test_files.h"

namespace {

using namespace zentrova;

class SilentBoxes : public app::MessageBoxes {
 public:
  void Notice(const QString& t) override { std::fprintf(stderr, "%s\n", qPrintable(t)); }
  void Attention(const QString&, const QString&) override {}
  bool Question(const QString&, const QString&) override { return false; }
  int Choose(const QString&, const QString&, const QStringList& choices) override {
    return int(choices.size()) - 1;
  }
  void DatabaseError(const QString& t) override { std::fprintf(stderr, "%s\n", qPrintable(t)); }
  void UncaughtError(const QString& t) override { std::fprintf(stderr, "%s\n", qPrintable(t)); }
};

class PaintWatch : public QObject {
 public:
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() == QEvent::Paint) painted = true;
    return false;
  }
  bool painted = false;
};

// Prints the time since process start after each step when ZENTROVA_BENCH_STAGES is set.
void Stage(const char* name) {
  static const bool print = !qEnvironmentVariableIsEmpty("ZENTROVA_BENCH_STAGES");
  if (print) std::fprintf(stderr, "%7.1f ms  %s\n", bench::MsSinceProcessStart(), name);
}

}  // namespace

int main(int argc, char** argv) {
  Stage("main");
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  app::EndOnTerminate();
  platform::ReadFontConfigurationAhead();
  app::ZentrovaApplication application(argc, argv);
  const std::unique_ptr<app::SingleInstance> instance = app::ClaimProgramInstance();
  if (!instance) return 1;
  QGuiApplication::setApplicationDisplayName(QString());
  const std::jthread pictures = app::PreparePicturesAhead();
  Stage("application");
  platform::RegisterWindowFonts();
  QApplication::setFont(QFont(QStringLiteral("Tahoma")));
  Stage("fonts");

  const platform::SystemClock clock;
  SilentBoxes boxes;
  application.SetMessageBoxes(&boxes);
  // A folder of its own, so that the settings written at close stay out of the build.
  const testing::TempFolder folder;
  std::filesystem::copy_file(std::filesystem::path(ZENTROVA_BIN_DIR) / "Zentrova.dat",
                             folder / "Zentrova.dat");
  Stage("database copied");

  // The real desktop, chosen as main chooses it.
  const std::unique_ptr<app::Desktop> desktop = app::MakeRealDesktop();
  // Sound and help from the build's modules, as main has them from the modules beside the program.
  const std::filesystem::path build_program = std::filesystem::path(ZENTROVA_BIN_DIR) / "Zentrova";
  const std::unique_ptr<sound::SoundPlayer> sounds =
      modules::MakeModuleSoundPlayer(ZENTROVA_BIN_DIR, app::ModuleMessageTexts(), {});
  const std::unique_ptr<app::HelpViewer> help =
      modules::MakeModuleHelpViewer(ZENTROVA_BIN_DIR, app::HelpCollectionPath(build_program),
                                    app::HelpTexts(), app::ModuleMessageTexts(), true, &boxes);
  Stage("sound player and help viewer");
  int result = 0;
  {
    app::ProgramDeps deps;
    deps.clock = &clock;
    deps.messages = &boxes;
    deps.desktop = desktop.get();
    deps.program_path = folder / "Zentrova";
    deps.sounds = sounds.get();
    deps.help = help.get();
    app::ZentrovaProgram program(std::move(deps));
    if (!program.Create()) {
      result = 1;
    } else {
      Stage("program created");
      app::CloseOnTerminate(program.MainWindow());
      PaintWatch watch;
      program.MainWindow()
          ->findChild<QWidget*>(QStringLiteral("PaintBoxZentrova"))
          ->installEventFilter(&watch);
      program.MainWindow()->show();
      Stage("shown");
      while (!watch.painted) QApplication::processEvents(QEventLoop::WaitForMoreEvents);
      // The paint pass ends within the call that painted: its pixels have gone to the window system.
      // What the window queued for after its first paint (its icon, the opening sound, the tray icon)
      // is not part of it.
      std::printf("first complete paint %.1f ms after process start\n", bench::MsSinceProcessStart());
      program.MainWindow()->FormClose();
    }
  }
  application.SetMessageBoxes(nullptr);
  return result;
}
