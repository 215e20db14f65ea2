// Zentrova: the desktop program. Creates the program-wide objects in order, ends at once when the content
// database is missing, and otherwise shows the main window and runs the message loop.

#include "app/application.h"
#include "app/desktop.h"
#include "app/dialogs/message_boxes.h"
#include "app/language_texts.h"
#include "app/main_window.h"
#include "app/modules/module_parts.h"
#include "app/program_icon.h"
#include "app/session/autostart.h"
#include "app/session/single_instance.h"
#include "app/startup.h"
#include "app/terminate_signal.h"
#include "app/view/accessible_views.h"
#include "platform/desktop/desktop_services.h"
#include "platform/fonts.h"

int main(int argc, char** argv) {
  zentrova::app::EndOnTerminate();
  zentrova::platform::ReadFontConfigurationAhead();
  const std::jthread tables = zentrova::app::PrepareTablesAhead();
  // A screen reader started after the program still finds it.
  zentrova::view::JoinAccessibilityBusAlways();
  zentrova::app::ZentrovaApplication application(argc, argv);
  // One running copy per user: a second start shows the first one's window and ends.
  const std::unique_ptr<zentrova::app::SingleInstance> instance = zentrova::app::ClaimProgramInstance();
  if (!instance) return 0;
  // The real title comes with the language; until then the application has none.
  QGuiApplication::setApplicationDisplayName(QString());
  const std::jthread pictures = zentrova::app::PreparePicturesAhead();
  zentrova::platform::RegisterWindowFonts();
  QApplication::setFont(QFont(QStringLiteral("Tahoma")));

  const zentrova::platform::SystemClock clock;
  const zentrova::app::TFormZentrova* main_window = nullptr;
  const std::unique_ptr<zentrova::app::MessageBoxes> boxes = zentrova::app::MakeQtMessageBoxes(
      nullptr, [&main_window] { return !main_window || main_window->English(); },
      zentrova::app::ProgramIcon());
  application.SetMessageBoxes(boxes.get());

  const std::filesystem::path program_path = zentrova::platform::ProgramPath();
  // The real services, chosen here once.
  const std::unique_ptr<zentrova::app::Desktop> desktop = zentrova::app::MakeRealDesktop(program_path);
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
      window->Present(zentrova::app::StartInTrayRequested(application.arguments()));
      if (!zentrova::app::ClosedBySignal()) result = application.exec();
      main_window = nullptr;
    }
  }
  application.SetMessageBoxes(nullptr);
  return result;
}
