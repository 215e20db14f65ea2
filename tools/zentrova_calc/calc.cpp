/*
 * Turns command-line words into a Query, has the model compute it, and renders the result as a
 * table, JSON or a calendar. Run parses with ParseArgs and passes the Query to Render; in batch
 * mode RunBatch does the same for each input line, with JSON forced. Messages travel back in
 * Parsed and Answer, and Run turns them into exit codes. The rendering helpers dereference birth,
 * with, type and forecast_days without testing them, because ParseArgs refuses the combinations in
 * which a needed one is absent, so any new option must keep those checks complete.
 */
#include "tools/zentrova_calc/calc.h"

#include <chrono>
#include <cstdio>
#include <istream>
#include <ostream>
#include <sstream>

#include "model/bands.h"
#include "model/forecast.h"
#include "model/icalendar.h"
#include "model/luck_search.h"
#include "model/memory_titles.h"
#include "model/together.h"
#include "tools/zentrova_calc/text.h"

namespace zentrova::calc {

using model::Moment;

namespace {

// The words are the ones --view accepts, so a printed view can be typed back. The default branch
// serves vAll.
const char* ViewName(model::ViewList v) {
  switch (v) {
    case model::vBirth:
      return "birth";
    case model::vYour:
      return "your";
    default:
      return "all";
  }
}

// A mood above 2 is read as 2, which keeps the index inside the three names.
const char* MoodName(std::uint8_t mood) {
  static const char* const kNames[] = {"good", "normal", "bad"};
  return kNames[mood > 2 ? 2 : mood];
}

// Enough digits for the value to read back exactly in its own width.
std::string Number(float v) {
  // Nine significant digits identify any IEEE single exactly. The widening to double that printf
  // needs loses nothing.
  char b[32];
  std::snprintf(b, sizeof b, "%.9g", static_cast<double>(v));
  return b;
}
// A double needs seventeen digits for the same guarantee. The templates below pick between the two
// overloads by the stored type.
std::string Number(double v) {
  char b[40];
  std::snprintf(b, sizeof b, "%.17g", v);
  return b;
}

// Relies on ToIso beginning with a ten-character date, as in "2024-05-17".
std::string DateText(const Moment& m) { return m.ToIso().substr(0, 10); }

// The digits of text[pos, pos + count) as a number, or -1.
int Digits(std::string_view text, std::size_t pos, std::size_t count) {
  // Signs and blanks are refused like any other non-digit. A count of 0 gives 0, not -1. Nothing
  // guards against overflow, so callers must keep count small; those here pass at most four
  // digits.
  if (pos + count > text.size()) return -1;
  int value = 0;
  for (std::size_t i = pos; i < pos + count; ++i) {
    if (text[i] < '0' || text[i] > '9') return -1;
    value = value * 10 + (text[i] - '0');
  }
  return value;
}

// The moment of a --at or --birth value, or why it is none, naming the field at fault.
std::optional<std::string> ReadMoment(std::string_view t, Moment& moment) {
  // Indexed by month minus one, and only after the month has been checked.
  static const char* const kMonths[] = {"January",   "February", "March",    "April",
                                        "May",       "June",     "July",     "August",
                                        "September", "October",  "November", "December"};
  const std::string shape = "not a moment of the form YYYY-MM-DDTHH:MM[:SS]";
  // The year may have more than four digits only to be told that it is out of range.
  std::size_t y_len = 0;
  while (y_len < t.size() && t[y_len] >= '0' && t[y_len] <= '9') ++y_len;
  // The year cannot be shortened: "0987" is a year here, "987" is a wrong shape.
  if (y_len < 4) return shape;
  // Everything after the year has fixed offsets. In "-05-17T08:30" the month is at 1, the day at
  // 4, the hour at 7 and the minute at 10, 12 characters in all; ":45" adds the seconds at 13 and
  // makes 15.
  const std::string_view rest = t.substr(y_len);
  // The length is tested first, since the indexing after it is valid only for 12 or 15 characters.
  // A blank may stand in place of the T.
  if ((rest.size() != 12 && rest.size() != 15) || rest[0] != '-' || rest[3] != '-' ||
      (rest[6] != 'T' && rest[6] != ' ') || rest[9] != ':' || (rest.size() == 15 && rest[12] != ':'))
    return shape;
  const int mo = Digits(rest, 1, 2), d = Digits(rest, 4, 2), h = Digits(rest, 7, 2), mi = Digits(rest, 10, 2);
  const int s = rest.size() == 15 ? Digits(rest, 13, 2) : 0;
  // Digits gives -1 for a non-digit, so "2024-0x-17T08:30" is reported as a wrong shape and not as
  // a month out of range.
  if (mo < 0 || d < 0 || h < 0 || mi < 0 || s < 0) return shape;
  // A longer year becomes 0, which the range test below refuses. So "12024-05-17T08:30" is told
  // the range of years, not that its shape is wrong.
  const int y = y_len > 4 ? 0 : Digits(t, 0, 4);
  if (y < model::kMinYear || y > model::kMaxYear) return std::string("years run from 1 to 9999");
  if (mo < 1 || mo > 12) return "month " + std::to_string(mo) + " does not exist (months run 01 to 12)";
  // The calendar supplies the month's length, leap years included: for 2023-02-29 it gives 28, and
  // the message says that day 29 does not exist in February 2023. Year and month must already be
  // in range here.
  const auto last = std::chrono::year_month_day_last(
      std::chrono::year(y), std::chrono::month_day_last(std::chrono::month(static_cast<unsigned>(mo))));
  const int days = static_cast<int>(static_cast<unsigned>(last.day()));
  if (d < 1 || d > days)
    return "day " + std::to_string(d) + " does not exist in " + kMonths[mo - 1] + " " + std::to_string(y) +
           " (it has " + std::to_string(days) + " days)";
  if (h > 23) return "hour " + std::to_string(h) + " does not exist (hours run 00 to 23)";
  if (mi > 59) return "minute " + std::to_string(mi) + " does not exist (minutes run 00 to 59)";
  // Second 60 is refused, so a leap second cannot be entered.
  if (s > 59) return "second " + std::to_string(s) + " does not exist (seconds run 00 to 59)";
  // Dereferenced without a test because every field has been checked above. The caller's moment is
  // written only here, so a refused value leaves it as it was.
  moment = *Moment::FromFields(y, mo, d, h, mi, s);
  return std::nullopt;
}

// Appends the "types" member with no comma before or after it; the caller supplies the separators.
// The mood goes out as its number here, while the table prints its name.
template <class Stored>
void AppendTypesJson(std::string& out, const model::Rhythms<Stored>& r) {
  out += "\"types\":[";
  for (std::uint8_t i = 0; i < model::kMemoryCount; ++i) {
    if (i) out += ",";
    // Both bands and the mood are derived from this one percent, not from the day or combined
    // value beside it.
    const std::uint8_t p = r.percent[i];
    out += "{\"index\":" + std::to_string(i) + ",\"day\":" + Number(r.day[i]) +
           ",\"combined\":" + Number(r.combined[i]) + ",\"percent\":" + std::to_string(p) +
           ",\"band\":" + std::to_string(model::PercentBand(p)) +
           ",\"point_band\":" + std::to_string(model::PointBand(p)) +
           ",\"mood\":" + std::to_string(model::SmileImage(p)) + "}";
  }
  out += "]";
}

// The table counterpart of AppendTypesJson, with the same values in the same order of types.
template <class Stored>
void AppendTypesTable(std::ostringstream& out, const model::Rhythms<Stored>& r) {
  out << "type  percent  band  point band  mood    day value             combined value\n";
  for (std::uint8_t i = 0; i < model::kMemoryCount; ++i) {
    const std::uint8_t p = r.percent[i];
    // Large enough for the fixed columns and two doubles of full length. The strings from Number
    // are temporaries that live until the snprintf call has ended, so their c_str() pointers hold
    // for that call only.
    char line[160];
    std::snprintf(line, sizeof line, "%-4d  %7d  %4d  %10d  %-6s  %-20s  %s\n", i, p, model::PercentBand(p),
                  model::PointBand(p), MoodName(model::SmileImage(p)), Number(r.day[i]).c_str(),
                  Number(r.combined[i]).c_str());
    out << line;
  }
}

// Needs q.type, which both callers test first. Without a birth the shown moment takes its place;
// ParseArgs lets that happen only in view all. The storage width is not passed on, so --storage
// changes the rows of types but not the luck search.
model::TLuckResult LuckOf(const Query& q, const Moment& shown) {
  return model::FindLuckPoints(shown, q.birth.value_or(shown), q.view, static_cast<std::uint8_t>(*q.type));
}

// Translates the option into the model's own width type, which Together takes as a run-time
// argument where CalcRhythms takes a template parameter.
model::StorageWidth WidthOf(const Query& q) {
  return q.storage == Storage::kDouble ? model::StorageWidth::kDouble : model::StorageWidth::kSingle;
}

// The two people on the shown date; both percents of a type are those of the shown minute.
void AppendTogetherJson(std::string& out, const Query& q, const Moment& shown) {
  // Both births can be dereferenced because this is called only when q.with is set, and ParseArgs
  // accepts --with only together with --birth.
  const model::TogetherDay day = model::Together(shown, *q.birth, *q.with, WidthOf(q));
  // The percents are kept per type and per minute of the day, so the shown time serves as an
  // index: 08:30 is minute 510.
  const int minute = shown.MinuteOfDay();
  out += ",\"together\":{\"with\":" + JsonString(q.with->ToIso()) + ",\"types\":[";
  for (const model::TogetherType& t : day.types) {
    // The separator depends on the type's index and not on a loop counter, so it is right only
    // while the types come in order from index 0.
    if (t.index) out += ",";
    out += "{\"index\":" + std::to_string(t.index) + ",\"percent\":[" +
           std::to_string(day.first[t.index][minute]) + "," + std::to_string(day.second[t.index][minute]) +
           "],\"in_step\":" + std::to_string(t.in_step) + ",\"windows\":[";
    for (std::size_t i = 0; i < t.windows.size(); ++i) {
      if (i) out += ",";
      out += "{\"from\":\"" + model::FormatHourMinute(t.windows[i].from) + "\",\"to\":\"" +
             model::FormatHourMinute(t.windows[i].to) + "\"}";
    }
    out += "]}";
  }
  out += "]}";
}

// Has the same preconditions as AppendTogetherJson: birth and with must both be set.
void AppendTogetherTable(std::ostringstream& out, const Query& q, const Moment& shown) {
  const model::TogetherDay day = model::Together(shown, *q.birth, *q.with, WidthOf(q));
  const int minute = shown.MinuteOfDay();
  out << "\nTogether: birth " << q.birth->ToIso() << " with " << q.with->ToIso() << ", each in view your, on "
      << DateText(shown) << "\n"
      << "type  percents  in step  shared windows (both 30..70)\n";
  for (const model::TogetherType& t : day.types) {
    // Holds only the fixed-width columns. The list of windows can be of any length and is streamed
    // after it, outside the buffer.
    char line[64];
    std::snprintf(line, sizeof line, "%-4d  %3d %4d  %6d%%  ", t.index, day.first[t.index][minute],
                  day.second[t.index][minute], t.in_step);
    out << line << model::SharedWindowsText(t.windows, "none") << "\n";
  }
}

// Builds the object by hand: the opening part ends in a comma, "types" has none, and each optional
// member begins with its own. Thus "luck" and "together" can each be absent without leaving a
// stray comma.
std::string RenderJson(const Query& q, const Moment& shown) {
  const Moment birth = q.birth.value_or(shown);
  std::string out = "{\"moment\":" + JsonString(shown.ToIso()) + ",\"view\":\"" + ViewName(q.view) +
                    "\",\"storage\":\"" + (q.storage == Storage::kSingle ? "single" : "double") + "\",";
  // The storage is a run-time choice but the width is a template parameter, hence the two
  // instantiations, which differ in precision and in the digits printed.
  if (q.storage == Storage::kSingle)
    AppendTypesJson(out, model::CalcRhythms<float>(shown, birth, q.view));
  else
    AppendTypesJson(out, model::CalcRhythms<double>(shown, birth, q.view));
  if (q.type) {
    const model::TLuckResult r = LuckOf(q, shown);
    out += ",\"luck\":{\"type\":" + std::to_string(*q.type) + ",\"best\":" + std::to_string(r.IBest) +
           ",\"before30\":" + std::to_string(r.IBefore30) + ",\"before70\":" + std::to_string(r.IBefore70) +
           ",\"after70\":" + std::to_string(r.IAfter70) + ",\"after30\":" + std::to_string(r.IAfter30) +
           ",\"caption\":" + JsonString(r.SCaption) + ",\"points\":[";
    for (std::size_t i = 0; i < r.Points.size(); ++i) {
      const model::TLuckPoint& p = r.Points[i];
      if (i) out += ",";
      out += "{\"memory\":" + std::to_string(p.BMemory) + ",\"percent\":" + std::to_string(p.BPercent) +
             ",\"minute\":" + std::to_string(p.IMinute) + ",\"matched\":" + (p.BMatched ? "true" : "false") +
             "}";
    }
    out += "]}";
  }
  if (q.with) AppendTogetherJson(out, q, shown);
  return out + "}\n";
}

// Prints the same computation as RenderJson for a reader. A member added to one has to be added to
// the other by hand.
std::string RenderTable(const Query& q, const Moment& shown) {
  const Moment birth = q.birth.value_or(shown);
  std::ostringstream out;
  out << "Moment " << shown.ToIso() << "   view " << ViewName(q.view) << "   storage "
      << (q.storage == Storage::kSingle ? "single" : "double") << "\n";
  if (q.storage == Storage::kSingle)
    AppendTypesTable(out, model::CalcRhythms<float>(shown, birth, q.view));
  else
    AppendTypesTable(out, model::CalcRhythms<double>(shown, birth, q.view));
  if (q.type) {
    const model::TLuckResult r = LuckOf(q, shown);
    out << "\nType " << *q.type << ": maximum at " << model::FormatHourMinute(r.IBest) << " (minute "
        << r.IBest << ")\nFavourable time: " << (r.SCaption.empty() ? "none" : r.SCaption)
        << "\nPoints of luck:\n";
    // The int casts make the stream print numbers; a byte-wide integer would otherwise come out as
    // a character.
    for (const model::TLuckPoint& p : r.Points)
      out << "  " << model::FormatHourMinute(p.IMinute) << "  type " << int(p.BMemory) << "  "
          << int(p.BPercent) << "%" << (p.BMatched ? "" : "  (closest approach, never within five points)")
          << "\n";
  }
  if (q.with) AppendTogetherTable(out, q, shown);
  return out.str();
}

// Each day gets an entry, and one without windows has an empty array, so the length of "days"
// equals the number of days computed.
std::string ForecastJson(const Query& q, const Moment& first, const std::vector<model::DayWindows>& days) {
  const auto type = static_cast<std::uint8_t>(*q.type);
  std::string out = "{\"forecast\":{\"type\":" + std::to_string(type) +
                    ",\"title\":" + JsonString(model::MemoryTitle(type, q.russian)) + ",\"view\":\"" +
                    ViewName(q.view) + "\",\"from\":\"" + DateText(first) + "\",\"days\":[";
  for (std::size_t i = 0; i < days.size(); ++i) {
    const model::DayWindows& day = days[i];
    if (i) out += ",";
    out += "{\"date\":\"" + DateText(day.day) + "\",\"text\":" + JsonString(day.text) + ",\"windows\":[";
    for (std::size_t k = 0; k < day.windows.size(); ++k) {
      const model::FavourableWindow& w = day.windows[k];
      if (k) out += ",";
      out += "{\"start\":" + JsonString(w.start.ToIso()) + ",\"end\":";
      // A lone window has no end to report, so readers of this JSON must accept null here.
      out += w.lone ? std::string("null") : JsonString(w.end.ToIso());
      out += "}";
    }
    out += "]}";
  }
  // Closes the array of days, the forecast object and the outer object, in that order.
  return out + "]}}\n";
}

std::string ForecastTable(const Query& q, const Moment& first, const std::vector<model::DayWindows>& days) {
  const auto type = static_cast<std::uint8_t>(*q.type);
  std::string out = "Favourable times of type " + std::to_string(type) + ", " +
                    std::string(model::MemoryTitle(type, q.russian)) + ", view " + ViewName(q.view) + ", " +
                    std::to_string(days.size()) + (days.size() == 1 ? " day" : " days") + " from " +
                    DateText(first) + "\n";
  // A day without a favourable time still gets its row, marked "none", so the rows stay
  // consecutive dates.
  for (const model::DayWindows& day : days)
    out += DateText(day.day) + "  " + (day.text.empty() ? std::string("none") : day.text) + "\n";
  return out;
}

// A person of a pair as a calendar entry names them: the birth, "YYYY-MM-DD HH:MM", seconds only when set.
std::string PersonLabel(const Moment& birth) {
  // For example, "1990-05-17T08:30:00" becomes "1990-05-17 08:30", its first 16 characters, while
  // a birth at 08:30:15 keeps the seconds.
  std::string iso = birth.ToIso();
  iso[10] = ' ';
  return birth.Second() == 0 ? iso.substr(0, 16) : iso;
}

// Names the two births where ForecastJson names the view, since the shared search is not given
// q.view. Its windows are written as bare times that belong to the entry's date, unlike the full
// moments in ForecastJson.
std::string SharedForecastJson(const Query& q, const Moment& first,
                               const std::vector<model::SharedDay>& days) {
  const auto type = static_cast<std::uint8_t>(*q.type);
  std::string out = "{\"forecast\":{\"type\":" + std::to_string(type) +
                    ",\"title\":" + JsonString(model::MemoryTitle(type, q.russian)) +
                    ",\"birth\":" + JsonString(q.birth->ToIso()) +
                    ",\"with\":" + JsonString(q.with->ToIso()) + ",\"from\":\"" + DateText(first) +
                    "\",\"days\":[";
  for (std::size_t i = 0; i < days.size(); ++i) {
    const model::SharedDay& day = days[i];
    if (i) out += ",";
    out += "{\"date\":\"" + DateText(day.day) + "\",\"windows\":[";
    for (std::size_t k = 0; k < day.windows.size(); ++k) {
      if (k) out += ",";
      out += "{\"from\":\"" + model::FormatHourMinute(day.windows[k].from) + "\",\"to\":\"" +
             model::FormatHourMinute(day.windows[k].to) + "\"}";
    }
    out += "]}";
  }
  return out + "]}}\n";
}

// The table form of SharedForecastJson, again with one row per day and "none" for a day without
// shared windows.
std::string SharedForecastTable(const Query& q, const Moment& first,
                                const std::vector<model::SharedDay>& days) {
  const auto type = static_cast<std::uint8_t>(*q.type);
  std::string out = "Shared favourable times of type " + std::to_string(type) + ", " +
                    std::string(model::MemoryTitle(type, q.russian)) + ", birth " + q.birth->ToIso() +
                    " with " + q.with->ToIso() + ", " + std::to_string(days.size()) +
                    (days.size() == 1 ? " day" : " days") + " from " + DateText(first) + "\n";
  for (const model::SharedDay& day : days)
    out += DateText(day.day) + "  " + model::SharedWindowsText(day.windows, "none") + "\n";
  return out;
}

// Leaves the text empty and io_failed at its default, so a failure made here counts as an
// unanswered query unless the caller sets the flag.
Answer Failure(std::string message) { return Answer{{}, std::move(message)}; }

// Writes the calendar text to the file --ics names ("-": the output).
Answer WriteCalendar(const Query& q, std::string calendar) {
  // Returned as ordinary text, so Run writes it and its handling of write errors applies.
  if (*q.ics == "-") return Answer{std::move(calendar), std::nullopt};
  // WriteFileWhole returns the reason when it fails and nothing when it succeeds.
  if (const auto why = WriteFileWhole(*q.ics, calendar)) {
    Answer failed = Failure(*why);
    // This flag makes Run exit with the status for input and output errors instead of the one for
    // a query that could not be answered.
    failed.io_failed = true;
    return failed;
  }
  // With the calendar in its file there is nothing to print, so the answer carries neither text
  // nor error.
  return Answer{};
}

// The forecast for two people. Render has already checked that the days fit the calendar and
// passes the first day at midnight.
Answer RenderSharedForecast(const Query& q, const Moment& first, const Clock& clock) {
  const auto type = static_cast<std::uint8_t>(*q.type);
  const std::vector<model::SharedDay> days =
      model::SharedForecast(type, *q.birth, *q.with, first, *q.forecast_days);
  if (!q.ics)
    return Answer{q.json ? SharedForecastJson(q, first, days) : SharedForecastTable(q, first, days),
                  std::nullopt};
  // Tested only on the calendar path, so tables and JSON still work when the clock gives no UTC
  // moment.
  if (!clock.utc)
    return Failure("the system clock reads a time outside years 1 to 9999; a calendar needs it");
  const std::string summary = model::SharedSummary(model::MemoryTitle(type, q.russian), PersonLabel(*q.birth),
                                                   PersonLabel(*q.with), q.russian);
  return WriteCalendar(
      q, model::WriteICalendar(model::SharedEvents(days, type, *q.birth, *q.with, summary), *clock.utc));
}

}  // namespace

// The limits are spelled out in this text, while the checks use kMaxForecastDays and
// kMaxBatchLine. Changing either constant means changing the text too.
std::string Usage() {
  return "usage: zentrova-calc [--at YYYY-MM-DDTHH:MM[:SS]] [--view all|your|birth] [--birth "
         "YYYY-MM-DDTHH:MM[:SS]]\n"
         "                     [--storage single|double] [--type 0..6]\n"
         "                     [--with YYYY-MM-DDTHH:MM[:SS]] [--json]\n"
         "       zentrova-calc --forecast DAYS --type 0..6 [--at ...] [--view ...] [--birth ...] [--lang "
         "en|ru]\n"
         "                     [--with YYYY-MM-DDTHH:MM[:SS]] [--json | --ics FILE]\n"
         "       zentrova-calc --batch   (one query per line on stdin, one JSON object per line out)\n"
         "       zentrova-calc --help | -h   (this text)\n"
         "Default: the current local time, view all, single storage. View \"your\" averages the year cycle\n"
         "with the birth day's; view \"birth\" shows the birth moment itself (--at is then not used).\n"
         "--forecast DAYS (1 to 3660) prints the favourable windows of the type on each day from the shown\n"
         "date, as the points panel shows them; --ics FILE writes them as an iCalendar file instead, one\n"
         "event per window in local time (a window such as 20:24 ~ 00:19 ends on the next day). --lang "
         "names\n"
         "the type in English (en, the default) or Russian (ru).\n"
         "--with MOMENT (needs --birth) adds a second person, born at MOMENT, as \"together\":\n"
         "each person in view your on the shown date, both percents of each type at the shown\n"
         "minute, the share of the day the two are in the same mood class (in step, a percent,\n"
         "truncated) and the shared windows, the runs of minutes 00:00..23:59 in which both lie in\n"
         "30..70. With --forecast, the shared windows of the type on each day instead (single\n"
         "storage); --ics writes one event per window.\n"
         "--batch: every input line, a blank one included, gives exactly one output line, in order: the\n"
         "answer, or {\"error\":...} when the line is not a query (a blank line is the query without\n"
         "options). Lines longer than 4096 bytes are not read and answered by an error; --ics is not taken.\n"
         "Exit status: 0 every query answered; 1 a query could not be answered (in --batch: at least one\n"
         "line); 2 the command line is not a query; 3 reading the input, writing the output or writing the\n"
         "calendar file failed (with a message on stderr).\n"
         "--ics FILE replaces FILE only when the calendar is complete, and never a read-only file. A link "
         "is\n"
         "followed: the file it names is replaced and the link stays; a link to nothing is refused. A pipe\n"
         "or a device is written directly; a pipe that no program reads is refused at once.\n";
}

// There is no quoting, so in batch input a moment must be written with T: "2024-05-17 08:30" would
// fall into two words. A blank line gives no words, which ParseArgs reads as the query without
// options.
std::vector<std::string> SplitLine(std::string_view line) {
  std::vector<std::string> words;
  std::string word;
  for (char c : line) {
    // Counting the carriage return as a blank lets lines with CRLF endings through unchanged.
    if (c == ' ' || c == '\t' || c == '\r' || c == '\n') {
      if (!word.empty()) words.push_back(std::move(word));
      // A moved-from string has an unspecified value, so it must be cleared before the next word
      // is collected.
      word.clear();
    } else {
      word += c;
    }
  }
  if (!word.empty()) words.push_back(std::move(word));
  return words;
}

// Works in two passes: the loop reads each option by itself, and the checks after it compare
// options with one another, so their order does not matter. The first fault found ends the parse.
// A repeated option overwrites the earlier value.
Parsed ParseArgs(const std::vector<std::string>& args) {
  Query q;
  const auto fail = [](std::string message) { return Parsed{std::nullopt, std::move(message)}; };
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    const bool takes_value = a == "--at" || a == "--view" || a == "--birth" || a == "--with" ||
                             a == "--storage" || a == "--type" || a == "--forecast" || a == "--ics" ||
                             a == "--lang";
    if (takes_value && i + 1 >= args.size()) return fail("option " + a + " needs a value");
    // Steps over the value so that the loop does not read it as an option. The next word is taken
    // whatever it is: "--at --json" fails because "--json" is not a moment.
    const std::string& value = takes_value ? args[++i] : a;
    if (a == "--at" || a == "--birth" || a == "--with") {
      Moment m;
      if (const auto why = ReadMoment(value, m)) return fail(a + ": " + *why + ": " + Echo(value));
      (a == "--at" ? q.at : a == "--birth" ? q.birth : q.with) = m;
    } else if (a == "--view") {
      if (value == "all")
        q.view = model::vAll;
      else if (value == "your")
        q.view = model::vYour;
      else if (value == "birth")
        q.view = model::vBirth;
      else
        return fail("unknown view (all, your or birth): " + Echo(value));
    } else if (a == "--storage") {
      if (value == "single")
        q.storage = Storage::kSingle;
      else if (value == "double")
        q.storage = Storage::kDouble;
      else
        return fail("unknown storage (single or double): " + Echo(value));
    } else if (a == "--type") {
      // Comparing a single character keeps out forms such as "06" or "+6".
      if (value.size() != 1 || value[0] < '0' || value[0] > '6')
        return fail("type must be 0..6: " + Echo(value));
      q.type = value[0] - '0';
    } else if (a == "--forecast") {
      // The length limit comes before the conversion, so a long run of digits cannot overflow:
      // "99999" becomes -1 and is refused. Leading zeros are accepted, so "0030" means 30.
      const int days = value.size() <= 4 ? Digits(value, 0, value.size()) : -1;
      if (value.empty() || days < 1 || days > kMaxForecastDays)
        return fail("forecast days must be 1.." + std::to_string(kMaxForecastDays) + ": " + Echo(value));
      q.forecast_days = days;
    } else if (a == "--ics") {
      if (value.empty()) return fail("--ics needs a file name");
      q.ics = value;
    } else if (a == "--lang") {
      if (value == "en")
        q.russian = false;
      else if (value == "ru")
        q.russian = true;
      else
        return fail("unknown language (en or ru): " + Echo(value));
    } else if (a == "--json") {
      q.json = true;
    } else if (a == "--batch") {
      // Only noted here; Run and RunBatch decide what --batch and --help mean in their place. The
      // checks after the loop still apply to them, so "--help --view your" is an error.
      q.batch = true;
    } else if (a == "--help" || a == "-h") {
      q.help = true;
    } else {
      return fail("unknown option: " + Echo(a));
    }
  }
  // These checks carry the guarantees that the rendering code relies on when it dereferences
  // birth, type and forecast_days.
  if (q.view != model::vAll && !q.birth)
    return fail(std::string("view ") + ViewName(q.view) + " needs --birth");
  if (q.with && !q.birth) return fail("--with needs --birth (the first person's birth)");
  if (q.forecast_days && !q.type) return fail("--forecast needs --type 0..6");
  // Refused instead of ignored, so that nobody takes a single-storage forecast for a double one.
  // An explicit "--storage single" passes.
  if (q.forecast_days && q.storage == Storage::kDouble)
    return fail(
        "--forecast searches in single storage, as the points panel does; --storage double does not apply");
  if (q.ics && !q.forecast_days) return fail("--ics needs --forecast DAYS");
  if (q.ics && q.json)
    return fail("--ics writes the calendar file instead of the output; --json does not apply");
  return Parsed{q, {}};
}

