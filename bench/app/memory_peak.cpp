// Resident memory of the program through the steps that load its optional parts: the window shown,
// the help opened (F1) and closed, the advice exported to a Word document, the language switched once.
// Prints the resident set after each step and the process's peak at the end, in MB (2^20 bytes), from
// /proc/self/status. The program is built as app/main.cpp builds it, with the build's modules and content
// database; the platform is QT_QPA_PLATFORM (offscreen when unset). The documents go to XDG_DOCUMENTS_DIR;
// memory_peak.sh runs it with folders of its own.

#include <QAction>
#include <QApplication>
#include <QFont>
#include <QPointer>
#include <QTextBrowser>
#include <QTimer>
#include <QWidget>
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "app/application.h"
#include "app/main_window.h"
#include "app/modules/module_parts.h"
#include "app/startup.h"
#include "app/texts/language_texts.h"
#include "bench/app/language_desktop.h"
#include "platform/clock.h"
#include "platform/fonts.h"
#include "tests/support/test_files.h"

namespace {

using namespace zentrova;

// A line of /proc/self/status ("VmRSS", "VmHWM", "RssAnon" ...) in MB.
double StatusMb(const char* field) {
  std::ifstream status("/proc/self/status");
  std::string line;
  const std::string prefix = std::string(field) + ":";
  while (std::getline(status, line)) {
    if (line.rfind(prefix, 0) == 0) return std::stod(line.substr(prefix.size())) / 1024.0;
  }
  return -1.0;
}

// Lets the event loop run for `ms` milliseconds: timers, deferred deletes and paints included.
void Settle(int ms) {
  bool done = false;
  QTimer::singleShot(ms, [&done] { done = true; });
  while (!done) QApplication::processEvents(QEventLoop::WaitForMoreEvents);
}

// The largest resident set seen: the kernel's own peak (VmHWM) is kept up to date only now and then, so a
// reading can exceed it.
double seen_peak = 0.0;

void Report(const char* step) {
  const double rss = StatusMb("VmRSS");
  seen_peak = std::max(seen_peak, rss);
  std::printf("%-34s rss %6.1f MB (heap and other anonymous %5.1f, files %5.1f, shared %4.1f)\n", step, rss,
              StatusMb("RssAnon"), StatusMb("RssFile"), StatusMb("RssShmem"));
}

// The help window on the screen: the visible window with a browser in it.
QWidget* HelpWindow() {
  for (QWidget* top : QApplication::topLevelWidgets()) {
    if (top->isVisible() && top->findChild<QTextBrowser*>()) return top;
  }
  return nullptr;
}

void Trigger(QWidget* window, const char* action) {
  QAction* found = window->findChild<QAction*>(QLatin1String(action));
  if (!found) {
    std::fprintf(stderr, "memory_peak: the window has no action %s\n", action);
    std::exit(1);
  }
  found->trigger();
}

}  // namespace

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  app::ZentrovaApplication application(argc, argv);
  QGuiApplication::setApplicationDisplayName(QString());
  platform::RegisterWindowFonts();
  QApplication::setFont(QFont(QStringLiteral("Tahoma")));

  const platform::SystemClock clock;
  bench::PrintingBoxes boxes;
  application.SetMessageBoxes(&boxes);
  const testing::TempFolder folder;
  std::filesystem::copy_file(std::filesystem::path(ZENTROVA_BIN_DIR) / "Zentrova.dat",
                             folder / "Zentrova.dat");
  std::filesystem::copy_file(std::filesystem::path(ZENTROVA_BIN_DIR) / "Zentrova.dotx",
                             folder / "Zentrova.dotx");
  const std::filesystem::path build_program = std::filesystem::path(ZENTROVA_BIN_DIR) / "Zentrova";
  // The modules are the build's; the database, the template and the settings are the copies.
  bench::LanguageDesktop desktop(build_program, false);
  const std::unique_ptr<sound::SoundPlayer> sounds =
      modules::MakeModuleSoundPlayer(ZENTROVA_BIN_DIR, app::ModuleMessageTexts(), {});
  const std::unique_ptr<app::HelpViewer> help =
      modules::MakeModuleHelpViewer(ZENTROVA_BIN_DIR, app::HelpCollectionPath(build_program),
                                    app::HelpTexts(), app::ModuleMessageTexts(), true, &boxes);
  int result = 0;
  {
    app::ProgramDeps deps;
    deps.clock = &clock;
    deps.messages = &boxes;
    deps.desktop = &desktop;
    deps.word = &desktop;
    deps.saver_installers = &desktop;
    deps.program_path = folder / "Zentrova";
    deps.sounds = sounds.get();
    deps.help = help.get();
    app::ZentrovaProgram program(std::move(deps));
    if (!program.Create()) {
      result = 1;
    } else {
      QWidget* window = program.MainWindow();
      window->show();
      Settle(2000);
      Report("window shown");

      Trigger(window, "ActionHelp");
      const QPointer<QWidget> help_window = HelpWindow();
      if (!help_window) {
        std::fprintf(stderr, "memory_peak: no help window opened\n");
        return 1;
      }
      Settle(1000);
      Report("help opened");
      help_window->close();
      Settle(1000);
      Report(help_window ? "help closed (window kept)" : "help closed");

      Trigger(window, "ActionWordHint");
      Settle(1000);
      Report("advice exported to Word");

      Trigger(window, "ActionEnglish");
      Settle(1000);
      Report("language switched");
      std::printf("peak rss %.1f MB\n", std::max(seen_peak, StatusMb("VmHWM")));
      program.MainWindow()->FormClose();
    }
  }
  application.SetMessageBoxes(nullptr);
  return result;
}
