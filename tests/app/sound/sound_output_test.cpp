// The output format chosen for a device and the conversion of decoded cues into it.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <string>
#include <vector>

#include "app/sound/sound_output.h"

namespace zentrova::sound {
namespace {

// The frame count comes from an integer division, so `channels` must not be zero, and samples that
// do not fill a last frame are left out of it: four samples in two channels make 2 frames.
DecodedSound Sound(int channels, int rate, std::vector<float> samples) {
  DecodedSound s;
  s.encoding = SampleEncoding::kFloat;
  s.bits = 32;
  s.channels = channels;
  s.sample_rate = rate;
  s.frames = static_cast<std::int64_t>(samples.size()) / channels;
  s.samples = std::move(samples);
  return s;
}

QAudioFormat Format(int rate, int channels, QAudioFormat::SampleFormat sample_format) {
  QAudioFormat f;
  f.setSampleRate(rate);
  f.setChannelCount(channels);
  f.setSampleFormat(sample_format);
  return f;
}

// The element count is rounded down, so trailing bytes too few for a whole T are dropped. T has to
// be trivially copyable, because its values are filled in by memcpy.
template <typename T>
std::vector<T> Values(const QByteArray& bytes) {
  std::vector<T> out(static_cast<std::size_t>(bytes.size()) / sizeof(T));
  std::memcpy(out.data(), bytes.constData(), out.size() * sizeof(T));
  return out;
}

struct ChoiceCase {
  const char* name;
  std::vector<QAudioFormat> accepted;
  QAudioFormat preferred;
  std::optional<QAudioFormat> expected;
};

class OutputFormatChoice : public ::testing::TestWithParam<ChoiceCase> {};

TEST_P(OutputFormatChoice, TakesTheFirstAcceptedCandidate) {
  const ChoiceCase& c = GetParam();
  const DecodedSound mono = Sound(1, 44100, {0.0f});
  const DecodedSound stereo = Sound(2, 44100, {0.0f, 0.0f});
  // Plays the device: a format is supported only if it equals one in the case's list. The order of
  // that list has no effect, so the result shows the order in which ChooseOutputFormat asks.
  const auto accepts = [&c](const QAudioFormat& f) {
    for (const QAudioFormat& a : c.accepted)
      if (a == f) return true;
    return false;
  };
  EXPECT_EQ(ChooseOutputFormat(accepts, c.preferred, {&mono, &stereo}), c.expected);
}

// Both carry the cues' shared rate and the larger of their channel counts. The preferred format
// differs from them in rate and sample format, so a result equal to it can only be the fallback.
const QAudioFormat kFloatStereo = Format(44100, 2, QAudioFormat::Float);
const QAudioFormat kInt16Stereo = Format(44100, 2, QAudioFormat::Int16);
const QAudioFormat kPreferred = Format(48000, 2, QAudioFormat::Int32);

// The first case accepts all three formats, which makes float win by order alone. In the last one
// the list does accept the default-constructed format, yet nothing may be chosen: being accepted
// is not enough for an invalid format.
INSTANTIATE_TEST_SUITE_P(
    Devices, OutputFormatChoice,
    ::testing::Values(
        ChoiceCase{"FloatAtTheCuesRate", {kFloatStereo, kInt16Stereo, kPreferred}, kPreferred, kFloatStereo},
        ChoiceCase{"Int16WithoutFloat", {kInt16Stereo, kPreferred}, kPreferred, kInt16Stereo},
        ChoiceCase{"ThePreferredFormatLast", {kPreferred}, kPreferred, kPreferred},
        ChoiceCase{"NothingAccepted", {}, kPreferred, std::nullopt},
        ChoiceCase{"InvalidPreferredFormat", {QAudioFormat()}, QAudioFormat(), std::nullopt}),
    [](const auto& test) { return std::string(test.param.name); });

TEST(OutputFormatChoiceForDevices, ANullDeviceTakesNothing) {
  const DecodedSound mono = Sound(1, 44100, {0.0f});
  EXPECT_EQ(ChooseOutputFormat(QAudioDevice(), {&mono}), std::nullopt);
}

TEST(ConvertForOutput, MonoGoesToBothChannelsClampedWithNanAsSilence) {
  const DecodedSound mono =
      Sound(1, 44100, {0.0f, 0.5f, -0.5f, 1.5f, -3.0f, std::numeric_limits<float>::quiet_NaN()});
  const auto values = Values<std::int16_t>(ConvertForOutput(mono, kInt16Stereo));
  EXPECT_EQ(values, (std::vector<std::int16_t>{0, 0, 16384, 16384, -16384, -16384, 32767, 32767, -32767,
                                               -32767, 0, 0}));
}

// The means are (1.0 + 0.0) / 2 = 0.5 and (-0.5 - 0.25) / 2 = -0.375. These values are exact in
// binary, so the floats can be compared for equality.
TEST(ConvertForOutput, StereoFoldsToMonoByTheMean) {
  const DecodedSound stereo = Sound(2, 44100, {1.0f, 0.0f, -0.5f, -0.25f});
  const auto values = Values<float>(ConvertForOutput(stereo, Format(44100, 1, QAudioFormat::Float)));
  EXPECT_EQ(values, (std::vector<float>{0.5f, -0.375f}));
}

TEST(ConvertForOutput, ExtraOutputChannelsStaySilent) {
  const DecodedSound mono = Sound(1, 44100, {0.25f});
  EXPECT_EQ(Values<float>(ConvertForOutput(mono, Format(44100, 4, QAudioFormat::Float))),
            (std::vector<float>{0.25f, 0.25f, 0.0f, 0.0f}));
  const DecodedSound stereo = Sound(2, 44100, {0.25f, -0.75f});
  EXPECT_EQ(Values<float>(ConvertForOutput(stereo, Format(44100, 6, QAudioFormat::Float))),
            (std::vector<float>{0.25f, -0.75f, 0.0f, 0.0f, 0.0f, 0.0f}));
}

TEST(ConvertForOutput, ChangesTheRateByLinearInterpolation) {
  // Doubling the rate puts output frames at input positions 0, 0.5, 1, 1.5 and 2. The last input
  // frame ends the output, hence 5 frames rather than 6.
  const DecodedSound slow = Sound(1, 22050, {0.0f, 1.0f, 0.0f});
  EXPECT_EQ(Values<float>(ConvertForOutput(slow, Format(44100, 1, QAudioFormat::Float))),
            (std::vector<float>{0.0f, 0.5f, 1.0f, 0.5f, 0.0f}));
  const DecodedSound fast = Sound(1, 48000, std::vector<float>(48000, 0.25f));
  const QByteArray down = ConvertForOutput(fast, Format(44100, 1, QAudioFormat::Float));
  // Four bytes are one mono float frame, so this compares frame counts; one frame of leeway covers
  // rounding at the end.
  EXPECT_NEAR(static_cast<double>(down.size()) / 4, 44100, 1);
}

// Unsigned bytes are centred on 128 with a swing of 127, giving 1 to 255. The Int32 limit has no
// exact float value: the nearest float is 2147483648, which would overflow.
TEST(ConvertForOutput, WritesEachSampleFormatAtFullScale) {
  const DecodedSound sound = Sound(1, 44100, {-1.0f, 0.0f, 1.0f});
  EXPECT_EQ(Values<std::uint8_t>(ConvertForOutput(sound, Format(44100, 1, QAudioFormat::UInt8))),
            (std::vector<std::uint8_t>{1, 128, 255}));
  EXPECT_EQ(Values<std::int32_t>(ConvertForOutput(sound, Format(44100, 1, QAudioFormat::Int32))),
            (std::vector<std::int32_t>{-2147483647, 0, 2147483647}));
  EXPECT_EQ(Values<float>(ConvertForOutput(sound, Format(44100, 1, QAudioFormat::Float))),
            (std::vector<float>{-1.0f, 0.0f, 1.0f}));
}

TEST(ConvertForOutput, NothingForAnInvalidFormatOrAnEmptySound) {
  EXPECT_TRUE(ConvertForOutput(Sound(1, 44100, {0.5f}), QAudioFormat()).isEmpty());
  // The format is valid here, so the empty result is due to the sound alone.
  EXPECT_TRUE(ConvertForOutput(DecodedSound{}, kFloatStereo).isEmpty());
}

}  // namespace
}  // namespace zentrova::sound
