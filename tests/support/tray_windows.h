#pragma once
// Finding the windows of a tray icon and its message on a real X display, for the tests that look at the
// desktop's tray.

#include <QRect>
#include <QWidget>

namespace zentrova::testing {

// The visible top-level widget of the given class (Qt's own tray icon window, "QSystemTrayIconSys", or its
// message, "QBalloonTip"); null when none is shown.
QWidget* VisibleTopLevel(const char* class_name);

// Where a window lies on the screen, as the X server places it (a tray reparents the icon's window, so
// Qt's own idea of its position may be the dock's offset). Invalid when xwininfo could not tell.
QRect ScreenRect(WId window);

}  // namespace zentrova::testing
