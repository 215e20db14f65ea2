// Draws the desktop program's pictures into PNG files: the dial background "BACK" and the button glyphs.
// Run once by hand (target zentrova_make_artwork) when the artwork changes; the PNGs are committed:
//   zentrova_make_artwork <output folder>
// Everything is drawn from a fixed seed, so a rerun gives the same files.

#include <QDir>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <cmath>
#include <cstdint>
#include <cstdio>

#include "resources/art_random.h"

namespace {

using zentrova::art::Lcg;

// The order of the random draws is part of the picture. Each of the 420 small stars takes four
// numbers (x, y, brightness, tint) and each of the 14 large ones two, all from one generator, so
// an added, dropped or reordered Next() call moves everything drawn after it.
QImage Back() {
  QImage image(336, 385, QImage::Format_RGB32);
  QPainter p(&image);
  // Near-black navy, a little lighter towards the centre.
  QRadialGradient sky(168, 192, 260);
  sky.setColorAt(0.0, QColor(10, 12, 46));
  sky.setColorAt(1.0, QColor(0, 0, 26));
  // Covers the whole image, which starts with undefined pixels.
  p.fillRect(image.rect(), sky);
  Lcg rng(20260214u);
  for (int i = 0; i < 420; ++i) {
    // Next() stays below 1, so the cast gives columns 0 to 335 and rows 0 to 384, inside the image
    // without a bounds check.
    const int x = int(rng.Next() * 336);
    const int y = int(rng.Next() * 385);
    const double b = rng.Next();
    // Squaring favours dim stars: a draw of 0.5 gives 70 + int(46.25) = 116, while the brightest
    // possible is 254.
    const int level = 70 + int(b * b * 185);
    const double tint = rng.Next();
    // The tint takes up to 19 from red and 9 from green, which cools the white. With level at
    // least 70 no channel goes negative; only blue can pass 255 and needs the clamp. Level 116
    // with tint 0.5 gives (106, 111, 126).
    const QColor c(level - int(tint * 20), level - int(tint * 10), std::min(255, level + 10));
    image.setPixelColor(x, y, c);
  }
  p.setRenderHint(QPainter::Antialiasing);
  for (int i = 0; i < 14; ++i) {
    // The margin of 4 equals the arm length of the cross below, so its arms end within the 336 ×
    // 385 picture.
    const double x = 4 + rng.Next() * 328;
    const double y = 4 + rng.Next() * 377;
    // Gradient coordinates are the canvas's own, not relative to the shape, so each star needs a
    // gradient built at its own centre.
    QRadialGradient glow(x, y, 4.5);
    glow.setColorAt(0.0, QColor(255, 255, 255, 230));
    glow.setColorAt(0.35, QColor(200, 210, 255, 90));
    // Fully transparent at the radius where the ellipse ends, so the glow has no visible edge.
    glow.setColorAt(1.0, QColor(120, 140, 255, 0));
    p.setPen(Qt::NoPen);
    p.setBrush(glow);
    p.drawEllipse(QPointF(x, y), 4.5, 4.5);
    p.setPen(QPen(QColor(255, 255, 255, 110), 0.8));
    p.drawLine(QPointF(x - 4, y), QPointF(x + 4, y));
    p.drawLine(QPointF(x, y - 4), QPointF(x, y + 4));
  }
  return image;
}

QImage Canvas(int w, int h) {
  QImage image(w, h, QImage::Format_ARGB32_Premultiplied);
  // A new QImage holds undefined pixels; without the fill, rubbish would show around the glyph.
  image.fill(Qt::transparent);
  return image;
}

QImage Stopwatch() {
  QImage image = Canvas(16, 16);
  QPainter p(&image);
  p.setRenderHint(QPainter::Antialiasing);
  p.setPen(Qt::NoPen);
  p.setBrush(QColor(200, 205, 215));
  p.drawRoundedRect(QRectF(6.5, 0.5, 3, 2), 0.8, 0.8);
  // The stem reaches down to y = 4 and the face starts at about 3.7, so the face, drawn later,
  // covers the joint.
  p.drawRect(QRectF(7.4, 2, 1.2, 2));
  p.setPen(QPen(QColor(40, 44, 60), 1.0));
  // Centred up and left of the face's own centre (8, 9.5), which puts the highlight off-centre.
  QRadialGradient face(7, 8, 7);
  face.setColorAt(0, QColor(255, 255, 255));
  face.setColorAt(1, QColor(205, 215, 230));
  p.setBrush(face);
  p.drawEllipse(QPointF(8, 9.5), 5.8, 5.8);
  p.setPen(QPen(QColor(200, 30, 30), 1.2, Qt::SolidLine, Qt::RoundCap));
  p.drawLine(QPointF(8, 9.5), QPointF(10.6, 6.9));
  p.setPen(QPen(QColor(30, 30, 40), 1.2, Qt::SolidLine, Qt::RoundCap));
  // Drawn after the red hand, so the dark one lies on top at the pivot they share.
  p.drawLine(QPointF(8, 9.5), QPointF(8, 5.6));
  return image;
}

QImage Arrow(bool up) {
  QImage image = Canvas(15, 9);
  QPainter p(&image);
  p.setRenderHint(QPainter::Antialiasing);
  p.setPen(Qt::NoPen);
  p.setBrush(QColor(70, 70, 70));
  QPolygonF tri;
  if (up)
    tri << QPointF(7.5, 1) << QPointF(13.5, 8) << QPointF(1.5, 8);
  else
    tri << QPointF(1.5, 1) << QPointF(13.5, 1) << QPointF(7.5, 8);
  p.drawPolygon(tri);
  return image;
}

QImage Menu() {
  QImage image = Canvas(32, 32);
  QPainter p(&image);
  p.setRenderHint(QPainter::Antialiasing);
  p.setPen(Qt::NoPen);
  p.setBrush(QColor(70, 70, 70));
  // Bars start at y = 8, 15 and 22; at 3.5 high, the gaps between them are 3.5 too.
  for (int i = 0; i < 3; ++i) p.drawRoundedRect(QRectF(6, 8 + i * 7, 20, 3.5), 1.5, 1.5);
  return image;
}

QImage Help() {
  QImage image = Canvas(32, 32);
  QPainter p(&image);
  p.setRenderHint(QPainter::Antialiasing);
  p.setPen(QPen(QColor(70, 70, 70), 2.2));
  p.setBrush(QColor(255, 255, 255, 120));
  p.drawEllipse(QPointF(16, 16), 12, 12);
  QFont font(QStringLiteral("DejaVu Sans"));
  // A size in pixels keeps the glyph independent of the screen's resolution.
  font.setPixelSize(18);
  font.setBold(true);
  p.setFont(font);
  // Text takes its colour from the pen, so the question mark matches the ring.
  p.drawText(QRectF(0, 0, 32, 32), Qt::AlignCenter, QStringLiteral("?"));
  return image;
}

// The dial's corner glyphs: light on the dark sky.
QImage PointView() {
  QImage image = Canvas(36, 36);
  QPainter p(&image);
  p.setRenderHint(QPainter::Antialiasing);
  QPainterPath star;
  const double cx = 18, cy = 18;
  for (int i = 0; i < 8; ++i) {
    // Eight corners 45 degrees apart, alternating between the outer and inner radius, make a
    // four-pointed star. The quarter turn back puts the first at the top, (18, 3), because y grows
    // downwards.
    const double a = i * M_PI / 4 - M_PI / 2;
    const double r = i % 2 == 0 ? 15 : 4.5;
    const QPointF pt(cx + r * std::cos(a), cy + r * std::sin(a));
    if (i == 0)
      star.moveTo(pt);
    else
      star.lineTo(pt);
  }
  // Filling would close the shape by itself, but the outline needs this for its last edge.
  star.closeSubpath();
  QRadialGradient fill(cx, cy, 15);
  fill.setColorAt(0, QColor(255, 250, 200));
  fill.setColorAt(1, QColor(240, 190, 60));
  p.setPen(QPen(QColor(255, 255, 255, 160), 0.8));
  p.setBrush(fill);
  p.drawPath(star);
  return image;
}

QImage Now() {
  QImage image = Canvas(36, 36);
  QPainter p(&image);
  p.setRenderHint(QPainter::Antialiasing);
  // A globe: everybody, now.
  QRadialGradient sea(14, 13, 18);
  sea.setColorAt(0, QColor(140, 200, 255));
  sea.setColorAt(1, QColor(30, 90, 200));
  p.setPen(QPen(QColor(220, 235, 255), 1.2));
  p.setBrush(sea);
  p.drawEllipse(QPointF(18, 18), 14, 14);
  p.setBrush(Qt::NoBrush);
  p.setPen(QPen(QColor(220, 235, 255, 200), 1.0));
  p.drawEllipse(QPointF(18, 18), 6, 14);
  p.drawLine(QPointF(4, 18), QPointF(32, 18));
  // Seven units off the centre the globe is about 12.1 wide to each side, so these lines, 11 to
  // each side, stop just inside the rim.
  p.drawLine(QPointF(7, 11), QPointF(29, 11));
  p.drawLine(QPointF(7, 25), QPointF(29, 25));
  return image;
}

QImage Your() {
  QImage image = Canvas(36, 36);
  QPainter p(&image);
  p.setRenderHint(QPainter::Antialiasing);
  // Spans the whole figure in canvas coordinates, so head and shoulders share one continuous
  // shading.
  QLinearGradient body(0, 4, 0, 34);
  body.setColorAt(0, QColor(170, 240, 190));
  body.setColorAt(1, QColor(40, 160, 90));
  p.setPen(QPen(QColor(230, 255, 235), 1.0));
  p.setBrush(body);
  p.drawEllipse(QPointF(18, 11), 6.5, 6.5);
  QPainterPath shoulders;
  shoulders.moveTo(5, 33);
  // The control points lie at y = 21 but the curve peaks at 24, which leaves a gap below the head,
  // whose edge is at 17.5.
  shoulders.cubicTo(5, 21, 31, 21, 31, 33);
  shoulders.closeSubpath();
  p.drawPath(shoulders);
  return image;
}

QImage Birth() {
  QImage image = Canvas(36, 36);
  QPainter p(&image);
  p.setRenderHint(QPainter::Antialiasing);
  // A cake with a candle.
  p.setPen(QPen(QColor(255, 235, 245), 1.0));
  QLinearGradient cake(0, 16, 0, 32);
  cake.setColorAt(0, QColor(255, 170, 200));
  cake.setColorAt(1, QColor(200, 70, 120));
  p.setBrush(cake);
  p.drawRoundedRect(QRectF(6, 17, 24, 15), 3, 3);
  p.setBrush(QColor(255, 250, 240));
  // Same left edge and width as the cake, painted over its top five units as icing.
  p.drawRoundedRect(QRectF(6, 17, 24, 5), 2.5, 2.5);
  p.setPen(Qt::NoPen);
  p.setBrush(QColor(150, 200, 255));
  p.drawRect(QRectF(16.8, 8, 2.4, 9));
  QRadialGradient flame(18, 5, 3.5);
  flame.setColorAt(0, QColor(255, 255, 200));
  flame.setColorAt(1, QColor(255, 150, 0, 0));
  p.setBrush(flame);
  // Reaches down to y = 9, one unit over the candle's top, so the two join.
  p.drawEllipse(QPointF(18, 5), 3, 4);
  return image;
}

// The flag names the state, not the sign: running draws two bars, stopped a triangle.
QImage TimeGlyph(bool running) {
  QImage image = Canvas(16, 16);
  QPainter p(&image);
  p.setRenderHint(QPainter::Antialiasing);
  p.setPen(Qt::NoPen);
  p.setBrush(QColor(192, 192, 192));
  if (running) {
    p.drawRect(QRectF(4, 3, 3, 10));
    p.drawRect(QRectF(9, 3, 3, 10));
  } else {
    QPolygonF tri;
    tri << QPointF(4, 2.5) << QPointF(13, 8) << QPointF(4, 13.5);
    p.drawPolygon(tri);
  }
  return image;
}

QImage Word() {
  QImage image = Canvas(20, 20);
  QPainter p(&image);
  p.setRenderHint(QPainter::Antialiasing);
  p.setPen(QPen(QColor(40, 70, 140), 1));
  p.setBrush(QColor(255, 255, 255));
  // Half-unit coordinates put the one-unit outline on whole pixels, so it stays crisp.
  p.drawRect(QRectF(4.5, 1.5, 12, 17));
  p.setPen(Qt::NoPen);
  p.setBrush(QColor(43, 87, 154));
  p.drawRoundedRect(QRectF(1, 5, 11, 10), 1.5, 1.5);
  QFont font(QStringLiteral("DejaVu Sans"));
  font.setPixelSize(9);
  font.setBold(true);
  p.setFont(font);
  p.setPen(Qt::white);
  p.drawText(QRectF(1, 5, 11, 10), Qt::AlignCenter, QStringLiteral("W"));
  return image;
}

}  // namespace

