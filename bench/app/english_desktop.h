#pragma once
// The desktop of the benches that measure one language whatever the machine's: English.

#include <filesystem>

#include "bench/app/language_desktop.h"

namespace zentrova::bench {

class EnglishDesktop final : public LanguageDesktop {
 public:
  explicit EnglishDesktop(const std::filesystem::path& program_path) : LanguageDesktop(program_path, false) {}
};

}  // namespace zentrova::bench
