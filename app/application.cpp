#include "app/application.h"

#include <QFile>
#include <QFontDatabase>
#include <exception>

#include "app/message_boxes.h"

namespace zentrova::app {

ZentrovaApplication::ZentrovaApplication(int& argc, char** argv) : QApplication(argc, argv) {}

bool ZentrovaApplication::notify(QObject* receiver, QEvent* event) {
  try {
    return QApplication::notify(receiver, event);
  } catch (const std::exception& error) {
    if (boxes_) boxes_->UncaughtError(QString::fromUtf8(error.what()));
  } catch (...) {
    if (boxes_) boxes_->UncaughtError(QStringLiteral("Unknown error"));
  }
  return false;
}

void RegisterWindowFonts() {
  // An absolute, system-owned path: nothing is loaded from the current directory.
  const QString tahoma = QStringLiteral("/usr/share/wine/fonts/tahoma.ttf");
  if (QFile::exists(tahoma)) QFontDatabase::addApplicationFont(tahoma);
  const QString tahoma_bold = QStringLiteral("/usr/share/wine/fonts/tahomabd.ttf");
  if (QFile::exists(tahoma_bold)) QFontDatabase::addApplicationFont(tahoma_bold);
}

}  // namespace zentrova::app
