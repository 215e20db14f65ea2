#include "app/tray/tray_icon_art.h"

#include <QFont>
#include <QFontMetrics>
#include <QIconEngine>
#include <QPainter>
#include <QPixmap>
#include <algorithm>

#include "app/view/paint_primitives.h"
#include "model/contrast.h"

namespace zentrova::app {

namespace {

// The smallest square the picture is drawn in; a smaller request gets it scaled down.
constexpr int kSmallest = 8;

class TrayIconEngine final : public QIconEngine {
 public:
  TrayIconEngine(model::WinColor color, int percent) : color_(color), percent_(percent) {}

  void paint(QPainter* painter, const QRect& rect, QIcon::Mode, QIcon::State) override {
    const qreal scale = painter->device() ? painter->device()->devicePixelRatioF() : 1.0;
    const int side = std::min(rect.width(), rect.height());
    const int pixels = std::max(kSmallest, static_cast<int>(side * scale + 0.5));
    QImage image = DrawTrayIcon(pixels, color_, percent_);
    image.setDevicePixelRatio(static_cast<qreal>(pixels) / std::max(1, side));
    const QPoint corner(rect.x() + (rect.width() - side) / 2, rect.y() + (rect.height() - side) / 2);
    painter->drawImage(QRect(corner, QSize(side, side)), image);
  }
  QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override {
    return scaledPixmap(size, mode, state, 1.0);
  }
  // QIcon hands over the size in device pixels already, and the density it is for.
  QPixmap scaledPixmap(const QSize& size, QIcon::Mode, QIcon::State, qreal scale) override {
    const int pixels = std::max(kSmallest, std::min(size.width(), size.height()));
    QPixmap pixmap = QPixmap::fromImage(DrawTrayIcon(pixels, color_, percent_));
    pixmap.setDevicePixelRatio(scale);
    return pixmap;
  }
  QSize actualSize(const QSize& size, QIcon::Mode, QIcon::State) override {
    const int side = std::min(size.width(), size.height());
    return {side, side};
  }
  QList<QSize> availableSizes(QIcon::Mode, QIcon::State) override {
    QList<QSize> sizes;
    for (const int size : kTrayIconSizes) sizes.append(QSize(size, size));
    return sizes;
  }
  QIconEngine* clone() const override { return new TrayIconEngine(color_, percent_); }
  QString key() const override { return QStringLiteral("zentrova-tray"); }

 private:
  model::WinColor color_;
  int percent_;
};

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
  painter.setPen(QPen(view::ToQColor(TrayRimColor(color)), g.border));
  painter.setBrush(view::ToQColor(color));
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
  painter.setPen(view::ToQColor(model::ReadableTextColor(color)));
  painter.setRenderHint(QPainter::TextAntialiasing);
  painter.drawText(g.text, Qt::AlignCenter, digits);
  return image;
}

QIcon MakeTrayIcon(model::WinColor color, int percent) { return QIcon(new TrayIconEngine(color, percent)); }

}  // namespace zentrova::app
