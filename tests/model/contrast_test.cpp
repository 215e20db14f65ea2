// Contrast of text on coloured cells: WCAG 2.1 figures, the readable colour of a solid cell, and text over
// the gradients from white that the window paints.

#include "model/contrast.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "model/bands.h"
#include "model/memory_titles.h"

namespace zentrova::model {
namespace {

struct LuminanceCase {
  const char* name;
  WinColor colour;
  double luminance;
};

TEST(ContrastTest, RelativeLuminanceOfKnownColours) {
  const LuminanceCase cases[] = {
      {"Black", RgbToWin(0, 0, 0), 0.0},
      {"White", RgbToWin(255, 255, 255), 1.0},
      {"Red", RgbToWin(255, 0, 0), 0.2126},
      {"Green", RgbToWin(0, 255, 0), 0.7152},
      {"Blue", RgbToWin(0, 0, 255), 0.0722},
      {"MidGrey", RgbToWin(128, 128, 128), 0.2158605},
      // Below the sRGB knee a channel is linear: 10/255/12.92.
      {"DarkGrey", RgbToWin(10, 10, 10), 0.0030353},
  };
  for (const LuminanceCase& c : cases) EXPECT_NEAR(RelativeLuminance(c.colour), c.luminance, 1e-6) << c.name;
}

struct RatioCase {
  const char* name;
  WinColor a;
  WinColor b;
  double ratio;
};

TEST(ContrastTest, ContrastRatioOfKnownPairs) {
  const WinColor white = RgbToWin(255, 255, 255);
  const RatioCase cases[] = {
      {"BlackOnWhite", RgbToWin(0, 0, 0), white, 21.0},
      {"WhiteOnBlackIsTheSame", white, RgbToWin(0, 0, 0), 21.0},
      {"SameColour", RgbToWin(45, 45, 255), RgbToWin(45, 45, 255), 1.0},
      // The well-known pair just below and just above 4.5:1.
      {"WhiteOn777777", white, RgbToWin(119, 119, 119), 4.48},
      {"WhiteOn767676", white, RgbToWin(118, 118, 118), 4.54},
      {"RedOnWhite", RgbToWin(255, 0, 0), white, 4.00},
      {"BlueOnWhite", RgbToWin(0, 0, 255), white, 8.59},
      {"MoodGreenOnWhite", RgbToWin(0, 128, 0), white, 5.14},
      {"BlackOnMoodGreen", RgbToWin(0, 0, 0), RgbToWin(0, 128, 0), 4.09},
      {"BlackOnDarkGreenType", RgbToWin(0, 0, 0), RgbToWin(0, 121, 0), 3.73},
      {"BlackOnBlueType", RgbToWin(0, 0, 0), RgbToWin(45, 45, 255), 2.93},
      {"PurpleOnWhite", RgbToWin(128, 0, 128), white, 9.42},
  };
  for (const RatioCase& c : cases) EXPECT_NEAR(ContrastRatio(c.a, c.b), c.ratio, 0.005) << c.name;
}

struct ReadableCase {
  const char* name;
  WinColor background;
  WinColor text;
};

TEST(ContrastTest, ReadableTextColourOnSolidCells) {
  const WinColor black = kBlackText;
  const WinColor white = kWhiteText;
  const ReadableCase cases[] = {
      {"MoodGreen", MoodWinColor(kMoodGood), white},
      {"MoodYellow", MoodWinColor(kMoodNormal), black},
      {"MoodRed", MoodWinColor(kMoodBad), black},
      {"TypeRed", MemoryColors[0], black},
      {"TypeOrange", MemoryColors[1], black},
      {"TypeYellow", MemoryColors[2], black},
      {"TypeDarkGreen", MemoryColors[3], white},
      {"TypeCyan", MemoryColors[4], black},
      {"TypeBlue", MemoryColors[5], white},
      {"TypeMagenta", MemoryColors[6], black},
      {"MidGrey777777", RgbToWin(119, 119, 119), black},
      {"PureBlue", RgbToWin(0, 0, 255), white},
      {"Black", RgbToWin(0, 0, 0), white},
      {"White", RgbToWin(255, 255, 255), black},
  };
  for (const ReadableCase& c : cases) {
    EXPECT_EQ(ReadableTextColor(c.background), c.text) << c.name;
    EXPECT_GE(ContrastRatio(ReadableTextColor(c.background), c.background), kMinTextContrast) << c.name;
  }
  // Every grey, and every colour of a coarse cube, has a readable text colour.
  for (int r = 0; r <= 255; r += 15) {
    for (int g = 0; g <= 255; g += 15) {
      for (int b = 0; b <= 255; b += 15) {
        const WinColor background = RgbToWin(r, g, b);
        ASSERT_GE(ContrastRatio(ReadableTextColor(background), background), kMinTextContrast)
            << r << "," << g << "," << b;
      }
    }
  }
}

TEST(ContrastTest, MixColourGoesFromOneColourToTheOther) {
  const WinColor from = RgbToWin(128, 0, 128);
  EXPECT_EQ(MixColor(from, kWhiteText, 0), from);
  EXPECT_EQ(MixColor(from, kWhiteText, 255), kWhiteText);
  EXPECT_EQ(MixColor(kBlackText, kWhiteText, 128), RgbToWin(128, 128, 128));
  EXPECT_EQ(MixColor(from, kBlackText, 51), RgbToWin(102, 0, 102));
}

TEST(ContrastTest, GradientRowsStepDownFromWhite) {
  // (255 − 45) div 44 = 4 per row for the blue type's 45-row strip button: row 44 is (79, 79, 255).
  const std::vector<WinColor> rows = GradientRows(MemoryColors[5], 45);
  ASSERT_EQ(rows.size(), 45u);
  EXPECT_EQ(rows[0], RgbToWin(255, 255, 255));
  EXPECT_EQ(rows[1], RgbToWin(251, 251, 255));
  EXPECT_EQ(rows[44], RgbToWin(79, 79, 255));
  EXPECT_EQ(GradientRow(RgbToWin(0, 0, 0), 2, 1), RgbToWin(0, 0, 0));
  EXPECT_TRUE(GradientRows(RgbToWin(0, 0, 0), 1).empty());
}

struct BandCase {
  const char* name;
  WinColor end;
  int height;
  int top;
  int bottom;
  WinColor text;
  bool rows_change;
};

// A text over a band of gradient rows: black where it holds, white where it holds, else black with the
// rows under the text lightened just as far as black needs, and nothing outside the band touched.
TEST(ContrastTest, TextOverAGradientBand) {
  const BandCase cases[] = {
      {"LightTopOfTheBlueStrip", MemoryColors[5], 45, 3, 27, kBlackText, false},
      {"WholeOfTheBlueTitleRow", MemoryColors[5], 25, 2, 25, kBlackText, true},
      {"BottomOfADarkGradient", RgbToWin(0, 0, 0), 45, 30, 45, kWhiteText, false},
      {"WhiteToBlack", RgbToWin(0, 0, 0), 45, 0, 45, kBlackText, true},
      {"PureBlueTitleRow", RgbToWin(0, 0, 255), 25, 2, 25, kBlackText, true},
      {"GreyEnd", RgbToWin(119, 119, 119), 25, 2, 25, kBlackText, false},
      {"BandPastTheRows", MemoryColors[3], 25, 20, 40, kBlackText, true},
      {"EmptyBand", MemoryColors[3], 25, 10, 10, kBlackText, false},
  };
  for (const BandCase& c : cases) {
    SCOPED_TRACE(c.name);
    const std::vector<WinColor> before = GradientRows(c.end, c.height);
    std::vector<WinColor> rows = before;
    EXPECT_EQ(FitTextOnRows(rows, c.top, c.bottom), c.text);
    ASSERT_EQ(rows.size(), before.size());
    bool changed = false;
    for (int y = 0; y < c.height; ++y) {
      const auto k = static_cast<std::size_t>(y);
      if (y < c.top || y >= c.bottom) {
        EXPECT_EQ(rows[k], before[k]) << "row " << y << " lies outside the band";
        continue;
      }
      EXPECT_GE(ContrastRatio(c.text, rows[k]), kMinTextContrast) << "row " << y;
      if (rows[k] == before[k]) continue;
      changed = true;
      // Lightened no further than needed: one step less would not hold.
      EXPECT_LT(ContrastRatio(c.text, rows[k]), 4.75) << "row " << y;
      EXPECT_LT(ContrastRatio(kBlackText, before[k]), kMinTextContrast) << "row " << y << " held already";
    }
    EXPECT_EQ(changed, c.rows_change);
  }
}

TEST(ContrastTest, KeepContrastKeepsTheMarksHueAsFarAsItCan) {
  const WinColor purple = RgbToWin(128, 0, 128);
  // On white the purple holds (9.4:1) and stays.
  const std::vector<WinColor> white = {kWhiteText};
  EXPECT_EQ(KeepContrast(purple, kBlackText, white), purple);
  // On a light green it does not (about 3.5:1): it darkens towards black just enough, still purple.
  const std::vector<WinColor> green = {RgbToWin(130, 180, 130), RgbToWin(200, 230, 200)};
  const WinColor darker = KeepContrast(purple, kBlackText, green);
  EXPECT_LT(LowestContrast(purple, green), kMinTextContrast);
  EXPECT_GE(LowestContrast(darker, green), kMinTextContrast);
  EXPECT_NE(darker, kBlackText);
  EXPECT_EQ(RedOf(darker), BlueOf(darker));
  EXPECT_GT(RedOf(darker), GreenOf(darker));
  EXPECT_LT(RedOf(darker), 128);
  // On dark blue it lightens towards white.
  const std::vector<WinColor> blue = {RgbToWin(0, 0, 160)};
  const WinColor lighter = KeepContrast(purple, kWhiteText, blue);
  EXPECT_GE(LowestContrast(lighter, blue), kMinTextContrast);
  EXPECT_GT(RedOf(lighter), 128);
  EXPECT_GT(RedOf(lighter), GreenOf(lighter));
}

}  // namespace
}  // namespace zentrova::model
