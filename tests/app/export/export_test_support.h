#pragma once
// Fixtures of the Word export tests: small templates written by the test itself,
// sample lists, and a reader that opens a saved document and walks its XML.

#include <QDateTime>
#include <QString>
#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <random>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <pugixml.hpp>

#include "app/export/ooxml_document.h"
#include "app/export/ooxml_package.h"
#include "app/export/word_export.h"
#include "app/texts/language_texts.h"
#include "tests/support/test_files.h"

namespace zentrova::testing {

// The template beside the programs, packed by the build.
inline std::filesystem::path BuiltTemplate() {
  const char* bin = std::getenv("ZENTROVA_BIN_DIR");
  if (bin == nullptr) throw std::runtime_error("ZENTROVA_BIN_DIR is not set");
  return std::filesystem::path(bin) / "Zentrova.dotx";
}

inline constexpr char kW[] = "http://schemas.openxmlformats.org/wordprocessingml/2006/main";

// A title row and a text row of the template's pattern; `marker` is written into every cell.
inline std::string TitleRowXml(const std::string& marker = {}) {
  auto cell = [&](const char* style) {
    return std::string(
               "<w:tc><w:tcPr><w:tcW w:w=\"2000\" w:type=\"pct\"/><w:vAlign w:val=\"center\"/></w:tcPr>") +
           "<w:p><w:pPr><w:pStyle w:val=\"" + style + "\"/></w:pPr><w:r><w:rPr><w:b/></w:rPr><w:t>" + marker +
           "</w:t></w:r></w:p></w:tc>";
  };
  return "<w:tr>" + cell("TypeTitle") + cell("Percent") + "</w:tr>";
}
inline std::string TextRowXml(const std::string& marker = {}) {
  return "<w:tr><w:tc><w:tcPr><w:tcW w:w=\"5000\" w:type=\"pct\"/><w:gridSpan w:val=\"2\"/></w:tcPr>"
         "<w:p><w:pPr><w:pStyle w:val=\"Text\"/></w:pPr><w:r><w:rPr><w:i/></w:rPr><w:t>" +
         marker + "</w:t></w:r></w:p></w:tc></w:tr>";
}
// A table of `rows` rows in the template's pattern; row `single_cell` (from 1), if any, has one cell only.
inline std::string TableXml(int rows, int single_cell = 0) {
  std::string xml =
      "<w:tbl><w:tblPr><w:tblW w:w=\"5000\" w:type=\"pct\"/></w:tblPr><w:tblGrid><w:gridCol "
      "w:w=\"7000\"/><w:gridCol w:w=\"2000\"/></w:tblGrid>";
  for (int r = 0; r < rows; ++r) xml += r % 2 == 0 && r + 1 != single_cell ? TitleRowXml() : TextRowXml();
  return xml + "</w:tbl>";
}

// A minimal template package: `body` is the content of w:body (a section's properties are added), and
// `header`, when given, the content of a header part.
inline std::vector<word::PackagePart> TemplateParts(const std::string& body, const std::string& header = {},
                                                    const std::string& main_type =
                                                        "application/vnd.openxmlformats-officedocument."
                                                        "wordprocessingml.template.main+xml") {
  std::vector<word::PackagePart> parts;
  std::string types =
      "<?xml version=\"1.0\" encoding=\"UTF-8\"?><Types "
      "xmlns=\"http://schemas.openxmlformats.org/package/2006/content-types\"><Default Extension=\"rels\" "
      "ContentType=\"application/vnd.openxmlformats-package.relationships+xml\"/><Default Extension=\"xml\" "
      "ContentType=\"application/xml\"/><Override PartName=\"/word/document.xml\" ContentType=\"" +
      main_type + "\"/>";
  if (!header.empty()) {
    types +=
        "<Override PartName=\"/word/header1.xml\" "
        "ContentType=\"application/vnd.openxmlformats-officedocument.wordprocessingml.header+xml\"/>";
  }
  parts.push_back({"[Content_Types].xml", types + "</Types>"});
  parts.push_back({"_rels/.rels",
                   "<?xml version=\"1.0\"?><Relationships "
                   "xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\"><Relationship "
                   "Id=\"rId1\" Type=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships/"
                   "officeDocument\" Target=\"word/document.xml\"/></Relationships>"});
  std::string section = "<w:sectPr/>";
  if (!header.empty()) {
    parts.push_back({"word/_rels/document.xml.rels",
                     "<?xml version=\"1.0\"?><Relationships "
                     "xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\"><Relationship "
                     "Id=\"rId7\" Type=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships/"
                     "header\" Target=\"header1.xml\"/></Relationships>"});
    parts.push_back({"word/header1.xml", std::string("<?xml version=\"1.0\"?><w:hdr xmlns:w=\"") + kW +
                                             "\">" + header + "</w:hdr>"});
    section = "<w:sectPr><w:headerReference w:type=\"default\" r:id=\"rId7\"/></w:sectPr>";
  }
  parts.push_back(
      {"word/document.xml",
       std::string("<?xml version=\"1.0\"?><w:document xmlns:w=\"") + kW +
           "\" xmlns:r=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships\"><w:body>" +
           body + section + "</w:body></w:document>"});
  return parts;
}

inline std::string TitleParagraphXml() {
  return "<w:p><w:pPr><w:pStyle w:val=\"Title\"/></w:pPr><w:r><w:t>#TITLE#</w:t></w:r></w:p>";
}

inline void WriteTemplate(const std::filesystem::path& path, const std::vector<word::PackagePart>& parts) {
  WriteFile(path, word::WritePackage(parts, 0));
}

// Sample lists with distinct texts, colours and percents, and the classes that go with them.
inline word::ListsSnapshot SampleLists() {
  word::ListsSnapshot lists;
  const int percents[7] = {57, 88, 30, 5, 70, 100, 0};
  const int moods[7] = {0, 1, 0, 2, 0, 2, 2};
  for (int k = 0; k < 7; ++k) {
    lists.colours[static_cast<std::size_t>(k)] = static_cast<std::uint32_t>(0x102030 * (k + 1)) & 0xFFFFFFu;
    lists.percents[static_cast<std::size_t>(k)] = static_cast<std::uint8_t>(percents[k]);
    lists.titles[static_cast<std::size_t>(k)] = QStringLiteral("Type %1 title").arg(k);
    lists.hint_rows.push_back({QStringLiteral("Type %1 title").arg(k), moods[k]});
    lists.hint_rows.push_back({QStringLiteral("Description %1\n\rAdvice %1").arg(k), std::nullopt});
  }
  // The points of luck of type 0: compared types and percents, as the search lists them.
  const int types[6] = {1, 2, 3, 6, 5, 4};
  const char* shown[6] = {"88", "67", "30", "5", "4", "3"};
  for (int k = 0; k < 6; ++k) {
    lists.point_rows.push_back({QString::fromLatin1(shown[k]), types[k]});
    lists.point_rows.push_back(
        {QStringLiteral("0%1:17 - Point text %1\rLevel text %1").arg(k), std::nullopt});
  }
  lists.caption = QStringLiteral("20:24 ~ 00:19, 06:32 ~ 10:27");
  return lists;
}

// A saved document opened for reading: its parts and its main part's XML.
class Docx {
 public:
  explicit Docx(const std::filesystem::path& path) : parts_(word::ReadPackage(path)) {
    const word::PackagePart* main = word::FindPart(parts_, "word/document.xml");
    if (main == nullptr) throw std::runtime_error("no word/document.xml");
    if (!doc_.load_buffer(main->bytes.data(), main->bytes.size(),
                          pugi::parse_default | pugi::parse_ws_pcdata_single)) {
      throw std::runtime_error("word/document.xml does not parse");
    }
  }

