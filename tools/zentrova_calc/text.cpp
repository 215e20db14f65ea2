/*
 * Turns outside text into output that is safe to embed: one function builds a JSON literal, the
 * other a short echo for messages. Both repair the UTF-8 first, so their loops only have to deal
 * with control characters and, for JSON, quotes and backslashes.
 */
#include "tools/zentrova_calc/text.h"

#include <algorithm>
#include <cstdio>

#include "model/utf8_repair.h"

namespace zentrova::calc {

namespace {
constexpr std::string_view kReplacement = "\xEF\xBF\xBD";
}  // namespace

std::string JsonString(std::string_view s) {
  const std::string valid = model::RepairUtf8(s);
  std::string out = "\"";
  out.reserve(valid.size() + 2);
  for (const char c : valid) {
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
          std::snprintf(b, sizeof b, "\\u%04x", static_cast<unsigned>(c));
          out += b;
        } else {
          out += c;
        }
    }
  }
  return out + "\"";
}

std::string Echo(std::string_view value) {
  // Cut first, so that a huge value is never copied whole.
  const bool cut = value.size() > kEchoBytes;
  const std::string valid = model::RepairUtf8(cut ? model::Utf8Prefix(value, kEchoBytes) : value);
  std::string out;
  for (std::size_t i = 0; i < valid.size();) {
    // At least 1, so the loop always advances.
    const std::size_t n = std::max<std::size_t>(1, model::Utf8SequenceLength(valid, i));
    const auto b0 = static_cast<unsigned char>(valid[i]);
    // U+0085 is C2 85 and is replaced; U+00A0 is C2 A0 and stays.
    const auto b1 = n == 2 ? static_cast<unsigned char>(valid[i + 1]) : 0u;
    // C0 controls and DEL, and C1 controls (U+0080..U+009F), which a terminal may act on.
    const bool control = (n == 1 && (b0 < 0x20 || b0 == 0x7F)) || (n == 2 && b0 == 0xC2 && b1 < 0xA0);
    // A one-byte control grows to three bytes, so 64 of them echo as 192.
    out += control ? kReplacement : std::string_view(valid).substr(i, n);
    i += n;
  }
  if (cut) out += "…";
  return out;
}

}  // namespace zentrova::calc
