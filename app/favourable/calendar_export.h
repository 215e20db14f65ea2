#pragma once
// Favourable times to a calendar: the windows of the chosen type over the next days, written as an
// iCalendar file into the documents folder under a new name, for the desktop's calendar to import.

#include <QDateTime>
#include <QString>
#include <cstdint>
#include <filesystem>
#include <vector>

#include "model/forecast.h"
#include "model/moment.h"
#include "model/rhythm.h"

namespace zentrova::app {

struct CalendarRequest {
  std::uint8_t type = 0;  // 0..6
  model::ViewList view = model::vAll;
  model::Moment birth;  // read only in the views that use it
  model::Moment today;  // the first day; its time of day plays no part
  int days = 7;
  QString title;       // the type's title in the chosen language: the events' summary names it
  QString file_title;  // the file name's start, before the type's short name and the time of saving
  QString short_name;  // the type's short name
  bool russian = false;
};

// The windows that the file of `request` would hold.
std::vector<model::DayWindows> CalendarDays(const CalendarRequest& request);
// The number of windows in `days`.
int WindowCount(const std::vector<model::DayWindows>& days);

// "<file title> <short name> yyyy-MM-dd HH-mm[ (n)].ics"; characters a file name cannot carry become "_".
QString CalendarFileName(const CalendarRequest& request, const QDateTime& when, int attempt);

// Writes the calendar of `days` into `folder` under the first free CalendarFileName and returns the path.
// `now` (the time of saving) names the file and, in UTC, stamps every event. Throws platform::NewFileError,
// also for an empty `folder` (the system names no documents folder).
std::filesystem::path SaveCalendar(const CalendarRequest& request, const std::vector<model::DayWindows>& days,
                                   const std::filesystem::path& folder, const QDateTime& now);

}  // namespace zentrova::app
