#pragma once
// The Windows-only services that the screen saver calls on, one function each. Every function has a
// Windows implementation (the calls the saver was designed around) and a Linux stand-in; CMake picks
// the file. Everything here runs on the main thread.

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string_view>

class QWindow;

namespace zentrova::platform {

// A native window handle: an HWND on Windows, an X11 window id on Linux. 0 names no window.
using NativeWindow = std::uintptr_t;

// A window's outer rectangle in screen pixels; right and bottom lie one past the last pixel.
struct NativeRect {
  int left = 0;
  int top = 0;
  int right = 0;
  int bottom = 0;
  int Width() const { return right - left; }
  int Height() const { return bottom - top; }
};

// The per-user "ScreenSaveUsePassword" setting. A value above 0 asks for the password, and so does
// every key store that cannot be read or understood: only what is known to say "no password" says so.
struct PasswordSetting {
  enum class State {
    kAbsent,      // no key store (nothing at its path), or one wholly understood that does not name the
                  // value: no password
    kValue,       // `value` holds the setting
    kUnreadable,  // the key store exists, or may, but cannot be read (see ReadScreenSaveUsePassword)
    kUnparsable,  // the key store was read but is not wholly understood, or the value is no 32-bit number
  };
  State state = State::kAbsent;
  std::int32_t value = 0;

  // True unless the setting says "no password": absent, or a value of 0 or less.
  bool AsksForPassword() const {
    return !(state == State::kAbsent || (state == State::kValue && value <= 0));
  }
};

// The largest key store read; a larger one is unreadable.
inline constexpr std::size_t kMaxKeyStoreBytes = 64 * 1024;

// Reads the setting. Windows: HKEY_CURRENT_USER\Control Panel\Desktop, the value's first four bytes, whatever
// its type. Linux: the small per-user key store ScreenSaverKeyStorePath(), absent by default, read as any
// INI-like file is written. Its encoding is told once from its start: UTF-16 (little or big endian) after its
// byte order mark, else UTF-8 with or without one; bytes that are not text in that encoding, control
// characters other than tabs, and Unicode's line and paragraph separators make the file not understood. Lines
// end with LF, CR LF or a lone CR. Blank lines, "[section]" lines and lines starting with ';' or '#' are
// ignored; every other line must be name=value, the name in printable ASCII, or the file is not understood
// (so is a name that spells the value's name with other separators, "Screen Save Use Password"). The name in
// any letter case, spaces around '=', a comment after the value (" ; ..." or " # ..."), and the value in
// decimal or as 0x hex, signed, within 32 bits. The first line naming the value counts. The file must be a
// regular file of at most kMaxKeyStoreBytes; it is opened without blocking, so a pipe in its place is
// unreadable, not a hang. Absent means nothing at the path with every folder above it searchable and no link
// to nothing on the way; a folder that cannot be searched, or no home folder to look in at all, is
// unreadable.
PasswordSetting ReadScreenSaveUsePassword();

// Linux: $XDG_CONFIG_HOME/zentrova/desktop.keys, or ~/.config/zentrova/desktop.keys when XDG_CONFIG_HOME
// is unset or not absolute, the home folder from HOME or, when HOME is unset, from the password database
// (the effective user's entry); empty when no absolute home folder is known. Windows: empty (the registry
// is used).
std::filesystem::path ScreenSaverKeyStorePath();

// A password component ("PASSWORD.CPL", "MPR.DLL") loaded for one call and released with this object.
class ComponentLibrary {
 public:
  // Loads `file_name` from `program_folder` (when absolute), else from the fixed system folder;
  // nullptr when neither holds a loadable library. Never the current directory, a search path or a
  // folder named by the environment. Windows: the program's folder and System32 only.
  static std::unique_ptr<ComponentLibrary> Load(std::string_view file_name,
                                                const std::filesystem::path& program_folder);
  ~ComponentLibrary();
  ComponentLibrary(const ComponentLibrary&) = delete;
  ComponentLibrary& operator=(const ComponentLibrary&) = delete;

  // The entry point named `entry`, or nullptr.
  void* Find(const char* entry) const;

 private:
  explicit ComponentLibrary(void* handle) : handle_(handle) {}
  void* handle_;
};

// The folder holding the running program file, read from the system (not from argv or the current
// directory); empty when it cannot be told.
std::filesystem::path ExecutableFolder();

// The fixed system folder for the components: /usr/lib/zentrova on Linux; System32 on Windows.
std::filesystem::path SystemComponentFolder();

// Calls "VerifyScreenSavePwd" found in PASSWORD.CPL with the saver window; true when it returns nonzero
// (the user proved the password). Linux entry: extern "C" int VerifyScreenSavePwd(std::uintptr_t).
bool CallVerifyScreenSavePwd(void* entry, NativeWindow window);

// Calls "PwdChangePasswordA" found in MPR.DLL with `provider` (8-bit text), the parent window, 0 and 0.
// Linux entry: extern "C" unsigned PwdChangePasswordA(const char*, std::uintptr_t, unsigned, void*).
void CallPwdChangePasswordA(void* entry, const char* provider, NativeWindow parent);

// Hides (false) or shows (true) the mouse cursor with the system's display count: the cursor is shown
// while the count is 0 or more. Returns the new count. Linux: the count starts at 0 and the cursor is
// blanked over this program's windows while it is below 0.
int ShowCursor(bool show);

// Tells the system whether a screen saver is running. Windows: SPI_SETSCREENSAVERRUNNING. Linux (X11):
// the saver window grabs the keyboard and pointer while it runs, so every key and mouse message reaches
// it and none reaches other programs; and the program's visible stay-on-top windows (as topmost windows
// on Windows) are raised again whenever another window is mapped or raised above them, since without a
// window manager nothing else keeps them on top. Both end again with false.
void SetScreenSaverRunning(QWindow* saver_window, bool running);

// Lends the saver's hold on the keyboard and pointer to a password component for the length of its call
// (lend true), and takes it back (false). Linux (X11): while the saver holds its grabs, they are released
// so the component's own window can grab the input, and taken again afterwards, and the saver's windows
// are not raised over the component's meanwhile; nothing when the saver holds none. Windows: nothing (the
// component's dialog takes the input itself).
void LendInput(QWindow* saver_window, bool lend);

// The outer rectangle of `window`; nullopt when it names no window (or no window system is reachable).
// Linux: needs the xcb platform of QGuiApplication.
std::optional<NativeRect> NativeWindowRect(NativeWindow window);

// The active (foreground) window, or 0 when there is none or it cannot be told.
NativeWindow ForegroundWindow();

// Makes `window` the active window again; nothing for 0.
void SetForegroundWindow(NativeWindow window);

// The root (desktop) window of the default screen, or 0 when no window system is reachable.
NativeWindow DesktopRootWindow();

}  // namespace zentrova::platform
