#include <cerrno>
#include <cstdlib>
#include <fstream>
#include <limits>
#include <string>

#include "platform/saver/saver_services.h"

namespace zentrova::platform {

namespace {

constexpr std::string_view kValueName = "ScreenSaveUsePassword";

std::filesystem::path AbsoluteFromEnvironment(const char* name) {
  const char* value = std::getenv(name);
  if (value == nullptr || *value == '\0') return {};
  std::filesystem::path path(value);
  return path.is_absolute() ? path : std::filesystem::path();
}

std::string_view Trim(std::string_view text) {
  const auto first = text.find_first_not_of(" \t\r");
  if (first == std::string_view::npos) return {};
  const auto last = text.find_last_not_of(" \t\r");
  return text.substr(first, last - first + 1);
}

// A decimal number within 32 bits, with an optional sign; anything else is unreadable, as a registry
// value longer than four bytes is.
std::optional<std::int32_t> ParseInt32(std::string_view text) {
  if (text.empty() || text.size() > 12) return std::nullopt;
  const std::string copy(text);
  char* end = nullptr;
  errno = 0;
  const long long value = std::strtoll(copy.c_str(), &end, 10);
  if (errno != 0 || end != copy.c_str() + copy.size()) return std::nullopt;
  if (value < std::numeric_limits<std::int32_t>::min() || value > std::numeric_limits<std::int32_t>::max())
    return std::nullopt;
  return static_cast<std::int32_t>(value);
}

}  // namespace

std::filesystem::path ScreenSaverKeyStorePath() {
  std::filesystem::path config = AbsoluteFromEnvironment("XDG_CONFIG_HOME");
  if (config.empty()) {
    const std::filesystem::path home = AbsoluteFromEnvironment("HOME");
    if (home.empty()) return {};
    config = home / ".config";
  }
  return config / "zentrova" / "desktop.keys";
}

std::optional<std::int32_t> ReadScreenSaveUsePassword() {
  const std::filesystem::path path = ScreenSaverKeyStorePath();
  if (path.empty()) return std::nullopt;
  std::ifstream in(path);
  if (!in) return std::nullopt;
  std::string line;
  while (std::getline(in, line)) {
    const std::string_view view = Trim(line);
    const auto equals = view.find('=');
    if (equals == std::string_view::npos) continue;
    if (Trim(view.substr(0, equals)) != kValueName) continue;
    return ParseInt32(Trim(view.substr(equals + 1)));
  }
  return std::nullopt;
}

}  // namespace zentrova::platform
