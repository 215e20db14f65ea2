#include "app/placement/window_placement.h"

#include <algorithm>

namespace zentrova::app {

QPoint FitInside(const QRect& window, const QRect& area) {
  // Right and bottom first, then left and top: a window too large for the area keeps its title bar and
  // left edge on the screen.
  int x = std::min(window.x(), area.x() + area.width() - window.width());
  int y = std::min(window.y(), area.y() + area.height() - window.height());
  x = std::max(x, area.x());
  y = std::max(y, area.y());
  return {x, y};
}

QPoint PlaceClient(QPoint client, QSize size, const QMargins& frame, const QRect& area) {
  const QRect framed = QRect(client, size).marginsAdded(frame);
  const QPoint corner = FitInside(framed, area);
  return corner + QPoint(frame.left(), frame.top());
}

QPoint FrameFitter::Fit(QPoint now, QSize size, const QMargins& frame, const QRect& area) {
  if (now != placed_) wanted_ = now;
  placed_ = PlaceClient(wanted_, size, frame, area);
  return placed_;
}

}  // namespace zentrova::app
