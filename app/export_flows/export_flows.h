#pragma once
// What the window's two exports do once asked: the favourable times as a calendar file, and either list
// as a Word document. Each takes the window's state as plain values and the services it needs, so that
// the main window only gathers and asks.

#include <QDateTime>
#include <QString>
#include <filesystem>

#include "app/export/word_export.h"
#include "app/texts/language_texts.h"
#include "app/view/list_rows.h"
#include "app/view/memory_record.h"
#include "model/moment.h"
#include "model/rhythm.h"

class QWidget;

namespace zentrova::app {

class Desktop;
class MessageBoxes;
class TFormWate;
class WordProcessor;

// Where an export reports and what it shows while it works. REQUIRES: desktop and messages set, and
// word for a Word export; the wait window may be null (nothing shows).
struct ExportServices {
  Desktop* desktop = nullptr;
  WordProcessor* word = nullptr;
  MessageBoxes* messages = nullptr;
  TFormWate* wait = nullptr;
  QWidget* owner = nullptr;  // the wait window shows over its centre
};

// The favourable times of `type` (0..6, `memory` its record) in `view` for the next 7 or 30 days from
// `now` (the program's clock, local time), as the person chooses in a box: saved as a calendar file in the
// documents folder, named and stamped with `now`, and handed to the desktop. Every outcome is told in a box
// of the interface's language: nothing chosen, no times, no documents folder, a file that could not be
// written, a file nothing opened.
void ExportCalendar(const ExportServices& services, const UiTexts& texts, bool english, int type,
                    const view::TMemory& memory, model::ViewList view, const model::Moment& birth,
                    const model::Moment& now);

// `moment` (the program's clock, local time) as Qt's local date and time.
QDateTime LocalDateTime(const model::Moment& moment);

// The lists as the Word export reads them: the rows of both lists and the strip's types.
word::ListsSnapshot SnapshotOfLists(const view::ListRows& hints, const view::ListRows& points,
                                    const view::MemoryArray& memories, const QString& caption);

// The frame of a Word export: the word processor, the template beside the program at
// `program_path`, the boxes and the wait window.
word::ExportFrame WordExportFrame(const ExportServices& services, const UiTexts& texts,
                                  const std::filesystem::path& program_path);

}  // namespace zentrova::app
