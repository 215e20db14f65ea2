// zentrova-calc --with, run as a process as a shell runs it: its answers for two people against the
// definitions (tests/support/together_reference), on the command line, in --batch, as a forecast and as a
// calendar read back by python3-icalendar, and its refusals of bad input.
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "model/moment.h"
#include "tests/support/together_reference.h"

// Starts the real binary with its streams on files and checks its text against values computed by
// the reference functions. A small JSON reader turns answers into values, and one shared helper
// compares the "together" member for single queries and batch lines alike. Forecast tables are
// compared as text, and calendars go through a Python script whose tab-separated output is parsed
// back into events. Each Run overwrites the same three files in the test's own folder, so its
// result is copied into strings before it returns.
extern char** environ;

namespace {

namespace fs = std::filesystem;
using ::testing::HasSubstr;
using ::testing::StartsWith;
using zentrova::model::Moment;
using zentrova::testing::ReferencePercent;
using zentrova::testing::ReferenceTogether;
using zentrova::testing::ReferenceTogetherType;
using zentrova::testing::ReferenceWindow;
using zentrova::testing::TogetherCase;
using zentrova::testing::TogetherCases;

// A JSON value, read strictly enough for the answers of the tool.
struct Json {
  // The kind says which of the fields below holds the value; the others keep their defaults. A
  // JSON null is simply a value that was left untouched.
  enum Kind { kNull, kBool, kNumber, kString, kArray, kObject } kind = kNull;
  bool boolean = false;
  double number = 0;
  std::string text;
  std::vector<Json> items;
  std::vector<std::pair<std::string, Json>> members;

  // Gives the first member of that name, as a pointer into this value that lives no longer than
  // it. A value that is not an object has no members and so gives nullptr.
  const Json* Find(std::string_view key) const {
    for (const auto& [k, v] : members)
      if (k == key) return &v;
    return nullptr;
  }
  // Sorted and without repeats, so a test can demand the exact set of names whatever order the
  // tool writes them in.
  std::set<std::string> Keys() const {
    std::set<std::string> keys;
    for (const auto& m : members) keys.insert(m.first);
    return keys;
  }
};

// A recursive descent over one text: each step moves pos_ forward past what it accepted and
// reports false at the first thing that does not fit. Nothing is rewound after a failure, so a
// reader serves for one text, and Read drops the half-filled value.
class JsonReader {
 public:
  // The value of the whole text, or nullopt when it is not exactly one JSON value.
  static std::optional<Json> Read(std::string_view text) {
    JsonReader r(text);
    Json v;
    if (!r.Value(v)) return std::nullopt;
    // Blanks may follow the value, but a second value or stray text on the same line makes the
    // whole read fail.
    r.Blanks();
    if (r.pos_ != text.size()) return std::nullopt;
    return v;
  }

