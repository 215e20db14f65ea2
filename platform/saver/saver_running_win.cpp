/*
 * Passes the saver's running state to the system; neither function uses its window, and LendInput
 * does nothing.
 */
#include <windows.h>

#include "platform/saver/saver_services.h"

namespace zentrova::platform {

void SetScreenSaverRunning(QWindow*, bool running) {
  UINT old_state = 0;
  SystemParametersInfoW(SPI_SETSCREENSAVERRUNNING, running ? 1 : 0, &old_state, 0);
}

void LendInput(QWindow*, bool) {}

}  // namespace zentrova::platform
