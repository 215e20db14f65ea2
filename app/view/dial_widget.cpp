#include "app/view/dial_widget.h"

#include <QFontMetrics>
#include <QPaintEngine>
#include <QPainter>
#include <algorithm>

namespace zentrova::view {
namespace {

QFont DialFont() {
  QFont font(QStringLiteral("Tahoma"));
  font.setPointSize(10);
  return font;
}

}  // namespace

DialWidget::DialWidget(QWidget* parent) : QWidget(parent) {
  setAttribute(Qt::WA_OpaquePaintEvent);
  setAutoFillBackground(false);
}

void DialWidget::SetScene(const DialScene& scene) {
  scene_ = scene;
  update();
}

void DialWidget::resizeEvent(QResizeEvent* event) {
  base_ = QImage();
  curve_valid_.fill(false);
  QWidget::resizeEvent(event);
}

const QImage& DialWidget::Base(qreal ratio) {
  if (!base_.isNull() && base_.devicePixelRatio() == ratio) return base_;
  base_ = QImage(size() * ratio, QImage::Format_RGB32);
  base_.setDevicePixelRatio(ratio);
  base_.fill(QColor(0, 0, 30));
  QPainter painter(&base_);
  painter.setRenderHint(QPainter::Antialiasing, false);
  painter.setRenderHint(QPainter::TextAntialiasing, true);
  const DialGeometry g = Geometry();
  if (!back_.isNull()) painter.drawImage(0, 0, back_);

  // Ring.
  painter.setPen(QPen(Qt::white, 1));
  painter.setBrush(Qt::NoBrush);
  GdiEllipse(painter, g.RingLeft(), g.RingTop(), g.RingRight(), g.RingBottom());

  // Hour dots.
  painter.setBrush(Qt::white);
  for (int i = 1; i <= 24; ++i) {
    const QPoint p = HourPoint(g, i, false);
    GdiEllipse(painter, p.x() - 2, p.y() - 2, p.x() + 2, p.y() + 2);
  }

  // Hour labels, white on (54, 71, 79) disks, 00 at the left and the hours clockwise.
  const QFont font = DialFont();
  painter.setFont(font);
  const QFontMetrics metrics(font);
  for (int i = 1; i <= 24; ++i) {
    const QPoint p = HourPoint(g, i, true);
    painter.setPen(QPen(Qt::black, 1));
    painter.setBrush(QColor(54, 71, 79));
    GdiEllipse(painter, p.x() - 11, p.y() - 11, p.x() + 11, p.y() + 11);
    const QString label = QString::fromStdString(model::TwoDigits(24 - i));
    painter.setPen(Qt::white);
    TextOut(painter, p.x() - metrics.horizontalAdvance(label) / 2, p.y() - metrics.height() / 2, label);
  }
  return base_;
}

const std::vector<QPoint>& DialWidget::Curve(int p, qreal ratio) {
  const float day = scene_.bio_day[p];
  if (!curve_valid_[p] || curve_day_[p] != day || curve_ratio_[p] != ratio) {
    curves_[p] = CurveDevicePixels(Geometry(), static_cast<std::uint8_t>(p), day, ratio);
    curve_day_[p] = day;
    curve_ratio_[p] = ratio;
    curve_valid_[p] = true;
  }
  return curves_[p];
}

void DialWidget::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  // The ratio of what is painted on: the backing store of a HiDPI screen, or an image the widget is
  // rendered into.
  const QPaintDevice* device = painter.paintEngine() ? painter.paintEngine()->paintDevice() : nullptr;
  painter.drawImage(0, 0, Render(device ? device->devicePixelRatioF() : devicePixelRatioF()));
}

const QImage& DialWidget::Render(qreal ratio) {
  if (ratio < 1.0) ratio = 1.0;
  frame_ = Base(ratio).copy();
  frame_.setDevicePixelRatio(ratio);
  const DialGeometry g = Geometry();
  {
    QPainter painter(&frame_);
    painter.setRenderHint(QPainter::Antialiasing, false);
    // At ratio 1 the hand is the 1-pixel line it always was; above, a cosmetic pen keeps it one device
    // pixel wide.
    painter.setPen(QPen(Qt::white, ratio > 1.0 ? 0 : 1));
    painter.drawLine(QPoint(g.cx, g.cy), HandEnd(g, scene_.minute_of_day));
  }

  // The seven curves, step by step across the types, so that where they cross the last drawn wins.
  std::array<const std::vector<QPoint>*, 7> curves;
  std::array<QRgb, 7> colours;
  for (int p = 0; p < 7; ++p) {
    curves[p] = &Curve(p, ratio);
    colours[p] = ToQColor(scene_.colors[p]).rgb();
  }
  const int w = frame_.width(), h = frame_.height();
  const qsizetype stride = frame_.bytesPerLine() / 4;
  QRgb* bits = reinterpret_cast<QRgb*>(frame_.bits());
  // Above ratio 1 the curves have pixel runs of their own lengths; step j then stands for the same share
  // of each curve.
  std::size_t steps = 0;
  for (const auto* curve : curves) steps = std::max(steps, curve->size());
  for (std::size_t j = 0; j < steps; ++j) {
    for (int p = 0; p < 7; ++p) {
      const std::vector<QPoint>& curve = *curves[p];
      if (curve.empty()) continue;
      const std::size_t i = curve.size() == steps ? j : j * curve.size() / steps;
      const QPoint& px = curve[i];
      if (px.x() >= 0 && px.x() < w && px.y() >= 0 && px.y() < h) bits[px.y() * stride + px.x()] = colours[p];
    }
  }

  {
    // Mode title, silver, centred at the top.
    QPainter painter(&frame_);
    painter.setRenderHint(QPainter::TextAntialiasing, true);
    const QFont font = DialFont();
    painter.setFont(font);
    painter.setPen(QColor(192, 192, 192));
    const QString& title = scene_.title;
    TextOut(painter, (width() - QFontMetrics(font).horizontalAdvance(title)) / 2, 7, title);
  }

  return frame_;
}

void DialWidget::SetReadout(const DialReadout& readout) {
  // The types' percents are read when asked for, and a change is not announced: a screen reader speaks
  // each changed progress bar unasked, so every step of the clock would be seven bare percents ("31
  // percent. 2 percent.") over the value the person asked for. The strip's buttons say each type with its
  // percent and mood.
  readout_ = readout;
}

}  // namespace zentrova::view
