// Zentrova: the desktop program. Creates the program-wide objects in order, ends at once when the content
// database is missing, and otherwise shows the main window and runs the message loop.

#include <sys/socket.h>
#include <unistd.h>
#include <QSocketNotifier>
#include <csignal>

#include "app/application.h"
#include "app/export/sound_player.h"
#include "app/help/help_window.h"
#include "app/main_window.h"
#include "app/message_boxes.h"
#include "app/startup.h"
#include "platform/desktop/desktop_services.h"
#include "platform/fonts.h"
#include "platform/system_language.h"

namespace {

// SIGTERM and SIGINT (a logout, a Ctrl+C) close the main window as a click on its close box does, so the
// settings are written. The handler only writes a byte; the main thread does the rest.
int g_signal_pipe[2] = {-1, -1};

void OnTerminate(int) {
  const char byte = 1;
  [[maybe_unused]] const auto written = ::write(g_signal_pipe[1], &byte, 1);
}

void CloseOnTerminate(QWidget* window) {
  if (::socketpair(AF_UNIX, SOCK_STREAM, 0, g_signal_pipe) != 0) return;
  auto* notifier = new QSocketNotifier(g_signal_pipe[0], QSocketNotifier::Read, window);
  QObject::connect(notifier, &QSocketNotifier::activated, window, [window] {
    char byte = 0;
    [[maybe_unused]] const auto read = ::read(g_signal_pipe[0], &byte, 1);
    window->close();
  });
  struct sigaction action {};
  action.sa_handler = OnTerminate;
  sigemptyset(&action.sa_mask);
  action.sa_flags = SA_RESTART;
  ::sigaction(SIGTERM, &action, nullptr);
  ::sigaction(SIGINT, &action, nullptr);
}

}  // namespace

int main(int argc, char** argv) {
  zentrova::app::ZentrovaApplication application(argc, argv);
  // The real title comes with the language; until then the application has none.
  QGuiApplication::setApplicationDisplayName(QString());
  zentrova::platform::RegisterWindowFonts();
  QApplication::setFont(QFont(QStringLiteral("Tahoma")));

  const zentrova::platform::SystemClock clock;
  const zentrova::app::TFormZentrova* main_window = nullptr;
  const std::unique_ptr<zentrova::app::MessageBoxes> boxes = zentrova::app::MakeQtMessageBoxes(
      nullptr, [&main_window] { return !main_window || main_window->English(); });
  application.SetMessageBoxes(boxes.get());

  const std::filesystem::path program_path = zentrova::platform::ProgramPath();
  const std::unique_ptr<zentrova::sound::SoundPlayer> sounds = zentrova::sound::MakeAudioPlayer();
  // The help window has no parent, so that it takes input while a dialog is open.
  zentrova::app::HelpWindow help(
      QString::fromStdString(zentrova::app::HelpCollectionPath(program_path).string()), true);
  int result = 0;
  {
    zentrova::app::ProgramDeps deps;
    deps.clock = &clock;
    deps.messages = boxes.get();
    deps.program_path = program_path;
    deps.detect_language = &zentrova::platform::DetectLanguage;
    deps.sounds = sounds.get();
    deps.help = &help;
    zentrova::app::ZentrovaProgram program(std::move(deps));
    if (!program.Create()) {
      result = 1;
    } else {
      main_window = program.MainWindow();
      CloseOnTerminate(program.MainWindow());
      program.MainWindow()->show();
      result = application.exec();
      main_window = nullptr;
    }
  }
  application.SetMessageBoxes(nullptr);
  return result;
}
