/*
 * Wraps user32 window calls, casting between the integer NativeWindow and HWND and keeping no
 * state.
 */
#include <windows.h>

#include "platform/saver/saver_services.h"

namespace zentrova::platform {

std::optional<NativeRect> NativeWindowRect(NativeWindow window) {
  const HWND handle = reinterpret_cast<HWND>(window);
  RECT rect{};
  // A window can be destroyed between the two calls, so a failing GetWindowRect also gives
  // nullopt.
  if (!IsWindow(handle) || !GetWindowRect(handle, &rect)) return std::nullopt;
  return NativeRect{rect.left, rect.top, rect.right, rect.bottom};
}

NativeWindow ForegroundWindow() { return reinterpret_cast<NativeWindow>(GetForegroundWindow()); }

void SetForegroundWindow(NativeWindow window) {
  if (window != 0) ::SetForegroundWindow(reinterpret_cast<HWND>(window));
}

NativeWindow DesktopRootWindow() { return reinterpret_cast<NativeWindow>(GetDesktopWindow()); }

}  // namespace zentrova::platform
