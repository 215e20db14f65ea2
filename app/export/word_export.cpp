#include "app/export/word_export.h"

#include <QFile>
#include <exception>
#include <system_error>
#include <utility>

#include "app/export/ooxml_document.h"
#include "model/bands.h"
#include "model/russian_typography.h"

namespace zentrova::word {
namespace {

using Kind = WordError::Kind;

// A text of the export in the chosen language; Russian with the one rule of Russian typography.
QString Pick(bool english, const char16_t* en, const char16_t* ru) {
  if (english) return QString::fromUtf16(en);
  return QString::fromStdString(model::RussianTypography(QString::fromUtf16(ru).toStdString()));
}

// A file name: as written, without no-break spaces.
QString PickName(bool english, const char16_t* en, const char16_t* ru) {
  return QString::fromUtf16(english ? en : ru);
}

QString PathText(const std::filesystem::path& path) { return QFile::decodeName(path.c_str()); }

// What the user reads when the word processor raised an error: what the export could not do, in the
// current language, and the engine's own account below it.
QString Describe(const WordError& error, const ExportFrame& frame, bool english) {
  QString head;
  switch (error.kind()) {
    case Kind::kEngine:
      head = WordNotFound(english);
      break;
    case Kind::kSave:
      head = frame.save_failed;
      break;
    case Kind::kTemplate:
      head = Pick(english, u"The document template is damaged or is not a Word template.",
                  u"Шаблон документа повреждён или не является шаблоном Word.");
      break;
    case Kind::kTable:
      head = Pick(english,
                  u"The document template does not fit the export: its first table must have 14 rows, "
                  u"with two cells in every odd row.",
                  u"Шаблон документа не подходит для экспорта: в его первой таблице должно быть 14 строк, "
                  u"в каждой нечётной строке по две ячейки.");
      break;
    case Kind::kCall:
      head = Pick(english, u"The document could not be made.", u"Документ не удалось создать.");
      break;
  }
  if (head.isEmpty()) return QString::fromUtf8(error.what());
  return head + u'\n' + QString::fromUtf8(error.what());
}

QString SavedNotOpened(const std::filesystem::path& file, bool english) {
  return Pick(english, u"The document is saved as\n%1\nbut no program to open it was found.",
              u"Документ сохранён в файле\n%1\nно программа, которая может его открыть, не найдена.")
      .arg(PathText(file));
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
void RunExport(const ExportFrame& frame, const QString& document_name, const QString& title, bool english,
               const std::function<void(WordTable&)>& fill) {
  std::unique_ptr<WordApplication> word;
  try {
    if (frame.create) word = frame.create(document_name);
  } catch (const std::exception& e) {
    Notice(frame, WordNotFound(english) + u'\n' + QString::fromUtf8(e.what()));
    return;
  } catch (...) {
    // Whatever stopped it, there is no word processor to talk to.
    word.reset();
  }
  if (!word) {
    Notice(frame, WordNotFound(english));
    return;
  }

  std::error_code ignored;
  if (!std::filesystem::is_regular_file(frame.template_path, ignored)) {
    Notice(frame, TemplateNotFound(english));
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
      failure = Describe(e, frame, english);
    }
  }
  // The boxes come after the wait window has gone.
  if (failure) {
    Notice(frame, *failure);
  } else if (!shown.file.empty() && !shown.opened) {
    Notice(frame, SavedNotOpened(shown.file, english));
  }
}

}  // namespace

QString ExportDateText(const QString& day, const QString& month, const QString& year) {
  return day + u' ' + month + u' ' + year;
}

QString HintTitle(bool all, const QString& name, const QString& date, bool english) {
  const QString head =
      all ? Pick(english, u"For Everybody ", u"Для всех ") : Pick(english, u"For You ", u"Для Вас ") + name;
  return head + u'\r' + date;
}

QString PointTitle(const QString& date, const QString& title, const QString& caption, bool english) {
  QString text = Pick(english, u"Points of luck", u"Точки удачи") + u'\r' + date + u'\r' + title;
  if (!caption.isEmpty()) {
    text += u'\r' + Pick(english, u"Favourable time:", u"Благоприятное время:") + u'\r' + caption;
  }
  return text;
}

QString HintDocumentName(bool english) {
  return PickName(english, u"Solvanta advice", u"Сольванта — советы");
}
QString PointDocumentName(bool english) {
  return PickName(english, u"Solvanta points of luck", u"Сольванта — точки удачи");
}

QString WordNotFound(bool english) {
  return Pick(english, u"No word processor could be started.", u"Не удалось запустить текстовый редактор.");
}

QString TemplateNotFound(bool english) {
  return Pick(english, u"The document template was not found.", u"Шаблон документа не найден.");
}

std::uint32_t MoodWindowsColour(int mood) {
  switch (mood) {
    case model::kMoodGood:
      return 0x008000;  // green (0, 128, 0)
    case model::kMoodNormal:
      return 0x00FFFF;  // yellow (255, 255, 0)
    default:
      return 0x0000FF;  // red (255, 0, 0)
  }
}

void HintToWord(const ExportFrame& frame, const ListsSnapshot& lists, bool AAll, const QString& AName,
                const QString& ADate) {
  const bool english = lists.english;
  RunExport(frame, HintDocumentName(english), HintTitle(AAll, AName, ADate, english), english,
            [&](WordTable& table) {
              for (int r = 0; r < 14; ++r) {
                const ExportRow& row = lists.hint_rows.at(static_cast<std::size_t>(r));
                if (r % 2 == 1) {
                  table.SetCellText(r + 1, 1, row.text);
                  continue;
                }
                const auto k = static_cast<std::size_t>(r / 2);
                table.SetCellText(r + 1, 1, row.text);
                table.SetCellShading(r + 1, 1, lists.colours.at(k));
                table.SetCellText(r + 1, 2, QString::number(lists.percents.at(k)) + u'%');
                // A row that was never filled carries no class; the type's percent still has one.
                const int mood = row.object.value_or(model::SmileImage(lists.percents.at(k)));
                table.SetCellShading(r + 1, 2, MoodWindowsColour(mood));
              }
            });
}

void PointToWord(const ExportFrame& frame, const ListsSnapshot& lists, const QString& ADate,
                 const QString& ATitle) {
  const bool english = lists.english;
  RunExport(frame, PointDocumentName(english), PointTitle(ADate, ATitle, lists.caption, english), english,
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
                  table.SetCellShading(r + 1, 1, lists.colours.at(type));
                } else {
                  table.SetCellText(r + 1, 1, QString());
                }
                table.SetCellText(r + 1, 2, row.text.isEmpty() ? QString() : row.text + u'%');
                if (is_number) {
                  const auto mood = model::SmileImage(static_cast<std::uint8_t>(percent));
                  table.SetCellShading(r + 1, 2, MoodWindowsColour(mood));
                }
              }
            });
}

std::filesystem::path WordTemplatePath(const std::filesystem::path& program_path) {
  std::filesystem::path path = program_path;
  path.replace_extension(".dotx");
  return path;
}

std::unique_ptr<WordApplication> CreateDesktopWord(const QString& document_name) {
  return std::make_unique<OoxmlApplication>(DesktopOoxmlOptions(), document_name);
}

}  // namespace zentrova::word
