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
const QColor kBadgePen(128, 128, 128);

void DrawTextAt(QPainter& painter, QPoint pos, const QString& text) {
  painter.drawText(QPoint(pos.x(), pos.y() + painter.fontMetrics().ascent()), text);
}

const view::TMemory& TypeAt(const view::MemoryArray& memory, int index) {
  return memory[static_cast<std::size_t>(std::clamp(index, 0, 6))];
}
}  // namespace

PointHeader::PointHeader(QWidget* parent) : QWidget(parent) {
  setFixedHeight(kPointHeaderHeight);
}

void PointHeader::SetMemory(const view::MemoryArray& memory) {
  memory_ = memory;
  update();
}

void PointHeader::SetChosen(int memory) {
  chosen_ = std::clamp(memory, 0, 6);
  update();
}

void PointHeader::SetCaption(const QString& caption) {
  caption_ = caption;
  update();
}

void PointHeader::SetTexts(const QString& second_line, const QString& favourable_label) {
  second_line_ = second_line;
  favourable_label_ = favourable_label;
  update();
}

void PointHeader::paintEvent(QPaintEvent* /*event*/) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing, false);
  const view::TMemory& type = TypeAt(memory_, chosen_);
  VerticalGradient(painter, 0, 0, width(), height(), type.CColor);
  painter.setPen(Qt::black);
  // Measured once per set of texts and width.
  const QStringList key = {type.STitle, second_line_, favourable_label_, caption_, QString::number(width())};
  if (key != lines_key_) {
    lines_ = PointHeaderLines(type.STitle, second_line_, favourable_label_, caption_, width());
    lines_key_ = key;
  }
  for (const HeaderLine& line : lines_) {
    painter.setFont(ListFont(line.point_size));
    DrawTextAt(painter, line.pos, line.text);
  }
}

PointGrid::PointGrid(QWidget* parent) : ListGrid(kPointRowCount, kPointTitleRowHeight, parent) {}

void PointGrid::SetMemory(const view::MemoryArray& memory) {
  memory_ = memory;
  viewport()->update();
}

void PointGrid::PaintTitleRow(QPainter& painter, int row, const QRect& cell) const {
  const std::optional<int> compared = Rows().Object(row);
  if (!compared) return;
  const view::TMemory& type = TypeAt(memory_, *compared);
  painter.fillRect(cell, ToQColor(type.CColor));
  VerticalGradient(painter, cell.x(), cell.y(), cell.x() + cell.width(), cell.height(), type.CColor);

  // The percent is read back from the cell, as the export reads it.
  const int percent = std::clamp(Rows().Text(row).toInt(), 0, 255);
  painter.setPen(kBadgePen);
  painter.setBrush(MoodColor(model::SmileImage(static_cast<std::uint8_t>(percent))));
  painter.drawRoundedRect(BadgeOutline(cell).adjusted(0, 0, -1, -1), 5, 5);

  painter.setPen(Qt::black);
  const FittedText& title = fitted_titles_.Fit(type.STitle, 13, PointTitleRoom(cell));
  painter.setFont(ListFont(title.point_size));
  DrawTextAt(painter, PointTitlePos(cell) + QPoint(0, title.top_shift), title.text);

  painter.setFont(ListFont(10));
  const QString text = Rows().Text(row) + u'%';
  DrawTextAt(painter, PercentTextPos(cell, painter.fontMetrics().horizontalAdvance(text)), text);
}

PointPanel::PointPanel(QWidget* parent)
    : QWidget(parent),
      header_(new PointHeader(this)),
      grid_(new PointGrid(this)),
      word_button_(new QToolButton(this)) {
  resize(kListPanelWidth, 510);
  word_button_->setObjectName(QStringLiteral("SpeedButtonWord"));
  word_button_->setAutoRaise(true);
  word_button_->setIcon(WordButtonGlyph());
  word_button_->setFixedSize(kWordButtonSize, kWordButtonSize);
  word_button_->raise();
  connect(word_button_, &QToolButton::clicked, this, &PointPanel::wordRequested);
  LayOut();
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

void PointPanel::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  LayOut();
}

void PointPanel::LayOut() {
  header_->setGeometry(0, 0, width(), kPointHeaderHeight);
  grid_->setGeometry(0, kPointHeaderHeight, width(), std::max(0, height() - kPointHeaderHeight));
  word_button_->move(0, 0);
  word_button_->raise();
}

}  // namespace zentrova::view
