#pragma once
// Three fixed mappings from a percent to a small class, and the colour of a mood class. Each accepts any
// byte value.

#include <cstdint>

#include "model/win_color.h"

namespace zentrova::model {

// Band 0..10, the key of the advice texts.
std::uint8_t PercentBand(std::uint8_t percent);
// The band's upper bound, the "about N%" of the screen saver's texts: 5, 10, 30, ..., 95, 100.
std::uint8_t BandNominalPercent(std::uint8_t band);
// Point band 0..4, the key of the texts beside a point of luck.
std::uint8_t PointBand(std::uint8_t percent);

enum MoodClass : std::uint8_t { kMoodGood = 0, kMoodNormal = 1, kMoodBad = 2 };
// Good in the middle of the scale (30..70), normal around it (10..29, 71..90), bad at both ends.
std::uint8_t SmileImage(std::uint8_t percent);
// The one table of mood colours (the badges of both lists and the percent cells of the Word export): good
// green (0, 128, 0), normal yellow (255, 255, 0), bad and any other value red (255, 0, 0).
WinColor MoodWinColor(int mood_class);

}  // namespace zentrova::model
