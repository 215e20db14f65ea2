#pragma once
// Hears a notification service's ActionInvoked signal: a signal of the bus reaches only a slot, so the
// D-Bus notifier hands it on through this small object. Window thread only.

#include <QObject>
#include <QString>
#include <functional>

namespace zentrova::platform {

class NotificationActions final : public QObject {
  Q_OBJECT

 public:
  // Called with the notification's id and the action's key.
  std::function<void(uint, const QString&)> invoked;

 public slots:
  void ActionInvoked(uint id, const QString& key) {
    if (invoked) invoked(id, key);
  }
};

}  // namespace zentrova::platform
