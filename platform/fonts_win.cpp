#include "platform/fonts.h"

namespace zentrova::platform {

// Tahoma and Times New Roman ship with Windows, which has them ready.
void ReadFontConfigurationAhead() {}
void RegisterWindowFonts() {}

}  // namespace zentrova::platform
