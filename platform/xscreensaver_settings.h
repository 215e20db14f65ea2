#pragma once
// Adding one display program to XScreenSaver's per-user settings file (~/.xscreensaver) and choosing it,
// in the form that XScreenSaver's own settings program writes, leaving every other byte of the file as it
// was. Pure: works on the file's text only.
//
// The file is an X resource file: "name: value" lines, a backslash at the end of a line continues the
// value on the next, "#" and "!" start comments. The value of "programs" lists one command per entry,
// entries separated by the two characters \n; an entry may start with "-" (disabled), a visual name and
// a colon ("GL:"), and a quoted display name before the command. "mode" says what XScreenSaver shows
// (off, blank, one, random, random-same) and "selected" which entry "one" runs.

#include <cstddef>
#include <filesystem>
#include <optional>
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

// The place of the first entry that runs the same program as `command` in the list XScreenSaver's
// settings program numbers its "selected" resource by: the user's own entries in their order, enabled or
// not, duplicates included, blank ones left out; XScreenSaver adds the system's entries that the user's
// list lacks after them, so they never move the user's own. Nothing when no entry runs it.
std::optional<std::size_t> XScreenSaverEntryIndex(std::string_view settings, std::string_view command);

// `settings` with the resource `name` set to `value`: every "name:" resource of the file (the bare name,
// as XScreenSaver reads its own file) gets the value in place, its continuation lines dropped; without
// one, a line "name:<tabs>value" is added at the end. Every other byte is kept.
std::string SetXScreenSaverResource(std::string_view settings, std::string_view name, std::string_view value);

// `settings` with `command` added as the last entry of its programs list, enabled, after the quoted
// `display_name` when there is one; a file without a programs list gains one at its end that holds the
// entry alone (XScreenSaver merges it with the system's list). Every other byte is kept; the file's own line
// ending (LF or CRLF) is used. REQUIRES: !XScreenSaverListsCommand(settings, command), or a second entry is
// added.
std::string AddXScreenSaverCommand(std::string_view settings, std::string_view command,
                                   std::string_view display_name = {});

// `settings` with the saver run by `command` as the one XScreenSaver runs, as installing a saver chooses
// it: listed (as AddXScreenSaverCommand adds it) unless an entry runs it already, "mode" set to "one"
// whatever it was (random, blank or off included) and "selected" to that entry's XScreenSaverEntryIndex,
// so that the settings program opens on it. The rest of the list and every other byte are kept.
std::string ChooseXScreenSaverCommand(std::string_view settings, std::string_view command,
                                      std::string_view display_name = {});

}  // namespace zentrova::platform
