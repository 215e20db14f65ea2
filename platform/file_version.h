#pragma once
// The version of a program file, as the About box shows it. Every program of the project carries its
// version inside its own file: on Windows the version resource, on Linux an ELF note (name "Zentrova",
// type 1, four 16-bit parts) that the build links into each executable from version_note.cpp.

#include <array>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace zentrova::platform {

// The text shown when a file has no readable version (Russian in both languages).
inline constexpr std::string_view kVersionErrorText = "Ошибка получения версии!";

// ELF note that carries the version: owner name and note type.
inline constexpr std::string_view kVersionNoteName = "Zentrova";
inline constexpr std::uint32_t kVersionNoteType = 1;

// Major, minor, release, build.
using FileVersionParts = std::array<std::uint16_t, 4>;

// The file version of the named file; nullopt when the file is missing, unreadable, not an executable of
// this platform or has no version of ours. Never throws.
std::optional<FileVersionParts> ReadFileVersion(const std::filesystem::path& FileName);

// The file version as "a.b.c.d" (UTF-8), or kVersionErrorText. The product version is not used.
std::string FileVersion(const std::filesystem::path& FileName);

}  // namespace zentrova::platform
