#include "app/application.h"

#include "app/dialogs/message_boxes.h"
#include "app/program_icon/program_icon.h"

namespace zentrova::app {

ZentrovaApplication::ZentrovaApplication(int& argc, char** argv) : QApplication(argc, argv) {
  // Every window without an icon of its own shows the program's (the title bar, the task list, the
  // reminder's messages) from the main window's first paint on (ShowProgramIcon).
  setWindowIcon(IconAfterFirstPaint());
}

bool ZentrovaApplication::notify(QObject* receiver, QEvent* event) {
  bool handled = false;
  RunTellingErrors(boxes_, [&] { handled = QApplication::notify(receiver, event); });
  return handled;
}

}  // namespace zentrova::app
