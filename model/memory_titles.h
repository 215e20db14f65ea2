#pragma once
// The built-in titles and colours of the seven memory types, for the programs and tools that run without
// the content database (the screen saver, zentrova-calc) and for a desktop program whose database cannot
// be read. Titles are UTF-8.

#include <array>
#include <cstdint>
#include <string_view>

namespace zentrova::model {

extern const std::array<std::string_view, 7> MemoryTitlesEn;

// Windows colour values (red in the low byte), memory types 0 to 6, red through violet.
inline constexpr std::array<std::uint32_t, 7> MemoryColors = {
    255u | 6u << 8 | 6u << 16,  255u | 128u << 8 | 64u << 16, 249u | 249u << 8 | 0u << 16,
    0u | 121u << 8 | 0u << 16,  0u | 249u << 8 | 249u << 16,  45u | 45u << 8 | 255u << 16,
    251u | 0u << 8 | 251u << 16};
extern const std::array<std::string_view, 7> MemoryTitlesRu;

// The short names on the strip buttons, as the content database ships them.
extern const std::array<std::string_view, 7> MemoryShortEn;
extern const std::array<std::string_view, 7> MemoryShortRu;

// REQUIRES: memory <= 6.
inline std::string_view MemoryTitle(std::uint8_t memory, bool russian) {
  return (russian ? MemoryTitlesRu : MemoryTitlesEn)[memory];
}

}  // namespace zentrova::model
