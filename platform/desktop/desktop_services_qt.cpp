#include <QCoreApplication>
#include <QFile>
#include <system_error>

#include "platform/desktop/desktop_services.h"

namespace zentrova::platform {

std::filesystem::path ProgramPath() {
  // The system's own link, byte for byte: a folder name that is not UTF-8 would not survive a QString.
  std::error_code error;
  std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe", error);
  if (!error && program.is_absolute()) return program;
  return std::filesystem::path(QFile::encodeName(QCoreApplication::applicationFilePath()).toStdString());
}

}  // namespace zentrova::platform
