#include "app/export/audio_sink_player.h"

#include <QAudioSink>
#include <QBuffer>
#include <QCoreApplication>
#include <QFile>
#include <QMediaDevices>
#include <QTimer>
#include <array>
#include <atomic>
#include <cstdint>

#include "app/export/sound_output.h"

namespace zentrova::sound {

namespace {

constexpr std::array kCues{Cue::kOpen, Cue::kUser, Cue::kAction};

constexpr std::size_t Index(Cue cue) { return static_cast<std::size_t>(cue); }

// The output goes idle once it has taken the last bytes, while its own buffer still plays them; the
// stream is released only after this grace, so the tail of a cue is never cut by its own end.
constexpr int kIdleReleaseMs = 1500;

// A cue's bytes as the output pulls them, reporting the first pull.
class CueSource final : public QBuffer {
 public:
  void Load(const QByteArray& bytes, std::function<void()> on_first_read) {
    close();
    setData(bytes);  // shares the bytes, no copy
    on_first_read_ = std::move(on_first_read);
    open(QIODevice::ReadOnly);
  }

 protected:
  qint64 readData(char* data, qint64 max_size) override {
    if (on_first_read_) {
      const auto report = std::move(on_first_read_);
      on_first_read_ = nullptr;
      report();
    }
    return QBuffer::readData(data, max_size);
  }

 private:
  std::function<void()> on_first_read_;
};

}  // namespace

// Everything that touches the audio system runs here, on the player's thread.
class AudioSinkPlayer::Worker final : public QObject {
 public:
  explicit Worker(std::optional<QAudioDevice> device)
      : fixed_device_(std::move(device)), idle_timer_(new QTimer(this)) {
    idle_timer_->setSingleShot(true);
    idle_timer_->setInterval(kIdleReleaseMs);
    connect(idle_timer_, &QTimer::timeout, this, [this] { ReleaseSink(); });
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
    const QByteArray& bytes = output_[Index(cue)];
    if (bytes.isEmpty() || !format_) return;

    sink_ = std::make_unique<QAudioSink>(device_, *format_);
    connect(sink_.get(), &QAudioSink::stateChanged, this, [this](QAudio::State state) {
      // Idle with all bytes taken: the cue has ended.
      if (state == QAudio::IdleState && source_ && source_->atEnd()) idle_timer_->start();
    });
    if (!source_) source_ = std::make_unique<CueSource>();
    source_->Load(bytes, [this, cue] {
      if (observer_) observer_(cue);
    });
    sink_->start(source_.get());
    if (sink_->error() != QAudio::NoError) ReleaseSink();
  }

  void SetObserver(std::function<void(Cue)> observer) { observer_ = std::move(observer); }

  void Shutdown() {
    ReleaseSink();
    source_.reset();
  }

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

  void ReleaseSink() {
    idle_timer_->stop();
    if (!sink_) return;
    sink_->disconnect(this);
    sink_->stop();
    sink_.reset();
  }

  const std::optional<QAudioDevice> fixed_device_;
  QTimer* const idle_timer_;  // owned as a child, so it moves to the thread with the worker
  std::array<std::optional<DecodedSound>, kCues.size()> decoded_;
  QAudioDevice device_;
  bool device_ready_ = false;
  std::optional<QAudioFormat> format_;
  std::array<QByteArray, kCues.size()> output_;  // decoded_ in format_
  std::unique_ptr<CueSource> source_;
  std::unique_ptr<QAudioSink> sink_;
  std::function<void(Cue)> observer_;
};

AudioSinkPlayer::AudioSinkPlayer(std::optional<QAudioDevice> device) {
  if (QCoreApplication::instance() == nullptr) return;
  worker_ = std::make_unique<Worker>(std::move(device));
  worker_->moveToThread(&thread_);
  thread_.setObjectName(QStringLiteral("zentrova-sound"));
  thread_.start();
  // Decoding and opening the audio system take a few milliseconds; the window does not wait for them.
  QMetaObject::invokeMethod(
      worker_.get(), [w = worker_.get()] { w->Decode(); }, Qt::QueuedConnection);
}

AudioSinkPlayer::~AudioSinkPlayer() {
  if (!worker_) return;
  if (thread_.isRunning())
    QMetaObject::invokeMethod(
        worker_.get(), [w = worker_.get()] { w->Shutdown(); }, Qt::BlockingQueuedConnection);
  thread_.quit();
  thread_.wait();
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