// View birth ignores --at and has a birth because ParseArgs insists on one. Otherwise --at wins
// over the clock, and the result is empty only when the clock's local moment is.
std::optional<Moment> ShownMoment(const Query& q, const Clock& clock) {
  if (q.view == model::vBirth) return q.birth;
  if (q.at) return q.at;
  return clock.local;
}

// Expects a Query that ParseArgs has accepted. Without a forecast it renders the one shown moment;
// with one it goes on to the pair or the single-person search, and then to text or a calendar.
Answer Render(const Query& q, const Clock& clock) {
  const std::optional<Moment> shown = ShownMoment(q, clock);
  if (!shown)
    return Failure("the local clock reads a time outside years 1 to 9999; give the moment with --at");
  if (!q.forecast_days) return Answer{q.json ? RenderJson(q, *shown) : RenderTable(q, *shown), std::nullopt};

  const int count = *q.forecast_days;
  // A forecast covers whole days, so the time given with --at is dropped. The check below reaches
  // one day beyond the last: one day from 9999-12-30 is accepted, one from 9999-12-31 is not.
  const Moment first = shown->WithTimeOfDay(std::chrono::milliseconds(0));
  // A window of the last day may close on the day after it.
  if (!first.AddDays(count))
    return Failure(std::to_string(count) + " days from " + DateText(first) + " run past the year 9999");
  const auto type = static_cast<std::uint8_t>(*q.type);
  if (q.with) return RenderSharedForecast(q, first, clock);
  // The first day stands in for an absent birth, which can happen only in view all.
  const std::vector<model::DayWindows> days =
      model::ForecastWindows(type, q.view, q.birth.value_or(first), first, count);
  if (!q.ics)
    return Answer{q.json ? ForecastJson(q, first, days) : ForecastTable(q, first, days), std::nullopt};

  if (!clock.utc)
    return Failure("the system clock reads a time outside years 1 to 9999; a calendar needs it");
  const std::string summary = model::FavourableSummary(model::MemoryTitle(type, q.russian), q.russian);
  return WriteCalendar(q, model::FavourableTimesCalendar(days, type, q.view, summary, *clock.utc));
}

