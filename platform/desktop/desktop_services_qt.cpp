#include <QCoreApplication>
#include <QDateTime>

#include "platform/desktop/desktop_services.h"

namespace zentrova::platform {

model::Moment SystemClock::Now() const {
  const QDateTime now = QDateTime::currentDateTime();
  const QDate d = now.date();
  const QTime t = now.time();
  const auto moment =
      model::Moment::FromFields(d.year(), d.month(), d.day(), t.hour(), t.minute(), t.second(), t.msec());
  return moment ? *moment : model::Moment();
}

std::filesystem::path ProgramPath() {
  return std::filesystem::path(QCoreApplication::applicationFilePath().toStdString());
}

}  // namespace zentrova::platform
