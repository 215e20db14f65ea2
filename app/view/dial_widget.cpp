#include "app/view/dial_widget.h"

#include <QFontMetrics>
#include <QPainter>

namespace zentrova::view {

QString DialTitle(model::ViewList view, bool english, const QString& name) {
  switch (view) {
    case model::vBirth:
      return (english ? QStringLiteral("Your Birthday! ") : QStringLiteral("Ваш День Рождения! ")) + name;
    case model::vYour:
      return (english ? QStringLiteral("For You! ") : QStringLiteral("Для Вас! ")) + name;
    case model::vAll:
    default:
      return english ? QStringLiteral("For Everybody!") : QStringLiteral("Для Всех!");
  }
}

DialWidget::DialWidget(QWidget* parent) : QWidget(parent) {
  setAttribute(Qt::WA_OpaquePaintEvent);
  setAutoFillBackground(false);
}

void DialWidget::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing, false);
  painter.setRenderHint(QPainter::TextAntialiasing, true);
  const DialGeometry g = Geometry();

  painter.fillRect(rect(), QColor(0, 0, 30));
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

  // Hand.
  painter.setPen(QPen(Qt::white, 1));
  painter.drawLine(QPoint(g.cx, g.cy), HandEnd(g, scene_.minute_of_day));

  // Curves, step by step across the seven types, so that where they cross the last drawn wins.
  std::array<std::vector<QPoint>, 7> curves;
  for (int p = 0; p < 7; ++p) curves[p] = CurvePixels(g, static_cast<std::uint8_t>(p), scene_.bio_day[p]);
  std::array<QColor, 7> colors;
  for (int p = 0; p < 7; ++p) colors[p] = ToQColor(scene_.colors[p]);
  const std::size_t steps = curves[0].size();
  for (std::size_t j = 0; j < steps; ++j) {
    for (int p = 0; p < 7; ++p) {
      painter.setPen(colors[p]);
      painter.drawPoint(curves[p][j]);
    }
  }

  // Mode title.
  QFont title_font(QStringLiteral("Tahoma"));
  title_font.setPointSize(10);
  painter.setFont(title_font);
  painter.setPen(QColor(192, 192, 192));
  const QString title = DialTitle(scene_.view, scene_.english, scene_.name);
  TextOut(painter, (width() - QFontMetrics(title_font).horizontalAdvance(title)) / 2, 7, title);

  // Hour labels.
  QFont label_font(QStringLiteral("Tahoma"));
  label_font.setPointSize(10);
  painter.setFont(label_font);
  const QFontMetrics metrics(label_font);
  for (int i = 1; i <= 24; ++i) {
    const QPoint p = HourPoint(g, i, true);
    painter.setPen(QPen(Qt::black, 1));
    painter.setBrush(QColor(54, 71, 79));
    GdiEllipse(painter, p.x() - 11, p.y() - 11, p.x() + 11, p.y() + 11);
    const QString label = QStringLiteral("%1").arg(24 - i, 2, 10, QLatin1Char('0'));
    painter.setPen(Qt::white);
    TextOut(painter, p.x() - metrics.horizontalAdvance(label) / 2, p.y() - metrics.height() / 2, label);
  }
}

}  // namespace zentrova::view
