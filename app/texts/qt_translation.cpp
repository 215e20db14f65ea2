#include "app/texts/qt_translation.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>

namespace zentrova::app {

QtTranslation::~QtTranslation() {
  if (installed_ && QCoreApplication::instance()) QCoreApplication::removeTranslator(&translator_);
}

bool QtTranslation::SetEnglish(bool english) {
  if (english) {
    if (installed_) QCoreApplication::removeTranslator(&translator_);
    installed_ = false;
    return true;
  }
  // Only Qt's own folder, never the current directory: another file there must not stand in for it.
  if (!loaded_) {
    loaded_ = translator_.load(QLocale(QLocale::Russian, QLocale::Russia), QStringLiteral("qtbase"),
                               QStringLiteral("_"), QLibraryInfo::path(QLibraryInfo::TranslationsPath));
  }
  if (loaded_ && !installed_) installed_ = QCoreApplication::installTranslator(&translator_);
  return installed_;
}

}  // namespace zentrova::app
