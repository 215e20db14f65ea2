/*
 * Turns Qt's current local date and time into a Moment, clamped to the years a Moment can hold.
 */
#include <QDateTime>

#include "platform/clock.h"

namespace zentrova::platform {

model::Moment SystemClock::Now() const {
  // Date and time come from one reading, so midnight cannot fall between them.
  const QDateTime now = QDateTime::currentDateTime();
  const QDate d = now.date();
  const QTime t = now.time();
  if (const auto moment = model::Moment::FromFields(d.year(), d.month(), d.day(), t.hour(), t.minute(),
                                                    t.second(), t.msec())) {
    return *moment;
  }
  if (d.year() > model::kMaxYear) return *model::Moment::FromFields(model::kMaxYear, 12, 31, 23, 59, 59, 999);
  return *model::Moment::FromFields(model::kMinYear, 1, 1);
}

}  // namespace zentrova::platform
