/*
 * Turns mouse and keyboard input into signals and keeps one piece of state, the minute it stands
 * on. Keys work out a wanted minute from that state and ask for it with minuteRequested; the
 * stored minute changes when SetMinute is called. Mouse events go out as positions and leave the
 * minute alone.
 */
#include "app/view/handle_button.h"

#include <QAccessible>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>

#include "app/view/paint_primitives.h"

namespace zentrova::view {

HandleButton::HandleButton(QWidget* parent) : QToolButton(parent) {
  setAutoRaise(true);
  setFixedSize(25, 25);
  setIconSize(QSize(16, 16));
  // Tab gives the handle focus; a click on it does not.
  setFocusPolicy(Qt::TabFocus);
}

// minute_ is stored before the event goes out, so the announced value and Minute() agree.
void HandleButton::SetMinute(int minute) {
  if (minute == minute_) return;
  minute_ = minute;
  if (QAccessible::isActive()) {
    QAccessibleValueChangeEvent event(this, minute_);
    QAccessible::updateAccessibility(&event);
  }
}

// At minute 0, Left gives -1, sent as 1439; at 1410, Page Up gives 1470, sent as 30.
void HandleButton::keyPressEvent(QKeyEvent* event) {
  constexpr int kMinutes = 24 * 60;
  int minute = minute_;
  switch (event->key()) {
    case Qt::Key_Right:
    case Qt::Key_Up:
      minute += 1;
      break;
    case Qt::Key_Left:
    case Qt::Key_Down:
      minute -= 1;
      break;
    case Qt::Key_PageUp:
      minute += 60;
      break;
    case Qt::Key_PageDown:
      minute -= 60;
      break;
    case Qt::Key_Home:
      minute = 0;
      break;
    case Qt::Key_End:
      minute = kMinutes - 1;
      break;
    default:
      QToolButton::keyPressEvent(event);
      return;
  }
  event->accept();
  // Round the dial, as the mouse drags it: past midnight the same day begins again.
  emit minuteRequested(((minute % kMinutes) + kMinutes) % kMinutes);
}

void HandleButton::paintEvent(QPaintEvent* event) {
  QToolButton::paintEvent(event);
  if (!hasFocus()) return;
  QPainter painter(this);
  PaintFocusFrame(painter, rect().adjusted(0, 0, -1, -1));
}

// Qt grabs the mouse for the widget that took the press, so moves outside the handle still arrive here.
void HandleButton::mousePressEvent(QMouseEvent* event) {
  // The base class is not called, so the tool button's own press and click handling does not run
  // for the mouse.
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
