// A fixed-seed fuzz of zentrova-calc's command line and batch lines: whatever comes in, the exit status
// is one of the documented ones, every batch line gets exactly one line out, and every JSON line is a
// valid JSON object in valid UTF-8. Bounded by a fixed number of cases (a few seconds).
#include <gtest/gtest.h>

#include <random>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "model/utf8.h"
#include "tools/zentrova_calc/calc.h"

namespace zentrova::calc {
namespace {

// A strict JSON reader that only says whether `text` is one JSON value.
class JsonChecker {
 public:
  // Blanks may surround the value, but nothing else may follow it: "{} {}" parses its first object
  // and then fails because pos_ has not reached the end.
  static bool IsValue(std::string_view text) {
    JsonChecker c(text);
    c.Blank();
    if (!c.Value()) return false;
    c.Blank();
    return c.pos_ == text.size();
  }

 private:
  explicit JsonChecker(std::string_view t) : t_(t) {}
  // Is false at the end of the text, so callers can test for a character without a bounds check of
  // their own.
  bool At(char c) const { return pos_ < t_.size() && t_[pos_] == c; }
  void Blank() {
    while (pos_ < t_.size() && (t_[pos_] == ' ' || t_[pos_] == '\t' || t_[pos_] == '\n' || t_[pos_] == '\r'))
      ++pos_;
  }
  bool Literal(std::string_view word) {
    // substr stops at the end of the text, so a cut-off "tru" simply compares unequal to "true".
    if (t_.substr(pos_, word.size()) != word) return false;
    pos_ += word.size();
    return true;
  }
  bool Value() {
    // Bounds the recursion through Object and Array: 64 nested values pass and the 65th fails. The
    // early return leaves depth_ raised, which does no harm because every caller then gives up on
    // the whole text.
    if (++depth_ > 64) return false;
    bool ok = false;
    // The first character settles which kind of value to expect. Anything unknown, and the end of
    // the text, falls through to Number, which fails for want of a digit.
    if (At('{'))
      ok = Object();
    else if (At('['))
      ok = Array();
    else if (At('"'))
      ok = String();
    else if (At('t'))
      ok = Literal("true");
    else if (At('f'))
      ok = Literal("false");
    else if (At('n'))
      ok = Literal("null");
    else
      ok = Number();
    --depth_;
    return ok;
  }
  bool Object() {
    ++pos_;
    Blank();
    // An empty object is accepted only here, directly after the opening brace. After a comma the
    // loop insists on another key, so a trailing comma fails.
    if (At('}')) return ++pos_, true;
    for (;;) {
      Blank();
      // The quote has to be tested first, because String skips its opening character without
      // looking at it.
      if (!At('"') || !String()) return false;
      Blank();
      if (!At(':')) return false;
      ++pos_;
      Blank();
      if (!Value()) return false;
      Blank();
      if (At('}')) return ++pos_, true;
      if (!At(',')) return false;
      ++pos_;
    }
  }
  bool Array() {
    ++pos_;
    Blank();
    if (At(']')) return ++pos_, true;
    for (;;) {
      Blank();
      // In "[1,]" this call meets the closing bracket, ends up in Number and fails, which is how a
      // trailing comma is refused.
      if (!Value()) return false;
      Blank();
      if (At(']')) return ++pos_, true;
      if (!At(',')) return false;
      ++pos_;
    }
  }
  bool String() {
    ++pos_;
    while (pos_ < t_.size()) {
      // Read as unsigned so that the bytes of non-ASCII characters, 0x80 and up, are not taken for
      // control characters by the test below. Their UTF-8 validity is not judged here; the tests
      // check it with FindInvalidUtf8.
      const auto c = static_cast<unsigned char>(t_[pos_++]);
      if (c == '"') return true;
      if (c < 0x20) return false;
      if (c != '\\') continue;
      if (pos_ >= t_.size()) return false;
      const char e = t_[pos_++];
      if (e == 'u') {
        for (int i = 0; i < 4; ++i, ++pos_)
          if (pos_ >= t_.size() || !std::isxdigit(static_cast<unsigned char>(t_[pos_]))) return false;
      } else if (std::string_view("\"\\/bfnrt").find(e) == std::string_view::npos) {
        return false;
      }
    }
    return false;
  }
  bool Number() {
    const std::size_t start = pos_;
    if (At('-')) ++pos_;
    // A leading zero stands alone. For "01" this consumes the "0", Number succeeds, and IsValue
    // then rejects the text because of the leftover "1".
    if (At('0')) {
      ++pos_;
    } else {
      if (!Digits()) return false;
    }
    if (At('.')) {
      ++pos_;
      if (!Digits()) return false;
    }
    if (At('e') || At('E')) {
      ++pos_;
      if (At('+') || At('-')) ++pos_;
      if (!Digits()) return false;
    }
    return pos_ > start;
  }
  // Requires at least one digit, so "1." and "1e" fail in Number.
  bool Digits() {
    const std::size_t start = pos_;
    while (pos_ < t_.size() && t_[pos_] >= '0' && t_[pos_] <= '9') ++pos_;
    return pos_ > start;
  }

