#pragma once
// The lucky-points panel: the header in the chosen type's colour (its title, the second line and, when
// there is one, the favourable time) with the Word button over its top-left corner, and the list of the six
// other types at their points of luck. It holds the chosen type (0 at start) and shows what ShowPoints
// made for it. GUI thread only.

#include <QToolButton>
#include <QWidget>

#include "app/view/list_geometry.h"
#include "app/view/list_grid.h"
#include "app/view/list_panel.h"
#include "app/view/list_rows.h"
#include "app/view/memory_record.h"

namespace zentrova::view {

// The face of a points title row in `cell` comparing `type`, with `percent_cell` (the row's text) on its
// badge.
ListGrid::TitleFace PointTitleFace(const QRect& cell, const TMemory& type, const QString& percent_cell);

// The header, 290 x 80.
class PointHeader : public QWidget {
  Q_OBJECT

 public:
  explicit PointHeader(QWidget* parent = nullptr);
  void SetMemory(const view::MemoryArray& memory);
  void SetChosen(int memory);
  int Chosen() const { return chosen_; }
  // The favourable time; the label and it are drawn only when it is not empty.
  void SetCaption(const QString& caption);
  const QString& Caption() const { return caption_; }
  void SetTexts(const QString& second_line, const QString& favourable_label);

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  // Tells a screen reader the header's lines: the type, the second line, the favourable time.
  void Retell();
  view::MemoryArray memory_{};
  int chosen_ = 0;
  QString caption_;
  QString second_line_;
  QString favourable_label_;
  HeaderLinesCache lines_;
};

// The list: 12 rows, title rows 25 pixels high with the compared type's gradient, badge and title; an
// empty cell is not painted.
class PointGrid : public ListGrid {
  Q_OBJECT

 public:
  explicit PointGrid(QWidget* parent = nullptr);

 protected:
  void PaintTitleRow(QPainter& painter, int row, const QRect& cell) const override;
  bool PaintsEmptyCells() const override { return false; }

 public:
  // A title row reads as the compared type's title and the percent.
  QString RowReadout(int row) const override;
};

// The Word button sits over the header's top-left corner.
class PointPanel : public ListPanel {
  Q_OBJECT

 public:
  explicit PointPanel(QWidget* parent = nullptr);

  // The result of ShowPoints: the rows, the favourable time (FCaption) and the memory types; repaints the
  // header at once and the list.
  void SetRows(ListRows rows, const QString& caption, const view::MemoryArray& memory);
  const ListRows& Rows() const { return grid_->Rows(); }
  const QString& Caption() const { return header_->Caption(); }
  void SetMemory(const view::MemoryArray& memory);

  // The chosen memory type, 0..6; repaints the header at once. The caller then runs ShowPoints.
  void SetChosen(int memory);
  int Chosen() const { return header_->Chosen(); }

  // The header's second line and favourable-time label of the language (the Word button's tooltip is
  // set apart: SetWordToolTip).
  void SetHeaderTexts(const QString& second_line, const QString& favourable_label) {
    header_->SetTexts(second_line, favourable_label);
  }

  PointHeader* Header() const { return header_; }
  PointGrid* Grid() const { return grid_; }

 private:
  PointHeader* header_;
  PointGrid* grid_;
};

}  // namespace zentrova::view
