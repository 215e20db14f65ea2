#include "platform/fonts.h"

namespace zentrova::platform {

// Tahoma and Times New Roman ship with Windows.
void RegisterWindowFonts() {}

}  // namespace zentrova::platform