  std::string_view t_;
  std::size_t pos_ = 0;
  int depth_ = 0;
};

// Both fuzz tests rely on this checker's verdict, so it is tried on known good and bad texts
// first.
TEST(JsonChecker, TellsJsonFromNotJson) {
  for (const char* ok : {"{}", "{\"a\":[1,-2.5e3,true,null,\"x\\u00e9\\n\"]}", " [ ] "})
    EXPECT_TRUE(JsonChecker::IsValue(ok)) << ok;
  for (const char* bad : {"", "{", "{\"a\"}", "[1,]", "\"a\x01\"", "\"\\x\"", "01", "{} {}", "tru"})
    EXPECT_FALSE(JsonChecker::IsValue(bad)) << bad;
}

// Every choice draws on one generator, so the order of the Pick calls decides the cases: adding or
// moving a call changes all that follow. The sequence of std::mt19937 is fixed by the standard,
// but that of uniform_int_distribution is not, so the same seed may give other cases with another
// standard library.
class Fuzzer {
 public:
  explicit Fuzzer(unsigned seed) : rng_(seed) {}

  // One command-line word: mostly the tool's own words, sometimes anything at all.
  std::string Word() {
    static const std::vector<std::string> options = {
        "--at",   "--view",  "--birth", "--storage", "--type", "--forecast", "--json", "--lang",
        "--help", "--batch", "-h",      "--",        "-",      "--ATT",      "--at="};
    static const std::vector<std::string> values = {"all",
                                                    "your",
                                                    "birth",
                                                    "single",
                                                    "double",
                                                    "en",
                                                    "ru",
                                                    "0",
                                                    "3",
                                                    "6",
                                                    "7",
                                                    "-1",
                                                    "1",
                                                    "30",
                                                    "0030",
                                                    "3661",
                                                    "99999999999999999999",
                                                    "2020-04-09T03:25",
                                                    "2023-02-29T10:00",
                                                    "9999-12-31T23:59:59",
                                                    "0001-01-01T00:00",
                                                    "0000-01-01T00:00",
                                                    "10000-01-01T00:00",
                                                    "2020-04-09 03:25",
                                                    "2020-13-01T00:00",
                                                    "2020-04-09T24:00",
                                                    "2020-04-09T03:25:60",
                                                    "1990-03-01T08:30",
                                                    "1996-02-29T00:00"};
    // Out of ten draws, on average four give an option, three a listed value, one a moment and one
    // random bytes. The remaining one is split between a listed value and a single letter repeated
    // 1 to 3000 times.
    switch (Pick(10)) {
      case 0:
        return RandomBytes(Pick(12) + 1);
      case 1:
        return Moment();
      case 2:
        return Pick(2) ? values[Pick(values.size())]
                       : std::string(Pick(3000) + 1, static_cast<char>('a' + Pick(26)));
      case 3:
      case 4:
      case 5:
        return values[Pick(values.size())];
      default:
        return options[Pick(options.size())];
    }
  }

