/*
 * Builds one help page in two passes: placeholders are filled first, and a Russian page then goes
 * through the typography pass. This order lets inserted Russian names be set like the text around
 * them. Both passes read left to right and write to a new string, so an inserted name is not
 * itself searched for placeholders.
 */
#include "tools/make_help_pages/help_pages.h"

#include <stdexcept>

#include "model/russian_typography.h"

namespace zentrova::tools {
namespace {

std::string FillNames(const std::string& page, const std::array<TypeNames, 7>& types) {
  std::string out;
  std::size_t from = 0;
  for (std::size_t at = page.find("{{"); at != std::string::npos; at = page.find("{{", from)) {
    const std::size_t end = page.find("}}", at);
    if (end == std::string::npos)
      throw std::runtime_error("unclosed placeholder at byte " + std::to_string(at));
    const std::string key = page.substr(at + 2, end - at - 2);
    const std::size_t colon = key.find(':');
    const std::string field = key.substr(0, colon);
    const std::string index = colon == std::string::npos ? "" : key.substr(colon + 1);
    // Splitting {{title:3}} gives field "title" and index "3". A key without a colon has an empty
    // index and fails here, and the range test keeps the array access below within its seven
    // entries.
    if (index.size() != 1 || index[0] < '0' || index[0] > '6') {
      throw std::runtime_error("unknown placeholder {{" + key + "}}");
    }
    const TypeNames& type = types[static_cast<std::size_t>(index[0] - '0')];
    out.append(page, from, at - from);
    if (field == "short") {
      out += type.short_name;
    } else if (field == "title") {
      out += type.title;
    } else if (field == "colour") {
      out += type.colour;
    } else {
      throw std::runtime_error("unknown placeholder {{" + key + "}}");
    }
    from = end + 2;
  }
  out.append(page, from, std::string::npos);
  return out;
}

std::string SetRussianText(const std::string& page) {
  std::string out;
  std::size_t i = 0;
  // Kept across tags, so text after a tag nested inside <code> still stays as written.
  bool in_code = false;
  while (i < page.size()) {
    if (page[i] == '<') {
      const std::size_t end = page.find('>', i);
      // A '<' with no '>' after it takes the rest of the page as one tag, copied unchanged, which
      // ends the loop.
      const std::string tag = page.substr(i, end == std::string::npos ? std::string::npos : end - i + 1);
      if (tag.rfind("<code", 0) == 0) in_code = true;
      if (tag.rfind("</code", 0) == 0) in_code = false;
      out += tag;
      i += tag.size();
      continue;
    }
    const std::size_t next = page.find('<', i);
    std::string text = page.substr(i, next == std::string::npos ? std::string::npos : next - i);
    i += text.size();
    if (!in_code) {
      for (char& c : text) {
        if (c == '\n') c = ' ';
      }
      // A line's own indentation read as blanks would leave double blanks; the rule reads single ones.
      std::string single;
      for (const char c : text) {
        if (c == ' ' && !single.empty() && single.back() == ' ') continue;
        single += c;
      }
      // The rule gets one run of text at a time and cannot see across a tag.
      text = model::RussianTypography(single);
    }
    out += text;
  }
  return out;
}

}  // namespace

std::string MakeHelpPage(const std::string& page, const std::array<TypeNames, 7>& types, bool russian) {
  const std::string filled = FillNames(page, types);
  return russian ? SetRussianText(filled) : filled;
}

}  // namespace zentrova::tools
