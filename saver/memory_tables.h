#pragma once
// The screen saver's built-in tables: it has no database and reads no file, so every colour and text it
// shows is compiled in. Texts are UTF-8. Description texts hold a label line (the band's range, "36–45%:")
// and one to six further lines, separated by a single carriage return, with no line feed and nothing after
// the last line.

#include <array>
#include <cstdint>
#include <string_view>

#include "model/language.h"
#include "model/memory_titles.h"

namespace zentrova::saver {

// The titles and colours are shared with the desktop program and the tools.
using model::MemoryColors;
using model::MemoryTitlesEn;
using model::MemoryTitlesRu;

// [memory type 0..6][band 0..10]
using MemoryTextTable = std::array<std::array<std::string_view, 11>, 7>;
extern const MemoryTextTable MemoryTextsRu;
extern const MemoryTextTable MemoryTextsEn;

using model::MonthNamesEn;
using model::MonthNamesRu;

}  // namespace zentrova::saver
