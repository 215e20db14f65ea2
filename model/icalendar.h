#pragma once
// A small iCalendar (RFC 5545) writer for favourable times: one VCALENDAR of VEVENTs, CRLF line ends,
// lines folded at 75 octets, TEXT values escaped. Pure: the time stamp is passed in.
//
// Event times are written as floating local times (no "Z", no TZID). The model's moments are naive local
// wall times: a favourable window is a time on the user's own clock, whatever zone or daylight-saving rule
// is in force, so a calendar must show it at that wall time. A VTIMEZONE would have to be made up from
// zone rules the model does not have, and would move the windows when the calendar's zone differs.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "model/forecast.h"
#include "model/moment.h"
#include "model/rhythm.h"

namespace zentrova::model {

struct CalendarEvent {
  std::string uid;
  Moment start;               // floating local time
  std::optional<Moment> end;  // floating local time after `start`; none for an instant
  std::string summary;        // plain text, UTF-8 (invalid bytes are replaced)
};

// A TEXT value with "\", ";", "," and line breaks escaped; other control characters (C0 and C1, NEL
// among them) become blanks, noncharacters (U+FDD0..U+FDEF, U+FFFE, U+FFFF and their likes in every plane)
// are dropped, and invalid UTF-8 becomes U+FFFD.
std::string EscapeICalendarText(std::string_view text);

// One content line (without its line end) folded into lines of at most 75 octets, each ended by CRLF;
// continuation lines start with one blank. A UTF-8 character is never split.
std::string FoldICalendarLine(std::string_view line);

// The whole calendar. `stamp_utc` (the time of writing, UTC) is every event's DTSTAMP.
std::string WriteICalendar(const std::vector<CalendarEvent>& events, const Moment& stamp_utc);

// One event per favourable window, each with `summary`. The UID is stable across runs,
// "<type>-<view>-<YYYYMMDD>-<HHMM>@zentrova", so importing the same days again updates instead of
// duplicating. A lone time is an instant; a window runs from its start to its end.
std::vector<CalendarEvent> FavourableEvents(const std::vector<DayWindows>& days, std::uint8_t type,
                                            ViewList view, std::string_view summary);

// WriteICalendar of FavourableEvents.
std::string FavourableTimesCalendar(const std::vector<DayWindows>& days, std::uint8_t type, ViewList view,
                                    std::string_view summary, const Moment& stamp_utc);

}  // namespace zentrova::model
