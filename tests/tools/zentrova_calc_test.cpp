/*
 * Runs the calculator's command line inside the test process: argument lists go to Run with string
 * streams as stdin, stdout and stderr, and the exit code and texts are compared with fixed
 * expectations. RunWith wraps one such call and passes a fixed clock by default, so answers about
 * the current time and the stamps in calendar files do not depend on the machine. Lines cuts the
 * output up so that batch answers can be matched to their input lines by index. Tests with failing
 * stream buffers call Run directly, because RunWith makes its own streams, and tests that write
 * calendar files share a fixture with a scratch folder.
 */
#include "tools/zentrova_calc/calc.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <limits>
#include <sstream>
#include <stdexcept>

#include "model/luck_search.h"
#include "model/utf8.h"

namespace zentrova::calc {
namespace {

using ::testing::HasSubstr;
using ::testing::StartsWith;

const model::Moment kNow = *model::Moment::FromFields(2021, 5, 6, 7, 8, 9);
// The first field is local time and the second UTC, set two hours apart so that a mix-up shows: a
// query without a moment answers 07:08:09, while a calendar's DTSTAMP reads 05:08:09.
const Clock kClock{kNow, *model::Moment::FromFields(2021, 5, 6, 5, 8, 9)};

struct Outcome {
  int code;
  std::string out, err;
};

// Each call gets fresh streams, so nothing carries over between runs. The default input is empty,
// which a batch run sees as end of file at once.
Outcome RunWith(std::vector<std::string> args, const std::string& input = "", const Clock& clock = kClock) {
  std::istringstream in(input);
  std::ostringstream out, err;
  const int code = Run(args, in, out, err, clock);
  return {code, out.str(), err.str()};
}

// getline drops the newline and adds no entry after a final one, so "a\n\nb\n" gives three
// entries, the middle one empty.
std::vector<std::string> Lines(const std::string& text) {
  std::istringstream lines(text);
  std::vector<std::string> got;
  for (std::string l; std::getline(lines, l);) got.push_back(l);
  return got;
}

TEST(ZentrovaCalc, JsonOfTheNinthOfApril2020) {
  const Outcome o = RunWith({"--at", "2020-04-09T03:25", "--type", "0", "--json"});
  ASSERT_EQ(o.code, 0) << o.err;
  // The percentage is the combined value as a share of 4, cut to a whole number: 3.36572146 / 4 is
  // 84.14 percent, hence 84.
  EXPECT_THAT(o.out,
              StartsWith("{\"moment\":\"2020-04-09T03:25:00\",\"view\":\"all\",\"storage\":\"single\","
                         "\"types\":[{\"index\":0,\"day\":1.68286479,\"combined\":3.36572146,\"percent\":84,"
                         "\"band\":8,\"point_band\":3,\"mood\":1},"));
  // The four bounds are minutes of the day and match the caption: 1224 is 20:24, 19 is 00:19, 392
  // is 06:32 and 627 is 10:27. The first window runs over midnight, which is why its end is the
  // smaller number.
  EXPECT_THAT(o.out, HasSubstr("\"luck\":{\"type\":0,\"best\":205,\"before30\":1224,\"before70\":19,"
                               "\"after70\":392,\"after30\":627,\"caption\":\"20:24 ~ 00:19, 06:32 ~ 10:27\","
                               "\"points\":[{\"memory\":1,\"percent\":88,\"minute\":257,"));
  EXPECT_EQ(o.out.back(), '\n');
}

TEST(ZentrovaCalc, DefaultMomentIsNowAndViewBirthShowsTheBirthMoment) {
  EXPECT_THAT(RunWith({"--json"}).out, StartsWith("{\"moment\":\"2021-05-06T07:08:09\",\"view\":\"all\""));
  EXPECT_THAT(RunWith({"--json", "--view", "birth", "--birth", "1990-03-01T08:30"}).out,
              StartsWith("{\"moment\":\"1990-03-01T08:30:00\",\"view\":\"birth\""));
}

TEST(ZentrovaCalc, DoubleStorageDiffersOnTheLastDayOfTheYear) {
  // A float cannot hold 1.9999999999999847, as its steps just below 2 are about 0.0000001, so
  // single storage gives 2 and 100 percent. Double storage keeps the difference, and
  // 3.9999999999999694 / 4 is cut down to 99.
  const std::string single = RunWith({"--at", "2023-12-31T00:00", "--json"}).out;
  const std::string dbl = RunWith({"--at", "2023-12-31T00:00", "--json", "--storage", "double"}).out;
  EXPECT_THAT(single, HasSubstr("{\"index\":6,\"day\":2,\"combined\":4,\"percent\":100,"));
  EXPECT_THAT(dbl, HasSubstr("\"storage\":\"double\""));
  EXPECT_THAT(
      dbl,
      HasSubstr("{\"index\":6,\"day\":1.9999999999999847,\"combined\":3.9999999999999694,\"percent\":99,"));
}

TEST(ZentrovaCalc, TableNamesTypesAndFavourableTime) {
  const Outcome o = RunWith({"--at", "2020-04-09T03:25:40", "--type", "0"});
  ASSERT_EQ(o.code, 0);
  EXPECT_THAT(o.out, HasSubstr("Moment 2020-04-09T03:25:40"));
  EXPECT_THAT(o.out, HasSubstr("Favourable time: 20:24 ~ 00:19, 06:32 ~ 10:27"));
  // This is the point that the JSON form gives as minute 257 (4 * 60 + 17), with the same 88
  // percent.
  EXPECT_THAT(o.out, HasSubstr("04:17  type 1  88%"));
}

TEST(ZentrovaCalc, BadInputGivesOneLineAndCodeTwo) {
  // Some entries hold an unusable value, others a valid option in the wrong company: the views
  // "your" and "birth" need --birth, a forecast needs a type and does not take double storage, and
  // --ics needs a forecast, a non-empty path and no --json.
  const std::vector<std::vector<std::string>> bad = {
      {"--at", "2023-02-29T00:00"},
      {"--at", "10000-01-01T00:00"},
      {"--at", "0000-01-01T00:00"},
      {"--at"},
      {"--frobnicate"},
      {"--type", "7"},
      {"--type", "-1"},
      {"--view", "your"},
      {"--view", "birth"},
      {"--view", "mine"},
      {"--storage", "half"},
      {"--birth", "1990-03-01"},
      {"--at", "2020-04-09T03:25:99"},
      {"--forecast", "7"},
      {"--forecast", "0", "--type", "0"},
      {"--forecast", "3661", "--type", "0"},
      {"--forecast", "-1", "--type", "0"},
      {"--forecast", "7", "--type", "0", "--storage", "double"},
      {"--ics", "x.ics"},
      {"--forecast", "7", "--type", "0", "--ics", "x.ics", "--json"},
      {"--forecast", "7", "--type", "0", "--ics", ""},
      {"--lang", "de"}};
  for (const auto& args : bad) {
    const Outcome o = RunWith(args);
    EXPECT_EQ(o.code, 2) << args[0];
    // A rejected command prints nothing on stdout, so a program reading it cannot take a partial
    // answer for a result.
    EXPECT_TRUE(o.out.empty()) << args[0];
    EXPECT_THAT(o.err, StartsWith("zentrova-calc: "));
    EXPECT_EQ(std::count(o.err.begin(), o.err.end(), '\n'), 1) << o.err;
  }
}

TEST(ZentrovaCalc, BatchAnswersEveryLineBlankOnesIncludedAndGoesOnAfterErrors) {
  // Nine input lines must give nine answers in the same order, so got[i] answers line i. The
  // fourth line ends in CRLF, whose CR must not become part of "double", the fifth holds blanks
  // alone, and the last has no newline.
  const Outcome o = RunWith({"--batch"},
                            "--at 2020-04-09T03:25 --type 0\n"
                            "\n"
                            "--type 9\n"
                            "--at 2019-01-01T00:00 --storage double\r\n"
                            "   \t\n"
                            "--at 2019-02-30T00:00\n"
                            "--help\n"
                            "--forecast 2 --type 0 --at 2020-04-09T00:00 --ics x.ics\n"
                            "--forecast 2 --type 0 --at 2020-04-09T00:00");
  EXPECT_EQ(o.code, kExitQueryFailed);
  // Errors of single lines go to stdout as JSON objects in their own place, so stderr stays empty
  // and the exit code tells that something failed.
  EXPECT_EQ(o.err, "");
  const std::vector<std::string> got = Lines(o.out);
  // ASSERT ends the test on a wrong count, as the indexing below would otherwise run past the end
  // of the vector.
  ASSERT_EQ(got.size(), 9u) << o.out;
  EXPECT_THAT(got[0], HasSubstr("\"caption\":\"20:24 ~ 00:19, 06:32 ~ 10:27\""));
  // A blank line is the query without options: the current time.
  EXPECT_THAT(got[1], StartsWith("{\"moment\":\"2021-05-06T07:08:09\",\"view\":\"all\""));
  EXPECT_THAT(got[2], StartsWith("{\"error\":\"type must be 0..6"));
  EXPECT_THAT(got[3],
              HasSubstr("\"moment\":\"2019-01-01T00:00:00\",\"view\":\"all\",\"storage\":\"double\""));
  EXPECT_THAT(got[4], StartsWith("{\"moment\":\"2021-05-06T07:08:09\""));
  EXPECT_THAT(got[5], StartsWith("{\"error\":\"--at: day 30 does not exist in February 2019"));
  EXPECT_THAT(got[6], StartsWith("{\"error\":\"--batch and --help are not queries"));
  EXPECT_THAT(got[7], StartsWith("{\"error\":\"--ics"));
  // A forecast inside a batch is answered in JSON although its line does not ask for it.
  EXPECT_THAT(got[8], StartsWith("{\"forecast\":{\"type\":0,"));
  // The refused --ics line names a relative path, so a file written by mistake would appear in the
  // working directory.
  EXPECT_FALSE(std::filesystem::exists("x.ics"));
}

TEST(ZentrovaCalc, BatchExitStatusSaysWhetherAnyLineFailed) {
  // The blank middle line counts as a successful query, and an input without lines has none that
  // could fail.
  EXPECT_EQ(RunWith({"--batch"}, "--at 2020-04-09T03:25\n\n--type 2\n").code, kExitOk);
  EXPECT_EQ(RunWith({"--batch"}, "").code, kExitOk);
  EXPECT_EQ(RunWith({"--batch"}, "--at 2020-04-09T03:25\n--bogus\n--type 2\n").code, kExitQueryFailed);
  // --json is refused beside --batch, though a line within the batch may carry it.
  EXPECT_EQ(RunWith({"--batch", "--json"}).code, kExitUsage);
}

// Only the byte count of a batch line is bounded: a line at the limit is read, one byte more is not.
TEST(ZentrovaCalc, BatchLinesAreBoundedAt4096Bytes) {
  const std::string query = "--at 2020-04-09T03:25";
  // Blanks pad the 21-byte query with 4075 bytes to exactly 4096 without changing its meaning.
  const std::string at_limit = query + std::string(kMaxBatchLine - query.size(), ' ');
  // The second line has 4097 bytes and is refused. The third also has 4097 before its newline, but
  // the last is the CR of the line end and does not count. The fourth shows that reading picks up
  // again after an overlong line.
  const Outcome o = RunWith({"--batch"}, at_limit + "\n" + at_limit + " \n" + at_limit + "\r\n" + query);
  const std::vector<std::string> got = Lines(o.out);
  ASSERT_EQ(got.size(), 4u);
  EXPECT_THAT(got[0], StartsWith("{\"moment\":"));
  EXPECT_EQ(got[1], "{\"error\":\"line longer than 4096 bytes, not read\"}");
  EXPECT_THAT(got[2], StartsWith("{\"moment\":"));
  EXPECT_THAT(got[3], StartsWith("{\"moment\":"));
}

// Echoed values are cut short and are valid UTF-8 whatever bytes came in.
TEST(ZentrovaCalc, EchoedValuesAreShortValidUtf8) {
  // The control sequence is split into two literals because a hex escape takes in all hex digits
  // that follow, so in one literal the 2 would join \x9B. The 100,000-byte value is over the batch
  // line limit, so in a batch it meets that error, and only as a plain argument does it test the
  // shortening of echoes.
  const std::vector<std::string> values = {
      std::string("\xFF\xFE--at"),
      std::string("\xD0"),          // a lead byte without its tail
      std::string("\xC0\xAF"),      // overlong "/"
      std::string("a\x1b[31mred"),  // a terminal escape
      std::string("\xC2\x9B"
                  "2J"),  // C1 control sequence introducer
      std::string(100'000, 'x'),
      std::string(30, 'x') + "Ж" + std::string(40, 'y'),  // a character across the cut
  };
  for (const std::string& v : values) {
    SCOPED_TRACE(v.substr(0, 20));
    for (const char* option : {"--view", "--at", "--type", "--storage", "--forecast", "--lang"}) {
      // Each run has two lines: the value behind an option, and the value alone where an option
      // should stand.
      const Outcome o = RunWith({"--batch"}, std::string(option) + " " + v + "\n" + v + "\n");
      const std::vector<std::string> got = Lines(o.out);
      ASSERT_EQ(got.size(), 2u);
      for (const std::string& line : got) {
        EXPECT_THAT(line, StartsWith("{\"error\":"));
        EXPECT_EQ(model::FindInvalidUtf8(line), std::nullopt) << line;
        EXPECT_LT(line.size(), 200u);
        // Valid UTF-8 is not enough here: ESC and U+009B, encoded as C2 9B, are valid characters
        // that a terminal may act on.
        EXPECT_EQ(line.find('\x1b'), std::string::npos);
        EXPECT_EQ(line.find("\xC2\x9B"), std::string::npos);
      }
      // The same value as a command-line argument is reported on stderr, where the batch line
      // limit does not apply.
      const Outcome single = RunWith({option, v});
      EXPECT_EQ(single.code, kExitUsage);
      EXPECT_EQ(model::FindInvalidUtf8(single.err), std::nullopt);
      EXPECT_LT(single.err.size(), 200u);
    }
  }
}

// A moment that does not exist is named for its real fault.
TEST(ZentrovaCalc, ImpossibleMomentsNameTheirFault) {
  struct Case {
    const char* value;
    const char* message;
  };
  // A value of the right shape is blamed on the field at fault, with the month's length taken for
  // that year: February has 28 days in 2023 and 29 in 2024. The message about the form is for text
  // that does not fit the pattern, such as a one-digit month, yet a five-digit year still gets the
  // message about years.
  const std::vector<Case> cases = {
      {"2023-02-29T10:00", "--at: day 29 does not exist in February 2023 (it has 28 days): 2023-02-29T10:00"},
      {"2024-02-30T10:00", "--at: day 30 does not exist in February 2024 (it has 29 days): 2024-02-30T10:00"},
      {"2023-04-31T10:00", "--at: day 31 does not exist in April 2023 (it has 30 days): 2023-04-31T10:00"},
      {"2023-04-00T10:00", "--at: day 0 does not exist in April 2023 (it has 30 days): 2023-04-00T10:00"},
      {"2023-13-01T10:00", "--at: month 13 does not exist (months run 01 to 12): 2023-13-01T10:00"},
      {"0000-01-01T00:00", "--at: years run from 1 to 9999: 0000-01-01T00:00"},
      {"10000-01-01T00:00", "--at: years run from 1 to 9999: 10000-01-01T00:00"},
      {"2023-01-01T24:00", "--at: hour 24 does not exist (hours run 00 to 23): 2023-01-01T24:00"},
      {"2023-01-01T10:60", "--at: minute 60 does not exist (minutes run 00 to 59): 2023-01-01T10:60"},
      {"2023-01-01T10:00:60", "--at: second 60 does not exist (seconds run 00 to 59): 2023-01-01T10:00:60"},
      {"2023-1-01T10:00", "--at: not a moment of the form YYYY-MM-DDTHH:MM[:SS]: 2023-1-01T10:00"},
      {"2023-01-01", "--at: not a moment of the form YYYY-MM-DDTHH:MM[:SS]: 2023-01-01"},
      {"2023-01-01T10:0x", "--at: not a moment of the form YYYY-MM-DDTHH:MM[:SS]: 2023-01-01T10:0x"},
  };
  for (const Case& c : cases) {
    const Outcome o = RunWith({"--at", c.value});
    EXPECT_EQ(o.code, kExitUsage) << c.value;
    EXPECT_EQ(o.err, std::string("zentrova-calc: ") + c.message + "\n");
  }
  // The same reading for the birth moment, and the blank that may stand for the T.
  EXPECT_THAT(RunWith({"--view", "your", "--birth", "1990-02-29T00:00"}).err,
              HasSubstr("--birth: day 29 does not exist in February 1990"));
  EXPECT_THAT(RunWith({"--batch"}, "--at 2020-04-09T03:25 --json\n").out,
              StartsWith("{\"moment\":\"2020-04-09T03:25:00\""));
  // 2020 is a leap year, so the day exists, and 23:59:59 is the highest time of day accepted.
  EXPECT_EQ(RunWith({"--at", "2020-02-29 23:59:59", "--json"}).code, kExitOk);
}

// A clock that reads past 9999 fails the queries that need it, and only those.
TEST(ZentrovaCalc, AClockOutsideTheCalendarFailsClearly) {
  // Year 10001 in any zone.
  const Clock far = ReadClock(static_cast<std::time_t>(253'434'000'000), 0);
  EXPECT_EQ(far.local, std::nullopt);
  EXPECT_EQ(far.utc, std::nullopt);
  // With a 64-bit time_t this year does not fit the int that struct tm keeps it in, so the
  // conversion itself fails instead of giving a year past 9999.
  const Clock unreadable = ReadClock(std::numeric_limits<std::time_t>::max(), 0);
  EXPECT_EQ(unreadable.local, std::nullopt);
  const Clock ok = ReadClock(static_cast<std::time_t>(1'586'400'000), 0);  // April 2020
  ASSERT_TRUE(ok.utc.has_value());
  // Only the UTC reading is compared, because the local one depends on the time zone of the
  // machine.
  EXPECT_EQ(ok.utc->ToIso(), "2020-04-09T02:40:00");

  const Outcome now = RunWith({"--json"}, "", far);
  // The arguments are in order, so the code is that of a failed query and not of wrong usage.
  EXPECT_EQ(now.code, kExitQueryFailed);
  EXPECT_EQ(now.out, "");
  EXPECT_THAT(now.err, StartsWith("zentrova-calc: the local clock reads a time outside years 1 to 9999"));
  EXPECT_EQ(RunWith({"--json", "--at", "2020-04-09T03:25"}, "", far).code, kExitOk);
  // The first line names its moment and is answered, while the second needs the clock and gets an
  // error in its place.
  const Outcome batch = RunWith({"--batch"}, "--at 2020-04-09T03:25\n--type 2\n", far);
  EXPECT_EQ(batch.code, kExitQueryFailed);
  const std::vector<std::string> got = Lines(batch.out);
  ASSERT_EQ(got.size(), 2u);
  EXPECT_THAT(got[0], StartsWith("{\"moment\":"));
  EXPECT_THAT(got[1], StartsWith("{\"error\":\"the local clock"));
}

// Stream buffers that fail as a full disk or a broken file does.
class FailingOut : public std::streambuf {
 public:
  explicit FailingOut(bool throws) : throws_(throws) {}

 protected:
  // No buffer area is set, so the first character written already lands here. Throwing supplies a
  // reason for the message, while eof just makes the stream set its bad bit. An ostream swallows
  // what its buffer throws unless its exception mask includes badbit, so the mask decides whether
  // the reason gets through.
  int_type overflow(int_type) override {
    if (throws_) throw WriteError("No space left on device");
    return traits_type::eof();
  }

 private:
  bool throws_;
};
class FailingIn : public std::streambuf {
 protected:
  // There is no read area either, so the first read calls this and fails before a line arrives.
  int_type underflow() override { throw ReadError("Is a directory"); }
};

TEST(ZentrovaCalc, FailedReadsAndWritesEndTheRunWithAMessage) {
  struct Case {
    const char* name;
    std::vector<std::string> args;
    bool throws;
    const char* message;
  };
  const std::vector<Case> cases = {
      {"table, system error",
       {"--at", "2020-04-09T03:25"},
       true,
       "zentrova-calc: write error: No space left on device\n"},
      {"json, stream error", {"--at", "2020-04-09T03:25", "--json"}, false, "zentrova-calc: write error\n"},
      {"help", {"--help"}, true, "zentrova-calc: write error: No space left on device\n"},
      {"batch", {"--batch"}, true, "zentrova-calc: write error: No space left on device\n"},
      {"forecast", {"--forecast", "7", "--type", "0"}, false, "zentrova-calc: write error\n"},
  };
  for (const Case& c : cases) {
    FailingOut failing(c.throws);
    std::ostream out(&failing);
    // Two good queries for the batch case; the other cases take their question from the arguments.
    std::istringstream in("--at 2020-04-09T03:25\n--type 1\n");
    std::ostringstream err;
    // The name is qualified because a TEST body is a member of a class derived from testing::Test,
    // whose own Run would hide this function.
    EXPECT_EQ(calc::Run(c.args, in, out, err, kClock), kExitIoFailed) << c.name;
    EXPECT_EQ(err.str(), c.message) << c.name;
  }
  FailingIn unreadable;
  std::istream in(&unreadable);
  std::ostringstream out, err;
  EXPECT_EQ(calc::Run({"--batch"}, in, out, err, kClock), kExitIoFailed);
  EXPECT_EQ(err.str(), "zentrova-calc: cannot read the batch input: Is a directory\n");
}

TEST(ZentrovaCalc, ForecastPrintsTheWindowsOfEachDayAsThePanelShowsThem) {
  // The time of day does not matter to a forecast: 15:00 gives the same windows for the first day
  // as 03:25 does in the JSON test.
  const Outcome o = RunWith({"--forecast", "7", "--type", "0", "--at", "2020-04-09T15:00"});
  ASSERT_EQ(o.code, kExitOk) << o.err;
  const std::vector<std::string> got = Lines(o.out);
  ASSERT_EQ(got.size(), 8u) << o.out;
  EXPECT_EQ(got[0], "Favourable times of type 0, Motorical Type (SPORT), view all, 7 days from 2020-04-09");
  EXPECT_EQ(got[1], "2020-04-09  20:24 ~ 00:19, 06:32 ~ 10:27");
  // Each expected line is rebuilt with FindLuckPoints for its day, so the forecast cannot drift
  // from that search. The first ten characters of the ISO text are the date. The loop's last step
  // moves on to 16 April, which exists, so the AddDays result can be dereferenced.
  model::Moment day = *model::Moment::FromFields(2020, 4, 9);
  for (std::size_t i = 1; i < got.size(); ++i, day = *day.AddDays(1))
    EXPECT_EQ(got[i],
              day.ToIso().substr(0, 10) + "  " + model::FindLuckPoints(day, day, model::vAll, 0).SCaption);

  // Without --at: the days from today.
  EXPECT_THAT(RunWith({"--forecast", "1", "--type", "3"}).out,
              HasSubstr("1 day from 2021-05-06\n2021-05-06  "));
  // The language changes the title of the type, while the words around it stay English.
  EXPECT_THAT(RunWith({"--forecast", "1", "--type", "3", "--lang", "ru"}).out,
              StartsWith("Favourable times of type 3, Логический Тип (НАУКА), view all"));
}

TEST(ZentrovaCalc, ForecastAsJsonGivesTheWindowsAsLocalTimes) {
  // A window whose end is earlier in the day than its start closes on the next date: 20:24 to
  // 00:19 ends on 10 April. The windows keep the order of the text, so the one from 06:32 comes
  // second.
  const Outcome o = RunWith({"--forecast", "2", "--type", "0", "--at", "2020-04-09T03:25", "--json"});
  ASSERT_EQ(o.code, kExitOk) << o.err;
  EXPECT_THAT(o.out,
              StartsWith("{\"forecast\":{\"type\":0,\"title\":\"Motorical Type (SPORT)\",\"view\":\"all\","
                         "\"from\":\"2020-04-09\",\"days\":[{\"date\":\"2020-04-09\","
                         "\"text\":\"20:24 ~ 00:19, 06:32 ~ 10:27\",\"windows\":["
                         "{\"start\":\"2020-04-09T20:24:00\",\"end\":\"2020-04-10T00:19:00\"},"
                         "{\"start\":\"2020-04-09T06:32:00\",\"end\":\"2020-04-09T10:27:00\"}]},"
                         "{\"date\":\"2020-04-10\","));
  EXPECT_EQ(std::count(o.out.begin(), o.out.end(), '\n'), 1);
  // A time shown alone has no end.
  EXPECT_THAT(
      RunWith({"--forecast", "1", "--type", "1", "--view", "your", "--birth", "1990-02-06T00:00", "--at",
               "2020-02-06T00:00", "--json"})
          .out,
      HasSubstr(
          "\"text\":\"00:25, 06:48 ~ 13:18\",\"windows\":[{\"start\":\"2020-02-06T00:25:00\",\"end\":null}"));
}

TEST(ZentrovaCalc, ForecastMustEndWithinTheCalendar) {
  // The one day asked for is 30 December, and a window over midnight would still close on the
  // 31st.
  EXPECT_EQ(RunWith({"--forecast", "1", "--type", "0", "--at", "9999-12-30T00:00"}).code, kExitOk);
  // A window of 31 December 9999 may close on a day that does not exist.
  const Outcome o = RunWith({"--forecast", "2", "--type", "0", "--at", "9999-12-30T00:00"});
  EXPECT_EQ(o.code, kExitQueryFailed);
  EXPECT_EQ(o.err, "zentrova-calc: 2 days from 9999-12-30 run past the year 9999\n");
}

// SetUp makes a folder named after the process id, so test processes running side by side do not
// share it, and TearDown removes it with its contents. The tests can therefore count its entries
// to prove what a run left behind.
class IcsFile : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = std::filesystem::temp_directory_path() / ("zentrova_calc_ics_" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir_);
  }
  void TearDown() override { std::filesystem::remove_all(dir_); }
  std::filesystem::path dir_;
};

TEST_F(IcsFile, WritesTheCalendarAndNothingElse) {
  const std::string path = (dir_ / "week.ics").string();
  const Outcome o = RunWith({"--forecast", "7", "--type", "0", "--at", "2020-04-09T03:25", "--ics", path});
  ASSERT_EQ(o.code, kExitOk) << o.err;
  EXPECT_EQ(o.out, "");
  // Binary mode keeps the CRLF line ends as they were written.
  std::ifstream file(path, std::ios::binary);
  // Without the inner parentheses this would declare a function named text instead of a string.
  const std::string text((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
  EXPECT_THAT(text, StartsWith("BEGIN:VCALENDAR\r\nVERSION:2.0\r\n"));
  // The UID joins type, view, date and start, so 20:24 appears as 2024. DTSTAMP is the clock's UTC
  // time and ends in Z, while DTSTART and DTEND have no Z, which in iCalendar means local time.
  EXPECT_THAT(text, HasSubstr("UID:0-all-20200409-2024@zentrova\r\nDTSTAMP:20210506T050809Z\r\n"
                              "DTSTART:20200409T202400\r\nDTEND:20200410T001900\r\n"
                              "SUMMARY:Favourable time: Motorical Type (SPORT)\r\n"));
  // A single entry shows that no temporary file stays beside the calendar.
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir_), std::filesystem::directory_iterator()),
            1);
}

// Writing again replaces the file the link points to, keeps its permissions, and leaves the link.
TEST_F(IcsFile, ReplacesAnOldFileThroughItsLink) {
  const std::filesystem::path file = dir_ / "real.ics", link = dir_ / "link.ics";
  // The unnamed stream closes at the end of the statement, so the old content is in the file
  // before Run replaces it.
  std::ofstream(file) << "old";
  std::filesystem::permissions(file,
                               std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
  std::filesystem::create_symlink(file, link);
  const Outcome o =
      RunWith({"--forecast", "2", "--type", "0", "--at", "2020-04-09T00:00", "--ics", link.string()});
  ASSERT_EQ(o.code, kExitOk) << o.err;
  // A rename onto the link's own path would have put a plain file in its place.
  EXPECT_TRUE(std::filesystem::is_symlink(link));
  std::ifstream in(file, std::ios::binary);
  const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  EXPECT_THAT(text, StartsWith("BEGIN:VCALENDAR\r\n"));
  EXPECT_EQ(std::filesystem::status(file).permissions() & std::filesystem::perms::all,
            std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir_), std::filesystem::directory_iterator()),
            2);

  // "-" is stdout.
  const Outcome out = RunWith({"--forecast", "2", "--type", "0", "--at", "2020-04-09T00:00", "--ics", "-"});
  EXPECT_EQ(out.code, kExitOk);
  // The fixed clock gives both runs the same DTSTAMP, so the texts can be compared byte for byte.
  EXPECT_EQ(out.out, text);
}

TEST_F(IcsFile, AFailedWriteIsReportedAndLeavesNothingBehind) {
  const std::string missing = (dir_ / "no such folder" / "x.ics").string();
  const Outcome o = RunWith({"--forecast", "7", "--type", "0", "--ics", missing});
  EXPECT_EQ(o.code, kExitIoFailed);
  // The message names the file asked for, never the temporary file beside it.
  EXPECT_THAT(o.err, StartsWith("zentrova-calc: cannot write " + missing + ": "));
  EXPECT_THAT(o.err, HasSubstr("No such file or directory"));

  // A folder in the way.
  std::filesystem::create_directory(dir_ / "taken.ics");
  const Outcome taken = RunWith({"--forecast", "7", "--type", "0", "--ics", (dir_ / "taken.ics").string()});
  EXPECT_EQ(taken.code, kExitIoFailed);
  EXPECT_THAT(taken.err, StartsWith("zentrova-calc: cannot write "));
  EXPECT_THAT(taken.err, HasSubstr("Is a directory"));
  // The one entry is the folder taken.ics itself, so neither failed run left a temporary file or
  // created the missing folder.
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir_), std::filesystem::directory_iterator()),
            1);

  // The calendar's time stamp needs the clock.
  const Outcome no_clock = RunWith(
      {"--forecast", "7", "--type", "0", "--at", "2020-04-09T00:00", "--ics", (dir_ / "y.ics").string()}, "",
      Clock{kNow, std::nullopt});
  // Local time alone is not enough, because DTSTAMP is in UTC. This counts as a failed query, not
  // as a failed write.
  EXPECT_EQ(no_clock.code, kExitQueryFailed);
  EXPECT_FALSE(std::filesystem::exists(dir_ / "y.ics"));
}

}  // namespace
}  // namespace zentrova::calc
