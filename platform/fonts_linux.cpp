#include <fontconfig/fontconfig.h>

#include <QCoreApplication>
#include <QFile>
#include <QFontDatabase>
#include <QString>

#include <thread>

#include "platform/fonts.h"

namespace zentrova::platform {
namespace {

// Reads the configuration ahead; joined by the first RegisterWindowFonts, or at exit.
std::jthread& ConfigurationReader() {
  static std::jthread reader;
  return reader;
}

void WaitForConfigurationReader() {
  if (std::jthread& reader = ConfigurationReader(); reader.joinable()) reader.join();
}

}  // namespace

void ReadFontConfigurationAhead() {
  std::jthread& reader = ConfigurationReader();
  // Loading the configuration parses every file of the system's font configuration and maps the font
  // caches: the largest single step of a start, and one that needs nothing of Qt. Qt's font database
  // later takes the configuration loaded here.
  if (reader.joinable()) return;
  reader = std::jthread([] { FcInit(); });
  // Qt's font database frees the configuration as the application object goes; a start that ends
  // before it registers the window fonts waits for the reader there.
  qAddPostRoutine(WaitForConfigurationReader);
}

void RegisterWindowFonts() {
  static const bool registered = [] {
    // Fontconfig loads its configuration once; read here again at the same time, it would be read twice.
    WaitForConfigurationReader();
    if (QFontDatabase::hasFamily(QStringLiteral("Tahoma"))) return true;
    // Absolute, system-owned paths: nothing is loaded from the current directory.
    bool any = false;
    for (const char* file : {"/usr/share/wine/fonts/tahoma.ttf", "/usr/share/wine/fonts/tahomabd.ttf"}) {
      const QString path = QString::fromLatin1(file);
      if (QFile::exists(path)) any = QFontDatabase::addApplicationFont(path) >= 0 || any;
    }
    return any;
  }();
  (void)registered;
}

}  // namespace zentrova::platform