// Adds no line end; RunBatch appends it to keep one object per line.
std::string JsonError(std::string_view message) { return "{\"error\":" + JsonString(message) + "}"; }

namespace {

// Answers every batch line in order; true when all were queries that could be answered.
bool RunBatch(std::istream& in, std::ostream& out, const Clock& clock) {
  // The reader limits the length of a line, so an endless one cannot fill the memory.
  BoundedLineReader reader(in, kMaxBatchLine);
  bool all_answered = true;
  std::string line;
  for (;;) {
    const BoundedLineReader::Status status = reader.Next(line);
    if (status == BoundedLineReader::Status::kEnd) break;
    Answer a;
    // Even a line that was not read gets its answer, which keeps the output lines paired with the
    // input.
    if (status == BoundedLineReader::Status::kTooLong) {
      a.error = "line longer than " + std::to_string(kMaxBatchLine) + " bytes, not read";
    } else {
      // Batch lines go through the same parser as the command line, so both accept the same
      // options and give the same messages.
      const Parsed p = ParseArgs(SplitLine(line));
      if (!p.query) {
        a.error = p.error;
      } else if (p.query->batch || p.query->help) {
        a.error = "--batch and --help are not queries";
      } else if (p.query->ics) {
        a.error = "--ics writes a file and is not taken from batch input";
      } else {
        Query q = *p.query;
        // Only JSON is sure to fit the rule of one line per query; a table would take several.
        q.json = true;
        a = Render(q, clock);
      }
    }
    // A failed line does not stop the batch. It only changes the exit status once all the input
    // has been answered.
    if (a.error) all_answered = false;
    // One line out per line in, at once, so that a caller can pair them as they come.
    out << (a.error ? JsonError(*a.error) + "\n" : a.text) << std::flush;
  }
  return all_answered;
}

}  // namespace

