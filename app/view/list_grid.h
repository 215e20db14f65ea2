#pragma once
// The look and behaviour the two lists share: one 273-pixel column on cream, rows painted by the list
// itself, a vertical scroll bar that appears when the rows overflow and scrolls by whole rows, no grid lines,
// no selection drawing. It takes the keyboard focus when the mouse enters it, so that the wheel scrolls it,
// and remembers the row a button press landed on (the current row). GUI thread only.
//
// Row heights follow the rows: title rows keep their fixed height, a text row is its text's measured
// height plus 11, and an empty text row keeps the start height when the list does not paint empty cells.

#include <QAbstractScrollArea>
#include <QFont>
#include <QStaticText>
#include <cstdint>
#include <optional>
#include <vector>

#include "app/view/list_geometry.h"
#include "app/view/list_rows.h"
#include "app/view/memory_record.h"
#include "app/view/paint_primitives.h"
#include "model/win_color.h"

namespace zentrova::view {

class ListGrid : public QAbstractScrollArea {
  Q_OBJECT

 public:
  // `row_count` rows, each `start_row_height` high until filled; title rows keep that height.
  ListGrid(int row_count, int start_row_height, QWidget* parent = nullptr);

  // Replaces the contents, lays the rows out again and repaints.
  void SetRows(ListRows rows);
  const ListRows& Rows() const { return rows_; }
  // The memory types whose titles, colours and percents the title rows show; repaints.
  void SetMemory(const MemoryArray& memory);

  int RowHeight(int row) const { return heights_.at(static_cast<std::size_t>(row)); }
  const std::vector<int>& RowHeights() const { return heights_; }
  // The first row shown (the scroll position).
  int TopRow() const;
  void SetTopRow(int row);
  // The row of the last button press on a cell; 0 at start.
  int CurrentRow() const { return current_row_; }
  // The row under a point of the viewport, −1 when there is none.
  int RowAtPos(QPoint viewport_pos) const;
  // The cell of `row` in viewport coordinates (may lie outside the viewport when scrolled away).
  QRect CellRect(int row) const;

  // The cream of the list background.
  static QColor Cream();

  // What a title row shows; both lists fill one and paint it with PaintTitleFace.
  struct TitleFace {
    model::WinColor colour = 0;   // the type's colour, under a gradient from white
    std::uint8_t mood_class = 0;  // the badge's colour
    QString percent_text;         // on the badge
    QString title;
    QPoint title_pos;  // top-left of the title at 13 points
    int title_room = 0;
    bool marked = false;        // the type's hover mark
    bool mood_picture = false;  // the advice list shows the mood's picture at the left
  };
  // Paints `face` into `cell`: the type's gradient, the mood picture, the badge, then the percent centred
  // on the badge in 10 points and the title at 13 points or as much smaller as its room needs. Each text
  // takes a colour of at least 4.5:1 against everything under it (see FitTextPen); a marked title is
  // underlined and as purple as that allows.
  static void PaintTitleFace(QPainter& painter, const QRect& cell, const TitleFace& face,
                             FittedTextCache& fitted, TextLayer texts = TextLayer::kShown);

  // What a screen reader reads for `row`: a title row's type and percent, a text row's text; empty for a
  // row not filled yet.
  virtual QString RowReadout(int row) const;

 signals:
  // The keyboard moved the current row.
  void currentRowChanged(int row);

 protected:
  // Paints title row `row` into `cell`; the text rows are painted here.
  virtual void PaintTitleRow(QPainter& painter, int row, const QRect& cell) const = 0;
  // The points list paints nothing for an empty cell; the advice list paints every cell.
  virtual bool PaintsEmptyCells() const = 0;
  // Lays the rows out again (after a change of contents or of what the title rows show) and repaints.
  void Relayout();

  // Memory type `index`, taken as 0..6.
  const TMemory& MemoryType(int index) const;

  // Fits and paints a title row's face, with the titles measured once per text and room.
  void PaintTitle(QPainter& painter, const QRect& cell, const TitleFace& face) const;

  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void scrollContentsBy(int dx, int dy) override;
  void wheelEvent(QWheelEvent* event) override;
  // Up and Down move the current row (Page Up and Page Down by a screen, Home and End to the ends) and
  // scroll it into view; Space or Enter activates it (ActivateRow).
  void keyPressEvent(QKeyEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void enterEvent(QEnterEvent* event) override;
  void focusInEvent(QFocusEvent* event) override;
  void focusOutEvent(QFocusEvent* event) override;
  // What Space or Enter does on `row`; nothing unless a list says so.
  virtual void ActivateRow(int /*row*/) {}

 private:
  void PaintTextRow(QPainter& painter, int row, const QRect& cell) const;
  void UpdateScrollRange();

  ListRows rows_;
  MemoryArray memory_{};
  int start_row_height_;
  std::vector<int> heights_;
  // Per row: the text whose height heights_ holds, and that text for painting: laid out once, when it is
  // measured, where that layout gives the measured height (RowTextLayout); otherwise measured, and prepared
  // as a static text when the row is first painted. A refill with the same texts (most minutes) measures and
  // lays out nothing again.
  struct TextCache {
    QString text;
    bool measured = false;
    std::optional<RowTextLayout> layout;
    QStaticText prepared;
  };
  mutable std::vector<TextCache> text_cache_;
  int current_row_ = 0;
  int wheel_delta_ = 0;  // eighths of a degree not yet turned into a row
  QFont text_font_;
  mutable FittedTextCache fitted_titles_;
  // Moves the current row to `row` (kept inside the list), scrolls it into view and says so.
  void MoveCurrentRow(int row);
  bool keyboard_focus_ = false;  // the focus came from the keyboard: the current row shows a frame
};

}  // namespace zentrova::view
