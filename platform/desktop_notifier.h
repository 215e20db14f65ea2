#pragma once
// Desktop notifications: a short message shown by the desktop outside the program's windows.
// Used from the window thread only; the thread must run an event loop (replies arrive as events).

#include <QString>
#include <functional>
#include <memory>

class QDBusConnection;

namespace zentrova::platform {

class DesktopNotifier {
 public:
  virtual ~DesktopNotifier() = default;
  // Shows one notification (UTF-8 texts already in the user's language). Never blocks the window thread
  // for long. Returns false when it knows at once that nothing can show it.
  virtual bool Notify(const QString& summary, const QString& body) = 0;
  // `clicked` runs when the person clicks one of the notifications this notifier shows from now on,
  // where the desktop tells of clicks; by default nothing tells.
  virtual void SetClicked(std::function<void()> clicked) { static_cast<void>(clicked); }
};

// org.freedesktop.Notifications on the session bus (method Notify, app_name "Zentrova", app_icon
// "zentrova", replaces_id 0, no actions, hint "desktop-entry" = "zentrova", expire_timeout -1). Once
// SetClicked was given a function, notifications carry the action "default" (a click on the notification
// itself), and the service's ActionInvoked for one of this notifier's notifications runs it.
//
// Whether the service is there (running, or startable by the bus) is asked of the bus itself, a quick
// local call bounded to a second; it is asked at the first notification and again after the service
// failed or was absent. The notification itself is sent without waiting: Notify returns true once it is
// on its way, and when the service answers with an error (it went away, it refused) that notification
// is handed to `fallback`, so it is not lost. The body is escaped for services that read markup in it.
// When the session bus or the service is absent, `fallback` shows the notification at once; `fallback`
// may be null (then nothing is shown and Notify returns false).
std::unique_ptr<DesktopNotifier> MakeDesktopNotifier(std::unique_ptr<DesktopNotifier> fallback);

// The same on a given bus connection instead of the session bus (the connection is copied; it may be
// disconnected, which behaves as a missing bus).
std::unique_ptr<DesktopNotifier> MakeDesktopNotifier(const QDBusConnection& bus,
                                                     std::unique_ptr<DesktopNotifier> fallback);

}  // namespace zentrova::platform
