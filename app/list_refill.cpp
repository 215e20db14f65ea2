/*
 * Computes the rows of the advice list and the points list and puts them into their panels.
 * MakeHintRows and MakePointRows gather texts and percents without touching a widget; ListRefiller
 * calls them, hands over the rows and then reports a database failure by signal. A failed lookup
 * costs its own text and the refill goes on. Each list has a filter that remembers the message
 * last let through, so a lasting failure is not told at every recalculation.
 */
#include "app/list_refill.h"

#include "app/view/hint_panel.h"
#include "app/view/point_panel.h"
#include "model/bands.h"
#include "model/luck_search.h"

namespace zentrova::app {

namespace {
// Runs one lookup; a database failure leaves the text empty and is kept if it is the refill's first.
template <class Lookup>
auto Guarded(Lookup lookup, std::optional<std::string>& error) -> decltype(lookup()) {
  try {
    return lookup();
  } catch (const data::DatabaseError& e) {
    if (!error) error = e.what();
    // Gives an empty string for the text lookups and no row for ReadMemory. Other exceptions pass
    // through to the caller.
    return {};
  }
}
}  // namespace

HintsFill MakeHintRows(const view::MemoryArray& memory, bool descript, data::TDataModuleDM& dm) {
  HintsFill fill;
  // Type k fills two rows, the title with its picture in row 2k and the text in row 2k + 1: type 3
  // takes rows 6 and 7.
  for (int k = 0; k < 7; ++k) {
    const view::TMemory& type = memory[static_cast<std::size_t>(k)];
    fill.rows.Set(2 * k, type.STitle, model::SmileImage(type.BPercent));
    const std::string hint =
        Guarded([&] { return dm.MakeHint(static_cast<std::uint8_t>(k), type.BPercent); }, fill.error);
    QString text = descript ? type.SDescript + QStringLiteral("\n\r") : QString();
    text += QString::fromStdString(hint);
    fill.rows.Set(2 * k + 1, text);
  }
  return fill;
}

PointsFill MakePointRows(const PointsQuery& query, data::TDataModuleDM& dm) {
  PointsFill fill;
  const model::TLuckResult luck = model::FindLuckPoints(query.date, query.birth, query.view, query.chosen);
  fill.caption = QString::fromStdString(luck.SCaption);
  const std::optional<data::MemoryRow> chosen_row =
      Guarded([&]() -> std::optional<data::MemoryRow> { return dm.ReadMemory(query.chosen); }, fill.error);
  for (int k = 0; k < 6; ++k) {
    const model::TLuckPoint& point = luck.Points[static_cast<std::size_t>(k)];
    fill.rows.Set(2 * k, QString::number(point.BPercent), point.BMemory);
    std::string about;
    // The descriptions come from the chosen type's row and are indexed by the point's own type.
    // Without a row, or with an index above 6, the description stays empty while time and level
    // are still shown.
    if (chosen_row && point.BMemory < 7) {
      about = query.english ? chosen_row->point_eng[point.BMemory] : chosen_row->point[point.BMemory];
    }
    const std::string level =
        Guarded([&] { return dm.MakePoint(point.BMemory, point.BPercent); }, fill.error);
    fill.rows.Set(2 * k + 1, QString::fromStdString(model::FormatHourMinute(point.IMinute)) +
                                 QStringLiteral(" - ") + QString::fromStdString(about) + u'\r' +
                                 QString::fromStdString(level));
  }
  return fill;
}

// A refill without an error clears the memory, so a failure that returns is told again: the
// results A, A, none, A let through A, nothing, nothing, A.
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

void ListRefiller::ShowHints(const view::MemoryArray& memory, bool descript) {
  HintsFill fill = MakeHintRows(memory, descript, dm_);
  hints_.SetRows(std::move(fill.rows), memory);
  const auto message = hint_errors_.Filter(fill.error);
  // Both lists read the same database, so a message the points list still has outstanding is not
  // told a second time. ShowPoints makes the same check the other way round.
  if (message && message != point_errors_.Outstanding()) emit databaseError(QString::fromStdString(*message));
}

QString ListRefiller::ShowPoints(const view::MemoryArray& memory, const model::Moment& date,
                                 const model::Moment& birth, model::ViewList view, bool english) {
  const PointsQuery query{date, birth, view, static_cast<std::uint8_t>(points_.Chosen()), english};
  PointsFill fill = MakePointRows(query, dm_);
  points_.SetRows(std::move(fill.rows), fill.caption, memory);
  const auto message = point_errors_.Filter(fill.error);
  if (message && message != hint_errors_.Outstanding()) emit databaseError(QString::fromStdString(*message));
  return fill.caption;
}

}  // namespace zentrova::app
