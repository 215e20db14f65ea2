#pragma once
// Installing the screen saver from the desktop program: the three steps that the installer takes, over
// the system's own screen-saver machinery. Main thread only.
//
// Windows: the saver goes to the system folder as Zentrova.scr and the display control panel's installer
// is started on it (Rundll32 desk.cpl,InstallScreenSaver).
// Linux: the saver of an installed copy is the one its package put in XScreenSaver's folder of display
// programs under the name zentrova-kalvimo; every other copy (a build folder, a copied program folder, an
// installation without that entry) offers its own saver where it lies, by its full path, so that the saver
// listed is always the one beside the program that lists it. The user's ~/.xscreensaver gains it in its
// programs list and has it chosen (mode "one", the saver selected), as installing a saver on Windows makes
// it the current one, and XScreenSaver's settings program is started on it.

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace zentrova::platform {

// The installed program's name in XScreenSaver's folder (also the name of its XScreenSaver description
// zentrova-kalvimo.xml).
inline constexpr char kXScreenSaverProgramName[] = "zentrova-kalvimo";

// Where everything lies. The defaults come from DefaultSaverInstallPaths; tests inject their own folders.
struct SaverInstallPaths {
  std::filesystem::path source_file;  // the saver beside the desktop program: <program folder>/Zentrova.scr
  // The installed saver; when it exists, the saver counts as installed. Linux: XScreenSaver's entry when
  // it is this program's own saver, else source_file itself.
  std::filesystem::path installed_file;
  std::filesystem::path settings_file;     // Linux: the user's ~/.xscreensaver; Windows: unused
  std::filesystem::path settings_program;  // Linux: XScreenSaver's settings program; Windows: Rundll32.exe
  std::filesystem::path working_folder;    // the settings program's working folder

  // Linux only. Copying into XScreenSaver's folder needs root, but XScreenSaver and its settings run as
  // the user: when the installer runs as root (`administrator`) through sudo or pkexec, `settings_user`
  // names the user who asked; the settings file is that user's and stays theirs, and the settings program
  // is started as that user through `user_switcher` (runuser). As root, a link in place of the settings
  // file is never followed.
  bool administrator = false;
  std::string settings_user;
  std::filesystem::path user_switcher;
};

// REQUIRES: `program_path` is the program's own full path (symbolic links resolved).
// Linux: the installed saver is <programs folder>/zentrova-kalvimo when the program is an installed copy
// (companion_files.h) and that entry leads to the very file beside it (the package's link), else the saver
// beside the program; $HOME/.xscreensaver (the user database's home when HOME is unset or not absolute) and
// /usr/bin/xscreensaver-settings; as root under sudo or pkexec (SUDO_UID, PKEXEC_UID), the home and name of
// the user who asked, and /usr/sbin/runuser. `programs_folder` empty: /usr/libexec/xscreensaver. Windows:
// C:\Windows\System32\ (or `programs_folder`) with Zentrova.scr and Rundll32.exe. The source is always the
// file beside `program_path`, never one in the current folder.
SaverInstallPaths DefaultSaverInstallPaths(const std::filesystem::path& program_path,
                                           const std::filesystem::path& programs_folder = {});

// Starts `program` with `arguments` in `working_folder` and does not wait; false when it could not be
// started. The program is run directly, never through a shell.
using ProcessStarter =
    std::function<bool(const std::filesystem::path& program, const std::vector<std::string>& arguments,
                       const std::filesystem::path& working_folder)>;

// What the last step did.
struct ControlPanelResult {
  enum class Status {
    kStarted,             // the system's installer or settings program was started
    kNoSettingsProgram,   // Linux: the saver is listed, but XScreenSaver's settings program is not installed
    kSettingsNotWritten,  // Linux: the user's settings file could not be updated; `detail` says why
    kAdministratorOnly,   // Linux: listed for root, who logged in as root; XScreenSaver does not run as root
  };
  Status status = Status::kStarted;
  std::string detail;  // UTF-8
};

class SaverInstaller {
 public:
  virtual ~SaverInstaller() = default;
  // True when a file exists at the installed place.
  virtual bool Installed() const = 0;
  // True when the system's screen-saver settings offer the installed saver to this user. Linux: the
  // programs list of the user's ~/.xscreensaver has an entry for it, enabled or disabled (XScreenSaver's
  // settings program shows a disabled entry unticked; entries in comments do not count). No file, or
  // one that cannot be read, lists nothing. XScreenSaver merges its own list into that one, but offers
  // no program that neither names. Windows: always true; the control panel lists every installed saver.
  virtual bool ListedForUser() const = 0;
  // Copies the source over the installed place, replacing what is there. False when that failed (source
  // missing, no right to write the place). A failed copy leaves nothing behind.
  virtual bool Copy() = 0;
  // Hands the installed saver to the system's screen-saver settings, which open with it chosen. `owner`
  // is the native handle of the window asking (Windows: the owner of the shell start; Linux: unused).
  virtual ControlPanelResult StartControlPanel(std::uintptr_t owner) = 0;
};

// `start` empty: the platform's own way of starting a program (QProcess::startDetached on Linux,
// ShellExecuteW on Windows).
std::unique_ptr<SaverInstaller> MakeSaverInstaller(SaverInstallPaths paths, ProcessStarter start = {});

}  // namespace zentrova::platform
