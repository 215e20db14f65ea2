#pragma once
// Every text a person reads, beyond the database and the saver's tables that text_corpus.h gathers: the
// interface table in both languages, the string literals of the programs' sources (the Word export, the
// saver's scene, the help window), the help pages as built, the Word template and the desktop files. Each
// is one document with the place it comes from and its language where known.

#include <string>
#include <vector>

namespace zentrova::texts::testing {

struct Document {
  std::string where;
  std::string text;      // UTF-8; markup kept
  bool russian = false;  // a Russian text only (the help's ru pages, the interface table in Russian)
  bool english = false;  // an English text only
};

// The interface table's every text, per language ("ui ru 12").
std::vector<Document> InterfaceTexts();
// The string literals of the C++ sources that hold texts a person reads (comments left out).
std::vector<Document> SourceLiterals();
// The help's pages as the build made them (tag-free text nodes are not split out: markup stays).
std::vector<Document> HelpPages();
// The Word template's parts and the desktop entry, metainfo and XScreenSaver description.
std::vector<Document> TemplateAndDesktopFiles();

// `text` with every run of blanks, line breaks and no-break spaces (also "&nbsp;") read as one blank.
std::string OneBlank(const std::string& text);

}  // namespace zentrova::texts::testing
