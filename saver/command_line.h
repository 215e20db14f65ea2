#pragma once
// The screen saver's command line: which run to start and with which window. Pure; reads nothing but
// its arguments.
//
// The Windows saver conventions: no argument, or a first argument whose letter is S/s, runs full screen;
// P/p previews into the window given next; A/a changes the password with the parent window given next;
// any other letter (C/c, the configuration request, included) ends at once. The letter is the argument
// itself when it is one character long, else its second character ("/s", "-S", "s", "/s:5").
// An empty first argument (a quoted empty string) carries no mode and is read as no argument at all.
//
// The XScreenSaver conventions, tested first: "-window-id ID" (decimal or 0x hexadecimal) draws into
// window ID; "-root" draws into the window named by XSCREENSAVER_WINDOW when that is set, else into the
// root window. With no argument at all, XSCREENSAVER_WINDOW alone also selects its window, since
// XScreenSaver may start a saver without arguments.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace zentrova::saver {

enum class SaverAction {
  kFullScreen,      // RunFullScreen
  kPreview,         // RunPreview into `window` (or the foreground window when !window_given)
  kChangePassword,  // ChangeSaverPassword with parent `window`
  kHostWindow,      // XScreenSaver: the full scene in `window`, input left to the host
  kHostRoot,        // XScreenSaver "-root" without XSCREENSAVER_WINDOW: the root window
  kEnd,             // nothing to do; exit code 0
  kUsageError,      // `error` says why; exit code 2
};

struct SaverCommand {
  SaverAction action = SaverAction::kEnd;
  std::int64_t window = 0;    // the window handle read from the command line or the environment
  bool window_given = false;  // false when the handle's argument was absent
  std::string error;          // for kUsageError
  friend bool operator==(const SaverCommand&, const SaverCommand&) = default;
};

// `args` excludes the program name. `xscreensaver_window` is the value of XSCREENSAVER_WINDOW, if set.
SaverCommand ParseSaverCommandLine(const std::vector<std::string>& args,
                                   const std::optional<std::string>& xscreensaver_window);

// The preview handle: leading blanks skipped, an optional sign, then decimal digits, or hexadecimal ones
// after "$" or "0x"; reading stops at the first character that does not belong to the number and what was
// read is used (no number gives 0). The value saturates at the 64-bit limits.
std::int64_t ReadPreviewHandle(std::string_view text);

// The password-change parent: an optional leading minus sign, then the decimal digits up to the first
// other character; anything else, empty text included, gives 0.
std::int64_t ReadDecimalHandle(std::string_view text);

// An X11 window id in decimal or with a 0x prefix in hexadecimal, the whole text, within 32 bits and not
// 0; nullopt otherwise.
std::optional<std::int64_t> ReadXWindowId(std::string_view text);

}  // namespace zentrova::saver
