/*
 * Finds a shown top-level widget by its Qt class name, and reads a window's place on the screen
 * from the output of the xwininfo program.
 */
#include "tests/support/tray_windows.h"

#include <QApplication>
#include <QProcess>
#include <QRegularExpression>

namespace zentrova::testing {

QWidget* VisibleTopLevel(const char* class_name) {
  for (QWidget* widget : QApplication::topLevelWidgets()) {
    if (widget->isVisible() && qstrcmp(widget->metaObject()->className(), class_name) == 0) return widget;
  }
  return nullptr;
}

QRect ScreenRect(WId window) {
  QProcess xwininfo;
  xwininfo.start(QStringLiteral("xwininfo"), {QStringLiteral("-id"), QString::number(window)});
  // Also false when xwininfo could not be started; the default QRect is invalid.
  if (!xwininfo.waitForFinished(20000)) return {};
  const QString text = QString::fromLatin1(xwininfo.readAllStandardOutput());
  const auto number = [&text](const char* label) {
    const QRegularExpressionMatch match =
        QRegularExpression(QString::fromLatin1(label) + QStringLiteral(":\\s*(-?\\d+)")).match(text);
    // A missing label gives -1, and a width or height of -1 makes the QRect invalid.
    return match.hasMatch() ? match.captured(1).toInt() : -1;
  };
  return {number("Absolute upper-left X"), number("Absolute upper-left Y"), number("Width"),
          number("Height")};
}

}  // namespace zentrova::testing
