/*
 * Makes a document from a Word template by editing the XML inside its package, behind calls shaped
 * like Word's own. DocumentsAdd comes first: it reads the package, parses the main part with its
 * headers and footers, and marks the main part as a document. Replacing and table calls then
 * change those parsed trees in memory. Bytes writes the trees over a copy of the parts and packs
 * them, so parts that were not parsed keep the bytes they were read with. SetVisible(true) saves
 * the result once per document, so edits made after it do not reach the file.
 */
#include "app/export/ooxml_document.h"

#include <QFile>
#include <string_view>
#include <system_error>
#include <utility>
#include <vector>

#include <pugixml.hpp>

#include "app/export/ooxml_edit.h"
#include "app/export/ooxml_package.h"
#include "platform/desktop_files.h"
#include "platform/file_replace.h"

namespace zentrova::word {
namespace fs = std::filesystem;
using Kind = WordError::Kind;

namespace {

// Only these two types are accepted for the main part, so a macro-enabled template is refused.
constexpr char kTemplateMain[] =
    "application/vnd.openxmlformats-officedocument.wordprocessingml.template.main+xml";
constexpr char kDocumentMain[] =
    "application/vnd.openxmlformats-officedocument.wordprocessingml.document.main+xml";
constexpr char kContentTypes[] = "[Content_Types].xml";
constexpr char kRootRelationships[] = "_rels/.rels";
// No DOCTYPE is read (pugixml expands no entities of its own); whitespace that is a text of its own,
// such as a w:t holding one blank, is kept.
constexpr unsigned kParseFlags = pugi::parse_default | pugi::parse_ws_pcdata_single | pugi::parse_declaration;

// "w:tbl" gives "tbl" and "Override" stays as it is, so elements are found whatever prefix the
// package uses. The view points into the node's own name and must not outlive it.
std::string_view LocalName(pugi::xml_node node) {
  const std::string_view name = node.name();
  const auto colon = name.find(':');
  return colon == std::string_view::npos ? name : name.substr(colon + 1);
}

// Folds only A to Z, independent of the locale; all other bytes must match exactly.
bool SameAscii(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
    if (lower(a[i]) != lower(b[i])) return false;
  }
  return true;
}

// Uses the bytes Qt itself uses for file names, so that a name with non-ASCII letters means the
// same file to both libraries.
fs::path ToPath(const QString& name) { return fs::path(QFile::encodeName(name).toStdString()); }

struct StringWriter final : pugi::xml_writer {
  std::string out;
  void write(const void* data, std::size_t size) override {
    out.append(static_cast<const char*>(data), size);
  }
};

std::string Serialize(const pugi::xml_document& doc) {
  StringWriter writer;
  // Raw format adds no indentation or line breaks, which could otherwise count as text in the
  // document.
  doc.save(writer, "", pugi::format_raw, pugi::encoding_utf8);
  // The move is needed: a member of a local object is not moved by a plain return.
  return std::move(writer.out);
}

// A relationship target is a URI relative to the folder of its source part.
std::string ResolveTarget(std::string_view source_folder, std::string_view target) {
  // Percent escapes are decoded first: "my%20part.xml" becomes "my part.xml". A % too near the
  // end, or followed by something like "zz", is kept as it stands.
  std::string decoded;
  for (std::size_t i = 0; i < target.size(); ++i) {
    if (target[i] == '%' && i + 2 < target.size()) {
      const std::string hex(target.substr(i + 1, 2));
      char* end = nullptr;
      const long value = std::strtol(hex.c_str(), &end, 16);
      if (end == hex.c_str() + 2) {
        decoded.push_back(static_cast<char>(value));
        i += 2;
        continue;
      }
    }
    decoded.push_back(target[i]);
  }
  // A leading slash counts from the root of the package, so the source folder is left out.
  const std::string joined =
      decoded.starts_with('/') ? decoded.substr(1) : std::string(source_folder) + decoded;
  std::vector<std::string> segments;
  std::size_t start = 0;
  // With folder "word/" and target "../custom/item.xml", the ".." removes "word" and the result is
  // "custom/item.xml". A ".." at the root is dropped. The last segment has no slash after it; the
  // position then becomes the length plus one, which ends the loop.
  while (start <= joined.size()) {
    const std::size_t slash = std::min(joined.find('/', start), joined.size());
    const std::string segment = joined.substr(start, slash - start);
    if (segment == "..") {
      if (!segments.empty()) segments.pop_back();
    } else if (!segment.empty() && segment != ".") {
      segments.push_back(segment);
    }
    start = slash + 1;
  }
  std::string result;
  for (const std::string& segment : segments) result += (result.empty() ? "" : "/") + segment;
  return result;
}

// The slash is kept so that a target can be appended directly: "word/document.xml" gives "word/",
// and a part at the root gives an empty string.
std::string FolderOf(std::string_view part) {
  const auto slash = part.rfind('/');
  return slash == std::string_view::npos ? std::string() : std::string(part.substr(0, slash + 1));
}

// "word/document.xml" gives "word/_rels/document.xml.rels".
std::string RelationshipsOf(std::string_view part) {
  const auto slash = part.rfind('/');
  const std::string_view folder = slash == std::string_view::npos ? "" : part.substr(0, slash + 1);
  const std::string_view file = slash == std::string_view::npos ? part : part.substr(slash + 1);
  return std::string(folder) + "_rels/" + std::string(file) + ".rels";
}

struct Relationship {
  std::string type;
  std::string target;  // the part name it resolves to
};

// Held through a pointer, so the tree stays where it is when the list of stories grows; node
// handles such as body_ point into it.
struct XmlPart {
  std::string name;
  pugi::xml_document doc;
};

// Each part goes with its own element names, because a header may bind another namespace prefix
// than the main part.
struct Story {
  std::unique_ptr<XmlPart> part;
  WordNames names;
};

// Saves the document under the first free name "<name> yyyy-MM-dd HH-mm[ (n)].docx".
fs::path SaveUnderNewName(const fs::path& folder, const QString& document_name, const QDateTime& when,
                          const std::string& bytes) {
  // The lambda names one numbered attempt; a failure leaves as a WordError of kind kSave with the
  // path it concerns.
  try {
    return platform::SaveUnderNewName(
        folder, [&](int attempt) { return ToPath(DocumentFileName(document_name, when, attempt)); }, bytes);
  } catch (const platform::NewFileError& error) {
    throw WordError(Kind::kSave, error.path().string(), error.what());
  }
}

}  // namespace

