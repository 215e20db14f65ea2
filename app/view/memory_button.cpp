/*
 * Draws a strip button's face and turns mouse and key input into signals carrying its tag.
 * Painting is a free function that needs only a painter and a face, so it works without a widget.
 * The widget stores the face, adds the focus frame, and finds its neighbours through the parent
 * when keys move the focus.
 */
#include "app/view/memory_button.h"

#include <QFontMetrics>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <vector>

#include "model/bands.h"
#include "model/contrast.h"

namespace zentrova::view {

void PaintMemoryButton(QPainter& painter, int width, int height, const MemoryButtonFace& face,
                       TextLayer texts) {
  painter.setRenderHint(QPainter::Antialiasing, false);
  QFont name_font(QStringLiteral("Tahoma"));
  name_font.setPointSize(13);
  name_font.setUnderline(face.marked);
  std::vector<WinColor> rows = model::GradientRows(face.color, height);
  // Fitted before PaintRows because the fit may change the rows about to be painted.
  const QColor name_pen = FitTextPen(rows, TextBandOf(name_font, kStripNameTop), face.marked);
  PaintRows(painter, 0, 0, width, rows);

  const WinColor mood = model::MoodWinColor(model::SmileImage(face.percent));
  painter.setPen(QPen(QColor(128, 128, 128), 1));
  painter.setBrush(ToQColor(mood));
  // The right and bottom edges are exclusive: at width 48 the badge covers x 3 to 44 and y 27 to
  // 43, outline included.
  GdiRoundRect(painter, 3, 27, width - 3, 44, 10);
  if (texts == TextLayer::kLeftOut) return;

  QFont font(QStringLiteral("Tahoma"));
  font.setPointSize(10);
  painter.setFont(font);
  painter.setPen(TextPenOn(mood));
  const QString percent = QString::number(face.percent) + QLatin1Char('%');
  TextOut(painter, (width - QFontMetrics(font).horizontalAdvance(percent)) / 2, 27, percent);

  painter.setFont(name_font);
  painter.setPen(name_pen);
  TextOut(painter, (width - QFontMetrics(name_font).horizontalAdvance(face.short_name)) / 2, kStripNameTop,
          face.short_name);
}

MemoryButton::MemoryButton(int tag, QWidget* parent) : QWidget(parent), tag_(tag) {
  // Qt does not clear the background for this widget, so the gradient must cover every pixel of
  // it.
  setAttribute(Qt::WA_OpaquePaintEvent);
  // Makes Qt repaint when the pointer enters or leaves, which also brings out a mark stored by
  // SetMarkQuietly.
  setAttribute(Qt::WA_Hover);
  setCursor(Qt::PointingHandCursor);
  setFocusPolicy(Qt::TabFocus);
  setFixedSize(kStripButtonWidth, kStripButtonHeight);
}

void MemoryButton::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  PaintMemoryButton(painter, width(), height(), face_);
  // drawRect with a one-pixel pen reaches one pixel past the rectangle's size, hence −2: on 48 ×
  // 45 the frame runs from 1 to 46 across and 1 to 43 down, one pixel inside each edge.
  if (hasFocus()) PaintFocusFrame(painter, rect().adjusted(1, 1, -2, -2));
}

void MemoryButton::keyPressEvent(QKeyEvent* event) {
  const auto buttons = parentWidget()
                           ? parentWidget()->findChildren<MemoryButton*>(Qt::FindDirectChildrenOnly)
                           : QList<MemoryButton*>{};
  // A tag no sibling has leaves the focus where it is, so Left on tag 0 looks for −1 and does
  // nothing.
  const auto focus_tag = [&](int tag) {
    for (MemoryButton* button : buttons)
      if (button->Tag() == tag) button->setFocus(Qt::TabFocusReason);
  };
  switch (event->key()) {
    case Qt::Key_Space:
    case Qt::Key_Return:
    case Qt::Key_Enter:
      event->accept();
      Press();
      return;
    case Qt::Key_Left:
      focus_tag(tag_ - 1);
      break;
    case Qt::Key_Right:
      focus_tag(tag_ + 1);
      break;
    case Qt::Key_Home:
      focus_tag(0);
      break;
    case Qt::Key_End:
      // Relies on the siblings' tags running from 0 without gaps.
      focus_tag(static_cast<int>(buttons.size()) - 1);
      break;
    default:
      QWidget::keyPressEvent(event);
      return;
  }
  event->accept();
}

void MemoryButton::focusInEvent(QFocusEvent* event) {
  QWidget::focusInEvent(event);
  update();
}

void MemoryButton::focusOutEvent(QFocusEvent* event) {
  QWidget::focusOutEvent(event);
  update();
}

void MemoryButton::mousePressEvent(QMouseEvent* event) {
  // Pressing another button while the left one is held clears the flag, so that left press no
  // longer counts as a click.
  pressed_ = event->button() == Qt::LeftButton;
  event->accept();
}

// A click is a left press and release over the same button.
void MemoryButton::mouseReleaseEvent(QMouseEvent* event) {
  const bool click =
      pressed_ && event->button() == Qt::LeftButton && rect().contains(event->position().toPoint());
  // Cleared before the signal, so handlers run with the press already finished.
  pressed_ = false;
  event->accept();
  if (click) emit clicked(tag_);
}

void MemoryButton::enterEvent(QEnterEvent*) { emit entered(tag_); }

void MemoryButton::leaveEvent(QEvent*) { emit left(tag_); }

void MemoryButton::SetFace(const MemoryButtonFace& face) {
  face_ = face;
  update();
}

}  // namespace zentrova::view
