#include "app/view/handle_button.h"

#include <QMouseEvent>

namespace zentrova::view {

HandleButton::HandleButton(QWidget* parent) : QToolButton(parent) {
  setAutoRaise(true);
  setFixedSize(25, 25);
  setIconSize(QSize(16, 16));
  setFocusPolicy(Qt::NoFocus);
}

// Qt grabs the mouse for the widget that took the press, so moves outside the handle still arrive here.
void HandleButton::mousePressEvent(QMouseEvent* event) {
  event->accept();
  emit pressed(event->button(), event->position().toPoint());
}

void HandleButton::mouseMoveEvent(QMouseEvent* event) {
  event->accept();
  emit moved(event->position().toPoint());
}

void HandleButton::mouseReleaseEvent(QMouseEvent* event) {
  event->accept();
  emit released(event->button(), event->position().toPoint());
}

}  // namespace zentrova::view
