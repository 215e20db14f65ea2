#pragma once
// "Start with the desktop": an XDG autostart entry in the person's own autostart folder that starts the
// program hidden in the tray. Only this program's own entry there is ever written or removed.

#include <QString>
#include <QStringList>
#include <filesystem>
#include <stdexcept>
#include <string>

namespace zentrova::app {

// The command-line switch of a start that stays hidden in the tray.
inline constexpr char kStartInTraySwitch[] = "--tray";
// Whether the command line (the program's name first) asks for a start hidden in the tray.
bool StartInTrayRequested(const QStringList& arguments);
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

// The entry for the program at `program`, its names in English and Russian.
// Throws AutostartError for a path a desktop file cannot carry (a line break or another control
// character).
std::string AutostartEntry(const std::filesystem::path& program, const QString& name_en,
                           const QString& name_ru);

class AutostartError : public std::runtime_error {
 public:
  AutostartError(std::filesystem::path path, const std::string& reason)
      : std::runtime_error(reason), path_(std::move(path)) {}
  const std::filesystem::path& path() const { return path_; }

 private:
  std::filesystem::path path_;
};

// Writes `entry` as the program's autostart entry in `folder`, making the folder when it is missing.
// Throws AutostartError.
void WriteAutostart(const std::filesystem::path& folder, const std::string& entry);
// Removes the program's autostart entry from `folder`; nothing when it is not there. Throws AutostartError.
void RemoveAutostart(const std::filesystem::path& folder);
// Whether `folder` holds the program's entry.
bool HasAutostart(const std::filesystem::path& folder);

}  // namespace zentrova::app
