// Prints the time from the start of this process to the end of the main window's first complete paint
// (header, strip and dial), in milliseconds. The process start comes from /proc (clock-tick resolution).
// Run on Qt's offscreen platform unless QT_QPA_PLATFORM says otherwise.
// bench_bare_first_paint does the same for a bare Qt Widgets window; first_paint_ratio.sh compares them.

#include <unistd.h>
#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QWidget>
#include <chrono>
#include <cstdio>
#include <ctime>

#include "app/application.h"
#include "app/main_window.h"
#include "app/startup.h"
#include "app/view/dial_widget.h"
#include "bench/app/english_desktop.h"
#include "bench/app/process_clock.h"
#include "platform/fonts.h"
#include "tests/support/main_window_probe.h"
#include "tests/support/test_files.h"

namespace {

using namespace zentrova;

class WallClock : public platform::Clock {
 public:
  model::Moment Now() const override {
    const std::time_t t = std::time(nullptr);
    std::tm local{};
    localtime_r(&t, &local);
    return *model::Moment::FromFields(local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, local.tm_hour,
                                      local.tm_min, local.tm_sec);
  }
};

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

}  // namespace

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  app::ZentrovaApplication application(argc, argv);
  platform::RegisterWindowFonts();
  WallClock clock;
  SilentBoxes boxes;
  // A folder of its own, so that the settings written at close stay out of the program folder.
  const testing::TempFolder folder;
  std::filesystem::copy_file(std::filesystem::path(ZENTROVA_BIN_DIR) / "Zentrova.dat",
                             folder / "Zentrova.dat");
  bench::EnglishDesktop desktop(folder / "Zentrova");
  app::ZentrovaProgram program(app::ProgramDeps{
      .clock = &clock, .messages = &boxes, .desktop = &desktop, .program_path = folder / "Zentrova"});
  if (!program.Create()) return 1;
  PaintWatch watch;
  testing::Probe(*program.MainWindow()).PaintBoxZentrova()->installEventFilter(&watch);
  program.MainWindow()->show();
  while (!watch.painted) QApplication::processEvents(QEventLoop::WaitForMoreEvents);
  QApplication::processEvents();  // the rest of the first paint pass
  std::printf("first complete paint %.1f ms after process start\n", bench::MsSinceProcessStart());
  program.MainWindow()->FormClose();
  return 0;
}
