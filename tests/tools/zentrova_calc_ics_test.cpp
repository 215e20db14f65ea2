// The calendar files of zentrova-calc and of the model, read back by a real iCalendar parser
// (python3-icalendar). Skips when the parser is not installed.
#include <sys/wait.h>
#include <unistd.h>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "model/forecast.h"
#include "model/icalendar.h"
#include "tools/zentrova_calc/calc.h"

namespace zentrova::calc {
namespace {

namespace fs = std::filesystem;
using ::testing::StartsWith;

// Produces calendar text, through the command-line entry point in one test and the model directly
// in the other, writes it to a file and compares what an independent parser reads with the
// expected events. The fixture's Parse runs a Python script on the file and turns its
// tab-separated output into a ParsedCalendar. Summaries travel as hex, so tabs and line breaks
// inside them cannot upset that line format. SetUp must have found a usable interpreter first;
// otherwise the tests are skipped.
struct ParsedEvent {
  std::string uid, start, end, stamp, summary;
};
// The error count starts at -1, so a run that prints no CALENDAR line cannot pass for a calendar
// with 0 errors.
struct ParsedCalendar {
  std::string version, prodid;
  int errors = -1;
  std::vector<ParsedEvent> events;
};

// Empty fields between tabs are kept, but getline yields nothing after a final tab: "a\t\tb\t"
// gives "a", "" and "b". An EVENT line with an empty summary therefore has five fields and Parse
// reports it as unexpected.
std::vector<std::string> SplitTabs(const std::string& line) {
  std::vector<std::string> fields;
  std::stringstream s(line);
  for (std::string f; std::getline(s, f, '\t');) fields.push_back(f);
  return fields;
}

// Each pair of digits becomes one byte, so "d091" gives the two UTF-8 bytes of "Б". An odd last
// digit is ignored, and a pair that does not start with a hex digit makes stoi throw.
std::string FromHex(const std::string& hex) {
  std::string out;
  for (std::size_t i = 0; i + 1 < hex.size(); i += 2)
    out += static_cast<char>(std::stoi(hex.substr(i, 2), nullptr, 16));
  return out;
}

std::string Hex(const std::string& text) {
  std::string out;
  char b[3];
  // The unsigned type matters: a negative char such as 0xd0 would be sign-extended to ffffffd0 and
  // cut to "ff" by the three-byte buffer.
  for (const unsigned char c : text) {
    std::snprintf(b, sizeof b, "%02x", c);
    out += b;
  }
  return out;
}

class IcsParse : public ::testing::Test {
 protected:
  void SetUp() override {
    python_ = ZENTROVA_PYTHON3;
    if (python_.empty()) GTEST_SKIP() << "no python3 found at configure time";
    const std::string probe = "'" + python_ + "' -c 'import icalendar' 2>/dev/null";
    if (std::system(probe.c_str()) != 0)
      GTEST_SKIP() << python_ << " has no icalendar module (python3-icalendar)";
    // Set only after both skip checks, so a skipped test leaves dir_ empty and TearDown removes
    // nothing. The process id keeps parallel runs apart.
    dir_ = fs::temp_directory_path() / ("zentrova_ics_parse_" + std::to_string(::getpid()));
    fs::create_directories(dir_);
  }
  void TearDown() override {
    if (!dir_.empty()) fs::remove_all(dir_);
  }

  ParsedCalendar Parse(const fs::path& file) {
    const std::string command = "'" + python_ + "' '" + ZENTROVA_ICS_DUMP + "' '" + file.string() + "'";
    ParsedCalendar calendar;
    FILE* pipe = ::popen(command.c_str(), "r");
    if (pipe == nullptr) {
      ADD_FAILURE() << "cannot run " << command;
      return calendar;
    }
    std::string output;
    char buffer[4096];
    // Reads to end of file before pclose, so the child cannot stall on a full pipe.
    for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;) output.append(buffer, n);
    const int status = ::pclose(pipe);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "the parser rejected " << file << ":\n"
                                                               << output;
    std::istringstream lines(output);
    for (std::string line; std::getline(lines, line);) {
      const std::vector<std::string> f = SplitTabs(line);
      if (f.size() == 4 && f[0] == "CALENDAR") {
        calendar.version = f[1];
        calendar.prodid = f[2];
        calendar.errors = std::stoi(f[3]);
      } else if (f.size() == 6 && f[0] == "EVENT") {
        calendar.events.push_back({f[1], f[2], f[3], f[4], FromHex(f[5])});
      } else {
        ADD_FAILURE() << "unexpected parser output: " << line;
      }
    }
    return calendar;
  }

