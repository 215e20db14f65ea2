#pragma once
// The built-in titles of the seven memory types in both languages (UTF-8), for programs without the
// content database.

#include <array>
#include <cstdint>
#include <string_view>

namespace zentrova::model {

extern const std::array<std::string_view, 7> MemoryTitlesEn;
extern const std::array<std::string_view, 7> MemoryTitlesRu;

// REQUIRES: memory <= 6.
inline std::string_view MemoryTitle(std::uint8_t memory, bool russian) {
  return (russian ? MemoryTitlesRu : MemoryTitlesEn)[memory];
}

}  // namespace zentrova::model
