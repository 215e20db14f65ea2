// One recalculation cycle of the main window with every repaint it causes (the dial, the strip's seven
// buttons, both lists), measured on Qt's offscreen platform with the generated content database.

#include <benchmark/benchmark.h>

#include <QAction>
#include <QApplication>
#include <QWidget>
#include <memory>

#include "app/main_window.h"
#include "app/startup.h"
#include "app/view/dial_geometry.h"
#include "app/view/dial_widget.h"
#include "app/view/handle_button.h"
#include "bench/app/english_desktop.h"
#include "tests/support/main_window_probe.h"
#include "tests/support/test_files.h"

namespace {

using namespace zentrova;

// The wall clock; the tick benchmark moves it on by a second per tick, as the real one does between ticks.
class BenchClock : public platform::Clock {
 public:
  model::Moment Now() const override { return now_; }
  void Advance() { now_ = *now_.AddMilliseconds(1000); }

 private:
  model::Moment now_ = *model::Moment::FromFields(2024, 3, 10, 10, 59, 30);
};

class SilentBoxes : public app::MessageBoxes {
 public:
  void Notice(const QString&) override {}
  void Attention(const QString&, const QString&) override {}
  bool Question(const QString&, const QString&) override { return false; }
  int Choose(const QString&, const QString&, const QStringList& choices) override {
    return int(choices.size()) - 1;
  }
  void DatabaseError(const QString&) override {}
  void UncaughtError(const QString&) override {}
};

struct Fixture {
  Fixture() {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    static int argc = 1;
    static char name[] = "bench_app_cycle";
    static char* argv[] = {name, nullptr};
    application = std::make_unique<QApplication>(argc, argv);
    // A folder of its own, so that the settings written at close stay out of the program folder.
    std::filesystem::copy_file(std::filesystem::path(ZENTROVA_BIN_DIR) / "Zentrova.dat",
                               folder / "Zentrova.dat");
    program = std::make_unique<app::ZentrovaProgram>(app::ProgramDeps{
        .clock = &clock, .messages = &boxes, .desktop = &desktop, .program_path = folder / "Zentrova"});
    if (!program->Create()) std::abort();
    program->MainWindow()->show();
    program->MainWindow()->FormClose();  // the benchmark drives the cycle itself
    QApplication::processEvents();
  }
  testing::TempFolder folder;
  bench::EnglishDesktop desktop{folder / "Zentrova"};
  BenchClock clock;
  SilentBoxes boxes;
  std::unique_ptr<QApplication> application;
  std::unique_ptr<app::ZentrovaProgram> program;
};

Fixture& Shared() {
  static Fixture* fixture = new Fixture();  // lives to the end of the process, like the program's own
  return *fixture;
}

void BM_MakeBioWithRepaints(benchmark::State& state) {
  app::TFormZentrova& w = *Shared().program->MainWindow();
  for (auto _ : state) {
    testing::Probe(w).MakeBio();
    QApplication::processEvents();  // the repaints the cycle asked for
  }
}
BENCHMARK(BM_MakeBioWithRepaints)->Unit(benchmark::kMicrosecond);

// A step of one field, from the click to the finished repaint.
void BM_StepMinuteWithRepaints(benchmark::State& state) {
  app::TFormZentrova& w = *Shared().program->MainWindow();
  int tag = 1;
  for (auto _ : state) {
    testing::Controls(w).ClickStep(app::TFormZentrova::Field::kMinute, tag);
    QApplication::processEvents();
    tag = -tag;
  }
}
BENCHMARK(BM_StepMinuteWithRepaints)->Unit(benchmark::kMicrosecond);

// A switch of the view mode (everybody now), from the action to the finished repaint.
void BM_ModeSwitchWithRepaints(benchmark::State& state) {
  app::TFormZentrova& w = *Shared().program->MainWindow();
  for (auto _ : state) {
    testing::Controls(w).actions().ActionNow->trigger();
    QApplication::processEvents();
  }
}
BENCHMARK(BM_ModeSwitchWithRepaints)->Unit(benchmark::kMicrosecond);

void BM_DialRepaint(benchmark::State& state) {
  app::TFormZentrova& w = *Shared().program->MainWindow();
  for (auto _ : state) testing::Controls(w).PaintBoxZentrova()->repaint();
}
BENCHMARK(BM_DialRepaint)->Unit(benchmark::kMicrosecond);

// The cycle on a new day, when all seven curves change: their pixels are computed afresh.
void BM_AllCurvesRecomputed(benchmark::State& state) {
  const view::DialGeometry g = view::DialGeometry::For(view::kDialWidth, view::kDialHeight);
  float day = 0.5f;
  for (auto _ : state) {
    for (int p = 0; p < 7; ++p) benchmark::DoNotOptimize(view::CurvePixels(g, std::uint8_t(p), day));
    day = day < 1.9f ? day + 0.01f : 0.5f;
  }
}
BENCHMARK(BM_AllCurvesRecomputed)->Unit(benchmark::kMicrosecond);

void BM_ClockTick(benchmark::State& state) {
  app::TFormZentrova& w = *Shared().program->MainWindow();
  for (auto _ : state) {
    Shared().clock.Advance();
    testing::Probe(w).UpdateTime();
    QApplication::processEvents();  // the six labels repaint
  }
}
BENCHMARK(BM_ClockTick)->Unit(benchmark::kMicrosecond);

}  // namespace
