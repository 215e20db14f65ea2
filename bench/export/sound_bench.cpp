// How soon a cue starts after Play: the time until the audio output has taken the cue's first bytes, on the
// system's default output, and the costs behind it. Where the machine has no output, the benchmarks that
// need one report so as an error; the caller's side of Play and the decoding and conversion of the
// three cues are measured everywhere.
// A machine without a sound server can lend itself one for the run, PulseAudio with its null sink:
//   pulseaudio -n --daemonize=no --exit-idle-time=-1 --use-pid-file=no
//     -L "module-native-protocol-unix socket=/tmp/zentrova-pulse" -L module-null-sink &
//   PULSE_SERVER=unix:/tmp/zentrova-pulse build/bench/bench_export_sound

#include <benchmark/benchmark.h>

#include <QAudioSink>
#include <QBuffer>
#include <QCoreApplication>
#include <QFile>
#include <QMediaDevices>
#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>

#include "app/sound/audio_sink_player.h"
#include "app/sound/sound_output.h"

namespace {

using namespace zentrova::sound;
using Clock = std::chrono::steady_clock;

void EnsureCoreApplication() {
  static int argc = 1;
  static char name[] = "bench_export_sound";
  static char* argv[] = {name, nullptr};
  static QCoreApplication app(argc, argv);
}

// Signals each start the player reports, from its thread to the benchmark's.
class StartSignal {
 public:
  std::function<void(Cue)> Observer() {
    return [this](Cue) {
      const std::lock_guard lock(mutex_);
      ++starts_;
      changed_.notify_all();
    };
  }
  // Waits until more than `seen` starts have been reported; false after a second.
  bool WaitPast(int seen) {
    std::unique_lock lock(mutex_);
    return changed_.wait_for(lock, std::chrono::seconds(1), [&] { return starts_ > seen; });
  }
  int Starts() {
    const std::lock_guard lock(mutex_);
    return starts_;
  }

 private:
  std::mutex mutex_;
  std::condition_variable changed_;
  int starts_ = 0;
};

bool HasOutput() { return !QMediaDevices::defaultAudioOutput().isNull(); }

// Play to the output taking the new cue's first bytes, cutting off the one before (as a quick second F4
// does).
void BM_PlayToOutputStart(benchmark::State& state) {
  EnsureCoreApplication();
  if (!HasOutput()) {
    state.SkipWithError("no audio output on this machine");
    return;
  }
  StartSignal signal;
  AudioSinkPlayer player{std::nullopt};
  player.SetStartObserver(signal.Observer());
  player.Play(Cue::kAction);  // the first cue opens the audio system
  if (!signal.WaitPast(0)) {
    state.SkipWithError("the output never took a cue");
    return;
  }
  const Cue cue = static_cast<Cue>(state.range(0));
  for (auto _ : state) {
    const int seen = signal.Starts();
    const auto start = Clock::now();
    player.Play(cue);
    if (!signal.WaitPast(seen)) {
      state.SkipWithError("a cue did not start within a second");
      return;
    }
    state.SetIterationTime(std::chrono::duration<double>(Clock::now() - start).count());
  }
}
BENCHMARK(BM_PlayToOutputStart)
    ->Arg(static_cast<int>(Cue::kOpen))
    ->Arg(static_cast<int>(Cue::kUser))
    ->Arg(static_cast<int>(Cue::kAction))
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(40);

// A fresh player to its first cue taking data: decoding the resources, opening the audio system and
// the first stream, as for "OPEN" when the main window first shows.
void BM_NewPlayerToOutputStart(benchmark::State& state) {
  EnsureCoreApplication();
  if (!HasOutput()) {
    state.SkipWithError("no audio output on this machine");
    return;
  }
  for (auto _ : state) {
    StartSignal signal;
    const auto start = Clock::now();
    AudioSinkPlayer player{std::nullopt};
    player.SetStartObserver(signal.Observer());
    player.Play(Cue::kOpen);
    if (!signal.WaitPast(0)) {
      state.SkipWithError("the output never took a cue");
      return;
    }
    state.SetIterationTime(std::chrono::duration<double>(Clock::now() - start).count());
  }
}
BENCHMARK(BM_NewPlayerToOutputStart)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10);

// What the window's thread spends in Play: posting the cue to the player's thread.
void BM_PlayCallOnTheWindowThread(benchmark::State& state) {
  EnsureCoreApplication();
  AudioSinkPlayer player{QAudioDevice()};
  for (auto _ : state) player.Play(Cue::kAction);
}
BENCHMARK(BM_PlayCallOnTheWindowThread)->Unit(benchmark::kMicrosecond);

// Decoding the three resources and converting them to the float stereo output format, done once per
// player (and again when the default output changes).
void BM_DecodeAndConvertAllCues(benchmark::State& state) {
  EnsureCoreApplication();
  std::vector<QByteArray> resources;
  for (const Cue cue : {Cue::kOpen, Cue::kUser, Cue::kAction}) {
    QFile file(ResourcePath(cue));
    if (!file.open(QIODevice::ReadOnly)) {
      state.SkipWithError("missing resource");
      return;
    }
    resources.push_back(file.readAll());
  }
  QAudioFormat format;
  format.setSampleRate(44100);
  format.setChannelCount(2);
  format.setSampleFormat(QAudioFormat::Float);
  for (auto _ : state) {
    for (const QByteArray& bytes : resources) {
      const std::optional<DecodedSound> sound = DecodeWave(bytes);
      benchmark::DoNotOptimize(ConvertForOutput(*sound, format));
    }
  }
}
BENCHMARK(BM_DecodeAndConvertAllCues)->Unit(benchmark::kMillisecond);

// Creating, starting and stopping one output stream on the default output.
void BM_SinkSetup(benchmark::State& state) {
  EnsureCoreApplication();
  const QAudioDevice device = QMediaDevices::defaultAudioOutput();
  if (device.isNull()) {
    state.SkipWithError("no audio output on this machine");
    return;
  }
  QAudioFormat format;
  format.setSampleRate(44100);
  format.setChannelCount(2);
  format.setSampleFormat(QAudioFormat::Float);
  const QByteArray silence(44100 / 10 * 8, '\0');
  for (auto _ : state) {
    QBuffer buffer;
    buffer.setData(silence);
    buffer.open(QIODevice::ReadOnly);
    QAudioSink sink(device, format);
    sink.start(&buffer);
    sink.stop();
  }
  state.SetLabel(device.description().toStdString());
}
BENCHMARK(BM_SinkSetup)->Unit(benchmark::kMillisecond);

}  // namespace
