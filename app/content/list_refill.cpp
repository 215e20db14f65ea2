/*
 * Builds the rows of the advice list and the points list from database lookups and puts them on
 * the panels. The lookups run through LookUpOrNoteFailure, so a failed one costs only the texts
 * that depend on it, while the first failure travels along with the rows. ListRefiller sets the
 * rows before it reports, and a failure has to pass the list's own filter and then the data
 * module's FirstReport before the signal goes out.
 */
#include "app/content/list_refill.h"

#include "app/content/database_messages.h"
#include "app/texts/language_texts.h"
#include "app/view/hint_panel.h"
#include "app/view/point_panel.h"
#include "model/bands.h"
#include "model/luck_search.h"

namespace zentrova::app {

namespace {
// Runs one lookup; a database failure gives nothing and is noted in `fill` if it is the refill's first.
template <class Lookup, class Fill>
auto LookUpOrNoteFailure(Lookup lookup, Fill& fill) -> std::optional<decltype(lookup())> {
  // Only DatabaseError becomes an empty result; other exceptions pass through to the caller.
  try {
    return lookup();
  } catch (const data::DatabaseError& e) {
    if (!fill.error) {
      fill.error = e.what();
      fill.failure = e.Failure();
    }
    return std::nullopt;
  }
}

// What a list shows in place of a text that cannot be read.
std::string Unreadable(const data::TDataModuleDM& dm) {
  return TextsFor(dm.English()).list_texts_unreadable.toStdString();
}
}  // namespace

HintsFill MakeHintRows(const view::MemoryArray& memory, bool descript, data::TDataModuleDM& dm) {
  HintsFill fill;
  for (int k = 0; k < 7; ++k) {
    const view::TMemory& type = memory[static_cast<std::size_t>(k)];
    fill.rows.Set(2 * k, type.STitle, model::SmileImage(type.BPercent));
    const std::optional<std::string> hint =
        LookUpOrNoteFailure([&] { return dm.MakeHint(static_cast<std::uint8_t>(k), type.BPercent); }, fill);
    QString text =
        descript && !type.SDescript.isEmpty() ? type.SDescript + QStringLiteral("\n\r") : QString();
    // A lookup that finds no row succeeds with an empty text and adds nothing here; only a failed
    // one gives the words that it cannot be read.
    text += QString::fromStdString(hint ? *hint : Unreadable(dm));
    fill.rows.Set(2 * k + 1, text);
  }
  return fill;
}

PointsFill MakePointRows(const PointsQuery& query, data::TDataModuleDM& dm) {
  PointsFill fill;
  const model::TLuckResult luck = model::FindLuckPoints(query.date, query.birth, query.view, query.chosen);
  fill.caption = QString::fromStdString(luck.SCaption);
  // Read once, before the loop, because all six points take their text from this one row; if it
  // fails, each of them shows the unreadable words instead.
  const std::optional<data::MemoryRow> chosen_row =
      LookUpOrNoteFailure([&] { return dm.ReadMemory(query.chosen); }, fill);
  for (int k = 0; k < 6; ++k) {
    const model::TLuckPoint& point = luck.Points[static_cast<std::size_t>(k)];
    fill.rows.Set(2 * k, QString::number(point.BPercent), point.BMemory);
    std::string about = chosen_row ? std::string() : Unreadable(dm);
    // The index is checked before it reaches the row's texts: for a type of 7 or more the text
    // stays empty.
    if (chosen_row && point.BMemory < 7) {
      about = query.english ? chosen_row->point_eng[point.BMemory] : chosen_row->point[point.BMemory];
    }
    const std::optional<std::string> level =
        LookUpOrNoteFailure([&] { return dm.MakePoint(point.BMemory, point.BPercent); }, fill);
    // A type that never comes within five points shows the minute it comes closest, marked "≈" so that
    // the list and the Word document never pass it off as a real meeting.
    const QString approach = point.BMatched ? QString() : QStringLiteral("≈ ");
    // An unmatched point at 14:05 starts with "≈ 14:05 - ", a matched one with "14:05 - ".
    fill.rows.Set(2 * k + 1, approach + QString::fromStdString(model::FormatHourMinute(point.IMinute)) +
                                 QStringLiteral(" - ") + QString::fromStdString(about) + u'\r' +
                                 QString::fromStdString(level ? *level : Unreadable(dm)));
  }
  return fill;
}

// The outcomes A, A, success, A give A, nothing, nothing, A: a success clears the memory, so the
// same message counts as new afterwards.
std::optional<std::string> RefillErrorFilter::Filter(const std::optional<std::string>& error) {
  if (!error) {
    last_.reset();
    return std::nullopt;
  }
  if (last_ == error) return std::nullopt;
  last_ = error;
  return error;
}

ListRefiller::ListRefiller(data::TDataModuleDM& dm, HintPanel& hints, PointPanel& points, QObject* parent)
    : QObject(parent), dm_(dm), hints_(hints), points_(points) {}

void ListRefiller::Report(const std::optional<std::string>& error,
                          const std::optional<data::DatabaseFailure>& failure, RefillErrorFilter& filter) {
  // The order matters. The filter must see successes too, since they clear it, and FirstReport
  // comes last because asking it marks the failure as reported.
  if (!filter.Filter(error) || !failure || !dm_.FirstReport(*failure)) return;
  emit databaseError(DatabaseMessage(*failure, dm_.English()));
}

void ListRefiller::ShowHints(const view::MemoryArray& memory, bool descript) {
  HintsFill fill = MakeHintRows(memory, descript, dm_);
  // Only the rows are moved out; the error and the failure are still needed for the report.
  hints_.SetRows(std::move(fill.rows), memory);
  Report(fill.error, fill.failure, hint_errors_);
}

QString ListRefiller::ShowPoints(const view::MemoryArray& memory, const model::Moment& date,
                                 const model::Moment& birth, model::ViewList view, bool english) {
  const PointsQuery query{date, birth, view, static_cast<std::uint8_t>(points_.Chosen()), english};
  PointsFill fill = MakePointRows(query, dm_);
  // The caption is passed without a move, since it is also the return value.
  points_.SetRows(std::move(fill.rows), fill.caption, memory);
  Report(fill.error, fill.failure, point_errors_);
  return fill.caption;
}

}  // namespace zentrova::app
