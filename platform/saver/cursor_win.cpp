/*
 * Forwards to the system's cursor counter; the leading `::` prevents endless recursion.
 */
#include <windows.h>

#include "platform/saver/saver_services.h"

namespace zentrova::platform {

int ShowCursor(bool show) { return ::ShowCursor(show ? TRUE : FALSE); }

}  // namespace zentrova::platform
