/*
 * Turns the program's arguments and the optional XSCREENSAVER_WINDOW value into one SaverCommand,
 * without touching any window or keeping state between calls. The parser settles a missing mode
 * first, then the whole-word XScreenSaver options, and only then the one-letter Windows modes,
 * because the letter rule would otherwise swallow the longer words. Window numbers go through
 * three readers with different strictness that share one saturating digit loop. The two Windows
 * readers take whatever number they find and fall back to 0, while the X11 reader rejects the text
 * unless all of it is a valid id.
 */
#include "saver/command_line.h"

#include <limits>

namespace zentrova::saver {

namespace {

// The final comparison with the base is what rejects letters in decimal text: 'a' gives 10, which
// is not below 10, so the result is -1, while base 16 accepts it. A character outside all three
// ranges keeps the initial -1 and passes through unchanged.
int DigitValue(char c, int base) {
  int value = -1;
  if (c >= '0' && c <= '9') value = c - '0';
  if (c >= 'a' && c <= 'f') value = c - 'a' + 10;
  if (c >= 'A' && c <= 'F') value = c - 'A' + 10;
  return value < base ? value : -1;
}

// Reads digits of `base` from the start of `text`; stops at the first other character. Saturates.
std::int64_t ReadDigits(std::string_view text, int base, bool negative, std::size_t* used = nullptr) {
  // Negating this maximum cannot overflow, so the sign is applied after the loop and the lowest
  // possible result is -kMax.
  constexpr std::int64_t kMax = std::numeric_limits<std::int64_t>::max();
  std::int64_t value = 0;
  std::size_t n = 0;
  for (; n < text.size(); ++n) {
    const int digit = DigitValue(text[n], base);
    if (digit < 0) break;
    // The limit is tested by division before multiplying, since signed overflow is undefined. With
    // 922337203685477580 read so far, a 7 still fits and gives exactly kMax, while an 8 saturates.
    // Once saturated, the value stays at kMax for every further digit.
    value = value > (kMax - digit) / base ? kMax : value * base + digit;
  }
  // Digits read after saturation are counted too, so a caller can still tell whether the whole
  // text was numeric.
  if (used != nullptr) *used = n;
  return negative ? -value : value;
}

// Needs a non-empty argument, because an empty one would be indexed past its end; the parser
// returns for an empty first argument before it gets here. "s" gives 's', "/p:12" gives 'p' and a
// lone "-" gives '-'.
char ModeLetter(std::string_view arg) { return arg.size() == 1 ? arg[0] : arg[1]; }

}  // namespace

std::int64_t ReadPreviewHandle(std::string_view text) {
  std::size_t i = 0;
  while (i < text.size() && (text[i] == ' ' || text[i] == '\t')) ++i;
  bool negative = false;
  // The increment consumes a plus as well as a minus, but only a minus sets the flag. The sign
  // comes before the base prefix, so "-$1F" gives -31 and "+0x10" gives 16.
  if (i < text.size() && (text[i] == '-' || text[i] == '+')) negative = text[i++] == '-';
  text.remove_prefix(i);
  if (!text.empty() && text[0] == '$') return ReadDigits(text.substr(1), 16, negative);
  // The prefix alone is accepted: "0x" leaves no digits to read and gives 0.
  if (text.size() >= 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X'))
    return ReadDigits(text.substr(2), 16, negative);
  return ReadDigits(text, 10, negative);
}

// Stricter about the start than ReadPreviewHandle: a leading blank, a plus sign or "$" stops the
// digit loop at once and gives 0. "-12ab" gives -12, and "0x10" gives 0 because reading stops at
// the x.
std::int64_t ReadDecimalHandle(std::string_view text) {
  const bool negative = !text.empty() && text[0] == '-';
  if (negative) text.remove_prefix(1);
  return ReadDigits(text, 10, negative);
}

std::optional<std::int64_t> ReadXWindowId(std::string_view text) {
  int base = 10;
  // The length must exceed 2 so that a bare "0x" is not taken as an empty hexadecimal number. It
  // stays decimal, reading stops after the "0", and the check of the used length rejects it.
  if (text.size() > 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X')) {
    base = 16;
    text.remove_prefix(2);
  }
  // The length is tested after the prefix is removed, so up to 16 digits may follow "0x". Longer
  // text is refused even when it is only padded with leading zeros.
  if (text.empty() || text.size() > 16) return std::nullopt;
  std::size_t used = 0;
  const std::int64_t value = ReadDigits(text, base, false, &used);
  // Comparing the used count with the length refuses trailing characters, signs and blanks, so "42
  // " fails where ReadPreviewHandle would return 42. Sixteen hexadecimal digits can saturate in
  // ReadDigits, but the saturated value is far above 0xFFFFFFFF and is refused as well. "0x2A"
  // gives 42.
  if (used != text.size() || value <= 0 || value > 0xFFFFFFFFLL) return std::nullopt;
  return value;
}

SaverCommand ParseSaverCommandLine(const std::vector<std::string>& args,
                                   const std::optional<std::string>& xscreensaver_window) {
  SaverCommand command;
  // An empty result means only that the variable is not set. A variable that is set but holds no
  // valid id, an empty value included, yields a kUsageError command, so callers return whatever
  // they get as the final answer.
  const auto host_from_environment = [&]() -> std::optional<SaverCommand> {
    if (!xscreensaver_window) return std::nullopt;
    SaverCommand host;
    if (const auto id = ReadXWindowId(*xscreensaver_window)) {
      host.action = SaverAction::kHostWindow;
      host.window = *id;
      host.window_given = true;
    } else {
      host.action = SaverAction::kUsageError;
      host.error = "XSCREENSAVER_WINDOW \"" + *xscreensaver_window + "\" is not a window id";
    }
    return host;
  };

  // The order of the two tests matters, since args[0] exists only when the list is not empty. This
  // early exit also keeps ModeLetter from receiving empty text.
  const bool no_mode = args.empty() || args[0].empty();
  if (no_mode) {
    // A malformed variable ends the run with a usage error here instead of falling back to full
    // screen.
    if (auto host = host_from_environment(); host && args.empty()) return *host;
    command.action = SaverAction::kFullScreen;
    return command;
  }

  const std::string_view first = args[0];
  // These words must be matched whole before the letter switch: ModeLetter would see 'w' or '-' in
  // them and select kEnd. The id comes from the next argument alone; the environment is not
  // consulted, and further arguments are ignored.
  if (first == "-window-id" || first == "--window-id") {
    if (args.size() < 2) {
      command.action = SaverAction::kUsageError;
      command.error = "-window-id needs a window id";
      return command;
    }
    if (const auto id = ReadXWindowId(args[1])) {
      command.action = SaverAction::kHostWindow;
      command.window = *id;
      command.window_given = true;
    } else {
      command.action = SaverAction::kUsageError;
      command.error = "\"" + args[1] + "\" is not a window id";
    }
    return command;
  }
  if (first == "-root" || first == "--root") {
    // kHostRoot is reached only when the variable is not set; a value that is no window id is
    // reported as an error rather than drawing into the root window.
    if (auto host = host_from_environment()) return *host;
    command.action = SaverAction::kHostRoot;
    return command;
  }

  const bool has_second = args.size() >= 2;
  // Only the letter counts, so the rest of the argument is dropped: "/s:5" runs full screen, and
  // "/p:123" on its own is a preview without a window, because the handle is read from the second
  // argument only.
  switch (ModeLetter(first)) {
    case 'S':
    case 's':
      command.action = SaverAction::kFullScreen;
      break;
    case 'P':
    case 'p':
      command.action = SaverAction::kPreview;
      // Keeps an absent handle apart from an unreadable one. "/p" alone gives window 0 with the
      // flag false, while "/p abc" also gives window 0 but with the flag true.
      command.window_given = has_second;
      command.window = has_second ? ReadPreviewHandle(args[1]) : 0;
      break;
    case 'A':
    case 'a':
      command.action = SaverAction::kChangePassword;
      command.window_given = has_second;
      command.window = has_second ? ReadDecimalHandle(args[1]) : 0;
      break;
    // Unknown letters end quietly with kEnd instead of a usage error; "/c" and a lone "-" both
    // land here.
    default:
      command.action = SaverAction::kEnd;
      break;
  }
  return command;
}

}  // namespace zentrova::saver
