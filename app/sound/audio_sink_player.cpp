#include "app/sound/audio_sink_player.h"

#include <QAudioSink>
#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QFile>
#include <QMediaDevices>
#include <QTimer>
#include <algorithm>
#include <array>
#include <atomic>
#include <cstdint>
#include <limits>

#include "app/sound/sound_output.h"

namespace zentrova::sound {

namespace {

constexpr std::array kCues{Cue::kOpen, Cue::kUser, Cue::kAction};

constexpr std::size_t Index(Cue cue) { return static_cast<std::size_t>(cue); }

// The output's buffer is topped up four times per its length (a PulseAudio stream holds about 150 ms),
// but at least every 20 ms.
constexpr int kMaxFeedIntervalMs = 20;
constexpr int kMinFeedIntervalMs = 2;
// Once the last bytes are handed over, the stream is kept until its buffer has surely played out, so
// the end of a cue is never cut by its own release.
constexpr int kReleaseGraceMs = 1000;
// How long closing the player waits for the audio system to let go.
constexpr int kShutdownWaitMs = 3000;

}  // namespace

// Everything that touches the audio system runs here, on the player's thread. The cue is written to
// the output (push mode) rather than pulled by it: the first bytes go out in Play itself, while a pulled
// stream would wait for its first period.
class AudioSinkPlayer::Worker final : public QObject {
 public:
  explicit Worker(std::optional<QAudioDevice> device)
      : fixed_device_(std::move(device)), feed_timer_(new QTimer(this)), release_timer_(new QTimer(this)) {
    feed_timer_->setTimerType(Qt::PreciseTimer);
    connect(feed_timer_, &QTimer::timeout, this, [this] { Feed(); });
    release_timer_->setSingleShot(true);
    connect(release_timer_, &QTimer::timeout, this, [this] { ReleaseSink(); });
  }

  // The number of the newest Play; older ones still queued are skipped, as they would be cut off anyway.
  std::atomic<std::uint64_t> latest_play{0};

  void Decode() {
    for (const Cue cue : kCues) {
      QFile file(ResourcePath(cue));
      if (file.open(QIODevice::ReadOnly)) decoded_[Index(cue)] = DecodeWave(file.readAll());
    }
  }

  void Play(Cue cue, std::uint64_t number) {
    if (number != latest_play.load()) return;
    ReleaseSink();
    const QAudioDevice device = fixed_device_ ? *fixed_device_ : QMediaDevices::defaultAudioOutput();
    if (device.isNull()) return;
    if (!device_ready_ || device != device_) PrepareFor(device);
    if (!format_ || output_[Index(cue)].isEmpty()) return;

    sink_ = std::make_unique<QAudioSink>(device_, *format_);
    stream_ = sink_->start();
    if (stream_ == nullptr || sink_->error() != QAudio::NoError) {
      ReleaseSink();
      return;
    }
    playing_ = output_[Index(cue)];  // shared, no copy
    playing_cue_ = cue;
    written_ = 0;
    reported_ = false;
    Feed();
    if (sink_) feed_timer_->start(std::clamp(BufferedMs() / 4, kMinFeedIntervalMs, kMaxFeedIntervalMs));
  }

  void SetObserver(std::function<void(Cue)> observer) { observer_ = std::move(observer); }

  void Shutdown() { ReleaseSink(); }

 private:
  // Converts every cue once for a newly chosen output.
  void PrepareFor(const QAudioDevice& device) {
    device_ = device;
    device_ready_ = true;
    std::vector<const DecodedSound*> sounds;
    for (const auto& decoded : decoded_)
      if (decoded) sounds.push_back(&*decoded);
    format_ = ChooseOutputFormat(device, sounds);
    for (const Cue cue : kCues) {
      const auto& decoded = decoded_[Index(cue)];
      output_[Index(cue)] = format_ && decoded ? ConvertForOutput(*decoded, *format_) : QByteArray();
    }
  }

