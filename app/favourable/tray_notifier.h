#pragma once
// The program's own tray message, for desktops where no notification service answers.

#include <QIcon>
#include <memory>

#include "platform/desktop_notifier.h"

namespace zentrova::app {

// Shows a notification as a message of a tray icon while the desktop has a system tray: the icon
// appears, its message points at it once the tray has docked it, and both go again when the message
// has had its time or is clicked. Without a
// system tray nothing is shown and Notify returns false. Window thread only.
std::unique_ptr<platform::DesktopNotifier> MakeTrayNotifier(QIcon icon);

}  // namespace zentrova::app
