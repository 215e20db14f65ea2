/*
 * Shows a list of title and text rows that scrolls by whole rows: the scroll bar's value is the
 * index of the row at the top. SetRows leads to Relayout, which measures the changed texts into
 * heights_ and text_cache_ and refits the scroll range; paintEvent then places the visible rows
 * from those heights and hands each to the title hook or to PaintTextRow. Hit testing, keyboard
 * movement and the focus frame read the same heights and top row, so a change to a height must be
 * followed by UpdateScrollRange. Subclasses supply the title rows' painting and what activating a
 * row does.
 */
#include "app/view/list_grid.h"

#include <QAccessible>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QPainter>
#include <QScrollBar>
#include <QWheelEvent>
#include <algorithm>
#include <utility>

#include "app/view/list_geometry.h"
#include "app/view/mood_icons.h"
#include "app/view/paint_primitives.h"
#include "model/bands.h"
#include "model/contrast.h"

namespace zentrova::view {

// The heights and the text cache get their size here and are not resized later, so rows given to
// SetRows must not outnumber `row_count`.
ListGrid::ListGrid(int row_count, int start_row_height, QWidget* parent)
    : QAbstractScrollArea(parent),
      rows_(row_count),
      start_row_height_(start_row_height),
      heights_(static_cast<std::size_t>(row_count), start_row_height),
      text_cache_(static_cast<std::size_t>(row_count)),
      text_font_(ListFont(10)) {
  setFrameShape(QFrame::NoFrame);
  setFont(ListFont(10));
  setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
  setFocusPolicy(Qt::StrongFocus);
  // Moves must arrive with no button held, or hovering over a row would go unnoticed.
  viewport()->setMouseTracking(true);
  // paintEvent fills the whole viewport itself, so a background fill before it would be wasted.
  viewport()->setAutoFillBackground(false);
  verticalScrollBar()->setSingleStep(1);
  verticalScrollBar()->setPageStep(1);
  // No Relayout here: the subclass's hooks do not exist yet; every row has its start height.
  UpdateScrollRange();
}

QColor ListGrid::Cream() { return QColor(255, 251, 240); }

// The scroll position and the current row are kept; the top row moves only if the new heights
// shorten the scroll range.
void ListGrid::SetRows(ListRows rows) {
  rows_ = std::move(rows);
  Relayout();
}

int ListGrid::TopRow() const { return verticalScrollBar()->value(); }

// The scroll bar clamps the value to its range, so callers may ask for a row beyond either end. A
// changed value comes back through scrollContentsBy, which repaints.
void ListGrid::SetTopRow(int row) { verticalScrollBar()->setValue(row); }

int ListGrid::RowAtPos(QPoint viewport_pos) const {
  return RowAt(heights_, TopRow(), kListColumnWidth, viewport_pos);
}

// Rows above the top one get a negative y: with heights 50 and 60 above top row 2, row 0 stands at
// −110. `row` must be a valid index, as the loops do not check it.
QRect ListGrid::CellRect(int row) const {
  int y = 0;
  const int top = TopRow();
  if (row >= top) {
    for (int r = top; r < row; ++r) y += heights_[static_cast<std::size_t>(r)];
  } else {
    for (int r = row; r < top; ++r) y -= heights_[static_cast<std::size_t>(r)];
  }
  return QRect(0, y, kListColumnWidth, heights_.at(static_cast<std::size_t>(row)));
}

// Title rows always return to the start height, while a text row is measured only when its text
// differs from the cached one, so setting the same rows again costs little.
void ListGrid::Relayout() {
  const QFontMetrics metrics(text_font_);
  for (int row = 0; row < rows_.Count(); ++row) {
    int& h = heights_[static_cast<std::size_t>(row)];
    if (ListRows::IsTitleRow(row)) {
      h = start_row_height_;
    } else if (rows_.Text(row).isEmpty() && !PaintsEmptyCells()) {
      // An empty cell is never painted, so it never measures itself: it keeps the height it has.
    } else {
      TextCache& cache = text_cache_[static_cast<std::size_t>(row)];
      // A row that was emptied without being painted keeps both its cache entry and its height, so
      // if the same text returns the old height is still right.
      if (!cache.measured || cache.text != rows_.Text(row)) {
        cache.text = rows_.Text(row);
        cache.measured = true;
        // Both prepared forms belong to the old text and must go together with it; PaintTextRow
        // takes a null static text as the sign to build a new one.
        cache.prepared = QStaticText();
        cache.layout = RowTextLayout::Make(text_font_, kListColumnWidth, cache.text);
        // Otherwise measured here and laid out when the row is first painted.
        h = cache.layout ? cache.layout->Height() + kTextRowExtra
                         : TextRowHeight(metrics, kListColumnWidth, cache.text);
      }
    }
  }
  UpdateScrollRange();
  viewport()->update();
}

// Must run after each change of the heights or of the viewport's height. A maximum of 0 hides the
// bar, and a shrinking range pulls the top row back with it.
void ListGrid::UpdateScrollRange() {
  QScrollBar* bar = verticalScrollBar();
  const int max_top = MaxTopRow(heights_, viewport()->height());
  bar->setRange(0, max_top);
  bar->setPageStep(1);
}

void ListGrid::paintEvent(QPaintEvent* /*event*/) {
  QPainter painter(viewport());
  painter.setRenderHint(QPainter::Antialiasing, false);
  painter.fillRect(viewport()->rect(), Cream());
  for (const RowPlacement& placed : PlaceRows(heights_, TopRow(), kListColumnWidth, viewport()->height())) {
    const bool empty = rows_.Text(placed.row).isEmpty();
    if (empty && !PaintsEmptyCells()) continue;
    painter.save();
    // The clip keeps a long text or picture out of the neighbouring rows, and the save and restore
    // around it keep one row's pen, brush and font from reaching the next.
    painter.setClipRect(placed.cell);
    if (ListRows::IsTitleRow(placed.row)) {
      PaintTitleRow(painter, placed.row, placed.cell);
    } else {
      PaintTextRow(painter, placed.row, placed.cell);
    }
    painter.restore();
  }
  // Drawn after the rows, so no row covers it. A 273 × 50 cell gives a frame rectangle of 270 ×
  // 47, one pixel in from the top left.
  if (hasFocus() && keyboard_focus_) PaintFocusFrame(painter, CellRect(current_row_).adjusted(1, 1, -2, -2));
}

// Draws from the row's layout if it has one, else from a static text made at the first painting.
// Though const, it fills the row's cache entry.
void ListGrid::PaintTextRow(QPainter& painter, int row, const QRect& cell) const {
  painter.fillRect(cell, Cream());
  painter.setFont(text_font_);
  painter.setPen(Qt::black);
  TextCache& cache = text_cache_[static_cast<std::size_t>(row)];
  if (cache.measured && cache.text == rows_.Text(row)) {
    if (cache.layout) {
      for (const QGlyphRun& run : cache.layout->GlyphRuns())
        painter.drawGlyphRun(TextBox(cell).topLeft(), run);
      return;
    }
    if (cache.prepared.text().isNull()) {
      // A static text breaks its lines only at line separators, not at line feeds.
      cache.prepared = QStaticText(DisplayText(cache.text).replace(u'\n', QChar::LineSeparator));
      cache.prepared.setTextFormat(Qt::PlainText);
      // Only the width of this box is used, and it must be the width the row was measured with, or
      // the lines would break elsewhere than the height allows for.
      cache.prepared.setTextWidth(
          TextBox(QRect(0, 0, kListColumnWidth, heights_[static_cast<std::size_t>(row)])).width());
      cache.prepared.prepare(QTransform(), text_font_);
    }
    painter.drawStaticText(TextBox(cell).topLeft(), cache.prepared);
    return;
  }
  // Reached when the row's text has no measured entry, as before the first Relayout; it measures
  // on each painting and stores nothing.
  const QFontMetrics metrics(text_font_);
  const QRect box = MeasureWrappedText(metrics, TextBox(cell), rows_.Text(row));
  painter.drawText(box, Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap, DisplayText(rows_.Text(row)));
}

void ListGrid::resizeEvent(QResizeEvent* event) {
  QAbstractScrollArea::resizeEvent(event);
  UpdateScrollRange();
}

// The scroll bar counts rows, so the deltas are not pixels and the picture cannot simply be
// shifted by them.
void ListGrid::scrollContentsBy(int /*dx*/, int /*dy*/) { viewport()->update(); }

void ListGrid::wheelEvent(QWheelEvent* event) {
  // One row per notch, as the grid scrolls by rows.
  wheel_delta_ += event->angleDelta().y();
  // A notch is 120 units, and the remainder is kept for devices that send smaller steps: three
  // deltas of 50 scroll one row and leave 30. Division towards zero makes this work in both
  // directions.
  const int notches = wheel_delta_ / 120;
  wheel_delta_ -= notches * 120;
  if (notches != 0) SetTopRow(TopRow() - notches);
  event->accept();
}

void ListGrid::keyPressEvent(QKeyEvent* event) {
  // Using a key shows the focus frame even if the list got its focus from the mouse.
  keyboard_focus_ = true;
  // With row 2 at the top and row 6 at the bottom edge, a page is 4 rows. The lower bound of 1
  // covers a single row filling the viewport and the −1 returned when the rows end above its
  // bottom edge.
  const int screen = std::max(1, RowAtPos(QPoint(0, viewport()->height() - 1)) - TopRow());
  switch (event->key()) {
    case Qt::Key_Up:
      MoveCurrentRow(current_row_ - 1);
      break;
    case Qt::Key_Down:
      MoveCurrentRow(current_row_ + 1);
      break;
    case Qt::Key_PageUp:
      MoveCurrentRow(current_row_ - screen);
      break;
    case Qt::Key_PageDown:
      MoveCurrentRow(current_row_ + screen);
      break;
    case Qt::Key_Home:
      MoveCurrentRow(0);
      break;
    case Qt::Key_End:
      MoveCurrentRow(rows_.Count() - 1);
      break;
    case Qt::Key_Space:
    case Qt::Key_Return:
    case Qt::Key_Enter:
      ActivateRow(current_row_);
      break;
    default:
      QAbstractScrollArea::keyPressEvent(event);
      return;
  }
  event->accept();
}

void ListGrid::MoveCurrentRow(int row) {
  // The inner max keeps the upper bound from falling below 0 for an empty list, which std::clamp
  // does not allow.
  row = std::clamp(row, 0, std::max(0, rows_.Count() - 1));
  current_row_ = row;
  // Rows above come into view by scrolling to the row; rows below by scrolling until the row's cell
  // ends inside the viewport, or stands at the top when it is taller than the viewport.
  if (row < TopRow()) {
    SetTopRow(row);
  } else {
    while (TopRow() < row && CellRect(row).bottom() >= viewport()->height()) SetTopRow(TopRow() + 1);
  }
  viewport()->update();
  emit currentRowChanged(row);
  if (QAccessible::isActive()) {
    if (QAccessibleInterface* list = QAccessible::queryAccessibleInterface(this)) {
      // The accessible list's children are taken by row index, so its order must match the rows.
      // The event goes out after scrolling, when the row is already in view.
      if (QAccessibleInterface* current = list->child(row)) {
        QAccessibleEvent event(current, QAccessible::Focus);
        QAccessible::updateAccessibility(&event);
      }
    }
  }
}

void ListGrid::focusInEvent(QFocusEvent* event) {
  // Focus gained by other means than Tab shows no frame until a key is pressed.
  keyboard_focus_ = event->reason() == Qt::TabFocusReason || event->reason() == Qt::BacktabFocusReason;
  QAbstractScrollArea::focusInEvent(event);
  viewport()->update();
}

void ListGrid::focusOutEvent(QFocusEvent* event) {
  keyboard_focus_ = false;
  QAbstractScrollArea::focusOutEvent(event);
  viewport()->update();
}

QString ListGrid::RowReadout(int row) const {
  if (row < 0 || row >= rows_.Count()) return {};
  return DisplayText(rows_.Text(row));
}

void ListGrid::mousePressEvent(QMouseEvent* event) {
  const int row = RowAtPos(event->position().toPoint());
  // Later keys go on from the clicked row. No signal is sent and nothing scrolls, and a press
  // outside the rows leaves the current row alone.
  if (row >= 0) current_row_ = row;
  event->accept();
}

void ListGrid::enterEvent(QEnterEvent* event) {
  // Resting the pointer on the list lets it take keys without a click; the mouse reason keeps the
  // focus frame off.
  setFocus(Qt::MouseFocusReason);
  QAbstractScrollArea::enterEvent(event);
}

void ListGrid::SetMemory(const MemoryArray& memory) {
  memory_ = memory;
  viewport()->update();
}

const TMemory& ListGrid::MemoryType(int index) const {
  // An index outside 0..6 gives the nearest end's type instead of reading past the array.
  return memory_[static_cast<std::size_t>(std::clamp(index, 0, 6))];
}

// Paints from back to front: gradient, mood picture, badge, then the texts. The painter's pen,
// brush and font are left changed, so the caller must save and restore them.
void ListGrid::PaintTitleFace(QPainter& painter, const QRect& cell, const TitleFace& face,
                              FittedTextCache& fitted, TextLayer texts) {
  const FittedText& title = fitted.Fit(face.title, 13, face.title_room);
  QFont title_font = ListFont(title.point_size);
  title_font.setUnderline(face.marked);
  const QPoint title_pos = face.title_pos + QPoint(0, title.top_shift);
  std::vector<model::WinColor> rows = model::GradientRows(face.colour, cell.height());
  // The title's y is made relative to the cell because the gradient's rows are counted from the
  // cell's top.
  const QColor title_pen = FitTextPen(rows, TextBandOf(title_font, title_pos.y() - cell.y()), face.marked);
  painter.fillRect(cell, ToQColor(face.colour));
  PaintRows(painter, cell.x(), cell.y(), cell.x() + cell.width(), rows);
  if (face.mood_picture) painter.drawPixmap(MoodPicturePos(cell), MoodPicture(face.mood_class));

  const model::WinColor mood = model::MoodWinColor(face.mood_class);
  painter.setPen(QColor(128, 128, 128));
  painter.setBrush(ToQColor(mood));
  // A one-pixel outline reaches a pixel beyond the rectangle's width and height, so the 50 × 17
  // badge is passed as 49 × 16.
  painter.drawRoundedRect(BadgeOutline(cell).adjusted(0, 0, -1, -1), 5, 5);
  if (texts == TextLayer::kLeftOut) return;

  painter.setPen(TextPenOn(mood));
  // Must come before the percent is placed, since its width is measured with the painter's current
  // font.
  painter.setFont(ListFont(10));
  DrawTextAt(painter, PercentTextPos(cell, painter.fontMetrics().horizontalAdvance(face.percent_text)),
             face.percent_text);
  painter.setPen(title_pen);
  painter.setFont(title_font);
  DrawTextAt(painter, title_pos, title.text);
}

// Passes the grid's own cache, so repainting does not measure each title again.
void ListGrid::PaintTitle(QPainter& painter, const QRect& cell, const TitleFace& face) const {
  PaintTitleFace(painter, cell, face, fitted_titles_);
}

}  // namespace zentrova::view
