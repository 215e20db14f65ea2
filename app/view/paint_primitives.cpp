#include "app/view/paint_primitives.h"

#include <QFontMetrics>
#include <QPainter>
#include <QPen>
#include <QPoint>
#include <QRect>
#include <QString>

#include "model/bands.h"

namespace zentrova::view {

QColor GradientRowColor(WinColor end, int height, int y) {
  const int divisor = height - 1;
  const auto channel = [&](int c) { return 255 - (255 - c) / divisor * y; };
  return QColor(channel(model::RedOf(end)), channel(model::GreenOf(end)), channel(model::BlueOf(end)));
}

void VerticalGradient(QPainter& painter, int left, int top, int right, int height, WinColor end) {
  if (height < 2 || right <= left) return;
  painter.save();
  painter.setRenderHint(QPainter::Antialiasing, false);
  // One-pixel rows from x = left to right − 1: a plain fill per row is the same pixels as a drawn line,
  // without a pen per row.
  for (int y = 0; y < height; ++y)
    painter.fillRect(QRect(left, top + y, right - left, 1), GradientRowColor(end, height, y));
  painter.restore();
}

void PaintFocusFrame(QPainter& painter, const QRect& rect) {
  painter.save();
  painter.setRenderHint(QPainter::Antialiasing, false);
  painter.setBrush(Qt::NoBrush);
  painter.setPen(QPen(Qt::white, 1, Qt::SolidLine));
  painter.drawRect(rect);
  painter.setPen(QPen(Qt::black, 1, Qt::DotLine));
  painter.drawRect(rect);
  painter.restore();
}

void GdiEllipse(QPainter& painter, int left, int top, int right, int bottom) {
  painter.drawEllipse(QRect(left, top, right - left - 1, bottom - top - 1));
}

void GdiRoundRect(QPainter& painter, int left, int top, int right, int bottom, int corner) {
  painter.drawRoundedRect(QRect(left, top, right - left - 1, bottom - top - 1), corner / 2.0, corner / 2.0);
}

void TextOut(QPainter& painter, int x, int y, const QString& text) {
  const QFontMetrics metrics(painter.font());
  painter.drawText(QRect(x, y, metrics.horizontalAdvance(text) + 2, metrics.height()),
                   Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine, text);
}

void DrawTextAt(QPainter& painter, QPoint pos, const QString& text) {
  painter.drawText(QPoint(pos.x(), pos.y() + painter.fontMetrics().ascent()), text);
}

QColor MoodColor(std::uint8_t mood_class) { return ToQColor(model::MoodWinColor(mood_class)); }

}  // namespace zentrova::view
