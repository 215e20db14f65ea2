/*
 * Resolves the settings path by trying the program's own folder, then the configuration home, then
 * the home folder.
 */
#include "platform/settings_location.h"

#include "platform/companion_files.h"

namespace zentrova::platform {

namespace fs = std::filesystem;

fs::path SettingsFilePath(const fs::path& program_path, const SettingsEnvironment& env) {
  const fs::path beside = fs::path(program_path).replace_extension(".ini");
  // An empty folder_writable counts as no write access, since calling an empty std::function would
  // throw.
  if (!InstalledCopy(program_path) && env.folder_writable && env.folder_writable(program_path.parent_path()))
    return beside;

  fs::path config_home(env.xdg_config_home);
  // An unset variable gives an empty path, which is not absolute either.
  if (!config_home.is_absolute()) {
    const fs::path home(env.home);
    if (!home.is_absolute()) return beside;
    config_home = home / ".config";
  }
  return config_home / "zentrova" / "Zentrova.ini";
}

fs::path SettingsFilePath(const fs::path& program_path) {
  return SettingsFilePath(program_path, CurrentSettingsEnvironment());
}

}  // namespace zentrova::platform
