#pragma once
// Where the desktop program keeps its settings file. An installed copy (one in the program folder of the
// installed layout, companion_files.h) always keeps it in the user's configuration folder
// ($XDG_CONFIG_HOME/zentrova/Zentrova.ini, by default ~/.config/zentrova/Zentrova.ini), root included, so
// that nothing is ever written among the installed files. A copy in a folder of its own (a build folder,
// a copied program folder) keeps it beside itself, named after it with the extension ".ini", as long as
// that folder is writable, and in the configuration folder otherwise. Nothing here creates a folder or a
// file.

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
// configuration home nor a home folder is known (no HOME and no entry in the password database), the
// file stays beside the program, the one place left (and a write there reports the failure).
std::filesystem::path SettingsFilePath(const std::filesystem::path& program_path,
                                       const SettingsEnvironment& env);

// The same with CurrentSettingsEnvironment().
std::filesystem::path SettingsFilePath(const std::filesystem::path& program_path);

}  // namespace zentrova::platform
