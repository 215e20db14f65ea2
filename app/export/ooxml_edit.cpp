#include "app/export/ooxml_edit.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstring>
#include <string_view>

#include "model/win_color.h"

namespace zentrova::word {
namespace {

constexpr std::array<std::string_view, 2> kWordNamespaces = {
    "http://schemas.openxmlformats.org/wordprocessingml/2006/main",
    "http://purl.oclc.org/ooxml/wordprocessingml/main",
};

// Run content that is a character of its own: a match never runs across it.
constexpr auto kSeparators = std::to_array<std::string_view>({
    "tab",
    "br",
    "cr",
    "ptab",
    "sym",
    "noBreakHyphen",
    "softHyphen",
    "fldChar",
    "instrText",
    "drawing",
    "pict",
    "object",
    "AlternateContent",
    "footnoteReference",
    "endnoteReference",
    "commentReference",
    "annotationRef",
    "separator",
    "continuationSeparator",
    "pgNum",
    "txbxContent",
});

// The cell properties that stand before w:shd; everything else stands after it.
constexpr auto kBeforeShading =
    std::to_array<std::string_view>({"cnfStyle", "tcW", "gridSpan", "hMerge", "vMerge", "tcBorders"});

// The run properties that stand before w:color (with the tracked-change marks that open a paragraph mark's
// run properties); everything else stands after it.
constexpr auto kBeforeColour = std::to_array<std::string_view>(
    {"ins", "del", "moveFrom", "moveTo", "rStyle", "rFonts", "b", "bCs", "i", "iCs", "caps", "smallCaps",
     "strike", "dstrike", "outline", "shadow", "emboss", "imprint", "noProof", "snapToGrid", "vanish",
     "webHidden"});
// The paragraph properties that stand after a paragraph mark's run properties.
constexpr auto kAfterMarkProperties = std::to_array<std::string_view>({"sectPr", "pPrChange"});

std::string_view LocalName(pugi::xml_node node) {
  const std::string_view name = node.name();
  const auto colon = name.find(':');
  return colon == std::string_view::npos ? name : name.substr(colon + 1);
}

bool Is(pugi::xml_node node, const std::string& name) {
  return node.type() == pugi::node_element && name == node.name();
}

bool IsProperties(std::string_view local) { return local.size() > 2 && local.ends_with("Pr"); }

template <std::size_t N>
bool OneOf(std::string_view local, const std::array<std::string_view, N>& names) {
  return std::find(names.begin(), names.end(), local) != names.end();
}

void Preserve(pugi::xml_node t) {
  pugi::xml_attribute space = t.attribute("xml:space");
  if (!space) space = t.append_attribute("xml:space");
  space.set_value("preserve");
}

void CopyAttributes(pugi::xml_node from, pugi::xml_node to) {
  for (pugi::xml_attribute a : from.attributes()) to.append_attribute(a.name()).set_value(a.value());
}

// One stretch of a paragraph's text: the text of a w:t, or one separator character (no node).
struct Piece {
  pugi::xml_node t;
  std::size_t start = 0;
  std::size_t size = 0;
};

constexpr char kSeparatorChar = '\x01';  // never in a search text: controls are dropped from it

void CollectText(pugi::xml_node node, const WordNames& w, std::string& text, std::vector<Piece>& pieces) {
  for (pugi::xml_node child = node.first_child(); child; child = child.next_sibling()) {
    if (child.type() != pugi::node_element) continue;
    if (Is(child, w.t)) {
      const char* value = child.text().get();
      const std::size_t size = std::strlen(value);
      pieces.push_back({child, text.size(), size});
      text.append(value, size);
      continue;
    }
    if (Is(child, w.p) || Is(child, w.tbl)) continue;  // a paragraph of its own
    const std::string_view local = LocalName(child);
    if (OneOf(local, kSeparators)) {
      pieces.push_back({{}, text.size(), 1});
      text.push_back(kSeparatorChar);
      continue;
    }
    if (IsProperties(local)) continue;
    // Runs, hyperlinks, tracked insertions, content controls, smart tags ...: their text is the
    // paragraph's. Bookmarks, proofing marks and rendered page breaks have none.
    CollectText(child, w, text, pieces);
  }
}

void CollectParagraphs(pugi::xml_node node, const WordNames& w, std::vector<pugi::xml_node>& out) {
  for (pugi::xml_node child = node.first_child(); child; child = child.next_sibling()) {
    if (child.type() != pugi::node_element) continue;
    if (Is(child, w.p)) out.push_back(child);
    CollectParagraphs(child, w, out);
  }
}

void RemoveChildren(pugi::xml_node parent, const std::string& name) {
  while (pugi::xml_node child = parent.child(name.c_str())) parent.remove_child(child);
}

// Splits the paragraph holding `t` in two at byte `offset` of t's text: everything after it moves into a
// new paragraph right after, each enclosing run or container copied with its properties. Returns the
// w:t that starts the new paragraph.
pugi::xml_node SplitParagraphAt(pugi::xml_node t, std::size_t offset, const WordNames& w) {
  const std::string value = t.text().get();
  pugi::xml_node moving = t.parent().insert_child_after(t.name(), t);
  CopyAttributes(t, moving);
  t.text().set(value.substr(0, offset).c_str());
  moving.text().set(value.substr(offset).c_str());
  Preserve(t);
  Preserve(moving);
  const pugi::xml_node second_t = moving;

  for (pugi::xml_node level = t.parent(); level; level = level.parent()) {
    pugi::xml_node copy = level.parent().insert_child_after(level.name(), level);
    CopyAttributes(level, copy);
    for (pugi::xml_node child = level.first_child(); child && child != moving; child = child.next_sibling()) {
      if (child.type() == pugi::node_element && IsProperties(LocalName(child))) copy.append_copy(child);
    }
    for (pugi::xml_node child = moving; child;) {
      const pugi::xml_node next = child.next_sibling();
      copy.append_move(child);
      child = next;
    }
    if (Is(level, w.p)) {
      // A section ends with the last of the paragraphs, and only the first may begin a page.
      if (pugi::xml_node props = level.child(w.pPr.c_str())) RemoveChildren(props, w.sectPr);
      if (pugi::xml_node props = copy.child(w.pPr.c_str())) RemoveChildren(props, w.pageBreakBefore);
      // Word keys paragraphs by these identifiers; a copy must not share them.
      for (pugi::xml_attribute a = copy.first_attribute(); a;) {
        const pugi::xml_attribute next = a.next_attribute();
        const std::string_view name = a.name();
        if (name.ends_with(":paraId") || name.ends_with(":textId")) copy.remove_attribute(a);
        a = next;
      }
      return second_t;
    }
    moving = copy;
  }
  return second_t;  // not reached: a w:t always stands in a paragraph
}

void InsertText(pugi::xml_node t, std::size_t offset, const std::string& text) {
  std::string value = t.text().get();
  value.insert(offset, text);
  t.text().set(value.c_str());
  Preserve(t);
}

void ReplaceOne(const std::vector<Piece>& pieces, std::size_t position, std::size_t length,
                const std::vector<std::string>& lines, const WordNames& w) {
  const std::size_t end = position + length;
  const Piece* first = nullptr;
  for (const Piece& piece : pieces) {
    if (!piece.t || piece.start + piece.size <= position || piece.start >= end) continue;
    if (first == nullptr) first = &piece;
    const std::size_t from = std::max(position, piece.start) - piece.start;
    const std::size_t to = std::min(end, piece.start + piece.size) - piece.start;
    std::string value = piece.t.text().get();
    value.erase(from, to - from);
    piece.t.text().set(value.c_str());
    Preserve(piece.t);
  }
  if (first == nullptr) return;
  pugi::xml_node t = first->t;
  std::size_t offset = position - first->start;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    if (i > 0) {
      t = SplitParagraphAt(t, offset, w);
      offset = 0;
    }
    InsertText(t, offset, lines[i]);
    offset += lines[i].size();
  }
}

std::vector<QString> SplitLines(const QString& text, bool vertical_tab_breaks) {
  std::vector<QString> lines(1);
  for (qsizetype i = 0; i < text.size(); ++i) {
    const char16_t c = text.at(i).unicode();
    if (c == u'\r' || c == u'\n' || (vertical_tab_breaks && c == u'\v')) {
      const char16_t next = i + 1 < text.size() ? text.at(i + 1).unicode() : 0;
      if ((c == u'\r' && next == u'\n') || (c == u'\n' && next == u'\r')) ++i;
      lines.emplace_back();
      continue;
    }
    const bool xml_char = c >= 0x20 || c == u'\t' || c == u'\v';
    if (!xml_char || c == 0xFFFE || c == 0xFFFF) continue;
    lines.back().append(QChar(c));
  }
  return lines;
}

void AppendRunContent(pugi::xml_node run, const WordNames& w, const QString& line) {
  QString piece;
  auto flush = [&] {
    if (piece.isEmpty()) return;
    pugi::xml_node t = run.append_child(w.t.c_str());
    t.text().set(piece.toUtf8().constData());
    Preserve(t);
    piece.clear();
  };
  for (const QChar c : line) {
    if (c == u'\t' || c == u'\v') {
      flush();
      run.append_child((c == u'\t' ? w.tab : w.br).c_str());
    } else {
      piece.append(c);
    }
  }
  flush();
}

}  // namespace

