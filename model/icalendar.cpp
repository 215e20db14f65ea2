/*
 * Turns favourable windows into iCalendar text. FavourableEvents makes one event per window and
 * WriteICalendar writes the events between fixed calendar lines; FavourableTimesCalendar chains
 * the two. UIDs and summaries pass through EscapeICalendarText, and then each content line goes
 * through FoldICalendarLine, which also adds the CRLF. Escaping has to come first: it can lengthen
 * the text, and the fold counts the octets of the final line. No state is kept between calls.
 */
#include "model/icalendar.h"

#include <cstdio>

#include "model/utf8_repair.h"

namespace zentrova::model {

namespace {

// Counts the leading blank of a continuation line but not the CRLF.
constexpr std::size_t kMaxLineOctets = 75;

// "YYYYMMDDTHHMMSS", seconds included.
std::string DateTime(const Moment& m) {
  char b[24];
  std::snprintf(b, sizeof b, "%04d%02d%02dT%02d%02d%02d", m.Year(), m.Month(), m.Day(), m.Hour(), m.Minute(),
                m.Second());
  return b;
}

const char* ViewName(ViewList view) {
  switch (view) {
    case vBirth:
      return "birth";
    case vYour:
      return "your";
    default:
      return "all";
  }
}

}  // namespace

std::string EscapeICalendarText(std::string_view text) {
  // Repaired first because the default case below takes a sequence's length from its lead byte
  // alone.
  const std::string valid = RepairUtf8(text);
  std::string out;
  out.reserve(valid.size());
  for (std::size_t i = 0; i < valid.size(); ++i) {
    const char c = valid[i];
    switch (c) {
      case '\\':
        out += "\\\\";
        break;
      case ';':
        out += "\\;";
        break;
      case ',':
        out += "\\,";
        break;
      case '\r':
        // CR LF is one line break.
        if (i + 1 < valid.size() && valid[i + 1] == '\n') ++i;
        out += "\\n";
        break;
      case '\n':
        out += "\\n";
        break;
      default: {
        const auto byte = static_cast<unsigned char>(c);
        if ((byte < 0x20 && c != '\t') || c == '\x7F') {
          out += ' ';
          break;
        }
        if (byte < 0x80) {
          out += c;
          break;
        }
        // A whole sequence (the text is valid UTF-8 by now): C1 controls become blanks as C0 ones do,
        // noncharacters are dropped.
        const std::size_t length = byte >= 0xF0 ? 4 : byte >= 0xE0 ? 3 : 2;
        const std::string_view sequence = std::string_view(valid).substr(i, length);
        // The mask keeps the lead byte's payload bits and each following byte adds six: C2 85
        // gives 0x02, then 0x85, a C1 control, so a blank is written.
        char32_t code = byte & (length == 2 ? 0x1F : length == 3 ? 0x0F : 0x07);
        for (std::size_t k = 1; k < sequence.size(); ++k) code = (code << 6) | (sequence[k] & 0x3F);
        // The loop's own ++i steps over the last byte of the sequence.
        i += sequence.size() - 1;
        if (code >= 0x80 && code <= 0x9F) {
          out += ' ';
        } else if (!((code >= 0xFDD0 && code <= 0xFDEF) || (code & 0xFFFE) == 0xFFFE)) {
          out += sequence;
        }
      }
    }
  }
  return out;
}

std::string FoldICalendarLine(std::string_view line) {
  std::string out;
  std::size_t room = kMaxLineOctets;  // the first line has no leading blank
  // A line of exactly 75 octets stays whole; 160 ASCII octets become pieces of 75, 74 and 11.
  while (line.size() > room) {
    std::string_view piece = Utf8Prefix(line, room);
    // A byte that is no UTF-8 at all cannot be split; never emit an empty piece.
    if (piece.empty()) piece = line.substr(0, 1);
    out.append(piece);
    out += "\r\n ";
    // At least one octet is removed each round, which is what ends the loop.
    line.remove_prefix(piece.size());
    room = kMaxLineOctets - 1;
  }
  out.append(line);
  out += "\r\n";
  return out;
}

std::string WriteICalendar(const std::vector<CalendarEvent>& events, const Moment& stamp_utc) {
  std::string out;
  const auto line = [&out](std::string_view text) { out += FoldICalendarLine(text); };
  line("BEGIN:VCALENDAR");
  line("VERSION:2.0");
  line("PRODID:-//Zentrova//Favourable times//EN");
  line("CALSCALE:GREGORIAN");
  const std::string stamp = "DTSTAMP:" + DateTime(stamp_utc) + "Z";
  for (const CalendarEvent& e : events) {
    line("BEGIN:VEVENT");
    line("UID:" + EscapeICalendarText(e.uid));
    line(stamp);
    line("DTSTART:" + DateTime(e.start));
    // DTEND must lie after DTSTART; an instant has none and ends where it starts.
    if (e.end && *e.end > e.start) line("DTEND:" + DateTime(*e.end));
    line("SUMMARY:" + EscapeICalendarText(e.summary));
    // Information, not an appointment: it does not make the user busy.
    line("TRANSP:TRANSPARENT");
    line("END:VEVENT");
  }
  line("END:VCALENDAR");
  return out;
}

std::vector<CalendarEvent> FavourableEvents(const std::vector<DayWindows>& days, std::uint8_t type,
                                            ViewList view, std::string_view summary) {
  std::vector<CalendarEvent> events;
  for (const DayWindows& day : days) {
    for (const FavourableWindow& w : day.windows) {
      char uid[64];
      // The view is part of the UID, so the same window exported from two views makes two separate
      // events. Type 2 in vAll with w.from 545 on 5 March 2024 gives
      // "2-all-20240305-0905@zentrova".
      std::snprintf(uid, sizeof uid, "%d-%s-%04d%02d%02d-%02d%02d@zentrova", type, ViewName(view),
                    day.day.Year(), day.day.Month(), day.day.Day(), w.from / 60, w.from % 60);
      CalendarEvent e{uid, w.start, std::nullopt, std::string(summary)};
      // A lone time keeps an empty end, so WriteICalendar writes no DTEND.
      if (!w.lone) e.end = w.end;
      events.push_back(std::move(e));
    }
  }
  return events;
}

std::string FavourableTimesCalendar(const std::vector<DayWindows>& days, std::uint8_t type, ViewList view,
                                    std::string_view summary, const Moment& stamp_utc) {
  return WriteICalendar(FavourableEvents(days, type, view, summary), stamp_utc);
}

}  // namespace zentrova::model
