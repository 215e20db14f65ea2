#pragma once
// The dial handle `SpeedButtonPoint`: a flat 25 × 25 button with a stopwatch glyph that reports every
// press, move and release with the button and the position inside it. Unlike a plain tool button it
// accepts presses of any mouse button, so that a right-button release still reaches it. From the keyboard
// it sets the time of day: the arrows ask for a minute on, Page Up and Page Down for an
// hour, Home and End for the day's first and last minute.

#include <QToolButton>

namespace zentrova::view {

class HandleButton : public QToolButton {
  Q_OBJECT

 public:
  explicit HandleButton(QWidget* parent = nullptr);

  // The minute of the day (0..1439) the handle stands on; told to a screen reader as the time field's
  // value and text ("10:48"), and announced when it changes.
  void SetMinute(int minute);
  int Minute() const { return minute_; }
  // Asks for the handle to stand on `minute`, as the keys do (a screen reader setting the value).
  void RequestMinute(int minute) { emit minuteRequested(minute); }

 signals:
  // Positions are inside the handle, in pixels.
  void pressed(Qt::MouseButton button, QPoint position);
  void moved(QPoint position);
  void released(Qt::MouseButton button, QPoint position);
  // A key asks for the handle to stand on `minute` (0..1439).
  void minuteRequested(int minute);

 protected:
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void paintEvent(QPaintEvent* event) override;

 private:
  int minute_ = 0;
};

}  // namespace zentrova::view
