// Reading the settings file at first show and writing it at close, with every key of a typical file.
// Writing is measured twice: in a memory-backed folder, which shows the program's own work, and in the
// ordinary temporary folder, where each key's replacement waits for the disk.

#include <benchmark/benchmark.h>

#include <QDir>
#include <QTemporaryDir>
#include <memory>

#include "app/settings/settings_file.h"

namespace {

using namespace zentrova;

app::StoredSettings Typical() {
  app::StoredSettings s;
  s.left = 321;
  s.top = 140;
  s.name = QStringLiteral("Анна Петровна");
  s.date = *model::Moment::FromFields(2024, 3, 10, 11, 0, 1, 250);
  s.birth = *model::Moment::FromFields(1950, 3, 4, 22, 15);
  s.your = true;
  return s;
}

std::unique_ptr<QTemporaryDir> Folder(bool memory) {
  if (memory && QDir(QStringLiteral("/dev/shm")).exists())
    return std::make_unique<QTemporaryDir>(QStringLiteral("/dev/shm/zentrova_bench_XXXXXX"));
  return std::make_unique<QTemporaryDir>();
}

void BM_ReadSettings(benchmark::State& state) {
  const auto folder = Folder(state.range(0) != 0);
  app::IniFile file(QDir(folder->path()).filePath(QStringLiteral("Zentrova.ini")).toStdString());
  app::WriteSettings(file, Typical());
  app::SettingsDefaults defaults;
  defaults.now = *model::Moment::FromFields(2024, 3, 10, 10, 59, 30);
  defaults.detect_language = [] { return false; };
  for (auto _ : state) {
    app::StoredSettings out;
    app::ReadSettings(file, defaults, out);
    benchmark::DoNotOptimize(out);
  }
}
BENCHMARK(BM_ReadSettings)->ArgName("memory")->Arg(1)->Arg(0)->Unit(benchmark::kMicrosecond);

void BM_WriteSettings(benchmark::State& state) {
  const auto folder = Folder(state.range(0) != 0);
  app::IniFile file(QDir(folder->path()).filePath(QStringLiteral("Zentrova.ini")).toStdString());
  const app::StoredSettings settings = Typical();
  app::WriteSettings(file, settings);
  for (auto _ : state) app::WriteSettings(file, settings);
}
BENCHMARK(BM_WriteSettings)->ArgName("memory")->Arg(1)->Arg(0)->Unit(benchmark::kMicrosecond);

}  // namespace
