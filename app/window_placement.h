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

}  // namespace zentrova::app
