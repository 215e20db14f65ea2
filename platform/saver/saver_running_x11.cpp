#include <QWindow>

#include "platform/saver/saver_services.h"

namespace zentrova::platform {

void SetScreenSaverRunning(QWindow* saver_window, bool running) {
  if (saver_window == nullptr) return;
  // A failed grab (another client holds one) leaves the saver running; input then reaches it only while
  // it has the focus, as any window.
  saver_window->setKeyboardGrabEnabled(running);
  saver_window->setMouseGrabEnabled(running);
}

}  // namespace zentrova::platform
