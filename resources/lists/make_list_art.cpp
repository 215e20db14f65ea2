// Draws the list panels' pictures and writes them as PNG files into the folder given on the command line:
// the three 48 x 48 mood faces (laughing, dazed, shouting) and the 16 x 16 Word button glyph.
// Run by hand when the artwork changes; the PNG files it writes are committed beside it.

#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>
#include <QString>
#include <cmath>
#include <cstdio>

namespace {

constexpr int kSize = 48;

// A round face with a soft highlight, shared by the three moods; `top`/`bottom` are the fill's two tones.
void DrawFace(QPainter& p, QColor top, QColor bottom, QColor outline) {
  QRadialGradient fill(QPointF(18, 15), 34);
  fill.setColorAt(0.0, top);
  fill.setColorAt(1.0, bottom);
  p.setBrush(fill);
  p.setPen(QPen(outline, 2.0));
  p.drawEllipse(QRectF(3, 3, 42, 42));
  // Highlight on the upper left.
  QRadialGradient shine(QPointF(16, 12), 10);
  shine.setColorAt(0.0, QColor(255, 255, 255, 170));
  shine.setColorAt(1.0, QColor(255, 255, 255, 0));
  p.setPen(Qt::NoPen);
  p.setBrush(shine);
  p.drawEllipse(QRectF(7, 5, 18, 14));
}

QImage Laughing() {
  QImage img(kSize, kSize, QImage::Format_ARGB32_Premultiplied);
  img.fill(Qt::transparent);
  QPainter p(&img);
  p.setRenderHint(QPainter::Antialiasing);
  DrawFace(p, QColor(255, 236, 120), QColor(247, 181, 27), QColor(150, 95, 10));
  const QColor ink(80, 45, 10);
  // Eyes squeezed shut with laughter: two upturned arcs.
  p.setBrush(Qt::NoBrush);
  p.setPen(QPen(ink, 2.6, Qt::SolidLine, Qt::RoundCap));
  p.drawArc(QRectF(13, 16, 9, 8), 20 * 16, 140 * 16);
  p.drawArc(QRectF(26, 16, 9, 8), 20 * 16, 140 * 16);
  // Wide open laughing mouth with a tongue.
  QPainterPath mouth;
  mouth.moveTo(12, 27);
  mouth.lineTo(36, 27);
  mouth.cubicTo(36, 35, 30, 40, 24, 40);
  mouth.cubicTo(18, 40, 12, 35, 12, 27);
  mouth.closeSubpath();
  p.setPen(QPen(ink, 1.6));
  p.setBrush(QColor(120, 20, 25));
  p.drawPath(mouth);
  p.save();
  p.setClipPath(mouth);
  p.setPen(Qt::NoPen);
  p.setBrush(QColor(240, 110, 120));
  p.drawEllipse(QRectF(17, 33, 14, 10));
  p.setBrush(Qt::white);
  p.drawRect(QRectF(13, 27, 22, 3));
  p.restore();
  // Rosy cheeks.
  p.setPen(Qt::NoPen);
  p.setBrush(QColor(240, 100, 80, 90));
  p.drawEllipse(QRectF(7, 24, 7, 5));
  p.drawEllipse(QRectF(34, 24, 7, 5));
  return img;
}

// A spiral of `turns` turns around `c`, out to radius `r`.
QPainterPath Spiral(QPointF c, double r, double turns) {
  QPainterPath path(c);
  const int steps = 60;
  for (int i = 1; i <= steps; ++i) {
    const double t = static_cast<double>(i) / steps;
    const double a = t * turns * 2 * M_PI;
    path.lineTo(c.x() + r * t * std::cos(a), c.y() + r * t * std::sin(a));
  }
  return path;
}

QImage Dazed() {
  QImage img(kSize, kSize, QImage::Format_ARGB32_Premultiplied);
  img.fill(Qt::transparent);
  QPainter p(&img);
  p.setRenderHint(QPainter::Antialiasing);
  DrawFace(p, QColor(255, 246, 170), QColor(226, 200, 70), QColor(130, 110, 20));
  const QColor ink(70, 55, 20);
  // Swirling eyes.
  p.setBrush(Qt::NoBrush);
  p.setPen(QPen(ink, 1.6, Qt::SolidLine, Qt::RoundCap));
  p.drawPath(Spiral(QPointF(17, 20), 5.5, 2.2));
  p.drawPath(Spiral(QPointF(31, 20), 5.5, 2.2));
  // Wobbly mouth.
  QPainterPath mouth(QPointF(14, 34));
  mouth.cubicTo(17, 30, 20, 38, 24, 34);
  mouth.cubicTo(28, 30, 31, 38, 34, 34);
  p.setPen(QPen(ink, 2.2, Qt::SolidLine, Qt::RoundCap));
  p.drawPath(mouth);
  // Little stars circling the head.
  p.setPen(Qt::NoPen);
  p.setBrush(QColor(90, 120, 230));
  for (const QPointF c : {QPointF(8, 7), QPointF(40, 6), QPointF(44, 17)}) {
    QPainterPath star;
    for (int i = 0; i < 8; ++i) {
      const double a = i * M_PI / 4;
      const double r = (i % 2 == 0) ? 3.5 : 1.3;
      const QPointF pt(c.x() + r * std::sin(a), c.y() - r * std::cos(a));
      if (i == 0)
        star.moveTo(pt);
      else
        star.lineTo(pt);
    }
    star.closeSubpath();
    p.drawPath(star);
  }
  return img;
}

QImage Shouting() {
  QImage img(kSize, kSize, QImage::Format_ARGB32_Premultiplied);
  img.fill(Qt::transparent);
  QPainter p(&img);
  p.setRenderHint(QPainter::Antialiasing);
  DrawFace(p, QColor(255, 160, 120), QColor(214, 50, 35), QColor(120, 20, 10));
  const QColor ink(60, 10, 5);
  // Angry brows slanting down towards the nose.
  p.setPen(QPen(ink, 2.6, Qt::SolidLine, Qt::RoundCap));
  p.drawLine(QPointF(11, 13), QPointF(21, 17));
  p.drawLine(QPointF(37, 13), QPointF(27, 17));
  // Eyes.
  p.setPen(Qt::NoPen);
  p.setBrush(Qt::white);
  p.drawEllipse(QRectF(13, 18, 8, 6));
  p.drawEllipse(QRectF(27, 18, 8, 6));
  p.setBrush(ink);
  p.drawEllipse(QRectF(16, 19.5, 3.5, 3.5));
  p.drawEllipse(QRectF(28.5, 19.5, 3.5, 3.5));
  // Wide open shouting mouth.
  p.setPen(QPen(ink, 1.6));
  p.setBrush(QColor(90, 10, 15));
  p.drawEllipse(QRectF(16, 27, 16, 14));
  p.setPen(Qt::NoPen);
  p.setBrush(Qt::white);
  p.drawRect(QRectF(19, 28, 10, 2.5));
  p.setBrush(QColor(230, 90, 100));
  p.drawEllipse(QRectF(19.5, 35, 9, 5));
  return img;
}

// A sheet of paper with a folded corner and a blue "W" badge: the Word export buttons.
QImage WordGlyph() {
  QImage img(16, 16, QImage::Format_ARGB32_Premultiplied);
  img.fill(Qt::transparent);
  QPainter p(&img);
  p.setRenderHint(QPainter::Antialiasing);
  QPainterPath sheet;
  sheet.moveTo(4.5, 0.5);
  sheet.lineTo(12, 0.5);
  sheet.lineTo(15.5, 4);
  sheet.lineTo(15.5, 15.5);
  sheet.lineTo(4.5, 15.5);
  sheet.closeSubpath();
  p.setPen(QPen(QColor(110, 110, 110), 1.0));
  p.setBrush(Qt::white);
  p.drawPath(sheet);
  p.setPen(QPen(QColor(150, 170, 200), 1.0));
  for (double y : {6.5, 9.5, 12.5}) p.drawLine(QPointF(9, y), QPointF(13.5, y));
  p.setPen(Qt::NoPen);
  p.setBrush(QColor(43, 87, 154));
  p.drawRoundedRect(QRectF(0, 3, 10, 10), 1.5, 1.5);
  QPainterPath w;
  w.moveTo(1.6, 5);
  w.lineTo(3.2, 11);
  w.lineTo(5, 6.8);
  w.lineTo(6.8, 11);
  w.lineTo(8.4, 5);
  p.setPen(QPen(Qt::white, 1.2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
  p.setBrush(Qt::NoBrush);
  p.drawPath(w);
  return img;
}

}  // namespace

int main(int argc, char** argv) {
  QGuiApplication app(argc, argv);
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s OUTPUT_FOLDER\n", argv[0]);
    return 2;
  }
  const QString dir = QString::fromLocal8Bit(argv[1]);
  const struct {
    const char* name;
    QImage image;
  } pictures[] = {{"mood_good.png", Laughing()},
                  {"mood_normal.png", Dazed()},
                  {"mood_bad.png", Shouting()},
                  {"word.png", WordGlyph()}};
  for (const auto& picture : pictures) {
    const QString path = dir + "/" + picture.name;
    if (!picture.image.convertToFormat(QImage::Format_ARGB32).save(path, "PNG")) {
      std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
      return 1;
    }
  }
  return 0;
}
