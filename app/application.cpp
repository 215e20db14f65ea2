#include "app/application.h"

#include <exception>

#include "app/dialogs/message_boxes.h"
#include "app/program_icon.h"

namespace zentrova::app {

ZentrovaApplication::ZentrovaApplication(int& argc, char** argv) : QApplication(argc, argv) {
  // Every window without an icon of its own shows the program's (the title bar, the task list, the
  // reminder's messages) from the main window's first paint on (ShowProgramIcon).
  setWindowIcon(IconAfterFirstPaint());
}

bool ZentrovaApplication::notify(QObject* receiver, QEvent* event) {
  try {
    return QApplication::notify(receiver, event);
  } catch (const std::exception& error) {
    if (boxes_) boxes_->UncaughtError(QString::fromUtf8(error.what()));
  } catch (...) {
    if (boxes_) boxes_->UncaughtError(QStringLiteral("Unknown error"));
  }
  return false;
}

}  // namespace zentrova::app
