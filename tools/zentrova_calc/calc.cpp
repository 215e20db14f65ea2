#include "tools/zentrova_calc/calc.h"

#include <cstdio>
#include <istream>
#include <ostream>
#include <sstream>

#include "model/bands.h"
#include "model/luck_search.h"

namespace zentrova::calc {

using model::Moment;

namespace {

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

const char* MoodName(std::uint8_t mood) {
  static const char* const kNames[] = {"good", "normal", "bad"};
  return kNames[mood > 2 ? 2 : mood];
}

// Enough digits for the value to read back exactly in its own width.
std::string Number(float v) {
  char b[32];
  std::snprintf(b, sizeof b, "%.9g", static_cast<double>(v));
  return b;
}
std::string Number(double v) {
  char b[40];
  std::snprintf(b, sizeof b, "%.17g", v);
  return b;
}

std::string JsonString(std::string_view s) {
  std::string out = "\"";
  for (char c : s) {
    switch (c) {
      case '"':
        out += "\\\"";
        break;
      case '\\':
        out += "\\\\";
        break;
      case '\n':
        out += "\\n";
        break;
      case '\r':
        out += "\\r";
        break;
      case '\t':
        out += "\\t";
        break;
      default:
        if (static_cast<unsigned char>(c) < 0x20) {
          char b[8];
          std::snprintf(b, sizeof b, "\\u%04x", c);
          out += b;
        } else {
          out += c;
        }
    }
  }
  return out + "\"";
}

std::optional<Moment> ParseMomentArg(const std::string& text) {
  // Accept the documented forms only: a date with hours and minutes, seconds optional.
  if (text.size() != 16 && text.size() != 19) return std::nullopt;
  return Moment::ParseIso(text);
}

template <class Stored>
void AppendTypesJson(std::string& out, const model::Rhythms<Stored>& r) {
  out += "\"types\":[";
  for (std::uint8_t i = 0; i < model::kMemoryCount; ++i) {
    if (i) out += ",";
    const std::uint8_t p = r.percent[i];
    out += "{\"index\":" + std::to_string(i) + ",\"day\":" + Number(r.day[i]) +
           ",\"combined\":" + Number(r.combined[i]) + ",\"percent\":" + std::to_string(p) +
           ",\"band\":" + std::to_string(model::PercentBand(p)) +
           ",\"point_band\":" + std::to_string(model::PointBand(p)) +
           ",\"mood\":" + std::to_string(model::SmileImage(p)) + "}";
  }
  out += "]";
}

template <class Stored>
void AppendTypesTable(std::ostringstream& out, const model::Rhythms<Stored>& r) {
  out << "type  percent  band  point band  mood    day value             combined value\n";
  for (std::uint8_t i = 0; i < model::kMemoryCount; ++i) {
    const std::uint8_t p = r.percent[i];
    char line[160];
    std::snprintf(line, sizeof line, "%-4d  %7d  %4d  %10d  %-6s  %-20s  %s\n", i, p, model::PercentBand(p),
                  model::PointBand(p), MoodName(model::SmileImage(p)), Number(r.day[i]).c_str(),
                  Number(r.combined[i]).c_str());
    out << line;
  }
}

model::TLuckResult LuckOf(const Query& q, const Moment& shown) {
  return model::FindLuckPoints(shown, q.birth.value_or(shown), q.view, static_cast<std::uint8_t>(*q.type));
}

}  // namespace

std::string Usage() {
  return "usage: zentrova-calc [--at YYYY-MM-DDTHH:MM[:SS]] [--view all|your|birth] [--birth "
         "YYYY-MM-DDTHH:MM]\n"
         "                     [--storage single|double] [--type 0..6] [--json]\n"
         "       zentrova-calc --batch   (one query per line on stdin, one JSON object per line out)\n"
         "Default: the current local time, view all, single storage. View \"your\" averages the year cycle\n"
         "with the birth day's; view \"birth\" shows the birth moment itself (--at is then not used).\n";
}

std::vector<std::string> SplitLine(std::string_view line) {
  std::vector<std::string> words;
  std::string word;
  for (char c : line) {
    if (c == ' ' || c == '\t' || c == '\r' || c == '\n') {
      if (!word.empty()) words.push_back(std::move(word));
      word.clear();
    } else {
      word += c;
    }
  }
  if (!word.empty()) words.push_back(std::move(word));
  return words;
}

Parsed ParseArgs(const std::vector<std::string>& args) {
  Query q;
  const auto fail = [](std::string message) { return Parsed{std::nullopt, std::move(message)}; };
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    const bool takes_value =
        a == "--at" || a == "--view" || a == "--birth" || a == "--storage" || a == "--type";
    if (takes_value && i + 1 >= args.size()) return fail("option " + a + " needs a value");
    const std::string value = takes_value ? args[++i] : std::string();
    if (a == "--at" || a == "--birth") {
      const auto m = ParseMomentArg(value);
      if (!m) return fail("not a moment between years 1 and 9999 (YYYY-MM-DDTHH:MM[:SS]): " + value);
      (a == "--at" ? q.at : q.birth) = *m;
    } else if (a == "--view") {
      if (value == "all")
        q.view = model::vAll;
      else if (value == "your")
        q.view = model::vYour;
      else if (value == "birth")
        q.view = model::vBirth;
      else
        return fail("unknown view (all, your or birth): " + value);
    } else if (a == "--storage") {
      if (value == "single")
        q.storage = Storage::kSingle;
      else if (value == "double")
        q.storage = Storage::kDouble;
      else
        return fail("unknown storage (single or double): " + value);
    } else if (a == "--type") {
      if (value.size() != 1 || value[0] < '0' || value[0] > '6') return fail("type must be 0..6: " + value);
      q.type = value[0] - '0';
    } else if (a == "--json") {
      q.json = true;
    } else if (a == "--batch") {
      q.batch = true;
    } else if (a == "--help" || a == "-h") {
      q.help = true;
    } else {
      return fail("unknown option: " + a);
    }
  }
  if (q.view != model::vAll && !q.birth)
    return fail(std::string("view ") + ViewName(q.view) + " needs --birth");
  return Parsed{q, {}};
}