  std::vector<std::string> Args() {
    std::vector<std::string> args;
    // Gives 0 to 6 words, so the empty command line is tried too.
    const std::size_t n = Pick(7);
    for (std::size_t i = 0; i < n; ++i) args.push_back(Word());
    return args;
  }

  // One batch line (without its line end): blank, overlong, or words joined by blanks and tabs.
  std::string Line() {
    switch (Pick(12)) {
      case 0:
        return "";
      case 1:
        return std::string(Pick(3) + 1, Pick(2) ? ' ' : '\t');
      case 2:
        // Lengths run from two below kMaxBatchLine to two above it, so both sides of the limit and
        // the limit itself are met.
        return std::string(kMaxBatchLine - 2 + Pick(5), 'q');
      default: {
        std::string line;
        for (const std::string& w : Args()) {
          // RandomBytes can produce a line feed, which would turn one line into two and upset the
          // count that the batch test compares.
          if (w.find('\n') != std::string::npos) continue;
          line += w;
          line += Pick(4) ? " " : "\t";
        }
        // One such line in five ends in a carriage return, as lines of a file with CRLF line ends
        // do.
        if (Pick(5) == 0) line += "\r";
        return line;
      }
    }
  }

  // n must be at least 1: the bounds are inclusive, and with 0 the subtraction would wrap round to
  // the largest size_t.
  std::size_t Pick(std::size_t n) { return std::uniform_int_distribution<std::size_t>(0, n - 1)(rng_); }

