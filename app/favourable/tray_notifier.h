#pragma once
// The program's own tray message, for desktops where no notification service answers.

#include <QIcon>
#include <QString>
#include <functional>
#include <memory>

#include "platform/desktop_notifier.h"

namespace zentrova::app {

class TrayDesktop;

// Shows a message on an icon the program keeps in the tray anyway (its tray companion): true when it did,
// false when there is no such icon now.
using StandingTrayMessage = std::function<bool(const QString& summary, const QString& body)>;

// Shows a notification as a message of a tray icon while `desktop` has a system tray. When
// `standing` shows it on the program's own standing icon, that is all; else an icon of its own appears,
// its message points at it once the tray has docked it, and both go again when the message has had its
// time or is clicked. Without a system tray nothing is shown and Notify returns false. Window thread only.
// REQUIRES: `desktop` outlives the notifier.
std::unique_ptr<platform::DesktopNotifier> MakeTrayNotifier(const TrayDesktop& desktop, QIcon icon,
                                                            StandingTrayMessage standing = {});

// What the program's tray side asks of the desktop (app/desktop/desktop.h; a fake in tests): whether it has a
// system tray, and the reminders' notifier.
class TrayDesktop {
 public:
  virtual ~TrayDesktop() = default;
  // The desktop has a system tray now. The real desktop asks Qt (QSystemTrayIcon).
  virtual bool SystemTrayAvailable() const;
  // Shows the reminders: the desktop's notification service, else a tray message, on the program's
  // standing tray icon when `standing` shows it there, else on an icon of its own with `icon`; null when
  // the desktop offers neither.
  virtual std::unique_ptr<platform::DesktopNotifier> MakeNotifier(const QIcon& icon,
                                                                  StandingTrayMessage standing) = 0;
};

}  // namespace zentrova::app
