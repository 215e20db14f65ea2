// One full paint of the screen saver's scene at 1920 x 1080 into an image: the geometry (rhythms,
// curves, text measuring) and the drawing, as each paint of the window does them. Goal: under 5 ms.
// Runs on Qt's offscreen platform unless QT_QPA_PLATFORM says otherwise. The application lives in main,
// around the benchmarks, so that it is gone before the exit handlers take Qt's own statics down.

#include <benchmark/benchmark.h>

#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <cstdlib>

#include "platform/fonts.h"
#include "saver/scene.h"
#include "saver/scene_paint.h"

namespace {

zentrova::saver::SceneInput Input(bool preview) {
  zentrova::saver::SceneInput input;
  input.width = 1920;
  input.height = 1080;
  input.moment = zentrova::model::Moment::FromFields(2024, 6, 15, 10, 30).value();
  input.preview = preview;
  input.key_ends_run = true;
  return input;
}

void BM_FullPaint1920x1080(benchmark::State& state) {
  QImage image(1920, 1080, QImage::Format_RGB32);
  const zentrova::saver::SceneInput input = Input(state.range(0) != 0);
  for (auto _ : state) {
    zentrova::saver::SaverFonts fonts;
    const zentrova::saver::Scene scene = zentrova::saver::ComputeScene(input, fonts.Measurer());
    QPainter painter(&image);
    zentrova::saver::DrawScene(painter, scene, fonts);
    painter.end();
    benchmark::DoNotOptimize(image.constBits());
  }
}
BENCHMARK(BM_FullPaint1920x1080)->Arg(0)->ArgName("preview")->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FullPaint1920x1080)->Arg(1)->ArgName("preview")->Unit(benchmark::kMillisecond);

void BM_SceneGeometryOnly(benchmark::State& state) {
  const zentrova::saver::SceneInput input = Input(false);
  for (auto _ : state) {
    zentrova::saver::SaverFonts fonts;
    benchmark::DoNotOptimize(zentrova::saver::ComputeScene(input, fonts.Measurer()));
  }
}
BENCHMARK(BM_SceneGeometryOnly)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  if (std::getenv("QT_QPA_PLATFORM") == nullptr) setenv("QT_QPA_PLATFORM", "offscreen", 1);
  // Google Benchmark takes its own options out of argv first and refuses any other.
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  QGuiApplication app(argc, argv);
  zentrova::platform::RegisterWindowFonts();
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
