#pragma once
// The screen saver's built-in tables: it has no database and reads no file, so every colour and text it
// shows is compiled in. Texts are UTF-8. Description texts hold a label line ("About 45% :") and one to six
// further lines, separated by a single carriage return, with no line feed and nothing after the last line.

#include <array>
#include <cstdint>
#include <string_view>

#include "model/language.h"

namespace zentrova::saver {

// Windows colour values (red in the low byte), memory types 0 to 6, red through violet.
inline constexpr std::array<std::uint32_t, 7> MemoryColors = {
    255u | 6u << 8 | 6u << 16,  255u | 128u << 8 | 64u << 16, 249u | 249u << 8 | 0u << 16,
    0u | 121u << 8 | 0u << 16,  0u | 249u << 8 | 249u << 16,  45u | 45u << 8 | 255u << 16,
    251u | 0u << 8 | 251u << 16};

extern const std::array<std::string_view, 7> MemoryTitlesRu;
extern const std::array<std::string_view, 7> MemoryTitlesEn;

// [memory type 0..6][band 0..10]
using MemoryTextTable = std::array<std::array<std::string_view, 11>, 7>;
extern const MemoryTextTable MemoryTextsRu;
extern const MemoryTextTable MemoryTextsEn;

using model::MonthNamesEn;
using model::MonthNamesRu;

}  // namespace zentrova::saver
