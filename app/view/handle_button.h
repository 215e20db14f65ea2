#pragma once
// The dial handle `SpeedButtonPoint`: a flat 25 × 25 button with a stopwatch glyph that reports every
// press, move and release with the button and the position inside it. Unlike a plain tool button it
// accepts presses of any mouse button, so that a right-button release still reaches it.

#include <QToolButton>
#include <functional>

namespace zentrova::view {

class HandleButton : public QToolButton {
 public:
  explicit HandleButton(QWidget* parent = nullptr);

  // Positions are inside the handle, in pixels.
  std::function<void(Qt::MouseButton, QPoint)> on_down, on_up;
  std::function<void(QPoint)> on_move;

 protected:
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
};

}  // namespace zentrova::view
