/*
 * Draws the advice title rows and turns pointer and key input on them into a chosen memory type or
 * a hover mark. Title rows and text rows alternate, so row / 2 gives the type, and the object
 * stored with a title row is its mood class, empty until the row is filled. HintGrid adds the
 * title rows and the hover handling to ListGrid, which does layout, scrolling and text rows.
 * HintPanel joins header and grid and passes on the chosen type and the mark changes.
 */
#include "app/view/hint_panel.h"

#include <QMouseEvent>
#include <QPainter>
#include <utility>

#include "app/view/list_geometry.h"
#include "app/view/mood_icons.h"
#include "app/view/paint_primitives.h"

namespace zentrova::view {

ListGrid::TitleFace HintTitleFace(const QRect& cell, const TMemory& type, int mood_class, bool marked) {
  ListGrid::TitleFace face;
  face.colour = type.CColor;
  face.mood_class = static_cast<std::uint8_t>(mood_class);
  face.percent_text = QString::number(type.BPercent) + u'%';
  face.title = type.STitle;
  face.title_pos = HintTitlePos(cell);
  face.title_room = HintTitleRoom(cell);
  face.marked = marked;
  face.mood_picture = true;
  return face;
}

HintHeader::HintHeader(QWidget* parent) : QWidget(parent) { setFixedHeight(kHintHeaderHeight); }

void HintHeader::SetTitle(const QString& title) {
  title_ = title;
  setAccessibleName(title);
  update();
}

void HintHeader::paintEvent(QPaintEvent* /*event*/) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing, false);
  // Runs only when the title or the width differs from the last paint; otherwise lines_ hands back
  // the line it kept.
  const auto measure = [&] { return std::vector<HeaderLine>{HintHeaderLine(title_, width())}; };
  PaintHeaderFace(painter, width(), height(), RgbToWin(192, 192, 192),
                  lines_.Lines({title_}, width(), measure));
}

HintGrid::HintGrid(QWidget* parent) : ListGrid(kHintRowCount, kHintTitleRowHeight, parent) {}

// Stores the marks without a repaint or a markChanged, so marks handed in from outside are not
// reported back.
void HintGrid::SetMarks(const MemoryMarks& marks) { marks_ = marks; }

void HintGrid::PaintTitleRow(QPainter& painter, int row, const QRect& cell) const {
  const std::optional<int> mood = Rows().Object(row);
  if (!mood) {  // not filled yet
    painter.fillRect(cell, Cream());
    return;
  }
  PaintTitle(painter, cell,
             HintTitleFace(cell, MemoryType(row / 2), *mood, marks_[static_cast<std::size_t>(row / 2)]));
}

QString HintGrid::RowReadout(int row) const {
  if (row < 0 || row >= Rows().Count() || !ListRows::IsTitleRow(row)) return ListGrid::RowReadout(row);
  if (!Rows().Object(row)) return {};
  const view::TMemory& type = MemoryType(row / 2);
  return type.STitle + QStringLiteral(", ") + QString::number(type.BPercent) + u'%';
}

void HintGrid::ActivateRow(int row) {
  if (row >= 0 && row < Rows().Count() && ListRows::IsTitleRow(row) && Rows().Object(row))
    emit typeChosen(row / 2);
}

void HintGrid::SetMark(int memory, bool marked) {
  marks_[static_cast<std::size_t>(memory)] = marked;
  viewport()->update();
  emit markChanged(memory, marked);
}

// With marks 2 and 5 set, one call clears 2 and the next clears 5.
void HintGrid::ClearFirstMark() {
  for (int k = 0; k < static_cast<int>(marks_.size()); ++k) {
    if (marks_[static_cast<std::size_t>(k)]) {
      SetMark(k, false);
      return;
    }
  }
}

void HintGrid::mouseMoveEvent(QMouseEvent* event) {
  const int row = RowAtPos(event->position().toPoint());
  if (row >= 0 && ListRows::IsTitleRow(row)) {
    // A mark already set is left alone, so moving within one title row does not emit markChanged
    // again.
    if (!marks_[static_cast<std::size_t>(row / 2)]) SetMark(row / 2, true);
    viewport()->setCursor(Qt::PointingHandCursor);
  } else {
    ClearFirstMark();
    viewport()->setCursor(Qt::ArrowCursor);
  }
  event->accept();
}

void HintGrid::mouseReleaseEvent(QMouseEvent* event) {
  event->accept();
  // Qt keeps sending the mouse to the widget that took the press, so a release may land outside
  // the list; such a release chooses nothing.
  if (!viewport()->rect().contains(event->position().toPoint())) return;
  const int row = CurrentRow();
  if (ListRows::IsTitleRow(row)) emit typeChosen(row / 2);
}

void HintGrid::leaveEvent(QEvent* event) {
  viewport()->setCursor(Qt::ArrowCursor);
  ClearFirstMark();
  ListGrid::leaveEvent(event);
}

HintPanel::HintPanel(QWidget* parent)
    : ListPanel(WordCorner::kTopRight, parent), header_(new HintHeader(this)), grid_(new HintGrid(this)) {
  grid_->setObjectName(QStringLiteral("HintGrid"));
  connect(grid_, &HintGrid::typeChosen, this, &HintPanel::typeChosen);
  connect(grid_, &HintGrid::markChanged, this, &HintPanel::markChanged);
  Assemble(header_, kHintHeaderHeight, grid_);
}

void HintPanel::SetRows(ListRows rows, const view::MemoryArray& memory) {
  // Both calls only schedule a repaint, so the next paint sees the new rows together with their
  // memory types.
  grid_->SetMemory(memory);
  grid_->SetRows(std::move(rows));
}

}  // namespace zentrova::view
