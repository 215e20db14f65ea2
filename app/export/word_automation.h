#pragma once
// The word processor as the export drives it: exactly the automation calls the two exports make, in the
// shape of the word processor's object model, so that a recording stand-in and the document engine of
// ooxml_document.h are interchangeable. Calls are made on the main thread, one after another.
//
// Every call that cannot do what it is asked raises WordError; nothing is reported any other way.

#include <QString>
#include <cstdint>
#include <filesystem>
#include <stdexcept>
#include <string>

namespace zentrova::word {

class WordError : public std::runtime_error {
 public:
  enum class Kind {
    kEngine,    // the engine cannot start
    kTemplate,  // the template is missing, unreadable or not a Word package
    kTable,     // table 1, or one of its rows or cells, does not exist
    kCall,      // a call out of order or with an argument the engine refuses
    kSave,      // the document is made but cannot be saved (a full disk, no right to write)
    kNoDocumentsFolder,  // the document cannot be saved: the system names no documents folder
  };

  // `subject` names what the error is about (a file, a cell) and `reason` says what went wrong; what()
  // joins them into one English sentence.
  WordError(Kind kind, std::string subject, std::string reason);

  Kind kind() const { return kind_; }
  const std::string& subject() const { return subject_; }
  const std::string& reason() const { return reason_; }

 private:
  Kind kind_;
  std::string subject_;
  std::string reason_;
};

// What showing the document did: the file it was saved as and whether a program opened it.
struct Shown {
  std::filesystem::path file;  // empty when there was no document to show
  bool opened = false;
};

// T in `T := Word.ActiveDocument.Tables.Item(1)`. Rows and columns count from 1; a column is the
// position of a cell within its row, so a cell merged across the grid counts once.
class WordTable {
 public:
  virtual ~WordTable() = default;
  // T.Rows.Item(row).Delete
  virtual void RowsItemDelete(int row) = 0;
  // T.Cell(row, column).Range.Text := text. A carriage return or a line feed (or the pair, either way
  // round) starts a new paragraph.
  virtual void SetCellText(int row, int column, const QString& text) = 0;
  // T.Cell(row, column).Range.Shading.BackgroundPatternColor := colour, a Windows colour value
  // (red + 256 * green + 65536 * blue).
  virtual void SetCellShading(int row, int column, std::uint32_t windows_colour) = 0;
  // T.Cell(row, column).Range.Font.Color := colour, a Windows colour value: the colour of the cell's text,
  // kept for text written into the cell later.
  virtual void SetCellTextColour(int row, int column, std::uint32_t windows_colour) = 0;
};

// The object created for "Word.Application"; releasing it (destroying the object) ends the program's
// hold on the word processor without closing a document the user has been given.
class WordApplication {
 public:
  virtual ~WordApplication() = default;
  // Word.Documents.Add(template_path): a new document made from the template becomes the active one.
  virtual void DocumentsAdd(const std::filesystem::path& template_path) = 0;
  // Word.Selection.Find.Text := text
  virtual void SelectionFindText(const QString& text) = 0;
  // Word.Selection.Find.Replacement.Text := text
  virtual void SelectionFindReplacementText(const QString& text) = 0;
  // Word.Selection.Find.Execute(Replace := 2): replaces every occurrence in the active document.
  virtual void SelectionFindExecuteReplaceAll() = 0;
  // Word.ActiveDocument.Tables.Item(index). The table belongs to the application and stays usable until
  // the next Documents.Add.
  virtual WordTable& ActiveDocumentTablesItem(int index) = 0;
  // Word.Visible := visible. Showing hands the active document to the user; what that did comes back.
  virtual Shown SetVisible(bool visible) = 0;
};

}  // namespace zentrova::word