// One document made from a template: the package's parts, the XML parts the calls edit, parsed.
class OoxmlDocument {
 public:
  // The order matters: the content types must be parsed before the main part is retyped, and the
  // main part must be the first story, since names() and body_ take the front one. A template that
  // fails at some step throws, so no half-made document exists.
  OoxmlDocument(const fs::path& template_path, const QDateTime& now) : template_(template_path.string()) {
    try {
      parts_ = ReadPackage(template_path);
    } catch (const PackageError& e) {
      throw WordError(Kind::kTemplate, template_, std::string("not a Word package: ") + e.what());
    }
    content_types_ = Parse(kContentTypes);
    const std::vector<Relationship> root = Relationships(kRootRelationships, "", true);
    std::string main;
    for (const Relationship& r : root) {
      // Only the end of the type is compared, because the strict and the transitional form of the
      // standard begin these URIs differently.
      if (r.type.ends_with("/officeDocument")) main = r.target;
      if (r.type.ends_with("/metadata/core-properties")) SetCoreDates(r.target, now);
    }
    if (main.empty()) throw WordError(Kind::kTemplate, template_, "the package names no main document");
    MakeDocumentType(main);
    AddStory(main);
    body_ = stories_.front().part->doc.document_element().child(stories_.front().names.body.c_str());
    if (!body_) throw WordError(Kind::kTemplate, template_, main + " has no body");
    // A main part without a relationships part simply has no headers or footers.
    for (const Relationship& r : Relationships(RelationshipsOf(main), FolderOf(main), false)) {
      if (r.type.ends_with("/header") || r.type.ends_with("/footer")) AddStory(r.target);
    }
  }

  int ReplaceAll(const std::string& find, const QString& replacement) {
    int replaced = 0;
    // Each story is searched with its own names; the sum covers the body, headers and footers.
    for (Story& story : stories_) replaced += ReplaceAllText(story.part->doc, story.names, find, replacement);
    return replaced;
  }

  // The search starts at the body of the main part, so tables in headers and footers are not
  // reached.
  pugi::xml_node Table(int index) const { return FindTable(body_, names(), index); }
  const WordNames& names() const { return stories_.front().names; }

  std::string Bytes(const QDateTime& now) const {
    // Working on a copy leaves parts_ as read, so this can be called again after further edits.
    std::vector<PackagePart> parts = parts_;
    // The lookup cannot fail: Parse took each name from a part of this same list.
    auto store = [&](const XmlPart& xml) { FindPart(parts, xml.name)->bytes = Serialize(xml.doc); };
    store(*content_types_);
    if (core_) store(*core_);
    for (const Story& story : stories_) store(*story.part);
    try {
      return WritePackage(parts, static_cast<std::time_t>(now.toSecsSinceEpoch()));
    } catch (const PackageError& e) {
      throw WordError(Kind::kEngine, "", std::string("cannot make the document package: ") + e.what());
    }
  }