 private:
  explicit JsonReader(std::string_view t) : t_(t) {}
  void Blanks() {
    while (pos_ < t_.size() && (t_[pos_] == ' ' || t_[pos_] == '\n' || t_[pos_] == '\t' || t_[pos_] == '\r'))
      ++pos_;
  }
  // Skips blanks before looking, which is what allows them around brackets, colons and commas. On
  // a mismatch the character stays for the next attempt.
  bool Eat(char c) {
    Blanks();
    if (pos_ < t_.size() && t_[pos_] == c) {
      ++pos_;
      return true;
    }
    return false;
  }
  // Unlike Eat it does not skip blanks; Value has done so already. Near the end of the text substr
  // returns a shorter piece, which then compares unequal.
  bool Word(std::string_view w) {
    if (t_.substr(pos_, w.size()) != w) return false;
    pos_ += w.size();
    return true;
  }
  bool String(std::string& out) {
    if (!Eat('"')) return false;
    while (pos_ < t_.size() && t_[pos_] != '"') {
      char c = t_[pos_++];
      if (c == '\\') {
        if (pos_ >= t_.size()) return false;
        const char e = t_[pos_++];
        if (e == 'u') {
          if (pos_ + 4 > t_.size()) return false;
          // Four hexadecimal digits give one character: 001f becomes 31. Codes from 0x80 up would
          // need more than one byte in UTF-8 and are refused below.
          const unsigned code =
              static_cast<unsigned>(std::stoul(std::string(t_.substr(pos_, 4)), nullptr, 16));
          pos_ += 4;
          if (code >= 0x80) return false;  // the tool escapes control characters only
          c = static_cast<char>(code);
        } else {
          // The two strings run in parallel: the letter n is at index 5 of the first, and index 5
          // of the second is the line feed. A letter that is not in the first is an invalid
          // escape.
          const std::string_view from = "\"\\/bfnrt", to = "\"\\/\b\f\n\r\t";
          const std::size_t i = from.find(e);
          if (i == std::string_view::npos) return false;
          c = to[i];
        }
      }
      out += c;
    }
    // The loop stops at a closing quote or at the end of the text; only the quote makes the string
    // complete.
    return Eat('"');
  }
  // Chooses the form by the first character that is not blank. Callers pass a fresh Json, because
  // text, items and members are appended to and null sets nothing.
  bool Value(Json& v) {
    Blanks();
    if (pos_ >= t_.size()) return false;
    const char c = t_[pos_];
    if (c == '"') {
      v.kind = Json::kString;
      return String(v.text);
    }
    if (c == '{') {
      v.kind = Json::kObject;
      ++pos_;
      // The empty object is settled before the loop, which insists on a member after every comma:
      // a comma right before the closing brace is therefore an error. Arrays follow the same
      // pattern.
      if (Eat('}')) return true;
      do {
        std::string key;
        Json member;
        if (!String(key) || !Eat(':') || !Value(member)) return false;
        v.members.emplace_back(std::move(key), std::move(member));
      } while (Eat(','));
      return Eat('}');
    }
    if (c == '[') {
      v.kind = Json::kArray;
      ++pos_;
      if (Eat(']')) return true;
      do {
        Json item;
        if (!Value(item)) return false;
        v.items.push_back(std::move(item));
      } while (Eat(','));
      return Eat(']');
    }
    if (Word("true") || Word("false")) {
      v.kind = Json::kBool;
      // Word has already moved past the literal, so its last two letters lie just behind pos_:
      // "ue" for true, "se" for false.
      v.boolean = t_[pos_ - 1] == 'e' && t_[pos_ - 2] == 'u';
      return true;
    }
    if (Word("null")) return true;
    // Gathers the run of characters that numbers are made of and lets stod convert it. An empty
    // run means that no JSON value starts here.
    const std::size_t start = pos_;
    while (pos_ < t_.size() && std::strchr("+-0123456789.eE", t_[pos_]) != nullptr) ++pos_;
    if (pos_ == start) return false;
    v.kind = Json::kNumber;
    v.number = std::stod(std::string(t_.substr(start, pos_ - start)));
    return true;
  }

