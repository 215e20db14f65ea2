#pragma once
// The document engine behind the Word automation calls: it makes a document from an Office Open XML
// template (a .dotx or .docx package), edits its XML in memory and, when the document is shown, saves it
// as a new .docx in the user's documents folder and hands it to the desktop's program for .docx files.
// Main thread only; one engine per export.

#include <QDateTime>
#include <QString>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/export/word_automation.h"

namespace zentrova::word {

// What the engine reads from outside, injected so that tests can stand in.
struct OoxmlOptions {
  std::filesystem::path documents_folder;  // where shown documents are saved; made when missing
  std::function<QDateTime()> now;          // local time: the file name and the document's dates; REQUIRED
  // Opens a saved document with the desktop's program; false when nothing could be started.
  std::function<bool(const std::filesystem::path&)> open;
};

class OoxmlDocument;

class OoxmlApplication final : public WordApplication {
 public:
  // `document_name` starts the saved file's name, e.g. "Zentrova advice" gives
  // "Zentrova advice 2026-12-14 07-30.docx". REQUIRES: it is a valid file name without extension.
  OoxmlApplication(OoxmlOptions options, QString document_name);
  ~OoxmlApplication() override;
  OoxmlApplication(const OoxmlApplication&) = delete;
  OoxmlApplication& operator=(const OoxmlApplication&) = delete;

  // Reads the whole package; a second Add replaces the active document.
  void DocumentsAdd(const std::filesystem::path& template_path) override;
  void SelectionFindText(const QString& text) override;
  void SelectionFindReplacementText(const QString& text) override;
  // Matches the text exactly, also where it is split across runs; looks in the main text, its headers
  // and its footers.
  void SelectionFindExecuteReplaceAll() override;
  // The n-th table of the main text in document order, tables inside tables and text boxes not counted.
  // The table lives until the next Add.
  WordTable& ActiveDocumentTablesItem(int index) override;
  // true: saves the active document under a new name (never over an existing file) and opens it, once;
  // false: nothing to do, as the engine has no window.
  Shown SetVisible(bool visible) override;

  // The package as it would be saved now (tests and the benchmark look inside it).
  std::string PackageBytes() const;

 private:
  OoxmlDocument& Active(const char* call) const;

  OoxmlOptions options_;
  QString document_name_;
  QString find_text_;
  QString replacement_text_;
  std::unique_ptr<OoxmlDocument> document_;
  std::vector<std::unique_ptr<WordTable>> tables_;  // taken from document_
  Shown shown_;
};

// The user's documents folder (XDG), the program's clock `now` and `open` as the desktop's handler.
// Raises WordError(kNoDocumentsFolder) when the system names no documents folder.
OoxmlOptions DesktopOoxmlOptions(std::function<bool(const std::filesystem::path&)> open,
                                 std::function<QDateTime()> now);

// The name of the first file Save would try: "<document_name> yyyy-MM-dd HH-mm.docx", then " (2)",
// " (3)" ... before the extension while the name is taken.
QString DocumentFileName(const QString& document_name, const QDateTime& when, int attempt);

// The production Word of the export flows: the engine saving into the user's documents folder and opening
// the result with `open`, the desktop's program for .docx files. The running program reaches it through
// the Word module (app/modules/), and hands it an opener of its own: the opener's process outlives the
// engine, and with it the module.
std::unique_ptr<WordApplication> CreateDesktopWord(const QString& document_name,
                                                   std::function<bool(const std::filesystem::path&)> open,
                                                   std::function<QDateTime()> now);

}  // namespace zentrova::word
