#pragma once
// The Word export of the two lists: `HintToWord` (the advice list) and `PointToWord` (the points list).
// Each starts the word processor through the automation calls of word_automation.h, makes a document
// from the template beside the program, writes the title into "#TITLE#", fills the template's first
// table from the list as shown and hands the document to the user. Main thread only; each export is one
// call from start to end.

#include <QString>
#include <array>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "app/export/word_automation.h"

namespace zentrova::word {

// Every text the export writes into a document or tells the user, in the interface's language. They live
// in the program's one table of interface texts; the export holds none of its own.
struct ExportTexts {
  // The advice document's title: `title_all` for everybody, `title_your` followed by a blank and the name.
  QString title_all, title_your;
  // The points document's title, and the label over the favourable time.
  QString points_title, favourable_label;
  // The start of the saved file's name, as written (no no-break spaces).
  QString hint_document_name, point_document_name;
  // What could not be done: no word processor started, the template is missing, damaged or does not fit,
  // the document was not made, not saved. The engine's own account follows on the next line.
  QString word_not_found, template_not_found, template_damaged, template_unfit, not_made, not_saved;
  // Saved, but nothing opened it; "%1": the file's path.
  QString saved_not_opened;
  // Why the document could not be saved when the system names no documents folder.
  QString no_documents_folder;
};

// One row of a list as the screen shows it: its text and the small integer attached to it.
struct ExportRow {
  QString text;
  std::optional<int> object;
};

// What the exports read from the main window, taken at the moment of the export.
struct ListsSnapshot {
  // StringGridHint, 14 rows: row 2k the title of type k with its mood class attached, row 2k + 1 its text.
  std::vector<ExportRow> hint_rows;
  // StringGridPoint, 12 rows: row 2k a percent as decimal text with the compared type's index attached,
  // row 2k + 1 the point's text.
  std::vector<ExportRow> point_rows;
  std::array<std::uint32_t, 7> colours{};  // GetColor: Windows colour values
  std::array<std::uint8_t, 7> percents{};  // GetPercent
  std::array<QString, 7> titles;           // GetTitles, in the current language
  QString caption;                         // GetCaption: the favourable time, maybe empty
};

// How an export reaches the world outside: the word processor, the template, the message box and the
// wait window.
struct ExportFrame {
  // Starts the word processor for a document called `document_name` (the start of the saved file's
  // name). May raise any error, or return null, when it cannot.
  std::function<std::unique_ptr<WordApplication>(const QString& document_name)> create;
  std::filesystem::path template_path;
  std::function<void(const QString&)> notice;  // a plain message box
  ExportTexts texts;                           // in the interface's language
  std::function<void()> show_wait;             // shows the wait window and paints it at once
  std::function<void()> close_wait;            // closes it; REQUIRES: does not raise
};

// The advice list. `AAll`: the view shows everybody; `AName`: the stored user name; `ADate`: the date
// text. REQUIRES: lists.hint_rows has 14 rows.
void HintToWord(const ExportFrame& frame, const ListsSnapshot& lists, bool AAll, const QString& AName,
                const QString& ADate);

// The points list. `ATitle`: the title of the type whose points are listed. REQUIRES: lists.point_rows
// has 12 rows.
void PointToWord(const ExportFrame& frame, const ListsSnapshot& lists, const QString& ADate,
                 const QString& ATitle);

// The captions of LabelDay, LabelMonth and LabelYear joined by blanks: "07 Apr 2017".
QString ExportDateText(const QString& day, const QString& month, const QString& year);

// The document titles; "\r" separates their paragraphs.
QString HintTitle(bool all, const QString& name, const QString& date, const ExportTexts& texts);
QString PointTitle(const QString& date, const QString& title, const QString& caption, const ExportTexts& texts);

// The template: the program's companion file with the extension ".dotx" (platform/companion_files.h).
std::filesystem::path WordTemplatePath(const std::filesystem::path& program_path);

}  // namespace zentrova::word
