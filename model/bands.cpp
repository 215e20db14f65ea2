#include "model/bands.h"

#include <array>

namespace zentrova::model {

namespace {
// Upper bound of each band; the band of a percent is the first whose bound it does not exceed.
constexpr std::array<std::uint8_t, 11> kBandBounds = {5, 10, 30, 35, 45, 55, 65, 70, 90, 95, 100};
}  // namespace

std::uint8_t PercentBand(std::uint8_t percent) {
  for (std::uint8_t b = 0; b < 10; ++b)
    if (percent <= kBandBounds[b]) return b;
  return 10;
}

std::uint8_t BandNominalPercent(std::uint8_t band) { return kBandBounds[band > 10 ? 10 : band]; }

std::uint8_t PointBand(std::uint8_t percent) {
  if (percent <= 10) return 0;
  if (percent <= 30) return 1;
  if (percent <= 70) return 2;
  if (percent <= 90) return 3;
  return 4;
}

std::uint8_t SmileImage(std::uint8_t percent) {
  if (percent >= 30 && percent <= 70) return kMoodGood;
  if ((percent >= 10 && percent <= 30) || (percent >= 70 && percent <= 90)) return kMoodNormal;
  return kMoodBad;
}

WinColor MoodWinColor(int mood_class) {
  switch (mood_class) {
    case kMoodGood:
      return RgbToWin(0, 128, 0);
    case kMoodNormal:
      return RgbToWin(255, 255, 0);
    default:
      return RgbToWin(255, 0, 0);
  }
}

}  // namespace zentrova::model
