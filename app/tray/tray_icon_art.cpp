#include "app/tray/tray_icon_art.h"

#include <QFont>
#include <QFontMetrics>
#include <QPainter>
#include <QPixmap>
#include <algorithm>

#include "model/contrast.h"

namespace zentrova::app {

namespace {

QColor ToColor(model::WinColor c) { return QColor(model::RedOf(c), model::GreenOf(c), model::BlueOf(c)); }

}  // namespace

TrayIconGeometry TrayIconLayout(int pixels, int digits) {
  TrayIconGeometry g;
  // Trays pack icons edge to edge: a pixel of air around the disc from 22 pixels on.
  const int inset = pixels >= 22 ? std::max(1, pixels / 22) : 0;
  g.disc = QRect(inset, inset, pixels - 2 * inset, pixels - 2 * inset);
  g.border = std::max(1, pixels / 16);
  // The digits may run to the rim's inner edge: at 16 pixels every column counts.
  const int pad = g.border;
  g.text = g.disc.adjusted(pad, pad, -pad, -pad);
  // Three digits need a smaller face than two to fit the disc's width.
  const int clamped = std::clamp(digits, 1, 3);
  g.font_pixels = std::max(6, clamped == 3 ? g.text.width() * 5 / 10 : g.text.height() * 7 / 10);
  return g;
}

model::WinColor TrayRimColor(model::WinColor color) {
  const auto dark = [](int v) { return v * 2 / 3; };
  return model::RgbToWin(dark(model::RedOf(color)), dark(model::GreenOf(color)), dark(model::BlueOf(color)));
}

QImage DrawTrayIcon(int pixels, model::WinColor color, int percent) {
  const QString digits = QString::number(std::clamp(percent, 0, 100));
  const TrayIconGeometry g = TrayIconLayout(pixels, static_cast<int>(digits.size()));
  QImage image(pixels, pixels, QImage::Format_ARGB32_Premultiplied);
  image.fill(Qt::transparent);
  QPainter painter(&image);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setPen(QPen(ToColor(TrayRimColor(color)), g.border));
  painter.setBrush(ToColor(color));
  const qreal half = g.border / 2.0;
  painter.drawEllipse(QRectF(g.disc).adjusted(half, half, -half, -half));

  QFont font(QStringLiteral("DejaVu Sans"));
  font.setBold(true);
  font.setHintingPreference(QFont::PreferFullHinting);
  // The largest size whose digits fit the text area; small sizes step down a pixel at a time.
  for (int size = g.font_pixels; size >= 5; --size) {
    font.setPixelSize(size);
    const QFontMetrics metrics(font);
    if (metrics.horizontalAdvance(digits) <= g.text.width() && metrics.capHeight() <= g.text.height()) break;
  }
  painter.setFont(font);
  painter.setPen(ToColor(model::ReadableTextColor(color)));
  painter.setRenderHint(QPainter::TextAntialiasing);
  painter.drawText(g.text, Qt::AlignCenter, digits);
  return image;
}

QIcon MakeTrayIcon(model::WinColor color, int percent) {
  QIcon icon;
  for (const int size : kTrayIconSizes) {
    for (const int density : {1, 2}) {
      QPixmap pixmap = QPixmap::fromImage(DrawTrayIcon(size * density, color, percent));
      pixmap.setDevicePixelRatio(density);
      icon.addPixmap(pixmap);
    }
  }
  return icon;
}

}  // namespace zentrova::app