 private:
  std::unique_ptr<XmlPart> Parse(const std::string& name) const {
    const PackagePart* part = FindPart(parts_, name);
    if (part == nullptr) throw WordError(Kind::kTemplate, template_, "the package has no part " + name);
    auto xml = std::make_unique<XmlPart>();
    xml->name = part->name;
    // The parser works on its own copy of the bytes, so an edit reaches the package only when
    // Bytes serialises the tree.
    const pugi::xml_parse_result result =
        xml->doc.load_buffer(part->bytes.data(), part->bytes.size(), kParseFlags, pugi::encoding_auto);
    if (!result || !xml->doc.document_element()) {
      throw WordError(Kind::kTemplate, template_,
                      name + " is not well-formed XML (" + result.description() + " at byte " +
                          std::to_string(result.offset) + ")");
    }
    return xml;
  }

  std::vector<Relationship> Relationships(const std::string& rels, const std::string& source_folder,
                                          bool required) const {
    std::vector<Relationship> result;
    // With `required` set, a missing part goes on to Parse, which throws.
    if (!required && FindPart(parts_, rels) == nullptr) return result;
    const std::unique_ptr<XmlPart> xml = Parse(rels);
    for (pugi::xml_node r : xml->doc.document_element().children()) {
      if (r.type() != pugi::node_element || LocalName(r) != "Relationship") continue;
      // An external target, such as a web link, names no part of the package and must not be
      // resolved as one.
      if (SameAscii(r.attribute("TargetMode").value(), "External")) continue;
      result.push_back(
          {r.attribute("Type").value(), ResolveTarget(source_folder, r.attribute("Target").value())});
    }
    return result;
  }

  // A document made from a template is a document: the main part's content type says which it is.
  void MakeDocumentType(const std::string& main) {
    pugi::xml_node types = content_types_->doc.document_element();
    // Content types write part names with a leading slash, while resolved targets have none.
    const std::string part_name = "/" + main;
    // Overrides are looked at before defaults because an override takes precedence for its part.
    for (pugi::xml_node o : types.children()) {
      if (LocalName(o) != "Override" || !SameAscii(o.attribute("PartName").value(), part_name)) continue;
      CheckMainType(main, o.attribute("ContentType").value());
      o.attribute("ContentType").set_value(kDocumentMain);
      return;
    }
    const auto dot = main.rfind('.');
    const std::string extension = dot == std::string::npos ? "" : main.substr(dot + 1);
    for (pugi::xml_node d : types.children()) {
      if (LocalName(d) != "Default" || !SameAscii(d.attribute("Extension").value(), extension)) continue;
      CheckMainType(main, d.attribute("ContentType").value());
      // The override names the main part alone; other parts of that extension keep the default.
      std::string prefix(types.name());
      // The new element takes the prefix of its parent to be in the same namespace: "ct:Types"
      // gives "ct:", and "Types" gives an empty prefix.
      prefix = prefix.substr(0, prefix.find(':') == std::string::npos ? 0 : prefix.find(':') + 1);
      pugi::xml_node o = types.append_child((prefix + "Override").c_str());
      o.append_attribute("PartName").set_value(part_name.c_str());
      o.append_attribute("ContentType").set_value(kDocumentMain);
      return;
    }
    throw WordError(Kind::kTemplate, template_, "the package gives " + main + " no content type");
  }

  // A plain document may serve as the template too. Callers check before they change the type, so
  // the message names the type found.
  void CheckMainType(const std::string& main, std::string_view type) const {
    if (type == kTemplateMain || type == kDocumentMain) return;
    throw WordError(Kind::kTemplate, template_,
                    main + " is of type " + std::string(type) + ", not a Word template or document");
  }

  void AddStory(const std::string& name) {
    std::unique_ptr<XmlPart> xml = Parse(name);
    std::string prefix;
    if (!WordPrefix(xml->doc, prefix)) {
      throw WordError(Kind::kTemplate, template_, name + " is not a WordprocessingML part");
    }
    // Appends in call order, which the constructor relies on to keep the main part in front.
    stories_.push_back({std::move(xml), WordNames(prefix)});
  }

