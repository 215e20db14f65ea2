/*
 * Paints the gradient header of a list panel and keeps header, list and Word button in place. A
 * panel is built in two steps: the constructor makes the button, then Assemble hands over the
 * header and list; after that each resize runs the same layout again.
 */
#include "app/view/list_panel.h"

#include <QPainter>
#include <algorithm>

#include "app/view/mood_icons.h"
#include "app/view/paint_primitives.h"
#include "model/contrast.h"

namespace zentrova::view {

void PaintHeaderFace(QPainter& painter, int width, int height, model::WinColor colour,
                     const std::vector<HeaderLine>& lines, TextLayer texts) {
  std::vector<model::WinColor> rows = model::GradientRows(colour, height);
  std::vector<QColor> pens;
  // Pens are fitted before the rows are painted: FitTextPen takes the rows by mutable reference,
  // and what is painted must be the rows it leaves.
  for (const HeaderLine& line : lines)
    pens.push_back(FitTextPen(rows, TextBandOf(ListFont(line.point_size), line.pos.y())));
  PaintRows(painter, 0, 0, width, rows);
  // Returning only here gives a header without texts the same background as one with them.
  if (texts == TextLayer::kLeftOut) return;
  for (std::size_t k = 0; k < lines.size(); ++k) {
    painter.setPen(pens[k]);
    painter.setFont(ListFont(lines[k].point_size));
    DrawTextAt(painter, lines[k].pos, lines[k].text);
  }
}

ListPanel::ListPanel(WordCorner corner, QWidget* parent)
    : QWidget(parent), corner_(corner), word_button_(new QToolButton(this)) {
  resize(kListPanelWidth, 510);
  word_button_->setObjectName(QStringLiteral("SpeedButtonWord"));
  word_button_->setAutoRaise(true);
  word_button_->setIcon(WordButtonGlyph());
  word_button_->setFixedSize(kWordButtonSize, kWordButtonSize);
  connect(word_button_, &QToolButton::clicked, this, &ListPanel::wordRequested);
}

void ListPanel::Assemble(QWidget* header, int header_height, QWidget* list) {
  header_ = header;
  header_height_ = header_height;
  list_ = list;
  LayOut();
}

void ListPanel::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  LayOut();
}

void ListPanel::LayOut() {
  if (header_ == nullptr) return;  // not assembled yet
  header_->setGeometry(0, 0, width(), header_height_);
  list_->setGeometry(0, header_height_, width(), std::max(0, height() - header_height_));
  word_button_->move(corner_ == WordCorner::kTopLeft ? 0 : width() - kWordButtonSize, 0);
  // The header and list may be created after the button and so stack above it; raising puts it
  // back on top.
  word_button_->raise();
}

}  // namespace zentrova::view
