/*
 * Measures how well text stands out from its background and picks or adjusts colours until it
 * does. Channels pass through a table of linear values into a luminance, and two luminances into a
 * ratio, which is held against kMinTextContrast. Where a colour has to move, MixColor shifts it by
 * growing steps and the first that passes is kept, so the change stays small.
 */
#include "model/contrast.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace zentrova::model {
namespace {

// The sRGB channel values made linear, tabled once: painting asks for them on every row under a text.
const std::array<double, 256>& LinearTable() {
  static const std::array<double, 256> table = [] {
    std::array<double, 256> values{};
    for (std::size_t i = 0; i < values.size(); ++i) {
      const double c = static_cast<double>(i) / 255.0;
      // Dark channels take the straight part of the curve: 10 / 255 = 0.039 is divided by 12.92,
      // while 11 / 255 = 0.043 goes to the power.
      values[i] = c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
    }
    return values;
  }();
  return table;
}

double Linear(int channel) { return LinearTable()[static_cast<std::size_t>(channel & 0xFF)]; }

bool Holds(WinColor text, WinColor background) { return ContrastRatio(text, background) >= kMinTextContrast; }

}  // namespace

double RelativeLuminance(WinColor colour) {
  return 0.2126 * Linear(RedOf(colour)) + 0.7152 * Linear(GreenOf(colour)) + 0.0722 * Linear(BlueOf(colour));
}

double ContrastRatio(WinColor a, WinColor b) {
  const double la = RelativeLuminance(a);
  const double lb = RelativeLuminance(b);
  return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

double LowestContrast(WinColor text, std::span<const WinColor> backgrounds) {
  // 21 is black on white, the highest ratio there is, so it hides no lower one and is the answer
  // for an empty span.
  double lowest = 21.0;
  for (const WinColor background : backgrounds) lowest = std::min(lowest, ContrastRatio(text, background));
  return lowest;
}

WinColor ReadableTextColor(WinColor background) {
  return Holds(kBlackText, background) ? kBlackText : kWhiteText;
}

WinColor MixColor(WinColor from, WinColor to, int step) {
  step = std::clamp(step, 0, 255);
  const auto mix = [step](int a, int b) { return a + static_cast<int>(std::lround((b - a) * step / 255.0)); };
  return RgbToWin(mix(RedOf(from), RedOf(to)), mix(GreenOf(from), GreenOf(to)),
                  mix(BlueOf(from), BlueOf(to)));
}

WinColor GradientRow(WinColor end, int height, int y) {
  const int divisor = height - 1;
  // The integer division comes before the multiplication and drops the remainder: for c = 0 and
  // height 21 the step is 255 / 20 = 12, so the last row is 255 - 240 = 15, not 0.
  const auto channel = [&](int c) { return 255 - (255 - c) / divisor * y; };
  return RgbToWin(channel(RedOf(end)), channel(GreenOf(end)), channel(BlueOf(end)));
}

std::vector<WinColor> GradientRows(WinColor end, int height) {
  std::vector<WinColor> rows;
  if (height < 2) return rows;
  rows.reserve(static_cast<std::size_t>(height));
  for (int y = 0; y < height; ++y) rows.push_back(GradientRow(end, height, y));
  return rows;
}

WinColor FitTextOnRows(std::vector<WinColor>& rows, int top, int bottom) {
  top = std::clamp(top, 0, static_cast<int>(rows.size()));
  // A bottom above top becomes an empty band, whose contrast of 21 gives black with no row
  // changed.
  bottom = std::clamp(bottom, top, static_cast<int>(rows.size()));
  const std::span<const WinColor> band(rows.data() + top, static_cast<std::size_t>(bottom - top));
  if (LowestContrast(kBlackText, band) >= kMinTextContrast) return kBlackText;
  if (LowestContrast(kWhiteText, band) >= kMinTextContrast) return kWhiteText;
  for (int y = top; y < bottom; ++y) {
    WinColor& row = rows[static_cast<std::size_t>(y)];
    // Each step mixes from the row's first colour; mixing from the already lightened row would add
    // the steps up and overshoot.
    const WinColor dark = row;
    // White always holds, so the search ends.
    for (int step = 1; !Holds(kBlackText, row); ++step) row = MixColor(dark, kWhiteText, step);
  }
  return kBlackText;
}

WinColor KeepContrast(WinColor wish, WinColor readable, std::span<const WinColor> backgrounds) {
  // Step 0 tries the wish unchanged; step 255 would be `readable` itself, which is returned after
  // the loop without a test.
  for (int step = 0; step < 255; ++step) {
    const WinColor candidate = MixColor(wish, readable, step);
    if (LowestContrast(candidate, backgrounds) >= kMinTextContrast) return candidate;
  }
  return readable;
}

}  // namespace zentrova::model
