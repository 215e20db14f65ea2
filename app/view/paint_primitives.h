#pragma once
// Drawing primitives shared by every painted header, strip button and list row of the main window.
// Colours are Windows colour values: red in the low byte, then green, then blue.

#include <QColor>
#include <QRgb>
#include <cstdint>

#include "model/win_color.h"

class QPainter;
class QPoint;
class QRect;
class QString;

namespace zentrova::view {

// The keyboard focus: a dotted frame along `rect`'s inside, black over white so that it shows on any
// colour.
void PaintFocusFrame(QPainter& painter, const QRect& rect);

using model::RgbToWin;
using model::WinColor;

inline QColor ToQColor(WinColor c) { return QColor(model::RedOf(c), model::GreenOf(c), model::BlueOf(c)); }

// The colour of row y (0-based) of a gradient of `height` rows from white towards `end`. The per-channel
// step is (255 − c) div (height − 1), so the last row reaches `end` only when the division is exact.
// REQUIRES: height >= 2.
QColor GradientRowColor(WinColor end, int height, int y);

// Fills the rows top..top+height−1 from x = left to x = right − 1, white at the top towards `end`.
void VerticalGradient(QPainter& painter, int left, int top, int right, int height, WinColor end);

// GDI-like drawing over QPainter with antialiasing off, so that coordinates carry over as written.
// Ellipse and RoundRect take the GDI box: right and bottom are exclusive; the pen draws inside the box.
void GdiEllipse(QPainter& painter, int left, int top, int right, int bottom);
// Rounded corners of a corner ellipse `corner` × `corner`.
void GdiRoundRect(QPainter& painter, int left, int top, int right, int bottom, int corner);
// Draws `text` with the top-left corner of its line box at (x, y), like TextOut with a transparent
// background.
void TextOut(QPainter& painter, int x, int y, const QString& text);
// Draws `text` on its baseline with the top-left corner of its line at `pos`, as the lists place texts.
void DrawTextAt(QPainter& painter, QPoint pos, const QString& text);

// The badge colour of a mood class, from the one table model::MoodWinColor.
QColor MoodColor(std::uint8_t mood_class);

}  // namespace zentrova::view
