#include "app/view/hint_panel.h"

#include <QMouseEvent>
#include <QPainter>
#include <utility>

#include "app/view/list_geometry.h"
#include "app/view/mood_icons.h"
#include "app/view/paint_primitives.h"

namespace zentrova::view {

namespace {
const QColor kPurple(128, 0, 128);
const QColor kBadgePen(128, 128, 128);

// Draws `text` with its top-left corner at `pos`, as the grid's text output places it.
void DrawTextAt(QPainter& painter, QPoint pos, const QString& text) {
  painter.drawText(QPoint(pos.x(), pos.y() + painter.fontMetrics().ascent()), text);
}
}  // namespace

HintHeader::HintHeader(QWidget* parent) : QWidget(parent) {
  setFixedHeight(kHintHeaderHeight);
}

void HintHeader::SetTitle(const QString& title) {
  title_ = title;
  line_width_ = -1;
  update();
}

void HintHeader::paintEvent(QPaintEvent* /*event*/) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing, false);
  VerticalGradient(painter, 0, 0, width(), height(), RgbToWin(192, 192, 192));
  if (line_width_ != width()) {  // measured once per title and width
    line_ = HintHeaderLine(title_, width());
    line_width_ = width();
  }
  const HeaderLine& line = line_;
  painter.setFont(ListFont(line.point_size));
  painter.setPen(Qt::black);
  DrawTextAt(painter, line.pos, line.text);
}

HintGrid::HintGrid(QWidget* parent) : ListGrid(kHintRowCount, kHintTitleRowHeight, parent) {}

void HintGrid::SetMemory(const view::MemoryArray& memory) {
  memory_ = memory;
  viewport()->update();
}

void HintGrid::SetMarks(const MemoryMarks& marks) { marks_ = marks; }

void HintGrid::PaintTitleRow(QPainter& painter, int row, const QRect& cell) const {
  const std::optional<int> mood = Rows().Object(row);
  if (!mood) {  // not filled yet
    painter.fillRect(cell, Cream());
    return;
  }
  const view::TMemory& type = memory_[static_cast<std::size_t>(row / 2)];
  painter.fillRect(cell, ToQColor(type.CColor));
  VerticalGradient(painter, cell.x(), cell.y(), cell.x() + cell.width(), cell.height(), type.CColor);
  painter.drawPixmap(MoodPicturePos(cell), MoodPicture(static_cast<std::uint8_t>(*mood)));

  painter.setPen(kBadgePen);
  painter.setBrush(MoodColor(static_cast<std::uint8_t>(*mood)));
  painter.drawRoundedRect(BadgeOutline(cell).adjusted(0, 0, -1, -1), 5, 5);

  painter.setPen(Qt::black);
  painter.setFont(ListFont(10));
  const QString percent = QString::number(type.BPercent) + u'%';
  DrawTextAt(painter, PercentTextPos(cell, painter.fontMetrics().horizontalAdvance(percent)), percent);

  painter.setPen(marks_[static_cast<std::size_t>(row / 2)] ? kPurple : QColor(Qt::black));
  const FittedText& title = fitted_titles_.Fit(type.STitle, 13, HintTitleRoom(cell));
  painter.setFont(ListFont(title.point_size));
  DrawTextAt(painter, HintTitlePos(cell) + QPoint(0, title.top_shift), title.text);
}

void HintGrid::SetMark(int memory, bool marked) {
  marks_[static_cast<std::size_t>(memory)] = marked;
  viewport()->update();
  emit markChanged(memory, marked);
}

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
    : QWidget(parent),
      header_(new HintHeader(this)),
      word_button_(new QToolButton(this)),
      grid_(new HintGrid(this)) {
  resize(kListPanelWidth, 510);
  word_button_->setObjectName(QStringLiteral("SpeedButtonWord"));
  word_button_->setAutoRaise(true);
  word_button_->setIcon(WordButtonGlyph());
  word_button_->setFixedSize(kWordButtonSize, kWordButtonSize);
  word_button_->raise();
  connect(word_button_, &QToolButton::clicked, this, &HintPanel::wordRequested);
  connect(grid_, &HintGrid::typeChosen, this, &HintPanel::typeChosen);
  connect(grid_, &HintGrid::markChanged, this, &HintPanel::markChanged);
  LayOut();
}

void HintPanel::SetRows(ListRows rows, const view::MemoryArray& memory) {
  grid_->SetMemory(memory);
  grid_->SetRows(std::move(rows));
}

void HintPanel::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  LayOut();
}

void HintPanel::LayOut() {
  header_->setGeometry(0, 0, width(), kHintHeaderHeight);
  word_button_->move(width() - kWordButtonSize, 0);
  grid_->setGeometry(0, kHintHeaderHeight, width(), std::max(0, height() - kHintHeaderHeight));
}

}  // namespace zentrova::view
