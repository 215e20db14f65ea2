#pragma once
// The Windows-only services that the screen saver calls on, one function each. Every function has a
// Windows implementation (the calls the saver was designed around) and a Linux stand-in; CMake picks
// the file. Everything here runs on the main thread.

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/library_file.h"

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
  // Loads `file_name` from the first of ComponentFolders(program_folder) that holds a loadable library;
  // nullptr when none does. Never the current directory, a search path or a folder named by the
  // environment.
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

// The folders a component is loaded from, in order: the program's own folder when it is absolute (Linux:
// nothing else, so a build or a copied program folder never loads an installed component, and an installed
// copy has its components beside it); Windows: that folder, then System32.
std::vector<std::filesystem::path> ComponentFolders(const std::filesystem::path& program_folder);

// What became of one password check through the password component PASSWORD.CPL: a kind and its facts;
// the sentence a person reads is the caller's, in the person's language.
struct PasswordCheck {
  enum class Outcome {
    kVerified,     // the person proved the password
    kRefused,      // the component answered no: a wrong password, or the person gave up
    kNoComponent,  // no component in ComponentFolders(program_folder)
    kDamaged,      // the component is no complete library for this machine (`file`), or the loader
                   // refused it (`loader_error`)
    kNoEntry,      // loaded, but without its entry point VerifyScreenSavePwd
    kFailed,       // no answer (`failure`)
  };
  enum class Failure {
    kNone,
    kSignal,      // the check ended by the signal `number`
    kExitStatus,  // the check ended with the exit status `number` and no answer
    kTimeout,     // no answer within `number` seconds; the check was ended
    kNotStarted,  // the checker `checker` could not be started: the errno `number`
  };
  Outcome outcome = Outcome::kFailed;
  std::filesystem::path component;  // the file asked, when there was one
  LibraryFileCheck file;            // kDamaged: what the check of the file found
  std::string loader_error;         // kDamaged: the loader's own words, when it refused a complete file
  Failure failure = Failure::kNone;
  int number = 0;
  std::filesystem::path checker;  // kNotStarted
};

// The name of the Linux password checker, the program beside the saver that loads and calls the
// component in a process of its own.
inline constexpr char kPasswordChecker[] = "zentrova-password-check";

// How long one check may take before it counts as failed: the component's own window gives up after a
// minute without a key, so only a component that hangs comes near it.
inline constexpr std::chrono::milliseconds kPasswordCheckLimit{180'000};

// Asks for the password through PASSWORD.CPL from ComponentFolders(program_folder) over `window`. The
// caller's events go on meanwhile (a nested event loop); only kVerified lets the screen go.
// Linux: the component is loaded and called by the checker kPasswordChecker from `program_folder`, in a
// process of its own, and the file is checked to be a complete ELF library before anything maps it, so a
// component that is cut short, crashes, hangs past `limit` or refuses to load costs the answer, never the
// saver. Windows: loaded and called in this process.
PasswordCheck CheckScreenSavePassword(const std::filesystem::path& program_folder, NativeWindow window,
                                      std::chrono::milliseconds limit = kPasswordCheckLimit);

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
