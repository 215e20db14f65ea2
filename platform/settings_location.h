#pragma once
// Where the desktop program keeps its settings file. Beside the program, named after it with the
// extension ".ini", as long as the program's folder is writable; an installed copy in a system folder
// keeps it in the user's configuration folder instead ($XDG_CONFIG_HOME/zentrova/Zentrova.ini, by default
// ~/.config/zentrova/Zentrova.ini). Nothing here creates a folder or a file.

#include <filesystem>
#include <functional>
#include <string>

namespace zentrova::platform {

// What the rule reads from the machine, so that tests can stand in for it.
struct SettingsEnvironment {
  std::string xdg_config_home;  // the variable's value; empty when unset
  std::string home;             // the user's home folder; empty when unknown
  // True when the program may create and replace files in `folder`.
  std::function<bool(const std::filesystem::path& folder)> folder_writable;
};

// The environment of this process: XDG_CONFIG_HOME, HOME (else the password database's home folder),
// and the operating system's verdict on write access. A folder whose mode grants write access to
// nobody counts as read-only even for root, who could write into it anyway.
SettingsEnvironment CurrentSettingsEnvironment();

// REQUIRES: `program_path` is the program's own full path (symbolic links resolved).
// A configuration home that is not absolute is ignored, as the XDG rules ask. When neither a
// configuration home nor a home folder is known, the file stays beside the program (and a write there
// reports the failure).
std::filesystem::path SettingsFilePath(const std::filesystem::path& program_path,
                                       const SettingsEnvironment& env);

// The same with CurrentSettingsEnvironment().
std::filesystem::path SettingsFilePath(const std::filesystem::path& program_path);

}  // namespace zentrova::platform