WordNames::WordNames(const std::string& prefix)
    : p(prefix + "p"),
      r(prefix + "r"),
      t(prefix + "t"),
      tab(prefix + "tab"),
      br(prefix + "br"),
      tbl(prefix + "tbl"),
      tr(prefix + "tr"),
      tc(prefix + "tc"),
      tcPr(prefix + "tcPr"),
      pPr(prefix + "pPr"),
      rPr(prefix + "rPr"),
      shd(prefix + "shd"),
      sectPr(prefix + "sectPr"),
      body(prefix + "body"),
      pageBreakBefore(prefix + "pageBreakBefore"),
      val(prefix + "val"),
      color(prefix + "color"),
      fill(prefix + "fill") {}

bool WordPrefix(const pugi::xml_document& part, std::string& prefix) {
  const pugi::xml_node root = part.document_element();
  for (pugi::xml_attribute a : root.attributes()) {
    const std::string_view name = a.name();
    if (!OneOf(std::string_view(a.value()), kWordNamespaces)) continue;
    if (name == "xmlns") {
      prefix.clear();
      return true;
    }
    if (name.starts_with("xmlns:")) {
      prefix = std::string(name.substr(6)) + ":";
      return true;
    }
  }
  return false;
}

std::vector<QString> SplitParagraphs(const QString& text) { return SplitLines(text, false); }

