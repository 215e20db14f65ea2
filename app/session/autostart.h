#pragma once
// "Start with the desktop": an XDG autostart entry in the person's own autostart folder that starts the
// program hidden in the tray. Only this program's own entry there is ever written or removed.

#include <QString>
#include <QStringList>
#include <filesystem>
#include <stdexcept>
#include <string>

#include "platform/companion_files.h"

namespace zentrova::app {

// The command-line switch of a start that stays hidden in the tray.
inline constexpr char kStartInTraySwitch[] = "--tray";
// The entry's file name: the desktop file's own, so that the desktop knows both for one program.
inline constexpr char kAutostartFileName[] = "zentrova.desktop";

// The autostart folder: $XDG_CONFIG_HOME/autostart when that is an absolute path, else
// $HOME/.config/autostart; empty when neither names one.
std::filesystem::path AutostartFolder(const QString& xdg_config_home, const QString& home);

// One argument of an Exec line as the Desktop Entry rules read it: quoted when it holds a space or a
// reserved character, with `"`, `` ` ``, `$` and `\` escaped inside the quotes, and `%` doubled.
// The result still needs the string escapes of the file (EscapeDesktopString).
QString QuoteExecArgument(const QString& argument);
// A value written to a desktop file: `\` as `\\`; the other escapes are never needed here.
QString EscapeDesktopString(const QString& value);

// Where an installed copy's command lies, to tell whether the entry may name the program by its command.
struct CommandLayout {
  platform::InstalledLayout installed;  // the programs' folder in a prefix (see companion_files.h)
  std::filesystem::path command;        // the program's command, relative to the prefix ("bin/zentrova")
  std::filesystem::path system_prefix;  // the prefix whose command folder every desktop searches ("/usr")
};

// The layout this build installs, with the system's own prefix.
CommandLayout BuiltCommandLayout();

// The first argument of the entry's Exec line for the program at `program` (its real path), unquoted: the
// bare command when the program is the copy installed in the system prefix and the prefix's command leads
// to it (so the entry starts what the menu starts), else the program's full path.
// Throws AutostartError when that path is not UTF-8, the only encoding a desktop file has.
QString AutostartCommand(const std::filesystem::path& program, const CommandLayout& layout);

// The entry for the program at `program` (its real path), its names in English and Russian.
// Throws AutostartError for a path a desktop file cannot carry (not UTF-8, a line break or another control
// character).
std::string AutostartEntry(const std::filesystem::path& program, const QString& name_en,
                           const QString& name_ru, const CommandLayout& layout = BuiltCommandLayout());

class AutostartError : public std::runtime_error {
 public:
  enum class Kind {
    kNotChanged,  // the entry or its folder could not be written or removed; `what()` says why
    kNotUtf8,     // the program's path is not UTF-8; `path()` ends with the first name that is not
    kControl,     // the program's path holds a control character
  };
  AutostartError(std::filesystem::path path, const std::string& reason, Kind kind = Kind::kNotChanged)
      : std::runtime_error(reason), path_(std::move(path)), kind_(kind) {}
  const std::filesystem::path& path() const { return path_; }
  Kind kind() const { return kind_; }

 private:
  std::filesystem::path path_;
  Kind kind_;
};

// Writes `entry` as the program's autostart entry in `folder`, making the folder when it is missing.
// Throws AutostartError.
void WriteAutostart(const std::filesystem::path& folder, const std::string& entry);
// Removes the program's autostart entry from `folder`; nothing when it is not there. Throws AutostartError.
void RemoveAutostart(const std::filesystem::path& folder);
// Whether `folder` holds the program's entry.
bool HasAutostart(const std::filesystem::path& folder);

}  // namespace zentrova::app
