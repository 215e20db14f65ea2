/*
 * Carries out the calendar export from question to opened file, and prepares the data and
 * callbacks a Word export runs on. ExportCalendar asks for the span, computes the days, saves the
 * file and hands it to the desktop, stopping early when there is nothing to save. For Word,
 * SnapshotOfLists copies the lists into plain values and WordExportFrame wraps the services in
 * callbacks; HintToWord or PointToWord then take both and decide when the callbacks run. The two
 * paths share the wait window, which is hidden before a result box appears.
 */
#include "app/export_flows/export_flows.h"

#include <QDateTime>
#include <QFile>
#include <stdexcept>
#include <vector>

#include "app/desktop/desktop.h"
#include "app/dialogs/message_boxes.h"
#include "app/dialogs/wait_window.h"
#include "app/export_flows/word_processor.h"
#include "app/favourable/calendar_export.h"
#include "app/modules/module_texts.h"
#include "platform/file_replace.h"

namespace zentrova::app {
namespace {

// Shows the wait window over `owner` for as long as it lives, or until Close.
class WaitShown {
 public:
  WaitShown(TFormWate* wate, QWidget* owner) : wate_(wate) {
    if (wate_) wate_->ShowOver(owner);
  }
  ~WaitShown() { Close(); }
  WaitShown(const WaitShown&) = delete;
  WaitShown& operator=(const WaitShown&) = delete;
  // Clearing the pointer makes a second call do nothing, so an early Close before a box and the
  // destructor's own call can both happen.
  void Close() {
    if (wate_) wate_->hide();
    wate_ = nullptr;
  }

 private:
  TFormWate* wate_;
};

// Keeps the row order, because the Word export finds titles, percents and texts by whether the row
// index is even or odd.
std::vector<word::ExportRow> ExportRows(const view::ListRows& rows) {
  std::vector<word::ExportRow> out;
  for (int i = 0; i < rows.Count(); ++i) out.push_back({rows.Text(i), rows.Object(i)});
  return out;
}

}  // namespace

void ExportCalendar(const ExportServices& services, const UiTexts& t, bool english, int type,
                    const view::TMemory& memory, model::ViewList view, const model::Moment& birth,
                    const model::Moment& now) {
  MessageBoxes& messages = *services.messages;
  // The result is the index of the button in the list below: 0 is the week, 1 the month. The
  // caption loses its last character, so it must not be empty once the mnemonic is removed.
  const int choice =
      messages.Choose(t.calendar_question.arg(memory.STitle), WithoutMnemonic(t.calendar_caption).chopped(1),
                      {t.calendar_week, t.calendar_month, t.calendar_cancel});
  if (choice != 0 && choice != 1) return;
  CalendarRequest request;
  request.type = static_cast<std::uint8_t>(type);
  request.view = view;
  request.birth = birth;
  request.today = now;
  request.days = choice == 0 ? 7 : 30;
  request.title = memory.STitle;
  request.file_title = t.calendar_file_name;
  request.short_name = memory.SShort;
  request.russian = !english;
  const std::vector<model::DayWindows> days = CalendarDays(request);
  if (WindowCount(days) == 0) {
    messages.Notice(t.calendar_no_times.arg(memory.STitle));
    return;
  }
  const std::filesystem::path folder = services.desktop->DocumentsFolder();
  std::filesystem::path file;
  bool opened = false;
  {
    // The wait window shows while the file is written and handed to the desktop, and is gone before
    // any box.
    WaitShown wait(services.wait, services.owner);
    try {
      if (folder.empty()) {
        wait.Close();
        messages.Notice(t.calendar_not_saved.arg(t.word.no_documents_folder));
        return;
      }
      // The time of saving is the program's clock too, so that the name and the stamp agree with the days.
      const QDateTime saved = LocalDateTime(now);
      file = SaveCalendar(request, days, folder, saved);
    } catch (const platform::NewFileError& error) {
      // Closed by hand because the destructor would run only after the box had been answered.
      // Errors of other types leave the function, and the destructor hides the window on their way
      // out.
      wait.Close();
      messages.Notice(t.calendar_not_saved.arg(QString::fromUtf8(error.what()) + QStringLiteral("\n") +
                                               QFile::decodeName(error.path().c_str())));
      return;
    }
    opened = services.desktop->OpenFile(file);
  }
  if (!opened) messages.Notice(t.calendar_saved.arg(QFile::decodeName(file.c_str())));
}

QDateTime LocalDateTime(const model::Moment& moment) {
  return QDateTime(QDate(moment.Year(), moment.Month(), moment.Day()),
                   QTime(moment.Hour(), moment.Minute(), moment.Second(), moment.Millisecond()));
}

word::ListsSnapshot SnapshotOfLists(const view::ListRows& hints, const view::ListRows& points,
                                    const view::MemoryArray& memories, const QString& caption) {
  word::ListsSnapshot lists;
  lists.hint_rows = ExportRows(hints);
  lists.point_rows = ExportRows(points);
  // The index is the type's number: HintToWord shades row 6 (counted from 0) with colours[3] and
  // writes percents[3] beside it.
  for (std::size_t i = 0; i < 7; ++i) {
    lists.colours[i] = memories[i].CColor;
    lists.percents[i] = memories[i].BPercent;
    lists.titles[i] = memories[i].STitle;
  }
  lists.caption = caption;
  return lists;
}

// The callbacks hold copies of the pointers, not of the services struct, so `services` may go away
// but the objects it points to must outlive the frame.
word::ExportFrame WordExportFrame(const ExportServices& services, const UiTexts& texts,
                                  const std::filesystem::path& program_path) {
  word::ExportFrame frame;
  WordProcessor* word = services.word;
  MessageBoxes* messages = services.messages;
  frame.create = [word, module_texts = texts.modules](const QString& document_name) {
    try {
      return word->CreateWord(document_name);
    } catch (const modules::ModuleError& e) {
      // The export shows what is raised as it is: the module's file and fault in the interface's language.
      throw std::runtime_error(modules::ProblemText(e.problem(), module_texts).toStdString());
    }
  };
  frame.template_path = word::WordTemplatePath(program_path);
  frame.notice = [messages](const QString& text) { messages->Notice(text); };
  frame.texts = texts.word;
  TFormWate* wait = services.wait;
  QWidget* owner = services.owner;
  frame.show_wait = [wait, owner] {
    if (wait) wait->ShowOver(owner);
  };
  // Runs from the destructor of the export's guard, after the word processor is released, so
  // nothing in it may raise.
  frame.close_wait = [wait] {
    if (wait) wait->hide();
  };
  return frame;
}

}  // namespace zentrova::app
