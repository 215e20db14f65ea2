// One full refill of both lists, as every recalculation runs it: seven advice lookups, the points search,
// the chosen type's memory row and six point lookups, the row layout (text measurement) and, in the last
// case, painting both panels.
#include <benchmark/benchmark.h>

#include <QImage>
#include <QPainter>

#include "app/content/list_refill.h"
#include "app/view/hint_panel.h"
#include "app/view/point_panel.h"
#include "model/moment.h"
#include "tests/support/app_support.h"
#include "tests/support/content_fixture.h"

namespace {

using namespace zentrova;

struct Setup {
  Setup() {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    testing::EnsureApplication();
  }
  bool english = true;
  // Advice texts of about three sentences, as long as the shipped ones.
  testing::FixtureDatabase db{testing::WithHintRepeat(3)};
  std::unique_ptr<data::TDataModuleDM> dm = db.OpenModule(&english);
  view::MemoryArray memory = testing::MakeMemory({50, 20, 95, 30, 70, 9, 91});
  model::Moment date = *model::Moment::FromFields(2020, 4, 9, 12, 0);
};

Setup& Shared() {
  static Setup setup;
  return setup;
}

void BM_FillRowsOnly(benchmark::State& state) {
  Setup& s = Shared();
  for (auto _ : state) {
    auto hints = app::MakeHintRows(s.memory, true, *s.dm);
    auto points = app::MakePointRows({s.date, s.date, model::vAll, 0, true}, *s.dm);
    benchmark::DoNotOptimize(hints);
    benchmark::DoNotOptimize(points);
  }
}
BENCHMARK(BM_FillRowsOnly)->Unit(benchmark::kMicrosecond);

void BM_FullRefillOfBothPanels(benchmark::State& state) {
  Setup& s = Shared();
  view::HintPanel hints;
  view::PointPanel points;
  app::ListRefiller refiller(*s.dm, hints, points);
  for (auto _ : state) {
    refiller.ShowHints(s.memory, true);
    benchmark::DoNotOptimize(refiller.ShowPoints(s.memory, s.date, s.date, model::vAll, true));
  }
}
BENCHMARK(BM_FullRefillOfBothPanels)->Unit(benchmark::kMicrosecond);

void BM_FullRefillAndPaint(benchmark::State& state) {
  Setup& s = Shared();
  view::HintPanel hints;
  view::PointPanel points;
  app::ListRefiller refiller(*s.dm, hints, points);
  QImage target(290, 510, QImage::Format_RGB32);
  for (auto _ : state) {
    refiller.ShowHints(s.memory, true);
    refiller.ShowPoints(s.memory, s.date, s.date, model::vAll, true);
    hints.render(&target);
    points.render(&target);
  }
}
BENCHMARK(BM_FullRefillAndPaint)->Unit(benchmark::kMicrosecond);

}  // namespace
