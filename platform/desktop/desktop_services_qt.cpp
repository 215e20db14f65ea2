#include <QCoreApplication>

#include "platform/desktop/desktop_services.h"

namespace zentrova::platform {

std::filesystem::path ProgramPath() {
  return std::filesystem::path(QCoreApplication::applicationFilePath().toStdString());
}

}  // namespace zentrova::platform
