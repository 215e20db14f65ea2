#pragma once
// A stand-in for the desktop's notification service: owns org.freedesktop.Notifications on a bus
// connection of its own, answers Notify (with growing ids), GetCapabilities and GetServerInformation,
// and records every Notify call as it arrived on the bus. See private_session_bus.h for a bus to put it on.
//
// Register it on a connection other than the one the code under test uses (QDBusConnection::connectToBus
// with a name of its own), so that the calls really travel through the bus and are checked there.

#include <QDBusConnection>
#include <QDBusVirtualObject>
#include <QString>
#include <QStringList>
#include <QVariantMap>
#include <atomic>
#include <chrono>
#include <functional>
#include <mutex>
#include <vector>

namespace zentrova::testing {

class NotificationService final : public QDBusVirtualObject {
 public:
  struct Call {
    QString signature;  // D-Bus type signature of the arguments, "susssasa{sv}i" when well formed
    QString app_name;
    uint replaces_id = 0;
    QString app_icon, summary, body;
    QStringList actions;
    QVariantMap hints;
    int expire_timeout = 0;
  };

  // Takes the service name and the object on `connection`; throws std::runtime_error when either is
  // refused. `capabilities` is what GetCapabilities answers ("body-markup" asks for escaped bodies).
  explicit NotificationService(QDBusConnection connection,
                               QStringList capabilities = {QStringLiteral("body")});
  // Gives the name and the object back (the connection stays open).
  ~NotificationService() override;

  // The Notify calls so far, oldest first. Calls arrive on Qt's D-Bus thread, so this is a copy.
  std::vector<Call> Calls() const;
  // Runs the event loop until `count` calls have arrived; false when `limit` passed first.
  bool WaitForCalls(std::size_t count, std::chrono::milliseconds limit = std::chrono::seconds(20)) const;
  // Sends the signal ActionInvoked(id, key), as the service does when the person clicks a notification.
  void InvokeAction(uint id, const QString& key);
  // While set, Notify is answered with an error (as by a service that refuses) and not recorded.
  void SetRefusing(bool refusing) { refusing_ = refusing; }

  QString introspect(const QString& path) const override;
  bool handleMessage(const QDBusMessage& message, const QDBusConnection& connection) override;

 private:
  QDBusConnection connection_;
  const QStringList capabilities_;
  std::atomic<bool> refusing_ = false;
  mutable std::mutex mutex_;
  std::vector<Call> calls_;
};

// Runs the event loop until `done` holds; false when `limit` passed first. For waiting on replies that
// arrive as events, never for measuring time.
bool ProcessEventsUntil(const std::function<bool()>& done,
                        std::chrono::milliseconds limit = std::chrono::seconds(20));

}  // namespace zentrova::testing
