#pragma once
// Drawing primitives shared by every painted header, strip button and list row of the main window.
// Colours are Windows colour values: red in the low byte, then green, then blue.

#include <QColor>
#include <QRgb>
#include <cstdint>
#include <span>
#include <vector>

#include "model/win_color.h"

class QFont;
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
// Fills one row per colour of `rows` from `top` down, from x = left to x = right − 1.
void PaintRows(QPainter& painter, int left, int top, int right, std::span<const WinColor> rows);

// Whether a face is painted whole or without its texts. Pixel tests paint both and compare them to find
// the texts' pixels.
enum class TextLayer { kShown, kLeftOut };

// The rows a line of text in `font` with its top at row `top` covers: its line box and a pixel either side
// for glyphs that reach past it.
struct TextBand {
  int top = 0;
  int bottom = 0;  // first row past the text
};
TextBand TextBandOf(const QFont& font, int top);

// The pen of a text over `rows` (a gradient about to be painted), with the rows under it made readable as
// model::FitTextOnRows does; a marked text keeps the mark's purple as far as the contrast allows.
QColor FitTextPen(std::vector<WinColor>& rows, TextBand band, bool marked = false);
// The pen of a text on a solid `background`.
QColor TextPenOn(WinColor background);
// The mark of a hovered type's title: purple, held to the least contrast, and underlined so that the mark
// shows whatever colour the contrast leaves it.
inline constexpr WinColor kMarkPurple = RgbToWin(128, 0, 128);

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
