// Zentrova: the desktop program. Creates the program-wide objects in order, ends at once when the content
// database is missing, and otherwise shows the main window and runs the message loop.

#include "app/application.h"
#include "app/main_window.h"
#include "app/message_boxes.h"
#include "app/startup.h"
#include "platform/desktop/desktop_services.h"
#include "platform/fonts.h"
#include "platform/system_language.h"

int main(int argc, char** argv) {
  zentrova::app::ZentrovaApplication application(argc, argv);
  // The real title comes with the language; until then the application has none.
  QGuiApplication::setApplicationDisplayName(QString());
  zentrova::platform::RegisterWindowFonts();
  QApplication::setFont(QFont(QStringLiteral("Tahoma")));

  const zentrova::platform::SystemClock clock;
  const zentrova::app::TFormZentrova* main_window = nullptr;
  const std::unique_ptr<zentrova::app::MessageBoxes> boxes =
      zentrova::app::MakeQtMessageBoxes(nullptr, [&main_window] { return !main_window || main_window->English(); });
  application.SetMessageBoxes(boxes.get());

  int result = 0;
  {
    zentrova::app::ZentrovaProgram program(
        {&clock, boxes.get(), zentrova::platform::ProgramPath(), &zentrova::platform::DetectLanguage});
    if (!program.Create()) {
      result = 1;
    } else {
      main_window = program.MainWindow();
      program.MainWindow()->show();
      result = application.exec();
      main_window = nullptr;
    }
  }
  application.SetMessageBoxes(nullptr);
  return result;
}
