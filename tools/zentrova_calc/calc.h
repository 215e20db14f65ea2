#pragma once
// zentrova-calc: parses one query (the command line, or one line of --batch input) and renders the model's
// answer as a readable table or as one JSON object. No I/O of its own except through the streams passed in.

#include <iosfwd>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "model/moment.h"
#include "model/rhythm.h"

namespace zentrova::calc {

enum class Storage { kSingle, kDouble };

struct Query {
  std::optional<model::Moment> at;  // absent: the current local time
  model::ViewList view = model::vAll;
  std::optional<model::Moment> birth;
  Storage storage = Storage::kSingle;
  std::optional<int> type;  // the favourable-time search for this type, 0..6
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

// The moment the query computes: the birth moment in view "birth", else --at, else `now`.
model::Moment ShownMoment(const Query& q, const model::Moment& now);
std::string RenderJson(const Query& q, const model::Moment& now);
std::string RenderTable(const Query& q, const model::Moment& now);
std::string JsonError(std::string_view message);
std::string Usage();

// The whole program: exit code 0, or 2 on bad input (batch mode reports bad lines and goes on).
int Run(const std::vector<std::string>& args, std::istream& in, std::ostream& out, std::ostream& err,
        const model::Moment& now);

}  // namespace zentrova::calc
