/*
 * Decodes a WAVE file held in memory by letting libsndfile read it through callbacks over a byte
 * array. DecodeWave opens the array, checks the container and header values, and only then
 * allocates and reads all samples as floats. The callbacks share one MemoryFile, whose position
 * moves with each seek and read.
 */
#include "app/sound/sound_player.h"

#include <sndfile.h>

#include <algorithm>
#include <cstring>

#include "app/sound/audio_sink_player.h"

namespace zentrova::sound {

namespace {

// A read-only file in memory for libsndfile's virtual I/O.
struct MemoryFile {
  // Borrowed from the caller's byte array, which must outlive the decoding.
  const char* data;
  sf_count_t size;
  // Stays within 0..size: MemorySeek refuses targets outside it and MemoryRead stops at the end.
  sf_count_t position;
};

sf_count_t MemoryLength(void* user) { return static_cast<MemoryFile*>(user)->size; }

sf_count_t MemorySeek(sf_count_t offset, int whence, void* user) {
  auto* f = static_cast<MemoryFile*>(user);
  sf_count_t base = 0;
  switch (whence) {
    case SEEK_SET:
      base = 0;
      break;
    case SEEK_CUR:
      base = f->position;
      break;
    case SEEK_END:
      base = f->size;
      break;
    default:
      return -1;
  }
  const sf_count_t target = base + offset;
  // The end itself is a valid target, from which reads give 0 bytes. A refused seek leaves the
  // position as it was.
  if (target < 0 || target > f->size) return -1;
  f->position = target;
  return f->position;
}

sf_count_t MemoryRead(void* destination, sf_count_t count, void* user) {
  auto* f = static_cast<MemoryFile*>(user);
  // Near the end the read is shortened: with size 100 and position 90, a request for 32 bytes
  // gives 10. A negative count gives 0.
  const sf_count_t n = std::clamp<sf_count_t>(count, 0, f->size - f->position);
  if (n > 0) std::memcpy(destination, f->data + f->position, static_cast<std::size_t>(n));
  f->position += n;
  return n;
}

// Fills the write slot of the callback table; the file is opened with SFM_READ, so there is
// nothing to store.
sf_count_t MemoryWrite(const void*, sf_count_t, void*) { return 0; }

sf_count_t MemoryTell(void* user) { return static_cast<MemoryFile*>(user)->position; }

struct SndFileCloser {
  void operator()(SNDFILE* f) const { sf_close(f); }
};

void Describe(int format, DecodedSound& sound) {
  // The format word also carries the container type and byte order; the mask leaves just the
  // sample encoding.
  switch (format & SF_FORMAT_SUBMASK) {
    case SF_FORMAT_PCM_U8:
    case SF_FORMAT_PCM_S8:
      sound.encoding = SampleEncoding::kPcm;
      sound.bits = 8;
      break;
    case SF_FORMAT_PCM_16:
      sound.encoding = SampleEncoding::kPcm;
      sound.bits = 16;
      break;
    case SF_FORMAT_PCM_24:
      sound.encoding = SampleEncoding::kPcm;
      sound.bits = 24;
      break;
    case SF_FORMAT_PCM_32:
      sound.encoding = SampleEncoding::kPcm;
      sound.bits = 32;
      break;
    case SF_FORMAT_FLOAT:
      sound.encoding = SampleEncoding::kFloat;
      sound.bits = 32;
      break;
    case SF_FORMAT_DOUBLE:
      sound.encoding = SampleEncoding::kFloat;
      sound.bits = 64;
      break;
    default:
      sound.encoding = SampleEncoding::kOther;
      sound.bits = 0;
      break;
  }
}

// Beyond these a header is taken for damaged rather than believed.
constexpr int kMaxChannels = 8;
constexpr int kMinRate = 1000;
constexpr int kMaxRate = 384000;

}  // namespace





std::optional<DecodedSound> DecodeWave(const QByteArray& bytes) {
  if (bytes.isEmpty()) return std::nullopt;
  // Declared before the handle so that it is destroyed after it: closing the handle may still use
  // the callbacks, which point here.
  MemoryFile file{bytes.constData(), static_cast<sf_count_t>(bytes.size()), 0};
  SF_VIRTUAL_IO io{MemoryLength, MemorySeek, MemoryRead, MemoryWrite, MemoryTell};
  SF_INFO info{};
  const std::unique_ptr<SNDFILE, SndFileCloser> handle(sf_open_virtual(&io, SFM_READ, &info, &file));
  if (!handle) return std::nullopt;

  const int major = info.format & SF_FORMAT_TYPEMASK;
  // libsndfile opens many other containers as well, so a successful open does not yet mean a WAVE
  // file.
  if (major != SF_FORMAT_WAV && major != SF_FORMAT_WAVEX) return std::nullopt;
  if (info.channels < 1 || info.channels > kMaxChannels || info.samplerate < kMinRate ||
      info.samplerate > kMaxRate || info.frames <= 0)
    return std::nullopt;
  // libsndfile trims the frame count to the bytes present, so this allocation is bounded by the input.
  if (info.frames > static_cast<sf_count_t>(bytes.size())) return std::nullopt;

  DecodedSound sound;
  Describe(info.format, sound);
  sound.channels = info.channels;
  sound.sample_rate = info.samplerate;
  sound.frames = info.frames;
  // Both factors are limited by the checks above: at most one frame per input byte and eight
  // channels, so no more than eight floats per input byte.
  sound.samples.resize(static_cast<std::size_t>(info.frames) * static_cast<std::size_t>(info.channels));
  // Float files are read as stored: libsndfile leaves their values unscaled, integers come in -1..1.
  const sf_count_t read = sf_readf_float(handle.get(), sound.samples.data(), info.frames);
  // A short read or a decoding error drops the whole sound; otherwise the zeros left by resize
  // would pass for samples.
  if (read != info.frames || sf_error(handle.get()) != SF_ERR_NO_ERROR) return std::nullopt;
  return sound;
}

std::unique_ptr<SoundPlayer> MakeAudioPlayer() { return std::make_unique<AudioSinkPlayer>(std::nullopt); }

}  // namespace zentrova::sound
