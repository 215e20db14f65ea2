#include <QCursor>
#include <QGuiApplication>

#include "platform/saver/saver_services.h"

namespace zentrova::platform {

namespace {
// The display count of this process, as Windows keeps it per thread: 0 at start (a mouse is present).
int display_count = 0;
}  // namespace

int ShowCursor(bool show) {
  const int before = display_count;
  display_count += show ? 1 : -1;
  // Only the crossings between 0 and -1 change what is seen, as on Windows.
  if (before >= 0 && display_count < 0) {
    QGuiApplication::setOverrideCursor(QCursor(Qt::BlankCursor));
  } else if (before < 0 && display_count >= 0) {
    QGuiApplication::restoreOverrideCursor();
  }
  return display_count;
}

}  // namespace zentrova::platform