 private:
  std::string RandomBytes(std::size_t n) {
    std::string s;
    for (std::size_t i = 0; i < n; ++i) s += static_cast<char>(Pick(256));
    return s;
  }
  // A moment-shaped word with random digits, so that each field's check is reached.
  std::string Moment() {
    // Each "d" is a placeholder replaced by a digit below, while the separators stay. Fields are
    // not kept in range, so a month can come out as 00 or 37.
    std::string s = "dddd-dd-ddTdd:dd";
    if (Pick(2)) s += ":dd";
    for (char& c : s)
      if (c == 'd') c = static_cast<char>('0' + Pick(10));
    return s;
  }
  std::mt19937 rng_;
};

// A fixed clock keeps the answers independent of when the test runs. The results of FromFields are
// dereferenced unchecked, so the fields must form a real date and time.
const Clock kClock{*model::Moment::FromFields(2021, 5, 6, 7, 8, 9),
                   *model::Moment::FromFields(2021, 5, 6, 5, 8, 9)};

std::string Printable(const std::vector<std::string>& args) {
  std::string s;
  for (const std::string& a : args) {
    s += '[';
    // Words can be 3000 letters long, so each is cut to 40 bytes in the trace. The brackets show
    // where a word that contains blanks begins and ends.
    s.append(a, 0, 40);
    s += ']';
  }
  return s;
}

TEST(ZentrovaCalcFuzz, CommandLines) {
  Fuzzer fuzz(20240611);
  int answered = 0;
  for (int i = 0; i < 20000; ++i) {
    const std::vector<std::string> args = fuzz.Args();
    const bool json = std::find(args.begin(), args.end(), "--json") != args.end();
    // The input is empty, so a successful --batch run has no lines to answer; that is why the
    // check for some output below leaves batch runs out.
    std::istringstream in;
    std::ostringstream out, err;
    const int code = calc::Run(args, in, out, err, kClock);
    const std::string o = out.str(), e = err.str();
    SCOPED_TRACE(Printable(args));
    ASSERT_TRUE(code == kExitOk || code == kExitQueryFailed || code == kExitUsage) << code;
    EXPECT_EQ(model::FindInvalidUtf8(o), std::nullopt);
    EXPECT_EQ(model::FindInvalidUtf8(e), std::nullopt);
    if (code == kExitOk) {
      ++answered;
      EXPECT_EQ(e, "");
      const bool batch = std::find(args.begin(), args.end(), "--batch") != args.end();
      const bool help = std::find(args.begin(), args.end(), "--help") != args.end() ||
                        std::find(args.begin(), args.end(), "-h") != args.end();
      if (!batch) {
        EXPECT_FALSE(o.empty());
      }
      if (json && !help && !batch) {
        // Has to stop the test, since back() on an empty string is undefined.
        ASSERT_FALSE(o.empty());
        EXPECT_EQ(o.back(), '\n');
        EXPECT_EQ(std::count(o.begin(), o.end(), '\n'), 1);
        EXPECT_TRUE(JsonChecker::IsValue(o)) << o.substr(0, 200);
      }
    } else {
      // A failed command line leaves standard output empty and puts one prefixed line on the error
      // stream. The size limit holds even when a word has 3000 letters, so the message cannot
      // repeat such a word whole.
      EXPECT_EQ(o, "");
      EXPECT_EQ(e.rfind("zentrova-calc: ", 0), 0u) << e;
      EXPECT_EQ(std::count(e.begin(), e.end(), '\n'), 1) << e;
      EXPECT_LT(e.size(), 400u);
    }
  }
  // The fuzz must reach the answers too, not only the errors.
  EXPECT_GT(answered, 100);
}

TEST(ZentrovaCalcFuzz, BatchLines) {
  Fuzzer fuzz(777);
  int answered_lines = 0, failed_lines = 0;
  for (int batch = 0; batch < 1500; ++batch) {
    // The number of lines, 1 to 20, is fixed before they are made, and the output is later held
    // against it.
    const std::size_t count = fuzz.Pick(20) + 1;
    std::string input;
    for (std::size_t i = 0; i < count; ++i) {
      const std::string line = fuzz.Line();
      input += line;
      // The last line may lack its line end, unless it is empty: then there would be no line at all.
      if (i + 1 < count || line.empty() || fuzz.Pick(2)) input += "\n";
    }
    std::istringstream in(input);
    std::ostringstream out, err;
    const int code = calc::Run({"--batch"}, in, out, err, kClock);
    SCOPED_TRACE("batch " + std::to_string(batch));
    // Even with failing lines the error stream stays empty; their errors are expected among the
    // JSON lines on standard output.
    EXPECT_EQ(err.str(), "");
    const std::string o = out.str();
    EXPECT_EQ(model::FindInvalidUtf8(o), std::nullopt);
    std::vector<std::string> lines;
    std::istringstream split(o);
    for (std::string l; std::getline(split, l);) lines.push_back(l);
    // Stops the test on a mismatch. Since failing lines count as well, this also shows that an
    // error in one line does not end the batch.
    ASSERT_EQ(lines.size(), count) << "one line out per line in";
    bool any_error = false;
    for (const std::string& l : lines) {
      // IsValue comes first because it rejects an empty line, for which front() would be
      // undefined. The brace then narrows any JSON value down to an object.
      ASSERT_TRUE(JsonChecker::IsValue(l) && l.front() == '{') << l.substr(0, 200);
      // Recognises a failure by its opening bytes, so "error" has to be the first key, written
      // without blanks.
      const bool error = l.rfind("{\"error\":", 0) == 0;
      any_error = any_error || error;
      (error ? failed_lines : answered_lines)++;
      if (error) {
        EXPECT_LT(l.size(), 400u);
      }
    }
    // A single failed line is enough to turn the exit status of the whole batch into
    // kExitQueryFailed.
    EXPECT_EQ(code, any_error ? kExitQueryFailed : kExitOk);
  }
  // Both counters need a minimum, or a generator that produced only good or only bad lines would
  // pass unnoticed.
  EXPECT_GT(answered_lines, 100);
  EXPECT_GT(failed_lines, 100);
}

}  // namespace
}  // namespace zentrova::calc
