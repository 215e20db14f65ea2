#pragma once
// Colours as Windows colour values: red in the low byte, then green, then blue. The content database,
// the Word export and every painted part speak this form.

#include <cstdint>

namespace zentrova::model {

using WinColor = std::uint32_t;

constexpr WinColor RgbToWin(int r, int g, int b) {
  return static_cast<WinColor>(static_cast<unsigned>(r & 0xFF) | (static_cast<unsigned>(g & 0xFF) << 8) |
                               (static_cast<unsigned>(b & 0xFF) << 16));
}
constexpr int RedOf(WinColor c) { return static_cast<int>(c & 0xFFu); }
constexpr int GreenOf(WinColor c) { return static_cast<int>((c >> 8) & 0xFFu); }
constexpr int BlueOf(WinColor c) { return static_cast<int>((c >> 16) & 0xFFu); }

}  // namespace zentrova::model