int ReplaceAllText(pugi::xml_node root, const WordNames& w, const std::string& find,
                   const QString& replacement) {
  if (find.empty() || find.find(kSeparatorChar) != std::string::npos) return 0;
  std::vector<std::string> lines;
  for (const QString& line : SplitLines(replacement, true)) lines.push_back(line.toUtf8().toStdString());

  std::vector<pugi::xml_node> paragraphs;
  CollectParagraphs(root, w, paragraphs);
  int replaced = 0;
  std::string text;
  std::vector<Piece> pieces;
  for (const pugi::xml_node paragraph : paragraphs) {
    text.clear();
    pieces.clear();
    CollectText(paragraph, w, text, pieces);
    std::vector<std::size_t> found;
    for (std::size_t at = text.find(find); at != std::string::npos; at = text.find(find, at + find.size())) {
      found.push_back(at);
    }
    // From the last to the first, so that the positions still to do keep their place: a replacement
    // changes only the text after its own position, and a paragraph split moves only that text.
    for (auto it = found.rbegin(); it != found.rend(); ++it) ReplaceOne(pieces, *it, find.size(), lines, w);
    replaced += static_cast<int>(found.size());
  }
  return replaced;
}

pugi::xml_node FindTable(pugi::xml_node body, const WordNames& w, int index) {
  int seen = 0;
  pugi::xml_node result;
  auto walk = [&](auto&& self, pugi::xml_node node) -> bool {
    for (pugi::xml_node child = node.first_child(); child; child = child.next_sibling()) {
      if (child.type() != pugi::node_element) continue;
      if (Is(child, w.tbl)) {
        if (++seen == index) {
          result = child;
          return true;
        }
        continue;  // tables inside this one are not counted
      }
      if (OneOf(LocalName(child), kSeparators)) continue;  // pictures and text boxes
      if (self(self, child)) return true;
    }
    return false;
  };
  walk(walk, body);
  return result;
}

std::vector<pugi::xml_node> TableRows(pugi::xml_node table, const WordNames& w) {
  std::vector<pugi::xml_node> rows;
  for (pugi::xml_node row : table.children(w.tr.c_str())) rows.push_back(row);
  return rows;
}

std::vector<pugi::xml_node> RowCells(pugi::xml_node row, const WordNames& w) {
  std::vector<pugi::xml_node> cells;
  for (pugi::xml_node cell : row.children(w.tc.c_str())) cells.push_back(cell);
  return cells;
}

