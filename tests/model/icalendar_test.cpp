/*
 * Checks iCalendar output at two levels: folding and escaping of single lines, then whole
 * calendars, from hand-made events and from forecast windows. One helper cuts a text at CRLF and
 * reports stray breaks; another joins folded lines again, so that the round trip can be compared
 * with the input. The forecast cases pass ForecastWindows results to FavourableEvents and pin the
 * ids that keep views, days and start times apart.
 */
#include "model/icalendar.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "model/utf8.h"

namespace zentrova::model {
namespace {

using ::testing::HasSubstr;
using ::testing::Not;

// The result is dereferenced unchecked, so the fields must name a real date and time.
Moment At(int y, int mo, int d, int h = 0, int mi = 0, int s = 0) {
  return *Moment::FromFields(y, mo, d, h, mi, s);
}

// The physical lines of a calendar text, each without its CRLF; fails on a bare CR or LF.
std::vector<std::string> PhysicalLines(const std::string& text) {
  std::vector<std::string> lines;
  std::size_t begin = 0;
  while (begin < text.size()) {
    const std::size_t crlf = text.find("\r\n", begin);
    EXPECT_NE(crlf, std::string::npos) << "the text does not end in CRLF";
    // EXPECT records the failure but does not leave the loop: without the break, npos + 2 wraps
    // round to 1 and the scan starts over without end.
    if (crlf == std::string::npos) break;
    const std::string line = text.substr(begin, crlf - begin);
    EXPECT_EQ(line.find_first_of("\r\n"), std::string::npos) << "bare line break in: " << line;
    lines.push_back(line);
    begin = crlf + 2;
  }
  return lines;
}

// Unfolds as a reader does: CRLF followed by one blank joins two lines.
std::string Unfold(const std::string& folded) {
  std::string out;
  for (std::size_t i = 0; i < folded.size(); ++i) {
    if (folded.compare(i, 3, "\r\n ") == 0) {
      // Two steps here and the loop's own ++i skip the three characters. The closing CRLF has no
      // blank after it, so it is copied to the output.
      i += 2;
      continue;
    }
    out += folded[i];
  }
  return out;
}

TEST(ICalendar, FoldsAt75OctetsWithoutSplittingACharacter) {
  struct Case {
    const char* name;
    std::string line;
    std::size_t physical_lines;
  };
  std::string cyrillic = "SUMMARY:";
  // A break at octet 75 would cut a character: 8 + 33 × 2 = 74, and the next one would reach 76.
  // The other 27 take 1 + 54 octets on the second line.
  for (int i = 0; i < 60; ++i) cyrillic += "Ж";  // two octets each: 8 + 120 octets
  std::string mixed = "SUMMARY:x";
  // Here 9 + 22 × 3 = 75 fills the first line exactly, with 18 characters left for the second.
  for (int i = 0; i < 40; ++i) mixed += "€";  // three octets each, starting off the even boundary
  // The leading blank counts towards a continuation line's 75 octets and leaves 74 for text, so
  // the 150th octet opens a third line.
  const std::vector<Case> cases = {
      {"75 octets stay one line", std::string(75, 'a'), 1},
      {"76 octets fold once", std::string(76, 'a'), 2},
      {"75 + 74 fill two lines exactly", std::string(149, 'a'), 2},
      {"75 + 74 + 1", std::string(150, 'a'), 3},
      {"two-octet characters", cyrillic, 2},
      {"three-octet characters", mixed, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string folded = FoldICalendarLine(c.line);
    const std::vector<std::string> lines = PhysicalLines(folded);
    EXPECT_EQ(lines.size(), c.physical_lines);
    for (std::size_t i = 0; i < lines.size(); ++i) {
      EXPECT_LE(lines[i].size(), 75u) << i;
      if (i > 0) {
        EXPECT_EQ(lines[i][0], ' ') << i;
      }
      // Each physical line is whole UTF-8: no character is cut between two lines.
      EXPECT_EQ(FindInvalidUtf8(lines[i]), std::nullopt) << i;
    }
    EXPECT_EQ(Unfold(folded), c.line + "\r\n");
  }
}

TEST(ICalendar, EscapesText) {
  struct Case {
    const char* name;
    std::string in, out;
  };
  // Literals are split after a hex escape where a hex digit follows, because the escape would take
  // that digit in: "\x01b" is one character, not two. CRLF counts as one break and gives a single
  // \n.
  const std::vector<Case> cases = {
      {"plain", "Favourable time: Logical Type (SCIENCE)", "Favourable time: Logical Type (SCIENCE)"},
      {"comma, semicolon and backslash", "a,b;c\\d", "a\\,b\\;c\\\\d"},
      {"line breaks of every kind", "one\ntwo\r\nthree\rfour", "one\\ntwo\\nthree\\nfour"},
      {"Russian with separators", "Время: 20:24, 06:32; тип \\ 1", "Время: 20:24\\, 06:32\\; тип \\\\ 1"},
      {"control characters become blanks, a tab stays",
       std::string("a\x01"
                   "b\x7F"
                   "c\td"),
       "a b c\td"},
      {"C1 controls become blanks, noncharacters go",
       "a\xC2\x85"
       "b\xC2\x9F"
       "c\xEF\xBF\xBE"
       "d\xEF\xBF\xBF"
       "e\xEF\xB7\x90"
       "f\xF0\x9F\xBF\xBF"
       "g\xC2\xA0"
       "h\xF0\x9F\x98\x80",
       "a b c"
       "def"
       "g\xC2\xA0"
       "h\xF0\x9F\x98\x80"},
      {"invalid UTF-8 is replaced",
       "a\xFF"
       "b",
       "a\xEF\xBF\xBD"
       "b"},
  };
  for (const Case& c : cases) EXPECT_EQ(EscapeICalendarText(c.in), c.out) << c.name;
}

TEST(ICalendar, WritesACalendarOfFloatingLocalTimes) {
  // One event for each form of the end: later than the start, absent, and equal to the start.
  const std::vector<CalendarEvent> events = {
      {"w@zentrova", At(2020, 4, 9, 20, 24), At(2020, 4, 10, 0, 19), "Window, across midnight"},
      {"i@zentrova", At(2020, 4, 9, 0, 25), std::nullopt, "Instant"},
      {"z@zentrova", At(2020, 4, 9, 5, 0), At(2020, 4, 9, 5, 0), "Zero length"},
  };
  const std::string text = WriteICalendar(events, At(2024, 1, 2, 3, 4, 5));
  const std::vector<std::string> lines = PhysicalLines(text);
  ASSERT_GE(lines.size(), 4u);
  EXPECT_EQ(lines.front(), "BEGIN:VCALENDAR");
  EXPECT_EQ(lines.back(), "END:VCALENDAR");
  EXPECT_THAT(lines, ::testing::Contains("VERSION:2.0"));
  EXPECT_THAT(lines, ::testing::Contains(::testing::StartsWith("PRODID:")));
  EXPECT_EQ(std::count(lines.begin(), lines.end(), "BEGIN:VEVENT"), 3);
  EXPECT_EQ(std::count(lines.begin(), lines.end(), "DTSTAMP:20240102T030405Z"), 3);
  // Matching across line ends fixes the order of the properties and shuts out extra lines. In the
  // two checks that follow, SUMMARY right after DTSTART thus proves that DTEND is absent.
  EXPECT_THAT(text, HasSubstr("UID:w@zentrova\r\nDTSTAMP:20240102T030405Z\r\nDTSTART:20200409T202400\r\n"
                              "DTEND:20200410T001900\r\nSUMMARY:Window\\, across midnight\r\n"));
  // An instant, and a window of no length, end where they start: DTEND would have to lie after DTSTART.
  EXPECT_THAT(text, HasSubstr("DTSTART:20200409T002500\r\nSUMMARY:Instant\r\n"));
  EXPECT_THAT(text, HasSubstr("DTSTART:20200409T050000\r\nSUMMARY:Zero length\r\n"));
  // Floating times: no zone anywhere but on the UTC time stamp.
  EXPECT_THAT(text, Not(HasSubstr("TZID")));
  EXPECT_THAT(text, Not(HasSubstr("VTIMEZONE")));
}

TEST(ICalendar, FavourableEventsHaveStableUniqueIds) {
  const std::vector<DayWindows> days = ForecastWindows(0, vAll, At(1990, 3, 1), At(2020, 4, 9), 30);
  const std::vector<CalendarEvent> events = FavourableEvents(days, 0, vAll, "S");
  std::size_t windows = 0;
  for (const DayWindows& d : days) windows += d.windows.size();
  ASSERT_EQ(events.size(), windows);
  ASSERT_GE(events.size(), 2u);
  // The id holds the type, the view, the day and the start time: 0, all, 9 April 2020, 20:24. The
  // day's second window differs in the last part alone, so the id cannot do without it.
  EXPECT_EQ(events[0].uid, "0-all-20200409-2024@zentrova");
  EXPECT_EQ(events[0].start, At(2020, 4, 9, 20, 24));
  EXPECT_EQ(events[0].end, At(2020, 4, 10, 0, 19));
  EXPECT_EQ(events[1].uid, "0-all-20200409-0632@zentrova");
  std::set<std::string> ids;
  for (const CalendarEvent& e : events) ids.insert(e.uid);
  // The set drops repeated ids, so equal sizes mean that no two events share one.
  EXPECT_EQ(ids.size(), events.size());
  // The same days give the same ids; another view gives others.
  EXPECT_EQ(FavourableEvents(days, 0, vAll, "S")[5].uid, events[5].uid);
  EXPECT_EQ(FavourableEvents(ForecastWindows(0, vYour, At(1990, 3, 1), At(2020, 4, 9), 1), 0, vYour, "S")[0]
                .uid.substr(0, 6),
            "0-your");
}

// Each view names its events apart: importing the birthday view's calendar never updates the events of
// the all view's or of the personal one's, even for the same windows.
TEST(ICalendar, EachViewGivesIdsOfItsOwn) {
  const std::vector<DayWindows> days = ForecastWindows(0, vAll, At(1990, 3, 1), At(2020, 4, 9), 1);
  const struct {
    ViewList view;
    const char* first_uid;
  } cases[] = {{vBirth, "0-birth-20200409-2024@zentrova"},
               {vYour, "0-your-20200409-2024@zentrova"},
               {vAll, "0-all-20200409-2024@zentrova"}};
  std::set<std::string> ids;
  for (const auto& c : cases) {
    const std::vector<CalendarEvent> events = FavourableEvents(days, 0, c.view, "S");
    ASSERT_FALSE(events.empty()) << c.first_uid;
    EXPECT_EQ(events[0].uid, c.first_uid);
    for (const CalendarEvent& e : events) ids.insert(e.uid);
  }
  std::size_t windows = 0;
  for (const DayWindows& d : days) windows += d.windows.size();
  // The three views get the same windows, so a single id shared between views would leave the set
  // smaller than 3 × windows.
  EXPECT_EQ(ids.size(), 3 * windows);
}

TEST(ICalendar, ALoneTimeIsAnInstant) {
  const std::vector<DayWindows> days = ForecastWindows(1, vYour, At(1990, 2, 6), At(2020, 2, 6), 1);
  const std::vector<CalendarEvent> events = FavourableEvents(days, 1, vYour, "S");
  ASSERT_EQ(events.size(), 2u);
  EXPECT_EQ(events[0].start, At(2020, 2, 6, 0, 25));
  // The forecast gives a lone time an end equal to its start, but its event must carry no end at
  // all.
  EXPECT_EQ(events[0].end, std::nullopt);
  EXPECT_EQ(events[1].end, At(2020, 2, 6, 13, 18));
}

}  // namespace
}  // namespace zentrova::model