  const std::vector<word::PackagePart>& parts() const { return parts_; }
  std::string Part(const std::string& name) const {
    const word::PackagePart* part = word::FindPart(parts_, name);
    return part == nullptr ? std::string() : part->bytes;
  }
  pugi::xml_node Body() const { return doc_.child("w:document").child("w:body"); }

  // The body's paragraphs, their texts in order (tables left out).
  std::vector<std::string> BodyParagraphs() const {
    std::vector<std::string> texts;
    for (pugi::xml_node p : Body().children("w:p")) texts.push_back(Text(p));
    return texts;
  }
  pugi::xml_node Table() const { return Body().child("w:tbl"); }
  std::vector<pugi::xml_node> Rows() const {
    std::vector<pugi::xml_node> rows;
    for (pugi::xml_node r : Table().children("w:tr")) rows.push_back(r);
    return rows;
  }
  // Cell (row, column), from 1.
  pugi::xml_node Cell(int row, int column) const {
    const auto rows = Rows();
    pugi::xml_node tc = rows.at(static_cast<std::size_t>(row - 1)).child("w:tc");
    for (int c = 1; c < column; ++c) tc = tc.next_sibling("w:tc");
    if (!tc) throw std::runtime_error("no such cell");
    return tc;
  }
  // The cell's paragraphs' texts joined by "|".
  std::string CellText(int row, int column) const {
    std::string text;
    bool first = true;
    for (pugi::xml_node p : Cell(row, column).children("w:p")) {
      text += (first ? "" : "|") + Text(p);
      first = false;
    }
    return text;
  }
  std::string CellFill(int row, int column) const {
    return Cell(row, column).child("w:tcPr").child("w:shd").attribute("w:fill").value();
  }
  // The text colour ("RRGGBB", or "" where none is set) of every run of the cell that holds text.
  std::vector<std::string> CellTextColours(int row, int column) const {
    std::vector<std::string> colours;
    for (const pugi::xpath_node& run : Cell(row, column).select_nodes(".//w:r[w:t]"))
      colours.push_back(run.node().child("w:rPr").child("w:color").attribute("w:val").value());
    return colours;
  }

