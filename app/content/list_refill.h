#pragma once
// Filling the two lists from the content database, and reporting a database failure once.
//
// MakeHintRows and MakePointRows build the rows of one refill from their inputs alone. A failing lookup
// (a damaged file, a missing table or row) does not stop a refill: in place of the text that could not be
// read the list says so in the current language, the rest is filled, and the first failure comes back with
// the rows so the caller can tell the user. ListRefiller puts the rows on the panels and reports each
// failure once per run, in the user's language: not again at the next recalculation, not again from the
// other list, and not at all when it is the failed open (reported at start-up) showing through.

#include <QObject>
#include <QString>
#include <cstdint>
#include <optional>
#include <string>

#include "app/data/data_module.h"
#include "app/view/list_rows.h"
#include "app/view/memory_record.h"
#include "model/moment.h"
#include "model/rhythm.h"

namespace zentrova::view {
class HintPanel;
class PointPanel;
}  // namespace zentrova::view

namespace zentrova::app {

using view::HintPanel;
using view::kHintRowCount;
using view::kPointRowCount;
using view::ListRows;
using view::PointPanel;

struct HintsFill {
  ListRows rows{kHintRowCount};
  std::optional<std::string> error;              // the first lookup failure of this refill
  std::optional<data::DatabaseFailure> failure;  // and its kind
};

// The advice list: for type k, row 2k holds its title with its mood class as the object, row 2k + 1 the
// description followed by a line feed and a carriage return when `descript` is set, then the advice for
// its current percent (MakeHint, in the data module's current language), or the words that it cannot be
// read.
HintsFill MakeHintRows(const view::MemoryArray& memory, bool descript, data::TDataModuleDM& dm);

// What the points search needs: the shown moment, the birth, the view and the chosen type.
struct PointsQuery {
  model::Moment date;
  model::Moment birth;
  model::ViewList view = model::vAll;
  std::uint8_t chosen = 0;
  bool english = true;  // chooses point3 or point3_eng from the chosen type's row
};

struct PointsFill {
  ListRows rows{kPointRowCount};
  QString caption;  // FCaption: the favourable time, maybe empty
  std::optional<std::string> error;
  std::optional<data::DatabaseFailure> failure;
};

// The points list: for the k-th point of luck P, row 2k holds P's percent as decimal text with P's memory
// index as the object, row 2k + 1 "HH:mm - ", the chosen type's text about P's type, a carriage return and
// the point text for P's percent (MakePoint); a text that cannot be read is replaced by the words saying so.
PointsFill MakePointRows(const PointsQuery& query, data::TDataModuleDM& dm);

// Remembers the last failure of one list: a failure is new when the previous refill of that list
// succeeded or failed with another message.
class RefillErrorFilter {
 public:
  // The message to report for this refill's outcome, or nothing (success, or the same failure again).
  std::optional<std::string> Filter(const std::optional<std::string>& error);
  // The failure of the last refill, if it failed.
  const std::optional<std::string>& Outstanding() const { return last_; }

 private:
  std::optional<std::string> last_;
};

// Runs the refills onto the two panels. The data module and the panels must outlive it.
class ListRefiller : public QObject {
  Q_OBJECT

 public:
  ListRefiller(data::TDataModuleDM& dm, HintPanel& hints, PointPanel& points, QObject* parent = nullptr);

  // ShowHints: refills the advice list and repaints it.
  void ShowHints(const view::MemoryArray& memory, bool descript);
  // ShowPoints: runs the search for the type chosen on the points panel, refills it and repaints its
  // header; returns the favourable time (FCaption).
  QString ShowPoints(const view::MemoryArray& memory, const model::Moment& date, const model::Moment& birth,
                     model::ViewList view, bool english);

 signals:
  // A refill met a database failure not reported before in this run (TDataModuleDM::FirstReport); the
  // message is the box text in the user's language (DatabaseMessage), to be shown captioned "Ошибка!".
  void databaseError(const QString& message);

 private:
  void Report(const std::optional<std::string>& error, const std::optional<data::DatabaseFailure>& failure,
              RefillErrorFilter& filter);

  data::TDataModuleDM& dm_;
  HintPanel& hints_;
  PointPanel& points_;
  RefillErrorFilter hint_errors_;
  RefillErrorFilter point_errors_;
};

}  // namespace zentrova::app
