#pragma once
// Where the main window goes on the screen. The settings file keeps the client area's top-left corner
// (the part of the window the program draws, without the window manager's frame): that is what Qt's
// geometry() reports and setGeometry() takes on every window manager, whereas the frame's size is known
// only once the window manager has framed the window, so a frame position read back at close and given
// back before the next show would move the window by the frame each time.

#include <QMargins>
#include <QPoint>
#include <QRect>

namespace zentrova::app {

// The top-left corner that keeps `window` (a rectangle in screen coordinates) wholly inside `area`,
// moving it as little as possible; a window larger than the area keeps its top-left edge inside.
QPoint FitInside(const QRect& window, const QRect& area);

// The client area's top-left corner for a client of `size` wanted at `client`, framed by `frame` (the
// frame's extent on each side, zero while unknown), so that the whole framed window lies in `area`.
QPoint PlaceClient(QPoint client, QSize size, const QMargins& frame, const QRect& area);

// Keeps a window's client area fitted on the screen while the window manager frames it. Some window
// managers frame in steps, and a frame read in the middle of one can be larger than the final one: each
// fit therefore starts again from the place the window was wanted at, not from where the last fit put
// it, so a passing frame does not move the window for good. A place that someone else chose since the
// last fit (the person dragging the window, the window manager moving it) becomes the wanted one.
class FrameFitter {
 public:
  // Starts over for a client area wanted at `client` and put at `placed`.
  void Start(QPoint client, QPoint placed) {
    wanted_ = client;
    placed_ = placed;
  }
  // The corner for the client area now at `now`, framed by `frame`, to lie wholly in `area`.
  QPoint Fit(QPoint now, QSize size, const QMargins& frame, const QRect& area);

 private:
  QPoint wanted_;
  QPoint placed_;
};

}  // namespace zentrova::app
