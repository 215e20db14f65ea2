/*
 * Place puts the window using the frame known at that moment, then starts a timer whose ticks run
 * FitFrame. Each tick compares the current frame with fitted_frame_ and moves the window just when
 * they differ and the corner changes.
 */
#include "app/placement/window_placer.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>
#include <QWindow>

namespace zentrova::app {

WindowPlacer::WindowPlacer(QWidget& window) : window_(window) {
  timer_.setInterval(kFrameCheckIntervalMs);
  QObject::connect(&timer_, &QTimer::timeout, this, [this] { FitFrame(); });
}

QMargins WindowPlacer::FrameMargins() const {
  // The native window's own account: it is renewed when the window manager reparents the window, while
  // the widget's frameGeometry() may keep an older one until the next move.
  if (const QWindow* window = window_.windowHandle()) return window->frameMargins();
  return {};
}

void WindowPlacer::Place(QPoint client) {
  const QSize size = window_.size();
  // The centre decides the screen; when it lies on none, the primary screen is used.
  QScreen* screen = QGuiApplication::screenAt(QRect(client, size).center());
  if (!screen) screen = QGuiApplication::primaryScreen();
  const QPoint corner =
      screen ? PlaceClient(client, size, FrameMargins(), screen->availableGeometry()) : client;
  window_.setGeometry(QRect(corner, size));
  fitter_.Start(client, corner);
  fitted_frame_ = FrameMargins();
  // 30 checks 100 ms apart watch for about three seconds; placing again restarts the count.
  checks_left_ = kFrameChecks;
  if (!timer_.isActive()) timer_.start();
}

void WindowPlacer::FitFrame() {
  const QMargins frame = FrameMargins();
  if (--checks_left_ <= 0) timer_.stop();
  // Returning before fitted_frame_ is updated leaves a hidden window's new frame for a later tick
  // to handle.
  if (frame == fitted_frame_ || !window_.isVisible()) return;
  QScreen* screen = window_.screen();
  if (!screen) return;
  fitted_frame_ = frame;
  const QPoint corner =
      fitter_.Fit(window_.geometry().topLeft(), window_.size(), frame, screen->availableGeometry());
  if (corner != window_.geometry().topLeft()) window_.setGeometry(QRect(corner, window_.size()));
}

}  // namespace zentrova::app