  // Word dates a new document by the moment it was made.
  void SetCoreDates(const std::string& name, const QDateTime& now) {
    // These properties are optional: without the part core_ stays null and Bytes skips it.
    if (FindPart(parts_, name) == nullptr) return;
    core_ = Parse(name);
    // The time is written in UTC: 14:30 in a zone two hours ahead becomes 12:30:00Z.
    const std::string stamp = now.toUTC().toString(Qt::ISODate).toStdString();
    for (pugi::xml_node child : core_->doc.document_element().children()) {
      // Only dates the template already has are set; none are added.
      if (LocalName(child) == "created" || LocalName(child) == "modified") child.text().set(stamp.c_str());
    }
  }

  std::string template_;
  // As read from the template. Parsed parts are out of date here once edited; their trees hold the
  // current state.
  std::vector<PackagePart> parts_;
  std::unique_ptr<XmlPart> content_types_;
  std::unique_ptr<XmlPart> core_;
  std::vector<Story> stories_;  // the main document first, then its headers and footers
  pugi::xml_node body_;
};

namespace {

// A handle on one table in the document's tree, so edits take effect there at once. Rows and cells
// count from 1 and are looked up again on each call: after row 2 is deleted, the former row 3 is
// row 2.
class OoxmlTable final : public WordTable {
 public:
  OoxmlTable(pugi::xml_node table, const WordNames& names, int index)
      : table_(table), w_(names), subject_("table " + std::to_string(index)) {}

  void RowsItemDelete(int row) override {
    pugi::xml_node tr = Row(row);
    table_.remove_child(tr);
    if (!table_.child(w_.tr.c_str())) {
      // As in Word, a table without rows is no table: its grid alone would make the document invalid.
      table_.parent().remove_child(table_);
      // The empty handle makes every later call on this object fail in Row with a message that
      // says why.
      table_ = pugi::xml_node();
    }
  }

  void SetCellText(int row, int column, const QString& text) override {
    SetCellParagraphs(Cell(row, column), w_, SplitParagraphs(text));
  }

  void SetCellShading(int row, int column, std::uint32_t windows_colour) override {
    // The cell is looked up before the colour is checked, so a missing cell is the error reported
    // when both are wrong.
    const pugi::xml_node cell = Cell(row, column);
    // A Windows colour takes three bytes with red in the lowest, so pure red is 255 and white is
    // 16777215.
    if (windows_colour > 0xFFFFFFu) {
      throw WordError(Kind::kCall, CellName(row, column),
                      std::to_string(windows_colour) + " is not a colour value (0 to 16777215)");
    }
    SetCellFill(cell, w_, FillOfWindowsColour(windows_colour));
  }

  void SetCellTextColour(int row, int column, std::uint32_t windows_colour) override {
    const pugi::xml_node cell = Cell(row, column);
    if (windows_colour > 0xFFFFFFu) {
      throw WordError(Kind::kCall, CellName(row, column),
                      std::to_string(windows_colour) + " is not a colour value (0 to 16777215)");
    }
    // The namespace is needed: the bare name would find this method, which hides the function.
    word::SetCellTextColour(cell, w_, FillOfWindowsColour(windows_colour));
  }

 private:
  pugi::xml_node Row(int row) const {
    if (!table_) throw WordError(Kind::kTable, subject_, "the table was deleted with its last row");
    const std::vector<pugi::xml_node> rows = TableRows(table_, w_);
    if (row < 1 || row > static_cast<int>(rows.size())) {
      throw WordError(
          Kind::kTable, subject_,
          "it has no row " + std::to_string(row) + " (it has " + std::to_string(rows.size()) + ")");
    }
    return rows[static_cast<std::size_t>(row - 1)];
  }

  pugi::xml_node Cell(int row, int column) const {
    // Cells are counted within this row alone, as rows may differ in length; a bad row number has
    // already thrown in Row.
    const std::vector<pugi::xml_node> cells = RowCells(Row(row), w_);
    if (column < 1 || column > static_cast<int>(cells.size())) {
      throw WordError(Kind::kTable, subject_,
                      "row " + std::to_string(row) + " has no cell " + std::to_string(column) + " (it has " +
                          std::to_string(cells.size()) + ")");
    }
    return cells[static_cast<std::size_t>(column - 1)];
  }

  std::string CellName(int row, int column) const {
    return subject_ + ", cell (" + std::to_string(row) + ", " + std::to_string(column) + ")";
  }

  pugi::xml_node table_;
  const WordNames& w_;  // owned by the document, which outlives the tables taken from it
  std::string subject_;
};

}  // namespace

OoxmlApplication::OoxmlApplication(OoxmlOptions options, QString document_name)
    : options_(std::move(options)), document_name_(std::move(document_name)) {}

// Defined here, where OoxmlDocument is complete, so that its destructor can be called.
OoxmlApplication::~OoxmlApplication() = default;

