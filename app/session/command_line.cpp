/*
 * Sorts each argument after the program's name into a CommandLine in one pass; switches may repeat
 * and come in either order.
 */
#include "app/session/command_line.h"

#include "app/session/autostart.h"

namespace zentrova::app {

CommandLine ReadCommandLine(const QStringList& arguments) {
  // The loop reads "--help" by index, so the list's order matters.
  static_assert(std::string_view(kProgramSwitches[0]) == std::string_view(kStartInTraySwitch));
  CommandLine line;
  for (const QString& argument : arguments.mid(1)) {
    if (argument == QLatin1String(kStartInTraySwitch)) {
      line.in_tray = true;
    } else if (argument == QLatin1String(kProgramSwitches[1])) {
      line.help = true;
    } else if (line.unknown.isEmpty()) {
      line.unknown = argument;
    }
  }
  return line;
}

}  // namespace zentrova::app
