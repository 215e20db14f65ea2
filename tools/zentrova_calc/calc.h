#pragma once
// zentrova-calc: parses one query (the command line, or one line of --batch input) and renders the model's
// answer as a readable table or as one JSON object. No I/O of its own except through the streams passed in
// and the calendar file that --ics names.

#include <iosfwd>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "model/moment.h"
#include "model/rhythm.h"
#include "tools/zentrova_calc/streams.h"

namespace zentrova::calc {

enum class Storage { kSingle, kDouble };

// Exit status of the program.
inline constexpr int kExitOk = 0;
inline constexpr int kExitQueryFailed = 1;  // a query could not be answered (in batch: at least one line)
inline constexpr int kExitUsage = 2;        // the command line is not a query
inline constexpr int kExitIoFailed = 3;     // reading stdin, writing stdout or the calendar file failed

// The longest batch line read; a longer one is answered by an error line.
inline constexpr std::size_t kMaxBatchLine = 4096;
// The longest forecast, in days (ten years).
inline constexpr int kMaxForecastDays = 3660;

struct Query {
  std::optional<model::Moment> at;  // absent: the current local time
  model::ViewList view = model::vAll;
  std::optional<model::Moment> birth;
  std::optional<model::Moment> with;  // a second person's birth: the two together, each in view "your"
  Storage storage = Storage::kSingle;
  std::optional<int> type;           // the favourable-time search for this type, 0..6
  std::optional<int> forecast_days;  // the favourable windows of `type` on this many days from the shown date
  std::optional<std::string> ics;    // write the forecast to this iCalendar file instead of stdout
  bool russian = false;              // type titles in Russian
  bool json = false;
  bool batch = false;
  bool help = false;
};

// A query, or the one-line reason it is not one.
struct Parsed {
  std::optional<Query> query;
  std::string error;
};

Parsed ParseArgs(const std::vector<std::string>& args);
// Splits a batch line at blanks and tabs.
std::vector<std::string> SplitLine(std::string_view line);

// The moment the query computes: the birth moment in view "birth", else --at, else the local time.
// nullopt when that is the local time and the clock could not give it.
std::optional<model::Moment> ShownMoment(const Query& q, const Clock& clock);
// The answer to a query on stdout (a table, or one JSON object ending in "\n"), or why there is none.
struct Answer {
  std::string text;
  std::optional<std::string> error;
  bool io_failed = false;  // the error is a failed write of the calendar file
};
Answer Render(const Query& q, const Clock& clock);
std::string JsonError(std::string_view message);
std::string Usage();

// The whole program; returns its exit status (kExit...). Every write to `out` is checked, and a failed
// read of `in` or write of `out` ends the run with a message on `err`.
int Run(const std::vector<std::string>& args, std::istream& in, std::ostream& out, std::ostream& err,
        const Clock& clock);

}  // namespace zentrova::calc
