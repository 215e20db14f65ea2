#pragma once
// The built-in titles and colours of the seven memory types, for the programs and tools that run without
// the content database (the screen saver, zentrova-calc) and for a desktop program whose database cannot
// be read. Titles are UTF-8.

#include <array>
#include <cstdint>
#include <string_view>

#include "model/win_color.h"

namespace zentrova::model {

extern const std::array<std::string_view, 7> MemoryTitlesEn;

// Windows colour values (red in the low byte), memory types 0 to 6, red through violet.
inline constexpr std::array<WinColor, 7> MemoryColors = {
    RgbToWin(255, 6, 6),   RgbToWin(255, 128, 64), RgbToWin(249, 249, 0), RgbToWin(0, 121, 0),
    RgbToWin(0, 249, 249), RgbToWin(45, 45, 255),  RgbToWin(251, 0, 251)};
extern const std::array<std::string_view, 7> MemoryTitlesRu;

// The short names on the strip buttons, as the content database ships them.
extern const std::array<std::string_view, 7> MemoryShortEn;
extern const std::array<std::string_view, 7> MemoryShortRu;

// REQUIRES: memory <= 6.
inline std::string_view MemoryTitle(std::uint8_t memory, bool russian) {
  return (russian ? MemoryTitlesRu : MemoryTitlesEn)[memory];
}

}  // namespace zentrova::model
