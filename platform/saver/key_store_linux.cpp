/*
 * Reads one password setting from a per-user text file of name=value lines.
 * ReadScreenSaveUsePassword gets the path, loads the file with a size limit and takes the first
 * line with the matching name; the result tells a missing setting from an unreadable file and a
 * malformed number.
 */
#include <cstdlib>
#include <limits>
#include <string>

#include "platform/file_replace.h"
#include "platform/saver/saver_services.h"

namespace zentrova::platform {

namespace {

constexpr std::string_view kValueName = "ScreenSaveUsePassword";

std::filesystem::path AbsoluteFromEnvironment(const char* name) {
  const char* value = std::getenv(name);
  if (value == nullptr || *value == '\0') return {};
  std::filesystem::path path(value);
  // A relative value counts as unset, so the result does not depend on the current directory.
  return path.is_absolute() ? path : std::filesystem::path();
}

std::string_view Trim(std::string_view text) {
  const auto first = text.find_first_not_of(" \t\r");
  if (first == std::string_view::npos) return {};
  const auto last = text.find_last_not_of(" \t\r");
  return text.substr(first, last - first + 1);
}

bool SameNameIgnoringCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    const auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
    if (lower(a[i]) != lower(b[i])) return false;
  }
  return true;
}

// Letters get their hex value first and the base decides last: 'a' is 10, accepted in base 16 but
// -1 in base 10.
int DigitValue(char c, int base) {
  int digit = 99;
  if (c >= '0' && c <= '9') digit = c - '0';
  if (c >= 'a' && c <= 'f') digit = c - 'a' + 10;
  if (c >= 'A' && c <= 'F') digit = c - 'A' + 10;
  return digit < base ? digit : -1;
}

// A signed decimal or 0x-hex number within 32 bits; anything else is unparsable, as a registry value
// longer than four bytes is.
std::optional<std::int32_t> ParseInt32(std::string_view text) {
  bool negative = false;
  if (!text.empty() && (text.front() == '-' || text.front() == '+')) {
    negative = text.front() == '-';
    text.remove_prefix(1);
  }
  int base = 10;
  if (text.size() > 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X')) {
    base = 16;
    text.remove_prefix(2);
  }
  // Twelve digits at most keep the sum below 2^48 even in hex, so `value` cannot overflow before
  // the range check.
  if (text.empty() || text.size() > 12) return std::nullopt;
  long long value = 0;
  for (const char c : text) {
    const int digit = DigitValue(c, base);
    if (digit < 0) return std::nullopt;
    value = value * base + digit;
  }
  // The sign applies to hex too: "-0x10" gives -16. Negating before the range check lets
  // -2147483648 through.
  if (negative) value = -value;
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

PasswordSetting ReadScreenSaveUsePassword() {
  using State = PasswordSetting::State;
  const std::filesystem::path path = ScreenSaverKeyStorePath();
  if (path.empty()) return {};
  const SmallFile file = ReadSmallFile(path, kMaxKeyStoreBytes);
  if (file.state == SmallFile::State::kMissing) return {};
  if (file.state != SmallFile::State::kRead) return {State::kUnreadable, 0};
  std::string_view rest = file.bytes;
  // A UTF-8 byte order mark would otherwise become part of the first name and stop it from
  // matching.
  if (rest.substr(0, 3) == "\xEF\xBB\xBF") rest.remove_prefix(3);
  while (!rest.empty()) {
    const auto end = rest.find('\n');
    const std::string_view line = Trim(rest.substr(0, end));
    // Advanced before any `continue`, so that skipped lines cannot stall the loop; the last line
    // needs no newline.
    rest = end == std::string_view::npos ? std::string_view() : rest.substr(end + 1);
    // Section headers are skipped like comments, so the name matches under whichever section it
    // stands.
    if (line.empty() || line.front() == ';' || line.front() == '#' || line.front() == '[') continue;
    const auto equals = line.find('=');
    if (equals == std::string_view::npos) continue;
    if (!SameNameIgnoringCase(Trim(line.substr(0, equals)), kValueName)) continue;
    std::string_view value = line.substr(equals + 1);
    // A trailing comment is cut off: "1 ; on" leaves "1".
    value = Trim(value.substr(0, value.find_first_of(";#")));
    const std::optional<std::int32_t> number = ParseInt32(value);
    // A bad number ends the search; a later line with the same name is not consulted.
    if (!number) return {State::kUnparsable, 0};
    return {State::kValue, *number};
  }
  return {};
}

}  // namespace zentrova::platform
