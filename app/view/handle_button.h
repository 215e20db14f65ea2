#pragma once
// The dial handle `SpeedButtonPoint`: a flat 25 × 25 button with a stopwatch glyph that reports every
// press, move and release with the button and the position inside it. Unlike a plain tool button it
// accepts presses of any mouse button, so that a right-button release still reaches it.

#include <QToolButton>

namespace zentrova::view {

class HandleButton : public QToolButton {
  Q_OBJECT

 public:
  explicit HandleButton(QWidget* parent = nullptr);

 signals:
  // Positions are inside the handle, in pixels.
  void pressed(Qt::MouseButton button, QPoint position);
  void moved(QPoint position);
  void released(Qt::MouseButton button, QPoint position);

 protected:
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
};

}  // namespace zentrova::view