  // Hands the output as many whole frames as it has room for.
  void Feed() {
    if (!sink_ || stream_ == nullptr) return;
    if (sink_->error() == QAudio::OpenError || sink_->error() == QAudio::FatalError) {
      ReleaseSink();
      return;
    }
    const qsizetype frame = std::max(1, format_->bytesPerFrame());
    while (written_ < playing_.size()) {
      qsizetype room = std::min<qsizetype>(sink_->bytesFree(), playing_.size() - written_);
      room -= room % frame;
      if (room <= 0) break;
      const qint64 n = stream_->write(playing_.constData() + written_, room);
      if (n <= 0) break;
      written_ += n;
      if (!reported_) {
        reported_ = true;
        if (observer_) observer_(playing_cue_);
      }
    }
    if (written_ >= playing_.size()) {
      feed_timer_->stop();
      release_timer_->start(BufferedMs() + kReleaseGraceMs);
    }
  }

  // How long the output's buffer plays.
  int BufferedMs() const {
    const auto bytes = std::min<qsizetype>(sink_->bufferSize(), std::numeric_limits<qint32>::max());
    return static_cast<int>(format_->durationForBytes(static_cast<qint32>(bytes)) / 1000);
  }

  // Stops the output at once, cutting off what it still holds.
  void ReleaseSink() {
    feed_timer_->stop();
    release_timer_->stop();
    stream_ = nullptr;
    playing_.clear();
    if (!sink_) return;
    sink_->stop();
    sink_.reset();
  }

  const std::optional<QAudioDevice> fixed_device_;
  QTimer* const feed_timer_;  // children, so they move to the thread with the worker
  QTimer* const release_timer_;
  std::array<std::optional<DecodedSound>, kCues.size()> decoded_;
  QAudioDevice device_;
  bool device_ready_ = false;
  std::optional<QAudioFormat> format_;
  std::array<QByteArray, kCues.size()> output_;  // decoded_ in format_
  std::unique_ptr<QAudioSink> sink_;
  QIODevice* stream_ = nullptr;  // owned by sink_
  QByteArray playing_;
  Cue playing_cue_ = Cue::kOpen;
  qsizetype written_ = 0;
  bool reported_ = false;
  std::function<void(Cue)> observer_;
};

AudioSinkPlayer::AudioSinkPlayer(std::optional<QAudioDevice> device) {
  if (QCoreApplication::instance() == nullptr) return;
  thread_ = std::make_unique<QThread>();
  thread_->setObjectName(QStringLiteral("zentrova-sound"));
  worker_ = std::make_unique<Worker>(std::move(device));
  worker_->moveToThread(thread_.get());
  thread_->start();
  // Decoding and opening the audio system take a few milliseconds; the window does not wait for them.
  QMetaObject::invokeMethod(
      worker_.get(), [w = worker_.get()] { w->Decode(); }, Qt::QueuedConnection);
}

AudioSinkPlayer::~AudioSinkPlayer() {
  if (!worker_) return;
  QMetaObject::invokeMethod(
      worker_.get(),
      [w = worker_.get()] {
        w->Shutdown();
        QThread::currentThread()->quit();
      },
      Qt::QueuedConnection);
  if (!thread_->wait(QDeadlineTimer(kShutdownWaitMs))) {
    // A sound server that does not answer must not keep the program from closing: leave the thread
    // and its worker to the end of the process (destroying a running QThread would abort it).
    (void)thread_.release();
    (void)worker_.release();
    return;
  }
  worker_.reset();
}

void AudioSinkPlayer::Play(Cue cue) {
  if (!worker_) return;
  const std::uint64_t number = ++worker_->latest_play;
  QMetaObject::invokeMethod(
      worker_.get(), [w = worker_.get(), cue, number] { w->Play(cue, number); }, Qt::QueuedConnection);
}

void AudioSinkPlayer::SetStartObserver(std::function<void(Cue)> observer) {
  if (!worker_) return;
  QMetaObject::invokeMethod(
      worker_.get(), [w = worker_.get(), o = std::move(observer)]() mutable { w->SetObserver(std::move(o)); },
      Qt::QueuedConnection);
}

}  // namespace zentrova::sound
