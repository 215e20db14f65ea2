// The three embedded cues decoded for real, and WAVE input that is not a sound.

#include <gtest/gtest.h>

#include <QFile>
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "app/sound/sound_player.h"
#include "tests/app/sound/wave_bytes.h"
#include "tests/support/recording_sound_player.h"

namespace zentrova::sound {
namespace {

// A resource that cannot be opened gives an empty array, which the tests turn into a failure of
// their own.
QByteArray Resource(Cue cue) {
  QFile file(ResourcePath(cue));
  if (!file.open(QIODevice::ReadOnly)) return {};
  return file.readAll();
}

TEST(CueNames, ResourceNamesMapBothWays) {
  for (const Cue cue : {Cue::kOpen, Cue::kUser, Cue::kAction}) {
    SCOPED_TRACE(ResourceName(cue).toStdString());
    EXPECT_EQ(CueFromResourceName(ResourceName(cue)), cue);
  }
  EXPECT_EQ(CueFromResourceName(u"OPEN"), Cue::kOpen);
  EXPECT_EQ(CueFromResourceName(u"USER"), Cue::kUser);
  EXPECT_EQ(CueFromResourceName(u"ACTION"), Cue::kAction);
  // The match is exact: another case, a trailing blank or a longer word names no cue.
  for (const char16_t* other : {u"", u"open", u"Action", u"OPEN ", u"BACK", u"ACTIONS"}) {
    SCOPED_TRACE(QString::fromUtf16(other).toStdString());
    EXPECT_EQ(CueFromResourceName(other), std::nullopt);
  }
}

struct ResourceCase {
  const char* name;
  Cue cue;
  SampleEncoding encoding;
  int channels;
  int bits;
  double seconds;
};

// Each TEST_P on this class runs once for each cue listed in the instantiation below.
class EmbeddedCue : public ::testing::TestWithParam<ResourceCase> {};

TEST_P(EmbeddedCue, DecodesInTheFormatOfItsResource) {
  const ResourceCase& c = GetParam();
  const QByteArray bytes = Resource(c.cue);
  ASSERT_FALSE(bytes.isEmpty()) << "missing resource " << ResourcePath(c.cue).toStdString();
  ASSERT_TRUE(bytes.startsWith("RIFF"));

  const std::optional<DecodedSound> sound = DecodeWave(bytes);
  ASSERT_TRUE(sound.has_value());
  EXPECT_EQ(sound->encoding, c.encoding);
  EXPECT_EQ(sound->bits, c.bits);
  EXPECT_EQ(sound->channels, c.channels);
  EXPECT_EQ(sound->sample_rate, 44100);
  // The tolerance of 0.01 s is 441 frames at 44100 Hz, enough for the rounded lengths in the
  // table.
  EXPECT_NEAR(sound->Seconds(), c.seconds, 0.01);
  // A frame holds one sample per channel, so a stereo sound has twice as many samples as frames.
  EXPECT_EQ(static_cast<std::int64_t>(sound->samples.size()), sound->frames * sound->channels);
}

TEST_P(EmbeddedCue, IsAudibleUnclippedAndStartsAndEndsInSilence) {
  const ResourceCase& c = GetParam();
  const std::optional<DecodedSound> sound = DecodeWave(Resource(c.cue));
  ASSERT_TRUE(sound.has_value());
  const std::vector<float>& s = sound->samples;
  ASSERT_FALSE(s.empty());

  float peak = 0.0f;
  for (float v : s) peak = std::max(peak, std::abs(v));
  EXPECT_GT(peak, 0.2f) << "too quiet";
  EXPECT_LT(peak, 0.99f) << "at or near clipping";

  // Rises from silence over more than a millisecond and fades out to it: neither end clicks.
  const auto span = [&](double seconds) {
    // Truncating to whole frames before multiplying keeps the channels together: 0.001 s at 44100
    // Hz is 44 frames, which is 88 samples in stereo.
    return static_cast<std::size_t>(seconds * sound->sample_rate) * static_cast<std::size_t>(sound->channels);
  };
  float head = 0.0f, tail = 0.0f;
  // These loops index without a bounds check and rely on a cue being longer than 5 ms.
  for (std::size_t i = 0; i < span(0.001); ++i) head = std::max(head, std::abs(s[i]));
  for (std::size_t i = 0; i < span(0.005); ++i) tail = std::max(tail, std::abs(s[s.size() - 1 - i]));
  EXPECT_LT(head, 0.1f);
  EXPECT_LT(tail, 0.01f);
  // The very first and very last frame are checked per channel, as samples are interleaved: in
  // stereo they are the first two and the last two values.
  for (int ch = 0; ch < sound->channels; ++ch) {
    EXPECT_LT(std::abs(s[std::size_t(ch)]), 1e-3f);
    EXPECT_LT(std::abs(s[s.size() - std::size_t(sound->channels) + std::size_t(ch)]), 1e-3f);
  }
}

// The last argument turns the case name into part of the test name, so names must be unique and
// made of letters and digits.
INSTANTIATE_TEST_SUITE_P(
    Resources, EmbeddedCue,
    ::testing::Values(ResourceCase{"Action", Cue::kAction, SampleEncoding::kFloat, 1, 32, 0.29},
                      ResourceCase{"Open", Cue::kOpen, SampleEncoding::kPcm, 2, 16, 1.91},
                      ResourceCase{"User", Cue::kUser, SampleEncoding::kFloat, 1, 32, 1.33}),
    [](const auto& test) { return std::string(test.param.name); });

TEST(EmbeddedCueStereo, TheOpeningArpeggioSpreadsAcrossBothChannels) {
  const std::optional<DecodedSound> sound = DecodeWave(Resource(Cue::kOpen));
  ASSERT_TRUE(sound.has_value());
  // The lambda below steps through the samples two at a time, so a sound with another channel
  // count would be misread.
  ASSERT_EQ(sound->channels, 2);
  // Loudness per channel in the first and last note's opening 0.1 s: the rise goes from left to right.
  const auto energy = [&](double from, int channel) {
    double sum = 0.0;
    // Sums squared samples over 4410 frames, 0.1 s at 44100 Hz. The sample of a channel in frame f
    // is at f * 2 + channel.
    const auto first = static_cast<std::int64_t>(from * 44100);
    for (std::int64_t f = first; f < first + 4410; ++f) {
      const double v = sound->samples[std::size_t(f * 2 + channel)];
      sum += v * v;
    }
    return sum;
  };
  EXPECT_GT(energy(0.0, 0), energy(0.0, 1));
  EXPECT_LT(energy(0.48, 0), energy(0.48, 1));
}

// 16-bit samples are divided by 32768, so 16384 becomes 0.5 and -32768 becomes -1.0. The chosen
// values are exact in binary, which allows comparison without a tolerance. Format tag 1 is PCM and
// 3 is floating point.
TEST(DecodeWave, ReadsSampleValuesOfSmallFiles) {
  const std::optional<DecodedSound> pcm =
      DecodeWave(testdata::WaveFile(1, 1, 8000, 16, testdata::Int16Samples({0, 16384, -32768, -8192})));
  ASSERT_TRUE(pcm.has_value());
  EXPECT_EQ(pcm->encoding, SampleEncoding::kPcm);
  EXPECT_EQ(pcm->sample_rate, 8000);
  EXPECT_EQ(pcm->samples, (std::vector<float>{0.0f, 0.5f, -1.0f, -0.25f}));

  const std::optional<DecodedSound> stereo =
      DecodeWave(testdata::WaveFile(3, 2, 48000, 32, testdata::FloatSamples({0.25f, -0.5f, 0.75f, -1.0f})));
  ASSERT_TRUE(stereo.has_value());
  EXPECT_EQ(stereo->encoding, SampleEncoding::kFloat);
  EXPECT_EQ(stereo->channels, 2);
  EXPECT_EQ(stereo->frames, 2);
  EXPECT_EQ(stereo->samples, (std::vector<float>{0.25f, -0.5f, 0.75f, -1.0f}));
}

// Like most players, a file cut short in its samples plays the part it holds.
TEST(DecodeWave, AFileCutInItsSamplesGivesTheFramesItHolds) {
  const QByteArray whole = Resource(Cue::kAction);
  const std::optional<DecodedSound> full = DecodeWave(whole);
  // This cue is mono with 32-bit samples, 4 bytes per frame, so cutting 4000 bytes from the end
  // removes 1000 frames while the header still announces the full length.
  const std::optional<DecodedSound> cut = DecodeWave(whole.left(whole.size() - 4 * 1000));
  ASSERT_TRUE(full.has_value());
  ASSERT_TRUE(cut.has_value());
  EXPECT_EQ(cut->frames, full->frames - 1000);
  EXPECT_TRUE(std::equal(cut->samples.begin(), cut->samples.end(), full->samples.begin()));
}

// Writes the low size bytes of value in little-endian order, as WAVE fields are stored: 4000 is
// 0x0FA0 and becomes A0 0F. The array is taken by value, so the caller's good file stays intact
// for the next case.
QByteArray Patched(QByteArray bytes, int offset, std::uint32_t value, int size) {
  for (int i = 0; i < size; ++i) bytes[offset + i] = static_cast<char>((value >> (8 * i)) & 0xFF);
  return bytes;
}

struct DamagedCase {
  const char* name;
  QByteArray bytes;
};

std::vector<DamagedCase> DamagedCases() {
  // A valid mono 16-bit file: fmt chunk at 12, its fields from 20, data chunk at 36.
  const QByteArray good =
      testdata::WaveFile(1, 1, 44100, 16, testdata::Int16Samples(std::vector<std::int16_t>(64, 1000)));
  QByteArray random(4096, '\0');
  // A fixed seed gives the same bytes on each run, so a failure can be repeated. The top byte is
  // used because the low bits of such a generator repeat after short periods.
  std::uint32_t seed = 12345u;
  for (char& b : random) {
    seed = seed * 1664525u + 1013904223u;
    b = static_cast<char>(seed >> 24);
  }
  QByteArray random_after_riff = random;
  // The length is passed explicitly because the literal contains zero bytes and would otherwise
  // end at the first of them. Replacing 12 bytes with 12 keeps the size.
  random_after_riff.replace(0, 12, QByteArray("RIFF\xF0\x0F\0\0WAVE", 12));
  QByteArray not_wave = good;
  not_wave.replace(8, 4, "AVI ");
  QByteArray resource = Resource(Cue::kAction);
  // Most patched cases change a single field of the good file: the encoding is at 20, channels at
  // 22, sample rate at 24, bits per sample at 34 and the size of the data at 40.
  return {
      {"Empty", QByteArray()},
      {"RiffTagOnly", QByteArray("RIFF")},
      {"TruncatedHeader", good.left(30)},
      {"HeaderWithoutData", good.left(36)},
      {"RandomBytes", random},
      {"RandomBytesAfterAWaveHeader", random_after_riff},
      {"RiffButNotWave", not_wave},
      {"ZeroChannels", Patched(good, 22, 0, 2)},
      {"ThousandsOfChannels", Patched(good, 22, 4000, 2)},
      {"ZeroSampleRate", Patched(good, 24, 0, 4)},
      {"AbsurdSampleRate", Patched(good, 24, 0xFFFFFFF0u, 4)},
      {"ZeroBitsPerSample", Patched(good, 34, 0, 2)},
      {"UnknownEncoding", Patched(good, 20, 0x7777, 2)},
      {"EmptyDataChunk", Patched(good.left(44), 40, 0, 4)},
      {"ResourceCutInItsHeader", resource.left(40)},
  };
}

class DamagedWave : public ::testing::TestWithParam<DamagedCase> {};

// Damaged input must be answered with an empty optional; an exception would fail the test as well.
TEST_P(DamagedWave, GivesNoSound) { EXPECT_EQ(DecodeWave(GetParam().bytes), std::nullopt); }

// The list is built while tests are being registered, before the first one runs, and it reads an
// embedded resource at that point.
INSTANTIATE_TEST_SUITE_P(Inputs, DamagedWave, ::testing::ValuesIn(DamagedCases()),
                         [](const auto& test) { return std::string(test.param.name); });

}  // namespace
}  // namespace zentrova::sound
