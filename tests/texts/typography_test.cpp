// Russian typography by one rule: every Russian text a person reads (the content database, the interface
// table, the help pages as built) already reads as the rule makes it, with no-break spaces before dashes,
// after one-letter words and between a number and its word. The saver takes its Russian lines through the
// same rule when it lays them out (checked with its scene).

#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>

#include <string>

#include "app/texts/language_texts.h"
#include "model/russian_typography.h"
#include "tests/texts/reader_texts.h"
#include "tests/texts/text_corpus.h"

namespace zentrova::texts::testing {
namespace {

// The text between the tags of a page, outside <code>, with its line breaks read as blanks: what the
// reader sees.
std::vector<std::string> TextNodes(const std::string& page) {
  std::vector<std::string> nodes;
  bool in_code = false;
  for (std::size_t i = 0; i < page.size();) {
    if (page[i] == '<') {
      const std::size_t end = page.find('>', i);
      const std::string tag = page.substr(i, end - i + 1);
      if (tag.rfind("<code", 0) == 0) in_code = true;
      if (tag.rfind("</code", 0) == 0) in_code = false;
      i = end == std::string::npos ? page.size() : end + 1;
      continue;
    }
    const std::size_t next = page.find('<', i);
    std::string node = page.substr(i, next == std::string::npos ? std::string::npos : next - i);
    i += node.size();
    if (in_code) continue;
    std::string single;
    for (char c : node) {
      if (c == '\n') c = ' ';
      if (c == ' ' && !single.empty() && single.back() == ' ') continue;
      single += c;
    }
    nodes.push_back(single);
  }
  return nodes;
}

std::string Mark(const std::string& text) {
  std::string out;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text.compare(i, 2, "\u00A0") == 0) {
      out += '~';
      ++i;
    } else {
      out += text[i];
    }
  }
  return out;
}

void ExpectSet(const std::string& where, const std::string& text) {
  const std::string set = model::RussianTypography(text);
  EXPECT_EQ(Mark(text), Mark(set)) << where << " (\"~\" marks a no-break space)";
}

TEST(RussianTypographyTest, DatabaseTextsAreSet) {
  int read = 0;
  for (const Text& t : CollectTexts()) {
    if (t.language != Language::kRussian || t.kind == Kind::kSaverLine) continue;
    ExpectSet(t.where, t.text);
    ++read;
  }
  EXPECT_GE(read, 7 * (3 + 7 + 11 + 5));  // titles, short names, descriptions, pairs, advice, levels
}

TEST(RussianTypographyTest, InterfaceTextsAreSet) {
  int read = 0;
  // The start of a saved file's name is taken as written: a no-break space has no place in a file name.
  const app::UiTexts russian = app::TextsFor(false);
  const std::string file_names[] = {russian.word.hint_document_name.toStdString(),
                                    russian.word.point_document_name.toStdString()};
  for (const Document& d : InterfaceTexts()) {
    if (!d.russian) continue;
    if (std::find(std::begin(file_names), std::end(file_names), d.text) != std::end(file_names)) continue;
    ExpectSet(d.where, d.text);
    ++read;
  }
  EXPECT_GT(read, 50);
}

TEST(RussianTypographyTest, HelpPagesAreSet) {
  int pages = 0;
  for (const Document& d : HelpPages()) {
    if (!d.russian) continue;
    ++pages;
    for (const std::string& node : TextNodes(d.text)) ExpectSet(d.where, node);
  }
  EXPECT_EQ(pages, 5);
}

}  // namespace
}  // namespace zentrova::texts::testing