int main(int argc, char** argv) {
  // Must exist before any picture is drawn, since Help() and Word() use fonts.
  QGuiApplication app(argc, argv);
  if (argc != 2) {
    std::fprintf(stderr, "usage: zentrova_make_artwork <output folder>\n");
    return 2;
  }
  const QDir out(QString::fromLocal8Bit(argv[1]));
  // All pictures are drawn while this array is initialised, before the first file is written. Only
  // Back() uses random numbers, from its own generator, so entries can be added or reordered
  // without changing another picture.
  const struct {
    const char* name;
    QImage image;
  } files[] = {
      {"back.png", Back()},
      {"stopwatch.png", Stopwatch()},
      {"arrow_up.png", Arrow(true)},
      {"arrow_down.png", Arrow(false)},
      {"menu.png", Menu()},
      {"help.png", Help()},
      {"point_view.png", PointView()},
      {"now.png", Now()},
      {"your.png", Your()},
      {"birth.png", Birth()},
      {"time_run.png", TimeGlyph(true)},
      {"time_stop.png", TimeGlyph(false)},
      {"word.png", Word()},
  };
  for (const auto& file : files) {
    const QString path = out.filePath(QString::fromLatin1(file.name));
    // The first failure ends the run with 1; files saved before it stay in the folder. A missing
    // folder fails here, as it is not created.
    if (!file.image.save(path, "PNG")) {
      std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
      return 1;
    }
  }
  return 0;
}