  // The text of a paragraph: its w:t, with a tab for w:tab and "\n" for w:br.
  static std::string Text(pugi::xml_node p) {
    std::string text;
    pugi::xpath_node_set found_nodes = p.select_nodes(".//w:t | .//w:tab | .//w:br");
    found_nodes.sort();  // a union comes in no particular order
    for (const pugi::xpath_node& found : found_nodes) {
      const pugi::xml_node n = found.node();
      const std::string_view name = n.name();
      text += name == "w:t" ? std::string(n.text().get()) : name == "w:tab" ? "\t" : "\n";
    }
    return text;
  }

 private:
  std::vector<word::PackagePart> parts_;
  pugi::xml_document doc_;
};

// A frame around the OOXML engine: documents saved into `folder`, the clock standing at `now`, the
// opener answering `opens`, every notice and opened file recorded.
struct EngineFrame {
  std::filesystem::path folder;
  QDateTime now = QDateTime(QDate(2026, 12, 14), QTime(7, 30, 12));
  bool opens = true;
  std::vector<QString> notices;
  std::vector<std::filesystem::path> opened;
  int waits_shown = 0;
  int waits_closed = 0;

  // `english`: the language of the interface texts the export is handed.
  word::ExportFrame Frame(const std::filesystem::path& template_path, bool english = true) {
    word::ExportFrame frame;
    frame.create = [this](const QString& name) {
      word::OoxmlOptions options;
      options.documents_folder = folder;
      options.now = [this] { return now; };
      options.open = [this](const std::filesystem::path& file) {
        opened.push_back(file);
        return opens;
      };
      return std::make_unique<word::OoxmlApplication>(std::move(options), name);
    };
    frame.template_path = template_path;
    frame.notice = [this](const QString& text) { notices.push_back(text); };
    frame.texts = app::TextsFor(english).word;
    frame.show_wait = [this] { ++waits_shown; };
    frame.close_wait = [this] { ++waits_closed; };
    return frame;
  }

  // The files in the documents folder, sorted by name.
  std::vector<std::filesystem::path> Files() const {
    std::vector<std::filesystem::path> files;
    if (!std::filesystem::exists(folder)) return files;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) files.push_back(entry.path());
    std::sort(files.begin(), files.end());
    return files;
  }
};

// Names parameterised cases by their `name` field.
struct CaseName {
  template <typename Info>
  std::string operator()(const Info& case_info) const {
    return std::string(case_info.param.name);
  }
};

}  // namespace zentrova::testing
