#pragma once
// Draws a computed Scene with QPainter, and the fonts and pictures it draws with. Drawing only: every
// position, text and colour comes from the Scene. Antialiasing of shapes is off so that the scene's pixel
// coordinates carry over exactly.

#include <QFont>
#include <QImage>
#include <QSize>
#include <QString>
#include <map>

#include "model/bands.h"
#include "saver/scene.h"

class QPainter;

namespace zentrova::saver {

// The saver's fonts for one paint: face "Tahoma", each at the largest pixel size whose cell (ascent plus
// descent) is no taller than the requested cell height, as the classic font request for a positive
// height gives. REQUIRES: a QGuiApplication exists.
class SaverFonts {
 public:
  const QFont& Font(int cell_height);
  QSize Measure(int cell_height, const QString& text);
  int Ascent(int cell_height);
  // A TextMeasure over this object; valid while it lives.
  TextMeasure Measurer();

 private:
  std::map<int, QFont> fonts_;
};

// The mood picture, 48 x 48: "GOOD", "NORMAL" or "BAD". A null image if the resource cannot be read.
QImage SaverPicture(model::MoodClass mood);

// Draws `scene` in its order: background, circle, curves; then, unless in preview, the texts, hour dots,
// hand, badges, hour labels, date and time.
void DrawScene(QPainter& painter, const Scene& scene, SaverFonts& fonts);

// The lock notice: `notice` wrapped in a pale yellow panel with a black frame, centred near the top of
// `area` (scene pixels). Nothing for an empty notice.
inline constexpr QRgb kLockNoticeFill = 0xFFFFFFE1;  // 255, 255, 225
void DrawLockNotice(QPainter& painter, const QRect& area, const QString& notice);

// The QRect that QPainter outlines and fills as GDI's Rectangle or Ellipse does for `rect`'s corners
// (right and bottom excluded); corners given in reverse order are swapped first. Empty when the shape
// has no pixel.
QRect GdiShapeRect(const GdiRect& rect);

}  // namespace zentrova::saver