  std::string python_;
  fs::path dir_;
};

const model::Moment kNow = *model::Moment::FromFields(2021, 5, 6, 7, 8, 9);
// The two moments differ by two hours, which shows which one is used: the event stamps below must
// carry the second, 05:08:09, as UTC.
const Clock kClock{kNow, *model::Moment::FromFields(2021, 5, 6, 5, 8, 9)};

// Thirty days from zentrova-calc, in Russian: every window an event at the right local times, the long
// Russian summary folded and read back whole.
TEST_F(IcsParse, ThirtyDaysFromTheCommandLine) {
  const fs::path file = dir_ / "month.ics";
  std::istringstream in;
  std::ostringstream out, err;
  ASSERT_EQ(calc::Run({"--forecast", "30", "--type", "0", "--at", "2020-04-09T12:00", "--lang", "ru", "--ics",
                       file.string()},
                      in, out, err, kClock),
            kExitOk)
      << err.str();
  const ParsedCalendar calendar = Parse(file);
  EXPECT_EQ(calendar.version, "2.0");
  EXPECT_FALSE(calendar.prodid.empty());
  EXPECT_EQ(calendar.errors, 0);

  const model::Moment first = *model::Moment::FromFields(2020, 4, 9);
  std::size_t windows = 0;
  for (const model::DayWindows& d : model::ForecastWindows(0, model::vAll, first, first, 30))
    windows += d.windows.size();
  ASSERT_EQ(calendar.events.size(), windows);
  ASSERT_GE(windows, 30u);

  std::map<std::string, ParsedEvent> by_uid;
  // Equal UIDs collapse into one map entry, so the size check below detects repeats.
  for (const ParsedEvent& e : calendar.events) by_uid[e.uid] = e;
  EXPECT_EQ(by_uid.size(), windows) << "UIDs repeat";
  struct Known {
    const char* uid;
    const char* start;
    const char* end;
  };
  // 9 April: 20:24 ~ 00:19 (across midnight), 06:32 ~ 10:27; 10 April: 20:26 ~ 00:23, 06:28 ~ 10:26.
  const std::vector<Known> known = {
      {"0-all-20200409-2024@zentrova", "2020-04-09T20:24:00", "2020-04-10T00:19:00"},
      {"0-all-20200409-0632@zentrova", "2020-04-09T06:32:00", "2020-04-09T10:27:00"},
      {"0-all-20200410-2026@zentrova", "2020-04-10T20:26:00", "2020-04-11T00:23:00"},
      {"0-all-20200410-0628@zentrova", "2020-04-10T06:28:00", "2020-04-10T10:26:00"},
  };
  for (const Known& k : known) {
    // Checked before the lookup, because operator[] would insert an empty event for a missing UID.
    ASSERT_EQ(by_uid.count(k.uid), 1u) << k.uid;
    const ParsedEvent& e = by_uid[k.uid];
    // Floating local times: no offset.
    EXPECT_EQ(e.start, k.start) << k.uid;
    EXPECT_EQ(e.end, k.end) << k.uid;
  }
  for (const ParsedEvent& e : calendar.events) {
    EXPECT_EQ(e.summary, "Благоприятное время: Моторный Тип (СПОРТ)") << Hex(e.summary);
    EXPECT_EQ(e.stamp, "2021-05-06T05:08:09+00:00");
  }
}

// A summary from the desktop program's database may hold anything: separators, a line break and a long
// Russian title all come back unchanged through escaping and folding.
TEST_F(IcsParse, EscapedAndFoldedRussianSummaryReadsBackWhole) {
  // Holds a semicolon, a comma, a backslash and a newline, the characters iCalendar text must
  // escape.
  const std::string summary =
      "Благоприятное время; Мировоззренческий Тип (РЕЛИГИЯ), окно \\ вечер\nвторая строка "
      "Мировоззренческий Мировоззренческий";
  const model::Moment first = *model::Moment::FromFields(2020, 4, 9);
  const std::vector<model::DayWindows> days = model::ForecastWindows(6, model::vAll, first, first, 3);
  const std::string text = model::FavourableTimesCalendar(days, 6, model::vAll, summary, kNow);
  // A fold is CRLF followed by a space; without one, the test would not exercise unfolding.
  ASSERT_NE(text.find("\r\n "), std::string::npos) << "the summary line is not folded";
  const fs::path file = dir_ / "escaped.ics";
  // The temporary stream closes at the end of this statement, so the file is complete before Parse
  // opens it. Binary mode leaves the CRLF endings untouched.
  std::ofstream(file, std::ios::binary) << text;

  const ParsedCalendar calendar = Parse(file);
  EXPECT_EQ(calendar.errors, 0);
  // Stops the test here when there are no events, since events[0] is read below.
  ASSERT_FALSE(calendar.events.empty());
  for (const ParsedEvent& e : calendar.events) EXPECT_EQ(e.summary, summary) << Hex(e.summary);
  EXPECT_THAT(calendar.events[0].uid, StartsWith("6-all-20200409-"));
}

}  // namespace
}  // namespace zentrova::calc
