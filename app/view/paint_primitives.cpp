/*
 * Holds the drawing helpers shared by the lists, headers and strip buttons. Colours are computed
 * as one value per pixel row, text pens are fitted against the rows under the text, and the rows
 * are then painted; callers keep that order because fitting may change the rows. The shape helpers
 * take edges with right and bottom exclusive, and the text helpers place text by its top-left
 * corner.
 */
#include "app/view/paint_primitives.h"

#include <QFontMetrics>
#include <QPainter>
#include <QPen>
#include <QPoint>
#include <QRect>
#include <QString>
#include <algorithm>

#include "model/bands.h"
#include "model/contrast.h"

namespace zentrova::view {

QColor GradientRowColor(WinColor end, int height, int y) {
  return ToQColor(model::GradientRow(end, height, y));
}

void VerticalGradient(QPainter& painter, int left, int top, int right, int height, WinColor end) {
  PaintRows(painter, left, top, right, model::GradientRows(end, height));
}

void PaintRows(QPainter& painter, int left, int top, int right, std::span<const WinColor> rows) {
  if (right <= left) return;
  painter.save();
  painter.setRenderHint(QPainter::Antialiasing, false);
  // One-pixel rows from x = left to right − 1: a plain fill per row is the same pixels as a drawn line,
  // without a pen per row.
  int y = top;
  for (const WinColor row : rows) painter.fillRect(QRect(left, y++, right - left, 1), ToQColor(row));
  painter.restore();
}

// Black dots over a solid white line keep the frame visible on both light and dark backgrounds.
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

// One spare row on each side of the text, bottom exclusive: top 4 with a font height of 21 gives 3
// to 26.
TextBand TextBandOf(const QFont& font, int top) { return {top - 1, top + QFontMetrics(font).height() + 1}; }

QColor FitTextPen(std::vector<WinColor>& rows, TextBand band, bool marked) {
  const WinColor readable = model::FitTextOnRows(rows, band.top, band.bottom);
  if (!marked) return ToQColor(readable);
  // The band may reach past the rows, so both ends are clamped, and bottom never falls below top:
  // with 45 rows, a band of 40 to 60 becomes 40 to 45, five rows. A band wholly outside gives an
  // empty span.
  const int top = std::clamp(band.top, 0, static_cast<int>(rows.size()));
  const int bottom = std::clamp(band.bottom, top, static_cast<int>(rows.size()));
  const std::span<const WinColor> under(rows.data() + top, static_cast<std::size_t>(bottom - top));
  // The purple is weighed against the rows as the fit above left them, with the readable colour
  // passed along as the other end.
  return ToQColor(model::KeepContrast(kMarkPurple, readable, under));
}

QColor TextPenOn(WinColor background) { return ToQColor(model::ReadableTextColor(background)); }

// Qt's outline adds a pixel to the rectangle's size, so one is taken off: edges 0 and 10 cover
// pixels 0 to 9.
void GdiEllipse(QPainter& painter, int left, int top, int right, int bottom) {
  painter.drawEllipse(QRect(left, top, right - left - 1, bottom - top - 1));
}

void GdiRoundRect(QPainter& painter, int left, int top, int right, int bottom, int corner) {
  painter.drawRoundedRect(QRect(left, top, right - left - 1, bottom - top - 1), corner / 2.0, corner / 2.0);
}

void TextOut(QPainter& painter, int x, int y, const QString& text) {
  // Measured with the painter's current font, so the caller must set the font first.
  const QFontMetrics metrics(painter.font());
  painter.drawText(QRect(x, y, metrics.horizontalAdvance(text) + 2, metrics.height()),
                   Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine, text);
}

void DrawTextAt(QPainter& painter, QPoint pos, const QString& text) {
  // drawText at a point expects the baseline, so the ascent is added to turn a top position into
  // one.
  painter.drawText(QPoint(pos.x(), pos.y() + painter.fontMetrics().ascent()), text);
}

QColor MoodColor(std::uint8_t mood_class) { return ToQColor(model::MoodWinColor(mood_class)); }

}  // namespace zentrova::view
