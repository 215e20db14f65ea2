#include <QDesktopServices>
#include <QFile>
#include <QStandardPaths>
#include <QUrl>

#include "platform/desktop_files.h"

namespace zentrova::platform {

std::filesystem::path DocumentsFolder() {
  const QString folder = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
  if (folder.isEmpty()) return {};
  return std::filesystem::path(QFile::encodeName(folder).toStdString());
}

bool OpenWithDesktop(const std::filesystem::path& file) {
  return QDesktopServices::openUrl(QUrl::fromLocalFile(QFile::decodeName(file.c_str())));
}

}  // namespace zentrova::platform
