#pragma once
// The advice panel: the header with its title and the Word button's place, and the advice list of the
// seven memory types (a title row and a text row each). It shows what it is given (rows from ShowHints,
// the memory types, the hover marks) and reports what the user does: a type chosen by a button release on a
// title row, a hover mark set or cleared, the Word button pressed. GUI thread only.

#include <QToolButton>
#include <QWidget>
#include <array>

#include "app/view/list_geometry.h"
#include "app/view/list_grid.h"
#include "app/view/list_panel.h"
#include "app/view/list_rows.h"
#include "app/view/memory_record.h"

namespace zentrova::view {

using MemoryMarks = std::array<bool, 7>;

// The face of the advice title row of `type` in `cell`: its gradient, mood picture and badge in
// `mood_class`, percent and title, marked or not.
ListGrid::TitleFace HintTitleFace(const QRect& cell, const TMemory& type, int mood_class, bool marked);

// The header, 290 x 25: a grey gradient and the title centred left of the Word button.
class HintHeader : public QWidget {
  Q_OBJECT

 public:
  explicit HintHeader(QWidget* parent = nullptr);
  void SetTitle(const QString& title);
  const QString& Title() const { return title_; }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  QString title_;
  HeaderLinesCache lines_;
};

// The list: 14 rows, title rows 50 pixels high with the type's gradient, mood picture, badge and title.
class HintGrid : public ListGrid {
  Q_OBJECT

 public:
  explicit HintGrid(QWidget* parent = nullptr);
  void SetMarks(const MemoryMarks& marks);
  const MemoryMarks& Marks() const { return marks_; }
  // A title row reads as its type's title and percent.
  QString RowReadout(int row) const override;

 signals:
  void typeChosen(int memory);
  void markChanged(int memory, bool marked);

 protected:
  void PaintTitleRow(QPainter& painter, int row, const QRect& cell) const override;
  bool PaintsEmptyCells() const override { return true; }
  // Space or Enter on a title row chooses its type, as a click does.
  void ActivateRow(int row) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void leaveEvent(QEvent* event) override;

 private:
  void SetMark(int memory, bool marked);
  // Clears the first set mark in index order, if any.
  void ClearFirstMark();

  MemoryMarks marks_{};
};

// The Word button sits over the header's top-right corner.
class HintPanel : public ListPanel {
  Q_OBJECT

 public:
  explicit HintPanel(QWidget* parent = nullptr);

  // The result of ShowHints together with the memory types it was made from; repaints the list at once.
  void SetRows(ListRows rows, const view::MemoryArray& memory);
  const ListRows& Rows() const { return grid_->Rows(); }
  // The memory types whose titles, colours and percents the title rows show.
  void SetMemory(const view::MemoryArray& memory) { grid_->SetMemory(memory); }
  // The hover marks shared with the strip, shown at the list's next repaint: the strip repaints only
  // itself, as the list does when it sets a mark.
  void SetMarks(const MemoryMarks& marks) { grid_->SetMarks(marks); }
  const MemoryMarks& Marks() const { return grid_->Marks(); }

  // The header's title of the language (the Word button's tooltip is set apart: SetWordToolTip).
  void SetTitle(const QString& title) { header_->SetTitle(title); }

  HintHeader* Header() const { return header_; }
  HintGrid* Grid() const { return grid_; }

 signals:
  // A button released on a title row: `memory` becomes the points panel's chosen type.
  void typeChosen(int memory);
  // The mouse set or cleared the hover mark of `memory` here.
  void markChanged(int memory, bool marked);

 private:
  HintHeader* header_;
  HintGrid* grid_;
};

}  // namespace zentrova::view