// Usage errors are found before either stream is touched. After that, every outcome is gathered
// into one exit code, and reading or writing trouble takes precedence over unanswered queries.
int Run(const std::vector<std::string>& args, std::istream& in, std::ostream& out, std::ostream& err,
        const Clock& clock) {
  const Parsed parsed = ParseArgs(args);
  if (!parsed.query) {
    err << "zentrova-calc: " << parsed.error << "\n";
    return kExitUsage;
  }
  const Query& q = *parsed.query;
  // --batch must be the only word, because options beside it would have no query to belong to.
  if (q.batch && args.size() != 1) {
    err << "zentrova-calc: --batch takes its queries from stdin, not from the command line\n";
    return kExitUsage;
  }
  // A failed write of `out` (or read of `in`) throws: its buffer's own error, or the stream's.
  out.exceptions(std::ios::badbit);
  // Only badbit is made to throw. Reaching the end of input commonly sets eofbit and failbit, and
  // that is the normal way for a batch to finish.
  in.exceptions(std::ios::badbit);
  int code = kExitOk;
  try {
    if (q.help) {
      out << Usage();
    } else if (q.batch) {
      if (!RunBatch(in, out, clock)) code = kExitQueryFailed;
    } else {
      const Answer a = Render(q, clock);
      if (a.error) {
        err << "zentrova-calc: " << *a.error << "\n";
        code = a.io_failed ? kExitIoFailed : kExitQueryFailed;
      }
      // After an error the text is empty, so only the message on err appears.
      out << a.text;
    }
    // Flushing inside the try block brings out a failure that is still waiting in the buffer, so a
    // full disk is reported and not taken for success.
    out.flush();
  } catch (const ReadError& e) {
    // ReadError and WriteError carry a reason of their own, which goes into the message.
    err << "zentrova-calc: cannot read the batch input: " << e.what() << "\n";
    return kExitIoFailed;
  } catch (const WriteError& e) {
    err << "zentrova-calc: write error: " << e.what() << "\n";
    return kExitIoFailed;
  } catch (const std::ios_base::failure&) {
    // A plain stream failure does not tell which stream it came from, so the state of the input
    // decides: if it is bad the read failed, otherwise the write did.
    err << (in.bad() ? "zentrova-calc: cannot read the batch input\n" : "zentrova-calc: write error\n");
    return kExitIoFailed;
  }
  return code;
}

}  // namespace zentrova::calc
