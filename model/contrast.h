#pragma once
// Readable text on coloured cells: the relative luminance and contrast ratio of WCAG 2.1 over sRGB colours,
// and the choice of a text colour that keeps at least kMinTextContrast against every pixel under the text,
// on a solid cell and on the gradients from white that the window paints. Pure functions.

#include <span>
#include <vector>

#include "model/win_color.h"

namespace zentrova::model {

// The least contrast ratio of text against what lies under it (WCAG 2.1, normal text).
inline constexpr double kMinTextContrast = 4.5;
inline constexpr WinColor kBlackText = RgbToWin(0, 0, 0);
inline constexpr WinColor kWhiteText = RgbToWin(255, 255, 255);

// WCAG 2.1 relative luminance, 0 (black) to 1 (white): each sRGB channel linearised, weighted 0.2126 red,
// 0.7152 green, 0.0722 blue.
double RelativeLuminance(WinColor colour);
// (L1 + 0.05) / (L2 + 0.05) with L1 the lighter: 1 (equal) to 21 (black on white).
double ContrastRatio(WinColor a, WinColor b);
// The lowest contrast of `text` against any of `backgrounds`; 21 for none.
double LowestContrast(WinColor text, std::span<const WinColor> backgrounds);

// Black on `background` where black reaches kMinTextContrast (the program's own text colour), else white.
// Every colour gives one of the two at least 4.58:1.
WinColor ReadableTextColor(WinColor background);

// `from` moved towards `to` by `step` of 255 (0 = from, 255 = to), channel by channel, rounded.
WinColor MixColor(WinColor from, WinColor to, int step);

// The colour of row y (0-based) of a gradient of `height` rows from white towards `end`. The per-channel
// step is (255 − c) div (height − 1), so the last row reaches `end` only when the division is exact.
// REQUIRES: height >= 2.
WinColor GradientRow(WinColor end, int height, int y);
// All `height` rows of that gradient, top first; none for a height below 2.
std::vector<WinColor> GradientRows(WinColor end, int height);

// Readies rows [top, bottom) of `rows` (clipped to them) for one line of text laid over them and returns
// the text's colour: black when black reaches kMinTextContrast on every row of the band, else white when
// white does; else black, and each row of the band too dark for black is lightened towards white just as
// far as black needs. On a gradient from white this stops the darkening under the text at the last shade
// black can stand on, and the gradient goes on below the text.
WinColor FitTextOnRows(std::vector<WinColor>& rows, int top, int bottom);

// A colour that keeps the hue of `wish` (a mark's purple) and reaches kMinTextContrast against every one of
// `backgrounds`: `wish` itself when it does, else `wish` moved towards `readable` by the least step that
// does. REQUIRES: `readable` reaches kMinTextContrast against every background.
WinColor KeepContrast(WinColor wish, WinColor readable, std::span<const WinColor> backgrounds);

}  // namespace zentrova::model
