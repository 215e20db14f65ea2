#pragma once
// Edits of WordprocessingML trees, as the automation calls need them: replacing text across runs,
// finding a table, deleting a row, writing a cell's text, its text colour and its shading. Pure functions
// over pugixml nodes; they know nothing of packages or files.

#include <QString>
#include <cstdint>
#include <string>
#include <vector>

#include <pugixml.hpp>

namespace zentrova::word {

// The qualified names of the WordprocessingML elements and attributes the edits use, for the prefix the
// part binds to the WordprocessingML namespace ("w:" in every file Word writes, but the prefix is the
// author's choice).
struct WordNames {
  explicit WordNames(const std::string& prefix);
  std::string p, r, t, tab, br, tbl, tr, tc, tcPr, pPr, rPr, shd, sectPr, body, pageBreakBefore;
  std::string val, color, fill;
};

// The prefix (with its colon, or empty for the default namespace) that the root element of `part` binds
// to the WordprocessingML namespace; false when it binds none.
bool WordPrefix(const pugi::xml_document& part, std::string& prefix);

// Splits at paragraph breaks: a carriage return, a line feed, or the two together in either order count
// as one break. Characters that XML cannot carry (other C0 controls, U+FFFE, U+FFFF) are dropped; a tab
// stays, and so does a vertical tab (a line break inside the paragraph).
std::vector<QString> SplitParagraphs(const QString& text);

// Replaces every occurrence of `find` (UTF-8) in every paragraph under `root` by `replacement`, whose
// paragraph breaks (as SplitParagraphs finds them, and vertical tabs too) become paragraphs: the first line
// where the occurrence began, in the formatting of its first character, each further line in a paragraph of
// its own with the same paragraph properties. An occurrence may be split across runs, hyperlinks or tracked
// insertions; tabs, breaks, fields and pictures between characters stop a match. Returns the number replaced.
int ReplaceAllText(pugi::xml_node root, const WordNames& w, const std::string& find,
                   const QString& replacement);

// The index-th (from 1) table of the story under `body` in document order, not counting tables inside
// tables or text boxes; an empty node when there is none.
pugi::xml_node FindTable(pugi::xml_node body, const WordNames& w, int index);

// The rows of a table (its w:tr children) and the cells of a row (its w:tc children).
std::vector<pugi::xml_node> TableRows(pugi::xml_node table, const WordNames& w);
std::vector<pugi::xml_node> RowCells(pugi::xml_node row, const WordNames& w);

// Replaces the whole content of `cell` with one paragraph per line of `lines`, each with the paragraph
// properties of the cell's first paragraph and the run properties of its first run. Within a line a tab
// becomes a tab and a vertical tab a line break.
void SetCellParagraphs(pugi::xml_node cell, const WordNames& w, const std::vector<QString>& lines);

// Sets the cell's background to `rgb` ("RRGGBB"), keeping the order of the cell properties that Word
// requires.
void SetCellFill(pugi::xml_node cell, const WordNames& w, const std::string& rgb);

// Gives every run of `cell` and every paragraph mark in it the text colour `rgb` ("RRGGBB"), as the word
// processor's Range.Font.Color does; SetCellParagraphs keeps it for text written later.
void SetCellTextColour(pugi::xml_node cell, const WordNames& w, const std::string& rgb);

// "RRGGBB" of a Windows colour value (red in the low byte). REQUIRES: windows_colour <= 0xFFFFFF.
std::string FillOfWindowsColour(std::uint32_t windows_colour);

}  // namespace zentrova::word
