// Kalvimo, the screen saver, shipped as "Zentrova.scr".

#include <QGuiApplication>
#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include "platform/fonts.h"
#include "platform/saver/saver_services.h"
#include "saver/command_line.h"
#include "saver/saver_host.h"
#include "saver/scene_paint.h"

int main(int argc, char** argv) {
  using namespace zentrova::saver;
  const std::vector<std::string> args(argv + 1, argv + argc);
  std::optional<std::string> host_window;
  if (const char* value = std::getenv("XSCREENSAVER_WINDOW")) host_window = value;
  const SaverCommand command = ParseSaverCommandLine(args, host_window);
  ProgramFolder = zentrova::platform::ExecutableFolder();

  // These end without a window, so they need no display.
  if (command.action == SaverAction::kEnd || command.action == SaverAction::kUsageError ||
      command.action == SaverAction::kChangePassword) {
    return RunSaver(command);
  }

  // The command line is the saver's alone: Qt sees none of it.
  static int qt_argc = 1;
  QGuiApplication app(qt_argc, argv);
  QGuiApplication::setQuitOnLastWindowClosed(false);
  zentrova::platform::RegisterWindowFonts();
  const int code = RunSaver(command);
  ResetSaverState();
  return code;
}
