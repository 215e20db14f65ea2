/*
 * Shows the points list under a header in the chosen type's colour, and gives both a spoken form.
 * The panel hands the same memory array to header and grid, so their titles and colours agree.
 * Each header setter stores its value, rebuilds the accessible name and requests a repaint, and
 * painting works from the stored values. For a title row, the grid takes the compared type's index
 * and the percent text from its rows, for painting and readout alike.
 */
#include "app/view/point_panel.h"

#include <QPainter>
#include <algorithm>
#include <utility>

#include "app/view/list_geometry.h"
#include "app/view/mood_icons.h"
#include "app/view/paint_primitives.h"
#include "model/bands.h"

namespace zentrova::view {

namespace {
// The index is held to 0..6 before it turns unsigned, so -1 reads entry 0 instead of a huge
// position. The reference points into `memory` and must not outlive it.
const view::TMemory& TypeAt(const view::MemoryArray& memory, int index) {
  return memory[static_cast<std::size_t>(std::clamp(index, 0, 6))];
}
}  // namespace

ListGrid::TitleFace PointTitleFace(const QRect& cell, const TMemory& type, const QString& percent_cell) {
  ListGrid::TitleFace face;
  face.colour = type.CColor;
  // The percent is read back from the cell, as the export reads it.
  const int percent = std::clamp(percent_cell.toInt(), 0, 255);
  // Text that is no number counts as 0, and the clamp comes before the cast to a byte: "300" gives
  // 255, where the cast alone would wrap to 44. The badge text keeps the cell's own characters.
  face.mood_class = model::SmileImage(static_cast<std::uint8_t>(percent));
  face.percent_text = percent_cell + u'%';
  face.title = type.STitle;
  face.title_pos = PointTitlePos(cell);
  face.title_room = PointTitleRoom(cell);
  return face;
}

PointHeader::PointHeader(QWidget* parent) : QWidget(parent) { setFixedHeight(kPointHeaderHeight); }

void PointHeader::Retell() {
  QString told = TypeAt(memory_, chosen_).STitle + u' ' + second_line_;
  if (!caption_.isEmpty()) told += QStringLiteral(". ") + favourable_label_ + u' ' + caption_;
  // Setting an unchanged value leaves the name alone, so assistive tools get no needless change
  // notice.
  if (told != accessibleName()) setAccessibleName(told);
}

void PointHeader::SetMemory(const view::MemoryArray& memory) {
  memory_ = memory;
  Retell();
  update();
}

void PointHeader::SetChosen(int memory) {
  chosen_ = std::clamp(memory, 0, 6);
  Retell();
  update();
}

void PointHeader::SetCaption(const QString& caption) {
  caption_ = caption;
  Retell();
  update();
}

void PointHeader::SetTexts(const QString& second_line, const QString& favourable_label) {
  second_line_ = second_line;
  favourable_label_ = favourable_label;
  Retell();
  update();
}

void PointHeader::paintEvent(QPaintEvent* /*event*/) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing, false);
  const view::TMemory& type = TypeAt(memory_, chosen_);
  // Captures locals by reference, so it may run only during this paint.
  const auto measure = [&] {
    return PointHeaderLines(type.STitle, second_line_, favourable_label_, caption_, width());
  };
  PaintHeaderFace(painter, width(), height(), type.CColor,
                  lines_.Lines({type.STitle, second_line_, favourable_label_, caption_}, width(), measure));
}

PointGrid::PointGrid(QWidget* parent) : ListGrid(kPointRowCount, kPointTitleRowHeight, parent) {}

void PointGrid::PaintTitleRow(QPainter& painter, int row, const QRect& cell) const {
  const std::optional<int> compared = Rows().Object(row);
  if (!compared) return;
  PaintTitle(painter, cell, PointTitleFace(cell, MemoryType(*compared), Rows().Text(row)));
}

QString PointGrid::RowReadout(int row) const {
  // Rows out of range and rows that are not title rows get the base class's readout; a title row
  // without a compared type reads as empty.
  if (row < 0 || row >= Rows().Count() || !ListRows::IsTitleRow(row)) return ListGrid::RowReadout(row);
  const std::optional<int> compared = Rows().Object(row);
  if (!compared) return {};
  return MemoryType(*compared).STitle + QStringLiteral(", ") + Rows().Text(row) + u'%';
}

PointPanel::PointPanel(QWidget* parent)
    : ListPanel(WordCorner::kTopLeft, parent), header_(new PointHeader(this)), grid_(new PointGrid(this)) {
  grid_->setObjectName(QStringLiteral("PointGrid"));
  Assemble(header_, kPointHeaderHeight, grid_);
}

void PointPanel::SetRows(ListRows rows, const QString& caption, const view::MemoryArray& memory) {
  header_->SetMemory(memory);
  header_->SetCaption(caption);
  grid_->SetMemory(memory);
  grid_->SetRows(std::move(rows));
}

void PointPanel::SetMemory(const view::MemoryArray& memory) {
  header_->SetMemory(memory);
  grid_->SetMemory(memory);
}

void PointPanel::SetChosen(int memory) { header_->SetChosen(memory); }

}  // namespace zentrova::view
