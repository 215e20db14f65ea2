#include "app/export/word_export.h"

#include <QFile>
#include <exception>
#include <system_error>
#include <utility>

#include "model/bands.h"
#include "model/contrast.h"
#include "platform/companion_files.h"

namespace zentrova::word {
namespace {

using Kind = WordError::Kind;

QString PathText(const std::filesystem::path& path) { return QFile::decodeName(path.c_str()); }

// Shades a cell and gives its text a colour readable on that shading: black where black reaches 4.5:1,
// else white.
void ShadeCell(WordTable& table, int row, int column, model::WinColor shading) {
  table.SetCellShading(row, column, shading);
  table.SetCellTextColour(row, column, model::ReadableTextColor(shading));
}

// What the user reads when the word processor raised an error: what the export could not do, in the
// current language, and the engine's own account below it.
QString Describe(const WordError& error, const ExportTexts& texts) {
  QString head;
  switch (error.kind()) {
    case Kind::kEngine:
      head = texts.word_not_found;
      break;
    case Kind::kSave:
      head = texts.not_saved;
      break;
    case Kind::kTemplate:
      head = texts.template_damaged;
      break;
    case Kind::kTable:
      head = texts.template_unfit;
      break;
    case Kind::kCall:
      head = texts.not_made;
      break;
    case Kind::kNoDocumentsFolder:
      // Said whole in the interface's language; the engine's account would add nothing.
      return texts.not_saved + u'\n' + texts.no_documents_folder;
  }
  if (head.isEmpty()) return QString::fromUtf8(error.what());
  return head + u'\n' + QString::fromUtf8(error.what());
}


void Notice(const ExportFrame& frame, const QString& text) {
  if (frame.notice) frame.notice(text);
}

// From the moment the wait window is shown, every way out of the export releases the word processor
// and closes the wait window, in that order.
class ExportGuard {
 public:
  ExportGuard(std::unique_ptr<WordApplication>& word, const std::function<void()>& close_wait)
      : word_(word), close_wait_(close_wait) {}
  ~ExportGuard() {
    word_.reset();
    if (close_wait_) close_wait_();
  }
  ExportGuard(const ExportGuard&) = delete;
  ExportGuard& operator=(const ExportGuard&) = delete;

 private:
  std::unique_ptr<WordApplication>& word_;
  const std::function<void()>& close_wait_;
};

// The frame both exports share; `fill` writes the table.
void RunExport(const ExportFrame& frame, const QString& document_name, const QString& title,
               const std::function<void(WordTable&)>& fill) {
  const ExportTexts& texts = frame.texts;
  std::unique_ptr<WordApplication> word;
  try {
    if (frame.create) word = frame.create(document_name);
  } catch (const WordError& e) {
    Notice(frame, Describe(e, texts));
    return;
  } catch (const std::exception& e) {
    Notice(frame, texts.word_not_found + u'\n' + QString::fromUtf8(e.what()));
    return;
  } catch (...) {
    // Whatever stopped it, there is no word processor to talk to.
    word.reset();
  }
  if (!word) {
    Notice(frame, texts.word_not_found);
    return;
  }

  std::error_code ignored;
  if (!std::filesystem::is_regular_file(frame.template_path, ignored)) {
    Notice(frame, texts.template_not_found);
    word.reset();
    return;
  }

  std::optional<QString> failure;
  Shown shown;
  {
    ExportGuard guard(word, frame.close_wait);
    if (frame.show_wait) frame.show_wait();
    try {
      word->DocumentsAdd(frame.template_path);
      word->SelectionFindText(QStringLiteral("#TITLE#"));
      word->SelectionFindReplacementText(title);
      word->SelectionFindExecuteReplaceAll();
      fill(word->ActiveDocumentTablesItem(1));
      shown = word->SetVisible(true);
    } catch (const WordError& e) {
      failure = Describe(e, texts);
    }
  }
  // The boxes come after the wait window has gone.
  if (failure) {
    Notice(frame, *failure);
  } else if (!shown.file.empty() && !shown.opened) {
    Notice(frame, QString(texts.saved_not_opened).arg(PathText(shown.file)));
  }
}

}  // namespace

QString ExportDateText(const QString& day, const QString& month, const QString& year) {
  return day + u' ' + month + u' ' + year;
}

QString HintTitle(bool all, const QString& name, const QString& date, const ExportTexts& texts) {
  const QString head = all ? texts.title_all + u' ' : texts.title_your + u' ' + name;
  return head + u'\r' + date;
}

QString PointTitle(const QString& date, const QString& title, const QString& caption, const ExportTexts& texts) {
  QString text = texts.points_title + u'\r' + date + u'\r' + title;
  if (!caption.isEmpty()) text += u'\r' + texts.favourable_label + u'\r' + caption;
  return text;
}

void HintToWord(const ExportFrame& frame, const ListsSnapshot& lists, bool AAll, const QString& AName,
                const QString& ADate) {
  RunExport(frame, frame.texts.hint_document_name, HintTitle(AAll, AName, ADate, frame.texts),
            [&](WordTable& table) {
              for (int r = 0; r < 14; ++r) {
                const ExportRow& row = lists.hint_rows.at(static_cast<std::size_t>(r));
                if (r % 2 == 1) {
                  table.SetCellText(r + 1, 1, row.text);
                  continue;
                }
                const auto k = static_cast<std::size_t>(r / 2);
                table.SetCellText(r + 1, 1, row.text);
                ShadeCell(table, r + 1, 1, lists.colours.at(k));
                table.SetCellText(r + 1, 2, QString::number(lists.percents.at(k)) + u'%');
                // A row that was never filled carries no class; the type's percent still has one.
                const int mood = row.object.value_or(model::SmileImage(lists.percents.at(k)));
                ShadeCell(table, r + 1, 2, model::MoodWinColor(mood));
              }
            });
}

void PointToWord(const ExportFrame& frame, const ListsSnapshot& lists, const QString& ADate,
                 const QString& ATitle) {
  RunExport(frame, frame.texts.point_document_name, PointTitle(ADate, ATitle, lists.caption, frame.texts),
            [&](WordTable& table) {
              table.RowsItemDelete(1);
              table.RowsItemDelete(1);
              for (int r = 0; r < 12; ++r) {
                const ExportRow& row = lists.point_rows.at(static_cast<std::size_t>(r));
                if (r % 2 == 1) {
                  table.SetCellText(r + 1, 1, row.text);
                  continue;
                }
                // A row the search never filled is left as blank as the screen shows it.
                const bool has_type = row.object && *row.object >= 0 && *row.object < 7;
                bool is_number = false;
                const int percent = row.text.toInt(&is_number);
                is_number = is_number && percent >= 0 && percent <= 100;
                if (has_type) {
                  const auto type = static_cast<std::size_t>(*row.object);
                  table.SetCellText(r + 1, 1, lists.titles.at(type));
                  ShadeCell(table, r + 1, 1, lists.colours.at(type));
                } else {
                  table.SetCellText(r + 1, 1, QString());
                }
                table.SetCellText(r + 1, 2, row.text.isEmpty() ? QString() : row.text + u'%');
                if (is_number) {
                  const auto mood = model::SmileImage(static_cast<std::uint8_t>(percent));
                  ShadeCell(table, r + 1, 2, model::MoodWinColor(mood));
                }
              }
            });
}

std::filesystem::path WordTemplatePath(const std::filesystem::path& program_path) {
  return platform::CompanionFile(program_path, ".dotx");
}

}  // namespace zentrova::word
