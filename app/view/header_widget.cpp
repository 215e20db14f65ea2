/*
 * Fills the whole widget with a grey gradient at each paint.
 */
#include "app/view/header_widget.h"

#include <QPainter>

#include "app/view/paint_primitives.h"

namespace zentrova::view {

// Qt need not erase first: paintEvent spans the full width and height.
HeaderWidget::HeaderWidget(QWidget* parent) : QWidget(parent) { setAttribute(Qt::WA_OpaquePaintEvent); }

void HeaderWidget::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  VerticalGradient(painter, 0, 0, width(), height(), RgbToWin(128, 128, 128));
}

}  // namespace zentrova::view
