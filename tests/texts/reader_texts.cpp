/*
 * Turns the interface table, C++ sources, built help pages and resource files into labelled
 * Documents for the text checks. Sources pass through a small scanner that keeps only their string
 * literals; the other files are taken whole, markup included. An unreadable file is recorded as a
 * test failure and the gathering goes on, so one run can report several. OneBlank is applied by
 * the checks afterwards, so that a phrase broken over two lines still matches.
 */
#include "tests/texts/reader_texts.h"

#include <gtest/gtest.h>

#include <QString>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <type_traits>

#include "app/texts/language_texts.h"

namespace zentrova::texts::testing {
namespace {

namespace fs = std::filesystem;

// Binary mode keeps the bytes as they are. EXPECT_TRUE is used because gtest's ASSERT macros
// cannot stand in a function that returns a value; a file that cannot be opened gives an empty
// string.
std::string ReadFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  EXPECT_TRUE(in.good()) << "cannot read " << path;
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// The literals of one C++ source: "..." and u"..." strings, with adjacent ones joined as the compiler
// joins them; comments, character literals and raw strings (none hold texts) are left out.
std::vector<std::string> Literals(const std::string& code) {
  std::vector<std::string> out;
  std::string current;
  bool open = false;  // a literal was read and may continue after blanks
  for (std::size_t i = 0; i < code.size(); ++i) {
    const char c = code[i];
    if (c == '/' && i + 1 < code.size() && code[i + 1] == '/') {
      i = code.find('\n', i);
      if (i == std::string::npos) break;
      continue;
    }
    if (c == '/' && i + 1 < code.size() && code[i + 1] == '*') {
      i = code.find("*/", i + 2);
      if (i == std::string::npos) break;
      ++i;
      continue;
    }
    // In 1'000 the quote stands between digits and opens nothing; read as a character literal it
    // would swallow the code up to the next quote.
    const bool digit_separator =
        c == '\'' && i > 0 && std::isxdigit(static_cast<unsigned char>(code[i - 1])) && i + 1 < code.size() &&
        std::isxdigit(static_cast<unsigned char>(code[i + 1]));
    if (c == '\'' && !digit_separator) {
      // An escaped character is stepped over, so '\'' ends at its last quote. Skipping the whole
      // literal also keeps '"' from opening a string.
      for (++i; i < code.size() && code[i] != '\''; ++i)
        if (code[i] == '\\') ++i;
      continue;
    }
    if (c == '"') {
      std::string literal;
      for (++i; i < code.size() && code[i] != '"'; ++i) {
        if (code[i] == '\\' && i + 1 < code.size()) {
          const char e = code[++i];
          literal += e == 'n' ? '\n' : e == 'r' ? '\r' : e == 't' ? '\t' : e;
        } else {
          literal += code[i];
        }
      }
      current += literal;
      open = true;
      continue;
    }
    if (open && (c == ' ' || c == '\n' || c == '\t' || c == '\r')) continue;
    // The prefix of a following literal must not end the run: "a" u"b" gives ab.
    if (open && (c == 'u' || c == 'U' || c == 'L') && i + 1 < code.size() && code[i + 1] == '"') continue;
    // Anything else ends the run: f("a" "b", "c") gives ab at the comma and c at the bracket.
    if (open) {
      out.push_back(current);
      current.clear();
      open = false;
    }
  }
  // A literal that ends the code has no later character to flush it.
  if (open) out.push_back(current);
  return out;
}

fs::path SourceDir() { return fs::path(ZENTROVA_SOURCE_DIR); }

}  // namespace

std::vector<Document> InterfaceTexts() {
  // UiTexts holds nothing but its texts, so it reads as an array of them: a text added to it is read too.
  static_assert(std::is_standard_layout_v<app::UiTexts>);
  // The count below divides by the size of a QString, so a remainder would leave part of the
  // struct unread.
  static_assert(sizeof(app::UiTexts) % sizeof(QString) == 0);
  std::vector<Document> out;
  for (const bool english : {true, false}) {
    const app::UiTexts texts = app::TextsFor(english);
    const auto* first = reinterpret_cast<const QString*>(&texts);
    const std::size_t count = sizeof(app::UiTexts) / sizeof(QString);
    for (std::size_t n = 0; n < count; ++n) {
      // The number is the text's position in UiTexts, from 0, so a member inserted in the middle
      // shifts the labels after it.
      out.push_back({std::string("ui ") + (english ? "en " : "ru ") + std::to_string(n),
                     first[n].toStdString(), !english, english});
    }
  }
  return out;
}

std::vector<Document> SourceLiterals() {
  std::vector<Document> out;
  for (const char* file :
       {"app/texts/language_texts.cpp", "app/main_window.cpp", "app/dialogs/about_box.cpp",
        "app/dialogs/user_dialog.cpp", "app/dialogs/wait_window.cpp", "app/favourable/calendar_export.cpp",
        "app/favourable/favourable_reminder.cpp", "app/help/help_window.cpp", "app/export/word_export.cpp",
        "saver/scene.cpp", "model/memory_titles.cpp"}) {
    // The scanner does not know preprocessor lines, so the paths of quoted includes come out as
    // literals too. Neither language flag is set on these documents.
    const std::vector<std::string> literals = Literals(ReadFile(SourceDir() / file));
    EXPECT_FALSE(literals.empty()) << file;
    for (std::size_t n = 0; n < literals.size(); ++n) {
      out.push_back({std::string(file) + " literal " + std::to_string(n), literals[n]});
    }
  }
  return out;
}

std::vector<Document> HelpPages() {
  std::vector<Document> out;
  for (const char* language : {"en", "ru"}) {
    const fs::path folder = fs::path(ZENTROVA_HELP_PAGES) / language;
    EXPECT_TRUE(fs::is_directory(folder)) << folder << " (build zentrova_help_files)";
    // The iterator below would throw on a missing folder; skipping it leaves the failure recorded
    // and the other language still read.
    if (!fs::is_directory(folder)) continue;
    for (const auto& entry : fs::directory_iterator(folder)) {
      if (entry.path().extension() != ".html") continue;
      const bool ru = std::string(language) == "ru";
      // The drift test picks the index pages by this exact label, such as "help en/index.html".
      out.push_back({"help " + std::string(language) + "/" + entry.path().filename().string(),
                     ReadFile(entry.path()), ru, !ru});
    }
  }
  // This one is read from the source tree, not from the built pages, and carries no language.
  out.push_back({"help zentrova.qhp", ReadFile(SourceDir() / "resources/help/zentrova.qhp")});
  return out;
}

std::vector<Document> TemplateAndDesktopFiles() {
  std::vector<Document> out;
  // This iterator throws when the folder is missing, which ends the calling test.
  for (const auto& entry : fs::recursive_directory_iterator(SourceDir() / "resources/word")) {
    if (entry.is_regular_file()) {
      out.push_back({"word " + fs::relative(entry.path(), SourceDir()).string(), ReadFile(entry.path())});
    }
  }
  for (const char* file : {"resources/desktop/zentrova.desktop",
                           "resources/desktop/org.example.zentrova.zentrova.metainfo.xml.in",
                           "resources/desktop/zentrova-kalvimo.xml"}) {
    out.push_back({file, ReadFile(SourceDir() / file)});
  }
  return out;
}

std::string OneBlank(const std::string& text) {
  std::string out;
  for (std::size_t i = 0; i < text.size();) {
    std::size_t skip = 0;
    if (text[i] == ' ' || text[i] == '\n' || text[i] == '\r' || text[i] == '\t') skip = 1;
    // The no-break space takes two bytes in UTF-8. compare() clips its length at the end of the
    // text, so these tests hold for the last bytes too.
    if (text.compare(i, 2, "\u00A0") == 0) skip = 2;
    if (text.compare(i, 6, "&nbsp;") == 0) skip = 6;
    if (skip == 0) {
      out += text[i++];
      continue;
    }
    // Only the first blank of a run is written; leading and trailing runs also shrink to one blank
    // and are not removed.
    if (out.empty() || out.back() != ' ') out += ' ';
    i += skip;
  }
  return out;
}

}  // namespace zentrova::texts::testing