Moment ShownMoment(const Query& q, const Moment& now) {
  if (q.view == model::vBirth) return *q.birth;
  return q.at.value_or(now);
}

std::string RenderJson(const Query& q, const Moment& now) {
  const Moment shown = ShownMoment(q, now);
  const Moment birth = q.birth.value_or(shown);
  std::string out = "{\"moment\":" + JsonString(shown.ToIso()) + ",\"view\":\"" + ViewName(q.view) +
                    "\",\"storage\":\"" + (q.storage == Storage::kSingle ? "single" : "double") + "\",";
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
  return out + "}";
}

std::string RenderTable(const Query& q, const Moment& now) {
  const Moment shown = ShownMoment(q, now);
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
    for (const model::TLuckPoint& p : r.Points)
      out << "  " << model::FormatHourMinute(p.IMinute) << "  type " << int(p.BMemory) << "  "
          << int(p.BPercent) << "%" << (p.BMatched ? "" : "  (closest approach, never within five points)")
          << "\n";
  }
  return out.str();
}

std::string JsonError(std::string_view message) { return "{\"error\":" + JsonString(message) + "}"; }

int Run(const std::vector<std::string>& args, std::istream& in, std::ostream& out, std::ostream& err,
        const Moment& now) {
  const Parsed parsed = ParseArgs(args);
  if (!parsed.query) {
    err << "zentrova-calc: " << parsed.error << "\n";
    return 2;
  }
  const Query& q = *parsed.query;
  if (q.help) {
    out << Usage();
    return 0;
  }
  if (!q.batch) {
    out << (q.json ? RenderJson(q, now) : RenderTable(q, now)) << (q.json ? "\n" : "");
    return 0;
  }
  if (args.size() != 1) {
    err << "zentrova-calc: --batch takes its queries from stdin, not from the command line\n";
    return 2;
  }
  std::string line;
  while (std::getline(in, line)) {
    const std::vector<std::string> words = SplitLine(line);
    if (words.empty()) continue;
    const Parsed p = ParseArgs(words);
    if (!p.query) {
      out << JsonError(p.error) << "\n";
    } else if (p.query->batch || p.query->help) {
      out << JsonError("--batch and --help are not queries") << "\n";
    } else {
      out << RenderJson(*p.query, now) << "\n";
    }
    out.flush();
  }
  return 0;
}

}  // namespace zentrova::calc
