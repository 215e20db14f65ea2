#include <sys/stat.h>

#include <cerrno>
#include <limits>
#include <optional>
#include <string>

#include "model/utf8.h"
#include "platform/file_replace.h"
#include "platform/saver/saver_services.h"
#include "platform/settings_location.h"

namespace zentrova::platform {

namespace {

using State = PasswordSetting::State;

constexpr std::string_view kValueName = "ScreenSaveUsePassword";

std::string_view Trim(std::string_view text) {
  const auto first = text.find_first_not_of(" \t");
  if (first == std::string_view::npos) return {};
  const auto last = text.find_last_not_of(" \t");
  return text.substr(first, last - first + 1);
}

char Lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

bool SameNameIgnoringCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i)
    if (Lower(a[i]) != Lower(b[i])) return false;
  return true;
}

// The letters and digits of `name` in lower case: "Screen_Save Use-Password" and "ScreenSaveUsePassword"
// give the same.
std::string LettersAndDigits(std::string_view name) {
  std::string out;
  for (const char c : name) {
    const char lower = Lower(c);
    if ((lower >= 'a' && lower <= 'z') || (lower >= '0' && lower <= '9')) out += lower;
  }
  return out;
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

// UTF-16 text (after its byte order mark) as UTF-8; nullopt for an odd number of bytes or a surrogate
// without its partner.
std::optional<std::string> Utf16ToUtf8(std::string_view bytes, bool little_endian) {
  if (bytes.size() % 2 != 0) return std::nullopt;
  const auto unit = [&](std::size_t i) {
    const auto first = static_cast<unsigned char>(bytes[i]);
    const auto second = static_cast<unsigned char>(bytes[i + 1]);
    return static_cast<char32_t>(little_endian ? first | (second << 8) : (first << 8) | second);
  };
  std::string out;
  for (std::size_t i = 0; i < bytes.size(); i += 2) {
    char32_t code = unit(i);
    if (code >= 0xDC00 && code <= 0xDFFF) return std::nullopt;
    if (code >= 0xD800 && code <= 0xDBFF) {
      if (i + 2 >= bytes.size()) return std::nullopt;
      const char32_t low = unit(i + 2);
      if (low < 0xDC00 || low > 0xDFFF) return std::nullopt;
      code = 0x10000 + ((code - 0xD800) << 10) + (low - 0xDC00);
      i += 2;
    }
    model::AppendUtf8(out, code);
  }
  return out;
}

// The key store's text as UTF-8, its encoding told once from its start: a UTF-16 byte order mark of
// either order, else UTF-8 with or without its mark. nullopt when the bytes are no text in that encoding,
// or hold a control character other than a tab and the line ends, or a character that some editors take
// for a line end and others do not (NEL, U+2028, U+2029): such a file reads differently to different eyes.
std::optional<std::string> DecodeText(std::string_view bytes) {
  std::optional<std::string> text;
  if (bytes.starts_with("\xFF\xFE")) {
    text = Utf16ToUtf8(bytes.substr(2), true);
  } else if (bytes.starts_with("\xFE\xFF")) {
    text = Utf16ToUtf8(bytes.substr(2), false);
  } else {
    if (bytes.starts_with("\xEF\xBB\xBF")) bytes.remove_prefix(3);
    if (!model::FindInvalidUtf8(bytes)) text = std::string(bytes);
  }
  if (!text) return std::nullopt;
  // In valid UTF-8 these are whole sequences: a byte below 0x80 is always a character of its own.
  const std::string_view t = *text;
  for (std::size_t i = 0; i < t.size(); ++i) {
    const auto c = static_cast<unsigned char>(t[i]);
    if ((c < 0x20 && c != '\t' && c != '\n' && c != '\r') || c == 0x7F) return std::nullopt;
    const std::string_view next = t.substr(i);
    if (c == 0xC2 && next.size() > 1 && static_cast<unsigned char>(next[1]) <= 0x9F) return std::nullopt;
    if (next.starts_with("\xE2\x80\xA8") || next.starts_with("\xE2\x80\xA9")) return std::nullopt;
  }
  return text;
}

// A name the reader understands: printable ASCII, blanks only inside.
bool PlainName(std::string_view name) {
  if (name.empty()) return false;
  for (const char c : name) {
    if (c != ' ' && c != '\t' && (c < 0x21 || c > 0x7E)) return false;
  }
  return true;
}

// "[section]", optionally followed by a comment.
bool SectionLine(std::string_view line) {
  const auto close = line.find(']');
  if (close == std::string_view::npos) return false;
  const std::string_view rest = Trim(line.substr(close + 1));
  return rest.empty() || rest.front() == ';' || rest.front() == '#';
}

// The setting in `text`: the first line naming the value counts, and every line must be understood.
PasswordSetting ParseKeyStore(std::string_view text) {
  std::optional<PasswordSetting> named;
  while (!text.empty()) {
    // LF, CR LF and a lone CR each end a line.
    const auto end = text.find_first_of("\r\n");
    const std::string_view line = Trim(text.substr(0, end));
    if (end == std::string_view::npos) {
      text = {};
    } else {
      text.remove_prefix(text.compare(end, 2, "\r\n") == 0 ? end + 2 : end + 1);
    }
    if (line.empty() || line.front() == ';' || line.front() == '#') continue;
    if (line.front() == '[') {
      if (!SectionLine(line)) return {State::kUnparsable, 0};
      continue;
    }
    const auto equals = line.find('=');
    if (equals == std::string_view::npos) return {State::kUnparsable, 0};
    const std::string_view name = Trim(line.substr(0, equals));
    if (!PlainName(name)) return {State::kUnparsable, 0};
    if (!SameNameIgnoringCase(name, kValueName)) {
      // "Screen Save Use Password" or "screen_save_use_password" means the value but is not its name.
      if (LettersAndDigits(name) == LettersAndDigits(kValueName)) return {State::kUnparsable, 0};
      continue;
    }
    if (named) continue;
    std::string_view value = line.substr(equals + 1);
    value = Trim(value.substr(0, value.find_first_of(";#")));
    const std::optional<std::int32_t> number = ParseInt32(value);
    named = number ? PasswordSetting{State::kValue, *number} : PasswordSetting{State::kUnparsable, 0};
  }
  return named.value_or(PasswordSetting{});
}

// After the key store's path gave ENOENT: true when it is truly absent, that is when every missing
// folder on the way is simply missing and the nearest one that exists is a folder. A link to nothing in
// place of a folder (a configuration folder on a drive that is not there) means the key store may exist
// where it cannot be reached.
bool TrulyAbsent(const std::filesystem::path& file) {
  std::filesystem::path folder = file.parent_path();
  for (;;) {
    struct stat link {};
    if (::lstat(folder.c_str(), &link) == 0) {
      struct stat target {};
      return ::stat(folder.c_str(), &target) == 0 && S_ISDIR(target.st_mode);
    }
    if (errno != ENOENT || folder == folder.parent_path()) return false;
    folder = folder.parent_path();
  }
}

}  // namespace

std::filesystem::path ScreenSaverKeyStorePath() {
  const SettingsEnvironment env = CurrentSettingsEnvironment();
  std::filesystem::path config(env.xdg_config_home);
  if (!config.is_absolute()) {
    const std::filesystem::path home(env.home);
    if (!home.is_absolute()) return {};
    config = home / ".config";
  }
  return config / "zentrova" / "desktop.keys";
}

PasswordSetting ReadScreenSaveUsePassword() {
  const std::filesystem::path path = ScreenSaverKeyStorePath();
  // With no home folder known there is no telling whether the user keeps a key store.
  if (path.empty()) return {State::kUnreadable, 0};
  const SmallFile file = ReadSmallFile(path, kMaxKeyStoreBytes);
  if (file.state == SmallFile::State::kMissing) {
    return TrulyAbsent(path) ? PasswordSetting{} : PasswordSetting{State::kUnreadable, 0};
  }
  if (file.state != SmallFile::State::kRead) return {State::kUnreadable, 0};
  const std::optional<std::string> text = DecodeText(file.bytes);
  if (!text) return {State::kUnparsable, 0};
  return ParseKeyStore(*text);
}

}  // namespace zentrova::platform
