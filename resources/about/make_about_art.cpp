// Draws the About box's picture, about.png: 96 × 96 with an alpha channel, a small night-sky dial in the
// style of the main window's (navy sky with stars, the white hour ring, the seven memory colours as loops,
// the golden star of the points of luck). Run by hand when it changes; the PNG is committed:
//   zentrova_make_about_art <output folder>
// Drawn from a fixed seed, so a rerun gives the same file.

#include <QDir>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <numbers>

#include "resources/art_random.h"

namespace {

using zentrova::art::Lcg;

// The memory types' colours, in index order.
const QColor kMemoryColors[7] = {{255, 6, 6},   {255, 128, 64}, {249, 249, 0}, {0, 121, 0},
                                 {0, 249, 249}, {45, 45, 255},  {251, 0, 251}};

QImage AboutPicture() {
  constexpr double kCentre = 48.0;
  constexpr double kSky = 46.5;
  constexpr double kRing = 38.0;
  QImage image(96, 96, QImage::Format_ARGB32_Premultiplied);
  image.fill(Qt::transparent);
  QPainter p(&image);
  p.setRenderHint(QPainter::Antialiasing);

  // The sky: a disc, lighter towards the centre, with a thin light rim.
  QRadialGradient sky(kCentre, kCentre, kSky);
  sky.setColorAt(0.0, QColor(16, 20, 70));
  sky.setColorAt(1.0, QColor(0, 0, 26));
  p.setPen(QPen(QColor(150, 160, 210), 1.0));
  p.setBrush(sky);
  p.drawEllipse(QPointF(kCentre, kCentre), kSky, kSky);

  QPainterPath disc;
  disc.addEllipse(QPointF(kCentre, kCentre), kSky - 1.0, kSky - 1.0);
  p.setClipPath(disc);
  Lcg rng(20260301u);
  p.setPen(Qt::NoPen);
  for (int i = 0; i < 90; ++i) {
    const double x = rng.Next() * 96;
    const double y = rng.Next() * 96;
    const double b = rng.Next();
    const int level = 90 + int(b * b * 165);
    p.setBrush(QColor(level, level, std::min(255, level + 15)));
    p.drawEllipse(QPointF(x, y), 0.45 + b * 0.35, 0.45 + b * 0.35);
  }

  // The hour ring with its 24 marks.
  p.setBrush(Qt::NoBrush);
  p.setPen(QPen(QColor(235, 235, 245), 1.2));
  p.drawEllipse(QPointF(kCentre, kCentre), kRing, kRing);
  p.setPen(Qt::NoPen);
  p.setBrush(QColor(235, 235, 245));
  for (int h = 0; h < 24; ++h) {
    const double a = h * 2 * std::numbers::pi / 24;
    p.drawEllipse(QPointF(kCentre + kRing * std::cos(a), kCentre + kRing * std::sin(a)), 1.3, 1.3);
  }

  // Seven loops, one seventh of a turn apart, as the dial draws the seven rhythms.
  p.setBrush(Qt::NoBrush);
  for (int k = 0; k < 7; ++k) {
    const double a = -std::numbers::pi / 2 + k * 2 * std::numbers::pi / 7;
    const QPointF centre(kCentre + 11.0 * std::cos(a), kCentre + 11.0 * std::sin(a));
    p.setPen(QPen(kMemoryColors[k], 1.5));
    p.drawEllipse(centre, 17.0, 17.0);
  }

  // The golden star in the middle, with a soft glow.
  QRadialGradient glow(kCentre, kCentre, 15);
  glow.setColorAt(0.0, QColor(255, 250, 210, 200));
  glow.setColorAt(1.0, QColor(255, 220, 120, 0));
  p.setPen(Qt::NoPen);
  p.setBrush(glow);
  p.drawEllipse(QPointF(kCentre, kCentre), 15, 15);
  QPainterPath star;
  for (int i = 0; i < 8; ++i) {
    const double a = i * std::numbers::pi / 4 - std::numbers::pi / 2;
    const double r = i % 2 == 0 ? 13.0 : 3.8;
    const QPointF pt(kCentre + r * std::cos(a), kCentre + r * std::sin(a));
    if (i == 0)
      star.moveTo(pt);
    else
      star.lineTo(pt);
  }
  star.closeSubpath();
  QRadialGradient fill(kCentre, kCentre, 13);
  fill.setColorAt(0, QColor(255, 250, 200));
  fill.setColorAt(1, QColor(240, 190, 60));
  p.setPen(QPen(QColor(255, 255, 255, 170), 0.8));
  p.setBrush(fill);
  p.drawPath(star);
  return image;
}

}  // namespace

int main(int argc, char** argv) {
  QGuiApplication app(argc, argv);
  if (argc != 2) {
    std::fprintf(stderr, "usage: zentrova_make_about_art <output folder>\n");
    return 2;
  }
  const QString path = QDir(QString::fromLocal8Bit(argv[1])).filePath(QStringLiteral("about.png"));
  if (!AboutPicture().save(path, "PNG")) {
    std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
    return 1;
  }
  return 0;
}
