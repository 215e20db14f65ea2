#pragma once
// The desktop program's own command line: the switches it knows, read after Qt has taken its own
// (-platform, -display, -session, ...), so that what is left is the program's.

#include <QString>
#include <QStringList>
#include <array>
#include <string_view>

namespace zentrova::app {

// Every switch of the program, as its manual page lists them.
inline constexpr std::array<const char*, 2> kProgramSwitches = {"--tray", "--help"};

struct CommandLine {
  bool in_tray = false;  // --tray: start hidden in the tray
  bool help = false;     // --help: print how the program is started, and end
  QString unknown;       // the first argument the program does not know; empty when there is none
};

// Reads `arguments` (the program's name first, as QCoreApplication::arguments gives them).
CommandLine ReadCommandLine(const QStringList& arguments);

}  // namespace zentrova::app