void SetCellParagraphs(pugi::xml_node cell, const WordNames& w, const std::vector<QString>& lines) {
  // The look of the new text is the look of the text it replaces.
  pugi::xml_document keep;
  pugi::xml_node paragraph_props;
  pugi::xml_node run_props;
  if (const pugi::xml_node first = cell.child(w.p.c_str())) {
    if (const pugi::xml_node props = first.child(w.pPr.c_str())) paragraph_props = keep.append_copy(props);
    std::string text;
    std::vector<Piece> pieces;
    CollectText(first, w, text, pieces);
    for (const Piece& piece : pieces) {
      if (!piece.t) continue;
      if (const pugi::xml_node props = piece.t.parent().child(w.rPr.c_str()))
        run_props = keep.append_copy(props);
      break;
    }
    if (!run_props && paragraph_props) {
      // Without a run, the paragraph mark's run properties say how text typed there would look.
      if (const pugi::xml_node mark = paragraph_props.child(w.rPr.c_str()))
        run_props = keep.append_copy(mark);
    }
  }
  for (pugi::xml_node child = cell.first_child(); child;) {
    const pugi::xml_node next = child.next_sibling();
    if (!Is(child, w.tcPr)) cell.remove_child(child);
    child = next;
  }
  for (const QString& line : lines) {
    pugi::xml_node paragraph = cell.append_child(w.p.c_str());
    if (paragraph_props) paragraph.append_copy(paragraph_props);
    if (line.isEmpty()) continue;
    pugi::xml_node run = paragraph.append_child(w.r.c_str());
    if (run_props) run.append_copy(run_props);
    AppendRunContent(run, w, line);
  }
}

void SetCellFill(pugi::xml_node cell, const WordNames& w, const std::string& rgb) {
  pugi::xml_node props = cell.child(w.tcPr.c_str());
  if (!props) props = cell.prepend_child(w.tcPr.c_str());
  RemoveChildren(props, w.shd);
  pugi::xml_node after;
  for (pugi::xml_node child = props.first_child(); child; child = child.next_sibling()) {
    if (child.type() == pugi::node_element && OneOf(LocalName(child), kBeforeShading)) after = child;
  }
  pugi::xml_node shading =
      after ? props.insert_child_after(w.shd.c_str(), after) : props.prepend_child(w.shd.c_str());
  shading.append_attribute(w.val.c_str()).set_value("clear");
  shading.append_attribute(w.color.c_str()).set_value("auto");
  shading.append_attribute(w.fill.c_str()).set_value(rgb.c_str());
}

namespace {

// Sets w:color in the run properties `props`, in the place the schema gives it.
void SetRunColour(pugi::xml_node props, const WordNames& w, const std::string& rgb) {
  RemoveChildren(props, w.color);
  pugi::xml_node after;
  for (pugi::xml_node child = props.first_child(); child; child = child.next_sibling()) {
    if (child.type() == pugi::node_element && OneOf(LocalName(child), kBeforeColour)) after = child;
  }
  pugi::xml_node colour =
      after ? props.insert_child_after(w.color.c_str(), after) : props.prepend_child(w.color.c_str());
  colour.append_attribute(w.val.c_str()).set_value(rgb.c_str());
}

// The first child of `parent` named `name`, made the first child when there is none.
pugi::xml_node FirstOrPrepended(pugi::xml_node parent, const std::string& name) {
  pugi::xml_node child = parent.child(name.c_str());
  return child ? child : parent.prepend_child(name.c_str());
}

void ColourRuns(pugi::xml_node node, const WordNames& w, const std::string& rgb) {
  for (pugi::xml_node child = node.first_child(); child; child = child.next_sibling()) {
    if (child.type() != pugi::node_element) continue;
    if (Is(child, w.r)) {
      SetRunColour(FirstOrPrepended(child, w.rPr), w, rgb);
      continue;
    }
    if (Is(child, w.p)) {
      // The paragraph mark's run properties: text typed at the end of the paragraph takes them.
      pugi::xml_node paragraph_props = FirstOrPrepended(child, w.pPr);
      pugi::xml_node mark = paragraph_props.child(w.rPr.c_str());
      if (!mark) {
        pugi::xml_node before;
        for (pugi::xml_node p = paragraph_props.first_child(); p && !before; p = p.next_sibling()) {
          if (p.type() == pugi::node_element && OneOf(LocalName(p), kAfterMarkProperties)) before = p;
        }
        mark = before ? paragraph_props.insert_child_before(w.rPr.c_str(), before)
                      : paragraph_props.append_child(w.rPr.c_str());
      }
      SetRunColour(mark, w, rgb);
    }
    if (!IsProperties(LocalName(child))) ColourRuns(child, w, rgb);
  }
}

}  // namespace

void SetCellTextColour(pugi::xml_node cell, const WordNames& w, const std::string& rgb) {
  ColourRuns(cell, w, rgb);
}

std::string FillOfWindowsColour(std::uint32_t windows_colour) {
  char text[8];
  std::snprintf(text, sizeof text, "%02X%02X%02X", static_cast<unsigned>(model::RedOf(windows_colour)),
                static_cast<unsigned>(model::GreenOf(windows_colour)),
                static_cast<unsigned>(model::BlueOf(windows_colour)));
  return text;
}

}  // namespace zentrova::word
