#include "model/bands.h"

#include <gtest/gtest.h>

namespace zentrova::model {
namespace {

struct Mapping {
  int percent, band, point_band, mood;
};

// Every bound of the three tables, from both sides.
constexpr Mapping kMappings[] = {
    {0, 0, 0, kMoodBad},     {5, 0, 0, kMoodBad},     {6, 1, 0, kMoodBad},     {9, 1, 0, kMoodBad},
    {10, 1, 0, kMoodNormal}, {11, 2, 1, kMoodNormal}, {29, 2, 1, kMoodNormal}, {30, 2, 1, kMoodGood},
    {31, 3, 2, kMoodGood},   {35, 3, 2, kMoodGood},   {36, 4, 2, kMoodGood},   {45, 4, 2, kMoodGood},
    {46, 5, 2, kMoodGood},   {50, 5, 2, kMoodGood},   {55, 5, 2, kMoodGood},   {56, 6, 2, kMoodGood},
    {65, 6, 2, kMoodGood},   {66, 7, 2, kMoodGood},   {70, 7, 2, kMoodGood},   {71, 8, 3, kMoodNormal},
    {90, 8, 3, kMoodNormal}, {91, 9, 4, kMoodBad},    {95, 9, 4, kMoodBad},    {96, 10, 4, kMoodBad},
    {100, 10, 4, kMoodBad},  {101, 10, 4, kMoodBad},  {255, 10, 4, kMoodBad},
};

TEST(Bands, EveryBoundFromBothSides) {
  for (const Mapping& m : kMappings) {
    const auto p = static_cast<std::uint8_t>(m.percent);
    EXPECT_EQ(PercentBand(p), m.band) << "percent " << m.percent;
    EXPECT_EQ(PointBand(p), m.point_band) << "percent " << m.percent;
    EXPECT_EQ(SmileImage(p), m.mood) << "percent " << m.percent;
  }
}

// One table of mood colours for the lists' badges and the Word export's percent cells, as Windows colour
// values: green 32768, yellow 65535, red 255; a value outside the three classes reads as bad.
TEST(Bands, MoodColours) {
  const struct {
    int mood;
    WinColor colour;
  } cases[] = {{kMoodGood, 32768u}, {kMoodNormal, 65535u}, {kMoodBad, 255u}, {3, 255u}, {-1, 255u}};
  for (const auto& c : cases) EXPECT_EQ(MoodWinColor(c.mood), c.colour) << "mood " << c.mood;
  EXPECT_EQ(MoodWinColor(kMoodGood), RgbToWin(0, 128, 0));
  EXPECT_EQ(MoodWinColor(kMoodNormal), RgbToWin(255, 255, 0));
  EXPECT_EQ(MoodWinColor(kMoodBad), RgbToWin(255, 0, 0));
}

TEST(Bands, NominalPercentIsTheBandsUpperBound) {
  for (int p = 0; p <= 100; ++p) {
    const std::uint8_t band = PercentBand(static_cast<std::uint8_t>(p));
    EXPECT_LE(p, BandNominalPercent(band)) << p;
    if (band > 0) {
      EXPECT_GT(p, BandNominalPercent(band - 1)) << p;
    }
  }
  EXPECT_EQ(BandNominalPercent(10), 100);
}

}  // namespace
}  // namespace zentrova::model
