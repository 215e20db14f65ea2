// One full paint of the screen saver's scene at 1920 x 1080 into an image: the geometry (rhythms,
// curves, text measuring) and the drawing, as each paint of the window does them. Goal: under 10 ms.
// Runs on Qt's offscreen platform unless QT_QPA_PLATFORM says otherwise.

#include <benchmark/benchmark.h>

#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <cstdlib>

#include "platform/fonts.h"
#include "saver/scene.h"
#include "saver/scene_paint.h"

namespace {

QGuiApplication& App() {
  static int argc = 1;
  static char name[] = "bench_saver_scene";
  static char* argv[] = {name, nullptr};
  if (std::getenv("QT_QPA_PLATFORM") == nullptr) setenv("QT_QPA_PLATFORM", "offscreen", 1);
  static QGuiApplication app(argc, argv);
  zentrova::platform::RegisterWindowFonts();
  return app;
}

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
  App();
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
  App();
  const zentrova::saver::SceneInput input = Input(false);
  for (auto _ : state) {
    zentrova::saver::SaverFonts fonts;
    benchmark::DoNotOptimize(zentrova::saver::ComputeScene(input, fonts.Measurer()));
  }
}
BENCHMARK(BM_SceneGeometryOnly)->Unit(benchmark::kMillisecond);

}  // namespace
