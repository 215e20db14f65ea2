#include <QWindow>

#include "platform/saver/saver_services.h"
#include "platform/saver/x11_stacking.h"

namespace zentrova::platform {

namespace {
// True while the saver's run holds the keyboard and pointer.
bool holding = false;
}  // namespace

void SetScreenSaverRunning(QWindow* saver_window, bool running) {
  if (saver_window == nullptr) return;
  holding = running;
  // A failed grab (another client holds one) leaves the saver running; input then reaches it only while
  // it has the focus, as any window.
  saver_window->setKeyboardGrabEnabled(running);
  saver_window->setMouseGrabEnabled(running);
  x11::KeepStayOnTopWindowsAbove(running);
}

void LendInput(QWindow* saver_window, bool lend) {
  if (saver_window == nullptr || !holding) return;
  // Releasing and grabbing again also takes the grab back from a component that kept it.
  saver_window->setKeyboardGrabEnabled(!lend);
  saver_window->setMouseGrabEnabled(!lend);
  x11::PauseKeepingAbove(lend);
}

}  // namespace zentrova::platform
