#pragma once
// Adding one display program to XScreenSaver's per-user settings file (~/.xscreensaver) in the form that
// XScreenSaver's own settings program writes, leaving every other byte of the file as it was. Pure:
// works on the file's text only.
//
// The file is an X resource file: "name: value" lines, a backslash at the end of a line continues the
// value on the next, "#" and "!" start comments. The value of "programs" lists one command per entry,
// entries separated by the two characters \n; an entry may start with "-" (disabled), a visual name and
// a colon ("GL:"), and a quoted display name before the command.

#include <filesystem>
#include <string>
#include <string_view>

namespace zentrova::platform {

// XScreenSaver's folder of display programs, which it puts first on the PATH of the programs it starts.
inline constexpr char kXScreenSaverProgramsFolder[] = "/usr/libexec/xscreensaver";
// The name XScreenSaver's settings program shows for the saver (as the label of its description file);
// without one it would show the command's name, "Zentrova-kalvimo".
inline constexpr char kXScreenSaverDisplayName[] = "Kalvimo";

// The command that runs the saver installed at `installed_file` as an XScreenSaver display program: its
// bare name when it lies in kXScreenSaverProgramsFolder, else its absolute path (quoted for the shell
// when it holds anything but letters, digits and "/._+-"), followed by " --root".
std::string XScreenSaverCommand(const std::filesystem::path& installed_file);

// True when an entry of the programs list, enabled or not, runs the same program as `command` (the
// first word of each is compared).
bool XScreenSaverListsCommand(std::string_view settings, std::string_view command);

// `settings` with `command` added as the last entry of its programs list, enabled, after the quoted
// `display_name` when there is one; a file without a programs list gains one at its end that holds the
// entry alone (XScreenSaver merges it with the system's list). Every other byte is kept; the file's own line ending (LF or CRLF) is used.
// REQUIRES: !XScreenSaverListsCommand(settings, command), or a second entry is added.
std::string AddXScreenSaverCommand(std::string_view settings, std::string_view command,
                                   std::string_view display_name = {});

}  // namespace zentrova::platform
