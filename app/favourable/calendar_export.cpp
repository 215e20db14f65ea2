/*
 * Turns a request into favourable windows, a file name and a saved iCalendar file. SaveCalendar
 * takes the days already found instead of searching again, so a caller that counted their windows
 * first writes exactly what it counted.
 */
#include "app/favourable/calendar_export.h"

#include <QFile>

#include "model/icalendar.h"
#include "platform/file_replace.h"

namespace zentrova::app {

std::vector<model::DayWindows> CalendarDays(const CalendarRequest& request) {
  return model::ForecastWindows(request.type, request.view, request.birth, request.today, request.days);
}

int WindowCount(const std::vector<model::DayWindows>& days) {
  int count = 0;
  for (const model::DayWindows& day : days) count += static_cast<int>(day.windows.size());
  return count;
}

QString CalendarFileName(const CalendarRequest& request, const QDateTime& when, int attempt) {
  QString name = request.file_title + u' ' + request.short_name + u' ' +
                 when.toString(QStringLiteral("yyyy-MM-dd HH-mm"));
  // The first attempt has no number; the second ends in " (2)".
  if (attempt > 1) name += QStringLiteral(" (%1)").arg(attempt);
  // The texts are ours, but a short name from the content database could hold a separator.
  for (QChar& c : name) {
    // Runs over the whole assembled name, so "a/b" becomes "a_b" and cannot point into another
    // folder.
    if (c == u'/' || c == u'\\' || c == u':' || c.category() == QChar::Other_Control) c = u'_';
  }
  return name + QStringLiteral(".ics");
}

std::filesystem::path SaveCalendar(const CalendarRequest& request, const std::vector<model::DayWindows>& days,
                                   const std::filesystem::path& folder, const QDateTime& now) {
  if (folder.empty()) throw platform::NewFileError(folder, "the system names no documents folder");
  const QDateTime utc = now.toUTC();
  // Should the UTC fields not form a valid Moment, the request's day stamps the events instead.
  const model::Moment stamp_utc =
      model::Moment::FromFields(utc.date().year(), utc.date().month(), utc.date().day(), utc.time().hour(),
                                utc.time().minute(), utc.time().second())
          .value_or(request.today);
  const std::string summary = model::FavourableSummary(request.title.toStdString(), request.russian);
  const std::string text =
      model::FavourableTimesCalendar(days, request.type, request.view, summary, stamp_utc);
  return platform::SaveUnderNewName(
      folder,
      [&](int attempt) {
        // Each attempt uses the same `now`, so the names tried differ only in their number.
        return std::filesystem::path(
            QFile::encodeName(CalendarFileName(request, now, attempt)).toStdString());
      },
      text);
}

}  // namespace zentrova::app
