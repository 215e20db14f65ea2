#pragma once
// Puts a window's client area on the screen and keeps it there while the window manager frames it. The
// frame is known only once the window manager has framed the window, and some frame it in steps (the
// title bar first, a border a moment later): after each placement the placer looks at the frame again
// for a while, and fits the window again whenever the frame has changed (FrameFitter). Main thread only.

#include <QMargins>
#include <QObject>
#include <QPoint>
#include <QTimer>

#include "app/placement/window_placement.h"

class QWidget;

namespace zentrova::app {

class WindowPlacer : public QObject {
 public:
  // How often, and how far apart, the frame is looked at after a placement.
  static constexpr int kFrameChecks = 30;
  static constexpr int kFrameCheckIntervalMs = 100;

  // REQUIRES: `window` outlives the placer.
  explicit WindowPlacer(QWidget& window);

  // Puts the client area's corner at `client`, moved so that the window lies wholly on the available area
  // of its screen; once the window manager has framed it, the frame is checked the same way.
  void Place(QPoint client);
  // Stops looking at the frame (the window closes).
  void Stop() { timer_.stop(); }
  // Whether the frame is still being looked at.
  bool Watching() const { return timer_.isActive(); }

 private:
  void FitFrame();
  // The window manager's frame around the client area; zero while the window is not framed.
  QMargins FrameMargins() const;

  QWidget& window_;
  QTimer timer_;
  int checks_left_ = 0;
  QMargins fitted_frame_;  // the frame the window was last fitted to the screen with
  FrameFitter fitter_;
};

}  // namespace zentrova::app