void OoxmlApplication::DocumentsAdd(const fs::path& template_path) {
  std::error_code error;
  // With the error code, a path that cannot be examined counts as missing instead of throwing a
  // filesystem error.
  if (!fs::is_regular_file(template_path, error)) {
    throw WordError(Kind::kTemplate, template_path.string(), "there is no such file");
  }
  // The new document is made in full before the old one is given up, so a template that fails
  // leaves the open document and its tables usable.
  auto document = std::make_unique<OoxmlDocument>(template_path, options_.now());
  // Tables refer to the old document's names and nodes, so they go before it does. References
  // handed out earlier end here.
  tables_.clear();
  document_ = std::move(document);
  // Clearing the saved file's name lets the new document be saved in its turn.
  shown_ = Shown{};
}

void OoxmlApplication::SelectionFindText(const QString& text) { find_text_ = text; }

void OoxmlApplication::SelectionFindReplacementText(const QString& text) { replacement_text_ = text; }

void OoxmlApplication::SelectionFindExecuteReplaceAll() {
  // Both texts stay set after the call, so a later one reuses whichever was not changed.
  Active("Selection.Find.Execute").ReplaceAll(find_text_.toUtf8().toStdString(), replacement_text_);
}

WordTable& OoxmlApplication::ActiveDocumentTablesItem(int index) {
  OoxmlDocument& document = Active("ActiveDocument.Tables.Item");
  // An index below 1 is never passed to the search; it ends in the same error as one past the last
  // table.
  const pugi::xml_node table = index >= 1 ? document.Table(index) : pugi::xml_node();
  if (!table)
    throw WordError(Kind::kTable, "table " + std::to_string(index), "the document has no such table");
  // Each call adds a new object, even for the same index. Each is held by pointer, so the
  // reference returned stays valid as the list grows, until the next DocumentsAdd.
  tables_.push_back(std::make_unique<OoxmlTable>(table, document.names(), index));
  return *tables_.back();
}

Shown OoxmlApplication::SetVisible(bool visible) {
  // Hiding does nothing, and neither does showing without a document. Once a file is saved,
  // further calls return the first result.
  if (!visible || !document_ || !shown_.file.empty()) return shown_;
  // One reading of the clock serves the file name and the package, so the two agree.
  const QDateTime now = options_.now();
  const fs::path file =
      SaveUnderNewName(options_.documents_folder, document_name_, now, document_->Bytes(now));
  // Set only after the save has succeeded, so a call that threw can be repeated.
  shown_.file = file;
  // Without an opener, or when it fails, the file is still saved and only `opened` is false.
  shown_.opened = options_.open && options_.open(file);
  return shown_;
}

// Gives the document's current state without saving it, including edits made after SetVisible.
std::string OoxmlApplication::PackageBytes() const { return Active("PackageBytes").Bytes(options_.now()); }

OoxmlDocument& OoxmlApplication::Active(const char* call) const {
  // The name of the call goes into the error, so it tells which step came before DocumentsAdd.
  if (!document_) throw WordError(Kind::kCall, call, "no document is open");
  return *document_;
}

OoxmlOptions DesktopOoxmlOptions(std::function<bool(const std::filesystem::path&)> open,
                                 std::function<QDateTime()> now) {
  OoxmlOptions options;
  options.documents_folder = platform::DocumentsFolder();
  // No other folder is tried; the failure comes before a template is read.
  if (options.documents_folder.empty())
    throw WordError(Kind::kNoDocumentsFolder, "", "the system names no documents folder");
  // `now` must be callable, since DocumentsAdd calls it untested; `open` may be empty.
  options.now = std::move(now);
  options.open = std::move(open);
  return options;
}

QString DocumentFileName(const QString& document_name, const QDateTime& when, int attempt) {
  // The time has a hyphen because a colon is not allowed in file names on Windows. For "List" at
  // 14:05, the second attempt ends in "14-05 (2).docx" and the first has no number.
  QString name = document_name + u' ' + when.toString(QStringLiteral("yyyy-MM-dd HH-mm"));
  if (attempt > 1) name += QStringLiteral(" (%1)").arg(attempt);
  return name + QStringLiteral(".docx");
}

std::unique_ptr<WordApplication> CreateDesktopWord(const QString& document_name,
                                                   std::function<bool(const std::filesystem::path&)> open,
                                                   std::function<QDateTime()> now) {
  return std::make_unique<OoxmlApplication>(DesktopOoxmlOptions(std::move(open), std::move(now)),
                                            document_name);
}

}  // namespace zentrova::word