  std::string_view t_;
  std::size_t pos_ = 0;
};

// Takes a minute counted from midnight: 205 gives 03:25 and 1439 gives 23:59.
std::string HourMinute(int minute) {
  char b[32];
  std::snprintf(b, sizeof b, "%02d:%02d", minute / 60, minute % 60);
  return b;
}

// The windows as the definitions write them: "HH:mm ~ HH:mm" joined by ", ", or "none".
std::string WindowsText(const std::vector<ReferenceWindow>& windows) {
  std::string text;
  for (const ReferenceWindow& w : windows)
    text += (text.empty() ? "" : ", ") + HourMinute(w.first) + " ~ " + HourMinute(w.last);
  return text.empty() ? "none" : text;
}

// A final line without a line feed still counts, a final line feed adds no extra entry, and blank
// lines in between are kept, so the count can be compared with the number of answers.
std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

struct Finished {
  // Stays -1 when the program could not be started or was ended by a signal, so it matches none of
  // the exit codes the tests expect.
  int code = -1;
  std::string out, err;
};

class CalcTogether : public ::testing::Test {
 protected:
  void SetUp() override {
    const char* bin = std::getenv("ZENTROVA_BIN_DIR");
    ASSERT_NE(bin, nullptr) << "ZENTROVA_BIN_DIR is not set";
    program_ = fs::path(bin) / "zentrova-calc";
    ASSERT_TRUE(fs::exists(program_)) << program_;
    // The process id and the test's name keep tests that run at the same time out of each other's
    // files.
    dir_ = fs::temp_directory_path() / ("zentrova_calc_together_" + std::to_string(::getpid()) + "_" +
                                        ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::create_directories(dir_);
  }
  void TearDown() override { fs::remove_all(dir_); }

  static std::string Slurp(const fs::path& p) {
    std::ifstream f(p, std::ios::binary);
    std::ostringstream s;
    s << f.rdbuf();
    return s.str();
  }

  // Runs the program with `args`, `input` on stdin and the test's own environment (its private home and
  // runtime folder) with TZ set to `zone`; waits for it to end.
  Finished Run(const std::vector<std::string>& args, const std::string& input = "",
               const std::string& zone = "Europe/Berlin") {
    const fs::path in = dir_ / "in.txt", out = dir_ / "out.txt", err = dir_ / "err.txt";
    // The stream is a temporary that is flushed and closed at the end of this statement, so the
    // child finds the whole input when it opens the file.
    std::ofstream(in, std::ios::binary) << input;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 0, in.c_str(), O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 1, out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    posix_spawn_file_actions_addopen(&actions, 2, err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    // The strings own the text that argv points into: the vector must be complete before the
    // pointers are taken and must outlive the spawn. The environment below is built the same way.
    std::vector<std::string> all = {program_.string()};
    all.insert(all.end(), args.begin(), args.end());
    std::vector<char*> argv;
    for (std::string& a : all) argv.push_back(a.data());
    argv.push_back(nullptr);
    // An inherited TZ is dropped before the new one is added, so that the child sees exactly one
    // and the zone does not depend on the machine.
    std::vector<std::string> env_text;
    for (char** e = environ; *e != nullptr; ++e)
      if (std::strncmp(*e, "TZ=", 3) != 0) env_text.emplace_back(*e);
    env_text.push_back("TZ=" + zone);
    std::vector<char*> env;
    for (std::string& e : env_text) env.push_back(e.data());
    env.push_back(nullptr);
    pid_t pid = 0;
    const int spawned = posix_spawn(&pid, program_.c_str(), &actions, nullptr, argv.data(), env.data());
    posix_spawn_file_actions_destroy(&actions);
    Finished f;
    // posix_spawn returns the error number itself, so that is what the message shows.
    if (spawned != 0) {
      ADD_FAILURE() << "posix_spawn failed: " << spawned;
      return f;
    }
    int status = 0;
    // Waiting before reading cannot block on a full pipe, since the output goes to files.
    if (::waitpid(pid, &status, 0) == pid && WIFEXITED(status)) f.code = WEXITSTATUS(status);
    f.out = Slurp(out);
    f.err = Slurp(err);
    return f;
  }

  fs::path program_, dir_;
};

std::string Iso(const Moment& m) { return m.ToIso(); }

// The "together" member of one answer against the definitions for `c`.
void ExpectTogether(const Json& answer, const TogetherCase& c, bool double_storage = false) {
  const Json* together = answer.Find("together");
  ASSERT_NE(together, nullptr);
  // The exact set of names is compared, so an added member fails as a missing one does. A fatal
  // assertion in this helper ends only the helper, not the test that called it.
  ASSERT_EQ(together->Keys(), (std::set<std::string>{"with", "types"}));
  ASSERT_EQ(together->Find("with")->kind, Json::kString);
  EXPECT_EQ(together->Find("with")->text, Iso(c.b));
  const Json& types = *together->Find("types");
  ASSERT_EQ(types.kind, Json::kArray);
  ASSERT_EQ(types.items.size(), 7u);
  // The percents are those of the queried minute of the day, 03:25 being minute 205, while in_step
  // and the windows come from the reference for the whole type.
  const int minute = c.at.Hour() * 60 + c.at.Minute();
  for (std::uint8_t k = 0; k < 7; ++k) {
    SCOPED_TRACE("type " + std::to_string(k));
    const Json& t = types.items[k];
    ASSERT_EQ(t.Keys(), (std::set<std::string>{"index", "percent", "in_step", "windows"}));
    EXPECT_EQ(t.Find("index")->number, k);
    const Json& percent = *t.Find("percent");
    // The first percent belongs to the person of --birth, the second to the person of --with.
    ASSERT_EQ(percent.items.size(), 2u);
    EXPECT_EQ(percent.items[0].number, ReferencePercent(c.at, c.a, k, minute, double_storage));
    EXPECT_EQ(percent.items[1].number, ReferencePercent(c.at, c.b, k, minute, double_storage));
    const ReferenceTogetherType expected = ReferenceTogether(c.at, c.a, c.b, k, double_storage);
    EXPECT_EQ(t.Find("in_step")->number, expected.in_step);
    const Json& windows = *t.Find("windows");
    ASSERT_EQ(windows.kind, Json::kArray);
    // Collected as pairs of texts so that number, order and both ends of the windows are compared
    // at once, and a failure prints both lists.
    std::vector<std::pair<std::string, std::string>> got, want;
    for (const Json& w : windows.items) {
      ASSERT_EQ(w.Keys(), (std::set<std::string>{"from", "to"}));
      got.emplace_back(w.Find("from")->text, w.Find("to")->text);
    }
    for (const ReferenceWindow& w : expected.windows)
      want.emplace_back(HourMinute(w.first), HourMinute(w.last));
    EXPECT_EQ(got, want);
  }
}

// Every pair of the table in one batch: its together answer, and both percents as the normal answer gives
// them in view "your" with each person's birth.
TEST_F(CalcTogether, BatchAnswersAreTheDefinitionsOnPairsOfBirthsAndDays) {
  const std::vector<TogetherCase> cases = TogetherCases();
  std::string input;
  // Each case writes three lines in a fixed order: the pair, the first person alone, the second
  // person alone. The index arithmetic below depends on that order.
  for (const TogetherCase& c : cases) {
    input += "--at " + Iso(c.at) + " --birth " + Iso(c.a) + " --with " + Iso(c.b) + "\n";
    input += "--at " + Iso(c.at) + " --view your --birth " + Iso(c.a) + "\n";
    input += "--at " + Iso(c.at) + " --view your --birth " + Iso(c.b) + "\n";
  }
  // Double storage for a few.
  for (std::size_t i = 0; i < 12; ++i)
    input += "--storage double --at " + Iso(cases[i].at) + " --birth " + Iso(cases[i].a) + " --with " +
             Iso(cases[i].b) + "\n";
  const Finished f = Run({"--batch"}, input);
  ASSERT_EQ(f.code, 0) << f.err;
  const std::vector<std::string> lines = Lines(f.out);
  // One answer per input line is what allows an answer to be matched to its case by position
  // alone.
  ASSERT_EQ(lines.size(), cases.size() * 3 + 12);
  for (std::size_t i = 0; i < lines.size(); ++i) {
    // The double storage lines follow all the triples. With 40 cases, answers 0 to 119 would be
    // the triples and 120 to 131 the double storage answers of cases 0 to 11.
    const bool dbl = i >= cases.size() * 3;
    const TogetherCase& c = dbl ? cases[i - cases.size() * 3] : cases[i / 3];
    SCOPED_TRACE(c.name + ": line " + std::to_string(i + 1) + ": " + lines[i].substr(0, 120));
    const std::optional<Json> answer = JsonReader::Read(lines[i]);
    ASSERT_TRUE(answer.has_value());
    if (dbl || i % 3 == 0) {
      ExpectTogether(*answer, c, dbl);
      continue;
    }
    // The normal answer in view "your": no together member, and its percents are the pair's.
    EXPECT_EQ(answer->Find("together"), nullptr);
    // Steps back to the pair's line of the same triple. Answer 7 has remainder 1, so its pair is
    // answer 6 and its person is percent 0; answer 8 has remainder 2 and is compared with percent
    // 1.
    const std::optional<Json> pair = JsonReader::Read(lines[i - i % 3]);
    ASSERT_TRUE(pair.has_value());
    const Json& pair_types = *pair->Find("together")->Find("types");
    for (std::size_t k = 0; k < 7; ++k)
      EXPECT_EQ(answer->Find("types")->items[k].Find("percent")->number,
                pair_types.items[k].Find("percent")->items[i % 3 - 1].number)
          << "type " << k;
  }
}

// The command line, as a person types it: --at is a wall time of no zone, so a day on which the clocks
// change has its 1440 minutes like any other, whatever TZ says; the table shows what the JSON does.
TEST_F(CalcTogether, CommandLineAnswersOnDaysTheClocksChange) {
  for (const TogetherCase& c : TogetherCases(0)) {
    SCOPED_TRACE(c.name);
    const std::vector<std::string> args = {"--at", Iso(c.at), "--birth", Iso(c.a), "--with", Iso(c.b)};
    std::vector<std::string> json_args = args;
    json_args.push_back("--json");
    // The same query in two zones must give the same text to the byte, so only one of them needs
    // to be checked against the definitions.
    const Finished berlin = Run(json_args), utc = Run(json_args, "", "UTC");
    ASSERT_EQ(berlin.code, 0) << berlin.err;
    EXPECT_EQ(berlin.out, utc.out);
    const std::optional<Json> answer = JsonReader::Read(berlin.out);
    ASSERT_TRUE(answer.has_value()) << berlin.out;
    ExpectTogether(*answer, c);

    const Finished table = Run(args);
    ASSERT_EQ(table.code, 0) << table.err;
    const std::vector<std::string> lines = Lines(table.out);
    const auto head = std::find(lines.begin(), lines.end(),
                                "Together: birth " + Iso(c.a) + " with " + Iso(c.b) +
                                    ", each in view your, on " + Iso(c.at).substr(0, 10));
    ASSERT_NE(head, lines.end()) << table.out;
    // From the heading on there must be nine lines: the heading, the column titles and seven
    // types. This guards the indexing of head below.
    ASSERT_GE(lines.end() - head, 9) << table.out;
    EXPECT_EQ(head[1], "type  percents  in step  shared windows (both 30..70)");
    const int minute = c.at.Hour() * 60 + c.at.Minute();
    for (std::uint8_t k = 0; k < 7; ++k) {
      const ReferenceTogetherType r = ReferenceTogether(c.at, c.a, c.b, k);
      char cells[64];
      // The widths are part of the expectation: the row must match to the blank, with the windows
      // as text after the last column.
      std::snprintf(cells, sizeof cells, "%-4d  %3d %4d  %6d%%  ", k, ReferencePercent(c.at, c.a, k, minute),
                    ReferencePercent(c.at, c.b, k, minute), r.in_step);
      EXPECT_EQ(head[2 + k], cells + WindowsText(r.windows)) << "type " << int(k);
    }
  }
}

// A blank between date and time is accepted for both births, and the answer writes the second one
// in the form with T and seconds. Seconds that were given are kept: 04:05:59 comes back as it was
// typed.
TEST_F(CalcTogether, SecondBirthIsReadAsTheFirstIs) {
  const Finished f = Run(
      {"--at", "2024-05-01T12:00", "--birth", "1980-05-01 10:00", "--with", "1990-02-03 04:05", "--json"});
  ASSERT_EQ(f.code, 0) << f.err;
  const std::optional<Json> answer = JsonReader::Read(f.out);
  ASSERT_TRUE(answer.has_value()) << f.out;
  EXPECT_EQ(answer->Find("together")->Find("with")->text, "1990-02-03T04:05:00");
  const Finished seconds = Run(
      {"--at", "2024-05-01T12:00", "--birth", "1980-05-01T10:00", "--with", "1990-02-03T04:05:59", "--json"});
  EXPECT_THAT(seconds.out, HasSubstr("\"together\":{\"with\":\"1990-02-03T04:05:59\""));
}

// Five lines go in and five answers come out in the same order. The three bad ones in the middle
// become error objects on stdout and the exit status becomes 1, yet the line after them is still
// answered in full.
TEST_F(CalcTogether, BatchLinesTakeWithAndAreRefusedAlone) {
  const std::string input =
      "--at 2020-04-09T03:25 --birth 1990-03-01T08:30 --with 1985-06-02T00:01\n"
      "--at 2020-04-09T03:25 --birth 1990-03-01T08:30 --with 1985-02-30T00:01\n"
      "--at 2020-04-09T03:25 --with 1985-06-02T00:01\n"
      "--at 2020-04-09T03:25 --birth 1990-03-01T08:30 --with\n"
      "--at 2021-07-14T12:00 --birth 1985-06-02T00:01 --with 1990-03-01T08:30 --type 3\n";
  const Finished f = Run({"--batch"}, input);
  EXPECT_EQ(f.code, 1);
  const std::vector<std::string> lines = Lines(f.out);
  ASSERT_EQ(lines.size(), 5u) << f.out;
  // The expected case repeats the first input line by hand. Dereferencing FromFields relies on
  // these fields naming real moments.
  const TogetherCase first{"first line", *Moment::FromFields(2020, 4, 9, 3, 25),
                           *Moment::FromFields(1990, 3, 1, 8, 30), *Moment::FromFields(1985, 6, 2, 0, 1)};
  const std::optional<Json> a = JsonReader::Read(lines[0]);
  ASSERT_TRUE(a.has_value()) << lines[0];
  ExpectTogether(*a, first);
  EXPECT_EQ(
      lines[1],
      "{\"error\":\"--with: day 30 does not exist in February 1985 (it has 28 days): 1985-02-30T00:01\"}");
  EXPECT_EQ(lines[2], "{\"error\":\"--with needs --birth (the first person's birth)\"}");
  EXPECT_EQ(lines[3], "{\"error\":\"option --with needs a value\"}");
  // With the search of a type: both members.
  const TogetherCase last{"last line", *Moment::FromFields(2021, 7, 14, 12),
                          *Moment::FromFields(1985, 6, 2, 0, 1), *Moment::FromFields(1990, 3, 1, 8, 30)};
  const std::optional<Json> e = JsonReader::Read(lines[4]);
  ASSERT_TRUE(e.has_value()) << lines[4];
  EXPECT_NE(e->Find("luck"), nullptr);
  ExpectTogether(*e, last);
}

// On the command line a bad query exits with 2, prints nothing on stdout and explains itself on
// stderr, whereas a batch reports it on stdout and exits with 1. The last two cases have valid
// births and are refused for their other options.
TEST_F(CalcTogether, BadSecondBirthIsAClearErrorAsABadFirstIs) {
  const struct {
    const char* name;
    std::vector<std::string> args;
    const char* message;
  } cases[] = {
      {"not a moment",
       {"--birth", "1990-03-01T08:30", "--with", "tomorrow"},
       "--with: not a moment of the form YYYY-MM-DDTHH:MM[:SS]: tomorrow"},
      {"a date without a time",
       {"--birth", "1990-03-01T08:30", "--with", "1990-03-01"},
       "--with: not a moment of the form YYYY-MM-DDTHH:MM[:SS]: 1990-03-01"},
      {"month 13",
       {"--birth", "1990-03-01T08:30", "--with", "1990-13-01T00:00"},
       "--with: month 13 does not exist (months run 01 to 12): 1990-13-01T00:00"},
      {"29 February of a common year",
       {"--birth", "1990-03-01T08:30", "--with", "1900-02-29T00:00"},
       "--with: day 29 does not exist in February 1900 (it has 28 days): 1900-02-29T00:00"},
      {"hour 24",
       {"--birth", "1990-03-01T08:30", "--with", "1990-02-03T24:00"},
       "--with: hour 24 does not exist (hours run 00 to 23): 1990-02-03T24:00"},
      {"year 10000",
       {"--birth", "1990-03-01T08:30", "--with", "10000-01-01T00:00"},
       "--with: years run from 1 to 9999: 10000-01-01T00:00"},
      {"empty", {"--birth", "1990-03-01T08:30", "--with", ""}, "--with: not a moment of the form"},
      {"no value", {"--birth", "1990-03-01T08:30", "--with"}, "option --with needs a value"},
      {"no first person", {"--with", "1990-03-01T08:30"}, "--with needs --birth (the first person's birth)"},
      {"forecast without a type",
       {"--forecast", "3", "--birth", "1990-03-01T08:30", "--with", "1990-03-01T08:30"},
       "--forecast needs --type 0..6"},
      {"forecast in double storage",
       {"--forecast", "3", "--type", "1", "--storage", "double", "--birth", "1990-03-01T08:30", "--with",
        "1990-03-01T08:30"},
       "--storage double does not apply"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const Finished f = Run(c.args);
    EXPECT_EQ(f.code, 2);
    EXPECT_EQ(f.out, "");
    EXPECT_THAT(f.err, StartsWith("zentrova-calc: "));
    // Compared as a part of the text, which is why the case of the empty value can give only the
    // start of its message.
    EXPECT_THAT(f.err, HasSubstr(c.message));
  }
}

// The shared windows over days, as a table and as JSON: each day is the definitions' windows of that day.
TEST_F(CalcTogether, ForecastPrintsTheSharedWindowsOfEachDay) {
  const Moment a = *Moment::FromFields(1980, 5, 1, 10), b = *Moment::FromFields(1990, 2, 3, 4, 5);
  // The query names 17:45, but the forecast covers whole days from the first one on, so the
  // reference starts at midnight. The ten days include 31 March 2024, when the clocks change in
  // the default zone, Europe/Berlin.
  const Moment first = *Moment::FromFields(2024, 3, 28);
  const int days = 10;
  const std::vector<std::string> args = {"--forecast", std::to_string(days),
                                         "--type",     "1",
                                         "--at",       "2024-03-28T17:45",
                                         "--birth",    Iso(a),
                                         "--with",     Iso(b)};
  const Finished table = Run(args);
  ASSERT_EQ(table.code, 0) << table.err;
  const std::vector<std::string> lines = Lines(table.out);
  // One title line and then one line for each day, so day i is at index 1 + i.
  ASSERT_EQ(lines.size(), days + 1u) << table.out;
  EXPECT_EQ(lines[0], "Shared favourable times of type 1, Sensual Type (MUSIC), birth " + Iso(a) + " with " +
                          Iso(b) + ", 10 days from 2024-03-28");
  std::vector<std::string> json_args = args;
  json_args.push_back("--json");
  const Finished json = Run(json_args);
  ASSERT_EQ(json.code, 0) << json.err;
  const std::optional<Json> answer = JsonReader::Read(json.out);
  ASSERT_TRUE(answer.has_value()) << json.out;
  const Json& forecast = *answer->Find("forecast");
  EXPECT_EQ(forecast.Find("birth")->text, Iso(a));
  EXPECT_EQ(forecast.Find("with")->text, Iso(b));
  EXPECT_EQ(forecast.Find("type")->number, 1);
  const Json& list = *forecast.Find("days");
  ASSERT_EQ(list.items.size(), static_cast<std::size_t>(days));
  Moment day = first;
  for (int i = 0; i < days; ++i) {
    const ReferenceTogetherType r = ReferenceTogether(day, a, b, 1);
    EXPECT_EQ(lines[1 + i], Iso(day).substr(0, 10) + "  " + WindowsText(r.windows));
    const Json& d = list.items[i];
    EXPECT_EQ(d.Find("date")->text, Iso(day).substr(0, 10));
    std::vector<std::string> got, want;
    for (const Json& w : d.Find("windows")->items)
      got.push_back(w.Find("from")->text + "~" + w.Find("to")->text);
    for (const ReferenceWindow& w : r.windows) want.push_back(HourMinute(w.first) + "~" + HourMinute(w.last));
    EXPECT_EQ(got, want) << Iso(day);
    day = *day.AddDays(1);
  }
}

// Times are kept as text in the form the script prints, and an end of "-" stands for an event
// without one.
struct ParsedEvent {
  std::string uid, start, end, summary;
};

// Two digits make one byte: 4142 becomes AB. An odd digit at the end is ignored. In this form a
// summary cannot disturb the splitting at tabs and line ends.
std::string FromHex(const std::string& hex) {
  std::string out;
  for (std::size_t i = 0; i + 1 < hex.size(); i += 2)
    out += static_cast<char>(std::stoi(hex.substr(i, 2), nullptr, 16));
  return out;
}

// The events of a calendar file as python3-icalendar reads them.
std::optional<std::vector<ParsedEvent>> ReadCalendar(const fs::path& file) {
  const std::string python = ZENTROVA_PYTHON3;
  const std::string command = "'" + python + "' '" + ZENTROVA_ICS_DUMP + "' '" + file.string() + "'";
  FILE* pipe = ::popen(command.c_str(), "r");
  if (pipe == nullptr) return std::nullopt;
  std::string output;
  char buffer[4096];
  // The output is read to its end before pclose, which waits for the script and returns its wait
  // status.
  for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;) output.append(buffer, n);
  const int status = ::pclose(pipe);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << output;
  std::vector<ParsedEvent> events;
  for (const std::string& line : Lines(output)) {
    std::vector<std::string> f;
    std::stringstream s(line);
    // Splitting this way yields no field after a final tab, so an event with an empty summary has
    // five fields and is reported as unexpected.
    for (std::string field; std::getline(s, field, '\t');) f.push_back(field);
    if (f.size() == 4 && f[0] == "CALENDAR") {
      EXPECT_EQ(f[1], "2.0");
      EXPECT_EQ(f[3], "0") << "parse errors";
    } else if (f.size() == 6 && f[0] == "EVENT") {
      events.push_back({f[1], f[2], f[3], FromHex(f[5])});
    } else {
      ADD_FAILURE() << "unexpected parser output: " << line;
    }
  }
  return events;
}

// Two weeks of a pair's shared windows as a calendar: every window an event at its first and last minute,
// named for both people, and the same identifiers when the same days are written again, the people named
// the other way round included.
TEST_F(CalcTogether, CalendarOfAPairParsesAndKeepsItsIdentifiers) {
  const std::string python = ZENTROVA_PYTHON3;
  // The project's package list holds python3-icalendar: without it the test fails rather than skips.
  ASSERT_FALSE(python.empty()) << "no system python3";
  // The module is tried before any calendar is written, so that a missing package gives this
  // message and not a parser failure later.
  ASSERT_EQ(std::system(("'" + python + "' -c 'import icalendar' 2>/dev/null").c_str()), 0)
      << "python3 has no icalendar module (python3-icalendar, in packages.txt)";
  const Moment a = *Moment::FromFields(1980, 5, 1, 10), b = *Moment::FromFields(1990, 2, 3, 4, 5);
  const Moment first = *Moment::FromFields(2024, 3, 25);
  const int days = 14;
  // Writes one calendar and reads it back. Nothing may appear on stdout, since the events go to
  // the file; if the script cannot be started the list is empty.
  const auto write = [&](const Moment& x, const Moment& y, const std::string& type, const std::string& lang,
                         const fs::path& file) {
    const Finished f = Run({"--forecast", std::to_string(days), "--type", type, "--at", "2024-03-25T09:00",
                            "--birth", Iso(x), "--with", Iso(y), "--lang", lang, "--ics", file.string()});
    EXPECT_EQ(f.code, 0) << f.err;
    EXPECT_EQ(f.out, "");
    return ReadCalendar(file).value_or(std::vector<ParsedEvent>{});
  };
  const std::vector<ParsedEvent> events = write(a, b, "0", "en", dir_ / "pair.ics");

  std::vector<ParsedEvent> expected;
  Moment day = first;
  for (int i = 0; i < days; ++i) {
    for (const ReferenceWindow& w : ReferenceTogether(day, a, b, 0).windows) {
      const std::string date = Iso(day).substr(0, 10);
      ParsedEvent e;
      e.start = date + "T" + HourMinute(w.first) + ":00";
      // A window of a single minute has the same first and last minute, and its event is expected
      // without an end. A window from 600 to 660 runs from 10:00 to 11:00.
      e.end = w.last > w.first ? date + "T" + HourMinute(w.last) + ":00" : "-";
      expected.push_back(e);
    }
    day = *day.AddDays(1);
  }
  ASSERT_EQ(events.size(), expected.size());
  // Guards against two empty lists agreeing: there must be at least as many events as days.
  ASSERT_GE(events.size(), static_cast<std::size_t>(days));
  std::set<std::string> uids;
  for (std::size_t i = 0; i < events.size(); ++i) {
    EXPECT_EQ(events[i].start, expected[i].start) << i;
    EXPECT_EQ(events[i].end, expected[i].end) << i;
    EXPECT_EQ(events[i].summary,
              "Shared favourable time: Motorical Type (SPORT) (1980-05-01 10:00 and 1990-02-03 04:05)");
    // The identifier holds both births, here the earlier one first.
    EXPECT_THAT(events[i].uid, HasSubstr("19800501T100000-19900203T040500@zentrova"));
    uids.insert(events[i].uid);
  }
  EXPECT_EQ(uids.size(), events.size()) << "identifiers repeat";

  // Both the order of the people and the language differ from the first calendar. The identifiers
  // must match one by one, while the summary follows the order that was typed.
  const std::vector<ParsedEvent> again = write(b, a, "0", "ru", dir_ / "again.ics");
  ASSERT_EQ(again.size(), events.size());
  for (std::size_t i = 0; i < events.size(); ++i) EXPECT_EQ(again[i].uid, events[i].uid) << i;
  EXPECT_EQ(again[0].summary,
            "Общее благоприятное время: Моторный Тип (СПОРТ) (1990-02-03 04:05 и 1980-05-01 10:00)");
  // Another type over the same days and people must share no identifier with the first calendar.
  for (const ParsedEvent& e : write(a, b, "1", "en", dir_ / "other.ics"))
    EXPECT_EQ(uids.count(e.uid), 0u) << e.uid;
}

}  // namespace
