/*
 * Picks one output format for a set of cues, then renders a cue into raw interleaved bytes of such
 * a format. Rendering walks the output frames, finds the two source frames around each one, maps
 * their channels to the output layout, blends them by distance and stores the result in the
 * device's sample type. Nothing is kept between calls.
 */
#include "app/sound/sound_output.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace zentrova::sound {

std::optional<QAudioFormat> ChooseOutputFormat(const std::function<bool(const QAudioFormat&)>& accepts,
                                               const QAudioFormat& preferred,
                                               const std::vector<const DecodedSound*>& sounds) {
  int rate = 0;
  int channels = 0;
  for (const DecodedSound* sound : sounds) {
    // The first cue with a nonzero rate decides, while the channel count is the widest: cues of
    // 22050 Hz mono and 44100 Hz stereo give 22050 Hz stereo.
    if (rate == 0) rate = sound->sample_rate;
    channels = std::max(channels, sound->channels);
  }
  if (rate == 0) rate = 44100;
  if (channels == 0) channels = 2;
  for (const auto sample_format : {QAudioFormat::Float, QAudioFormat::Int16}) {
    QAudioFormat format;
    format.setSampleRate(rate);
    format.setChannelCount(channels);
    format.setSampleFormat(sample_format);
    if (accepts(format)) return format;
  }
  // The device's own format may differ from the cues in rate, channels and sample type, which is
  // why ConvertForOutput handles all three.
  if (preferred.isValid() && accepts(preferred)) return preferred;
  return std::nullopt;
}

std::optional<QAudioFormat> ChooseOutputFormat(const QAudioDevice& device,
                                               const std::vector<const DecodedSound*>& sounds) {
  if (device.isNull()) return std::nullopt;
  return ChooseOutputFormat([&device](const QAudioFormat& f) { return device.isFormatSupported(f); },
                            device.preferredFormat(), sounds);
}

namespace {

// A sample as played: clamped to full scale, a NaN as silence.
float Sanitised(float value) { return std::isnan(value) ? 0.0f : std::clamp(value, -1.0f, 1.0f); }

// The value of output channel `out` of `out_channels` at source frame `frame`.
float ChannelValue(const DecodedSound& sound, std::int64_t frame, int out, int out_channels) {
  const float* f = sound.samples.data() + frame * sound.channels;
  if (out_channels == 1 && sound.channels > 1) {
    float sum = 0.0f;
    // Each sample is clamped before the sum, so the mean stays within -1..1 and one NaN silences
    // its own channel rather than the whole frame.
    for (int c = 0; c < sound.channels; ++c) sum += Sanitised(f[c]);
    return sum / static_cast<float>(sound.channels);
  }
  if (sound.channels == 1) return out < 2 ? Sanitised(f[0]) : 0.0f;
  return out < sound.channels ? Sanitised(f[out]) : 0.0f;
}

// REQUIRES: -1 <= v <= 1
void Store(float v, QAudioFormat::SampleFormat format, char* out) {
  switch (format) {
    case QAudioFormat::UInt8: {
      // Unsigned samples are silent at 128, so -1, 0 and 1 become 1, 128 and 255.
      const auto s = static_cast<unsigned char>(std::lround(v * 127.0f) + 128);
      std::memcpy(out, &s, sizeof s);
      break;
    }
    case QAudioFormat::Int16: {
      const auto s = static_cast<std::int16_t>(std::lround(v * 32767.0f));
      std::memcpy(out, &s, sizeof s);
      break;
    }
    case QAudioFormat::Int32: {
      // Computed in double because a float cannot hold 2147483647: it would round up to
      // 2147483648, and a full-scale sample would overflow the integer.
      const auto s = static_cast<std::int32_t>(std::llround(static_cast<double>(v) * 2147483647.0));
      std::memcpy(out, &s, sizeof s);
      break;
    }
    case QAudioFormat::Float:
      std::memcpy(out, &v, sizeof v);
      break;
    default:
      break;
  }
}

}  // namespace

QByteArray ConvertForOutput(const DecodedSound& sound, const QAudioFormat& format) {
  const int out_channels = format.channelCount();
  const int bytes_per_sample = format.bytesPerSample();
  if (!format.isValid() || out_channels <= 0 || bytes_per_sample <= 0 || sound.frames <= 0 ||
      sound.channels <= 0 || sound.sample_rate <= 0 ||
      static_cast<std::int64_t>(sound.samples.size()) < sound.frames * sound.channels)
    return {};

  const double step = static_cast<double>(sound.sample_rate) / format.sampleRate();
  // Counts the output positions that do not pass the last source frame. Four frames going from
  // 22050 to 44100 Hz have step 0.5, so floor(3 / 0.5) + 1 = 7 frames, at positions 0 to 3.
  const auto out_frames =
      static_cast<std::int64_t>(std::floor(static_cast<double>(sound.frames - 1) / step)) + 1;
  QByteArray bytes(static_cast<qsizetype>(out_frames * out_channels * bytes_per_sample), Qt::Uninitialized);
  char* out = bytes.data();
  for (std::int64_t i = 0; i < out_frames; ++i) {
    // Multiplied afresh from the index rather than summed up, so rounding errors do not pile up
    // over a long cue.
    const double position = static_cast<double>(i) * step;
    const auto left = std::min(static_cast<std::int64_t>(position), sound.frames - 1);
    // The last source frame has no successor and is blended with itself; reading one further would
    // leave the sample buffer.
    const auto right = std::min(left + 1, sound.frames - 1);
    const auto weight = static_cast<float>(position - static_cast<double>(left));
    for (int c = 0; c < out_channels; ++c) {
      const float a = ChannelValue(sound, left, c, out_channels);
      const float b = ChannelValue(sound, right, c, out_channels);
      Store(a + (b - a) * weight, format.sampleFormat(), out);
      out += bytes_per_sample;
    }
  }
  return bytes;
}

}  // namespace zentrova::sound
