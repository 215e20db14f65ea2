/*
 * Registers the substitute font files with Qt when no Tahoma family is known; the static
 * initialiser makes this happen once, even with concurrent callers.
 */
#include <QFile>
#include <QFontDatabase>
#include <QString>

#include "platform/fonts.h"

namespace zentrova::platform {

void RegisterWindowFonts() {
  static const bool registered = [] {
    if (QFontDatabase::hasFamily(QStringLiteral("Tahoma"))) return true;
    // Absolute, system-owned paths: nothing is loaded from the current directory.
    bool any = false;
    for (const char* file : {"/usr/share/wine/fonts/tahoma.ttf", "/usr/share/wine/fonts/tahomabd.ttf"}) {
      const QString path = QString::fromLatin1(file);
      // The call stands left of `||` so that the second file is registered even when the first
      // succeeded.
      if (QFile::exists(path)) any = QFontDatabase::addApplicationFont(path) >= 0 || any;
    }
    return any;
  }();
  (void)registered;
}

}  // namespace zentrova::platform
