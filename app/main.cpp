// Zentrova: the desktop program. Creates the program-wide objects in order, ends at once when the content
// database is missing, and otherwise shows the main window and runs the message loop.

#include "app/application.h"
#include "app/desktop/desktop.h"
#include "app/dialogs/message_boxes.h"
#include "app/export_flows/word_processor.h"
#include "app/main_window.h"
#include "app/modules/module_parts.h"
#include "app/program_icon/program_icon.h"
#include "app/screen_saver_install/saver_installer_factory.h"
#include "app/session/command_line.h"
#include "app/session/single_instance.h"
#include "app/session/terminate_signal.h"
#include "app/startup.h"
#include "app/texts/language_texts.h"
#include "app/view/accessible_views.h"
#include "platform/desktop/desktop_services.h"
#include "platform/fonts.h"
#include "platform/system_language.h"

#include <cstdio>

namespace {

// Prints the program's words for the command line in the system's language.
void Tell(std::FILE* stream, const QString& text) { std::fputs(text.toLocal8Bit().constData(), stream); }

}  // namespace

int main(int argc, char** argv) {
  // --help needs no display: it is answered before the application object connects to one.
  const QString name = QStringLiteral("zentrova");
  QStringList raw_arguments;
  for (int i = 0; i < argc; ++i) raw_arguments << QString::fromLocal8Bit(argv[i]);
  if (zentrova::app::ReadCommandLine(raw_arguments).help) {
    Tell(stdout, zentrova::app::TextsFor(!zentrova::platform::DetectLanguage()).command_usage.arg(name));
    return 0;
  }
  zentrova::app::EndOnTerminate();
  zentrova::platform::ReadFontConfigurationAhead();
  // A screen reader started after the program still finds it.
  zentrova::view::JoinAccessibilityBusAlways();
  zentrova::app::ZentrovaApplication application(argc, argv);
  // The menu entry's name, whatever path started the program: the Wayland app_id and the X11 class.
  QGuiApplication::setDesktopFileName(QStringLiteral("zentrova"));
  QCoreApplication::setApplicationName(QStringLiteral("zentrova"));
  // Qt has taken its own switches; what is left is the program's. A switch the program does not know ends
  // it here, before it claims the user's one running copy.
  const zentrova::app::CommandLine command_line = zentrova::app::ReadCommandLine(application.arguments());
  if (!command_line.unknown.isEmpty()) {
    Tell(stderr, zentrova::app::TextsFor(!zentrova::platform::DetectLanguage())
                     .command_unknown.arg(name, command_line.unknown));
    return 2;
  }
  // One running copy per user: a second start shows the first one's window and ends.
  const std::unique_ptr<zentrova::app::SingleInstance> instance = zentrova::app::ClaimProgramInstance();
  if (!instance) return 0;
  // The real title comes with the language; until then the application has none.
  QGuiApplication::setApplicationDisplayName(QString());
  const std::jthread pictures = zentrova::app::PreparePicturesAhead();
  zentrova::platform::RegisterWindowFonts();
  QApplication::setFont(QFont(QStringLiteral("Tahoma")));

  const zentrova::platform::SystemClock clock;
  zentrova::app::TFormZentrova* main_window = nullptr;
  // The boxes open over the main window once it exists (the first ones, of the start, before it).
  const std::unique_ptr<zentrova::app::MessageBoxes> boxes = zentrova::app::MakeQtMessageBoxesOver(
      [&main_window]() -> QWidget* { return main_window; },
      [&main_window] { return !main_window || main_window->English(); }, zentrova::app::ProgramIcon());
  application.SetMessageBoxes(boxes.get());

  const std::filesystem::path program_path = zentrova::platform::ProgramPath();
  // The real services, chosen here once.
  const std::unique_ptr<zentrova::app::Desktop> desktop = zentrova::app::MakeRealDesktop();
  const std::unique_ptr<zentrova::app::WordProcessor> word =
      zentrova::app::MakeModuleWordProcessor(program_path, clock);
  const std::unique_ptr<zentrova::app::SaverInstallerFactory> saver_installers =
      zentrova::app::MakeRealSaverInstallerFactory(program_path);
  // Sound and help come from modules beside the program, loaded when first needed.
  const std::filesystem::path module_folder = program_path.parent_path();
  const std::unique_ptr<zentrova::sound::SoundPlayer> sounds = zentrova::modules::MakeModuleSoundPlayer(
      module_folder, zentrova::app::ModuleMessageTexts(),
      [&main_window] { return !main_window || main_window->English(); });
  const std::unique_ptr<zentrova::app::HelpViewer> help = zentrova::modules::MakeModuleHelpViewer(
      module_folder, zentrova::app::HelpCollectionPath(program_path), zentrova::app::HelpTexts(),
      zentrova::app::ModuleMessageTexts(), true, boxes.get());
  int result = 0;
  {
    zentrova::app::ProgramDeps deps;
    deps.clock = &clock;
    deps.messages = boxes.get();
    deps.desktop = desktop.get();
    deps.word = word.get();
    deps.saver_installers = saver_installers.get();
    deps.program_path = program_path;
    deps.sounds = sounds.get();
    deps.help = help.get();
    zentrova::app::ZentrovaProgram program(std::move(deps));
    if (!program.Create()) {
      result = 1;
    } else {
      main_window = program.MainWindow();
      zentrova::app::TFormZentrova* window = program.MainWindow();
      zentrova::app::CloseOnTerminate(window, [window] { window->CloseAtSessionEnd(); });
      instance->SetShowRequest([window] { window->ShowFromOutside(); });
      window->Present(command_line.in_tray);
      if (!zentrova::app::ClosedBySignal()) result = application.exec();
      main_window = nullptr;
    }
  }
  application.SetMessageBoxes(nullptr);
  return result;
}
