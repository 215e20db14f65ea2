#pragma once
// A stand-in for a desktop panel's StatusNotifierWatcher: owns org.kde.StatusNotifierWatcher on a bus
// connection of its own, says a host (a panel showing the items) is registered, and records every item
// that registers. With it on the session bus, Qt shows a QSystemTrayIcon as a StatusNotifierItem on
// D-Bus instead of in an X11 tray. Register it on a connection other than the program's (see
// notification_service.h), and before the program first asks for a tray. Qt asks the watcher with
// blocking calls from the window thread, so the stand-in answers from a thread of its own.

#include <QDBusConnection>
#include <QDBusVirtualObject>
#include <QString>
#include <QStringList>
#include <QThread>
#include <mutex>

namespace zentrova::testing {

class StatusNotifierWatcher final : public QDBusVirtualObject {
 public:
  // Throws std::runtime_error when the name or the object is refused.
  explicit StatusNotifierWatcher(QDBusConnection connection);
  ~StatusNotifierWatcher() override;

  // The services of the items registered so far, as they gave them (a bus name, or the sender's name
  // when they gave an object path). Calls arrive on Qt's D-Bus thread, so this is a copy.
  QStringList Items() const;

  QString introspect(const QString& path) const override;
  bool handleMessage(const QDBusMessage& message, const QDBusConnection& connection) override;

 private:
  QDBusConnection connection_;
  QThread thread_;
  mutable std::mutex mutex_;
  QStringList items_;
};

}  // namespace zentrova::testing
