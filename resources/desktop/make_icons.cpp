// Draws the program's icon in the style of the About box's picture (resources/about/make_about_art.cpp):
// the night-sky dial with the white hour ring, the seven memory colours as loops and the golden star.
// Writes zentrova.svg (the scalable icon) and zentrova-<size>.png for the hicolor sizes, each rendered
// from the same drawing; the small sizes leave out the stars and hour marks and draw thicker lines, so
// the shape still reads at 16 pixels. Run by hand when it changes; the files are committed:
//   zentrova_make_icons <output folder>
// Drawn from a fixed seed, so a rerun gives the same files.

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QString>
#include <QSvgRenderer>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <numbers>
#include <string>

#include "resources/art_random.h"

namespace {

using zentrova::art::Lcg;

// The memory types' colours, in index order.
constexpr const char* kMemoryColors[7] = {"#ff0606", "#ff8040", "#f9f900", "#007900",
                                          "#00f9f9", "#2d2dff", "#fb00fb"};

std::string Number(double value) {
  char text[32];
  std::snprintf(text, sizeof text, "%.2f", value);
  std::string s(text);
  while (s.back() == '0') s.pop_back();
  if (s.back() == '.') s.pop_back();
  return s;
}

// The icon on a 96-unit canvas. `detailed` adds the stars and hour marks; `line` scales the strokes.
std::string IconSvg(bool detailed, double line) {
  constexpr double c = 48.0;
  constexpr double sky = 46.5;
  constexpr double ring = 38.0;
  std::string s;
  s += "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n";
  s += "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"96\" height=\"96\" viewBox=\"0 0 96 96\">\n";
  s += " <defs>\n";
  s += "  <radialGradient id=\"sky\" cx=\"48\" cy=\"48\" r=\"46.5\" gradientUnits=\"userSpaceOnUse\">\n";
  s += "   <stop offset=\"0\" stop-color=\"#101446\"/><stop offset=\"1\" stop-color=\"#00001a\"/>\n";
  s += "  </radialGradient>\n";
  s += "  <radialGradient id=\"glow\" cx=\"48\" cy=\"48\" r=\"15\" gradientUnits=\"userSpaceOnUse\">\n";
  s += "   <stop offset=\"0\" stop-color=\"#fffad2\" stop-opacity=\"0.78\"/>";
  s += "<stop offset=\"1\" stop-color=\"#ffdc78\" stop-opacity=\"0\"/>\n";
  s += "  </radialGradient>\n";
  s += "  <radialGradient id=\"star\" cx=\"48\" cy=\"48\" r=\"13\" gradientUnits=\"userSpaceOnUse\">\n";
  s += "   <stop offset=\"0\" stop-color=\"#fffac8\"/><stop offset=\"1\" stop-color=\"#f0be3c\"/>\n";
  s += "  </radialGradient>\n";
  s += " </defs>\n";
  s += " <circle cx=\"48\" cy=\"48\" r=\"" + Number(sky) +
       "\" fill=\"url(#sky)\" stroke=\"#96a0d2\" stroke-width=\"" + Number(line) + "\"/>\n";
  if (detailed) {
    s += " <g>\n";
    Lcg rng(20260301u);
    for (int i = 0; i < 90; ++i) {
      const double x = rng.Next() * 96;
      const double y = rng.Next() * 96;
      const double b = rng.Next();
      const int level = 90 + int(b * b * 165);
      // Only the stars inside the sky; a clip path would be lost on renderers without one.
      const double r = 0.45 + b * 0.35;
      if (std::hypot(x - c, y - c) + r > sky - 1.0) continue;
      char colour[24];
      std::snprintf(colour, sizeof colour, "#%02x%02x%02x", level, level, std::min(255, level + 15));
      s += "  <circle cx=\"" + Number(x) + "\" cy=\"" + Number(y) + "\" r=\"" + Number(r) + "\" fill=\"" +
           colour + "\"/>\n";
    }
    s += " </g>\n";
  }
  s += " <circle cx=\"48\" cy=\"48\" r=\"" + Number(ring) +
       "\" fill=\"none\" stroke=\"#ebebf5\" stroke-width=\"" + Number(1.2 * line) + "\"/>\n";
  if (detailed) {
    for (int h = 0; h < 24; ++h) {
      const double a = h * 2 * std::numbers::pi / 24;
      s += " <circle cx=\"" + Number(c + ring * std::cos(a)) + "\" cy=\"" + Number(c + ring * std::sin(a)) +
           "\" r=\"1.3\" fill=\"#ebebf5\"/>\n";
    }
  }
  // Seven loops, one seventh of a turn apart, as the dial draws the seven rhythms.
  for (int k = 0; k < 7; ++k) {
    const double a = -std::numbers::pi / 2 + k * 2 * std::numbers::pi / 7;
    s += " <circle cx=\"" + Number(c + 11.0 * std::cos(a)) + "\" cy=\"" + Number(c + 11.0 * std::sin(a)) +
         "\" r=\"17\" fill=\"none\" stroke=\"" + kMemoryColors[k] + "\" stroke-width=\"" +
         Number(1.5 * line) + "\"/>\n";
  }
  s += " <circle cx=\"48\" cy=\"48\" r=\"15\" fill=\"url(#glow)\"/>\n";
  std::string star;
  for (int i = 0; i < 8; ++i) {
    const double a = i * std::numbers::pi / 4 - std::numbers::pi / 2;
    const double r = i % 2 == 0 ? 13.0 : 3.8 * std::min(line, 1.6);
    star += (i == 0 ? "M" : " L") + Number(c + r * std::cos(a)) + "," + Number(c + r * std::sin(a));
  }
  s += " <path d=\"" + star + " Z\" fill=\"url(#star)\" stroke=\"#ffffff\" stroke-opacity=\"0.67\" " +
       "stroke-width=\"" + Number(0.8 * line) + "\"/>\n";
  s += "</svg>\n";
  return s;
}

bool WriteFile(const QString& path, const std::string& text) {
  QFile file(path);
  if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)) return false;
  return file.write(text.data(), qint64(text.size())) == qint64(text.size());
}

}  // namespace

int main(int argc, char** argv) {
  QGuiApplication app(argc, argv);
  if (argc != 2) {
    std::fprintf(stderr, "usage: zentrova_make_icons <output folder>\n");
    return 2;
  }
  const QDir folder(QString::fromLocal8Bit(argv[1]));
  const QString svg_path = folder.filePath(QStringLiteral("zentrova.svg"));
  if (!WriteFile(svg_path, IconSvg(true, 1.0))) {
    std::fprintf(stderr, "cannot write %s\n", qPrintable(svg_path));
    return 1;
  }
  for (const int size : {16, 22, 24, 32, 48, 64, 128, 256}) {
    // Below 48 pixels one canvas unit is under half a pixel: stars and marks would only smear.
    const bool detailed = size >= 48;
    const double line = size >= 64 ? 1.0 : size >= 32 ? 1.8 : 2.8;
    const std::string text = IconSvg(detailed, line);
    QSvgRenderer renderer(QByteArray(text.data(), qsizetype(text.size())));
    QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    {
      QPainter p(&image);
      p.setRenderHint(QPainter::Antialiasing);
      renderer.render(&p, QRectF(0, 0, size, size));
    }
    const QString path = folder.filePath(QStringLiteral("zentrova-%1.png").arg(size));
    if (!image.convertToFormat(QImage::Format_ARGB32).save(path, "PNG", 9)) {
      std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
      return 1;
    }
  }
  return 0;
}
