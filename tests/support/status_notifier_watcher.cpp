/*
 * Answers the calls a tray icon makes to a StatusNotifierWatcher. The constructor claims the
 * object and the name, then moves this object to thread_, whose event loop runs handleMessage.
 * That method serves both the property reads and the watcher's own methods, and adds to items_
 * under mutex_; Items() copies the list under the same lock, from whichever thread asks.
 */
#include "tests/support/status_notifier_watcher.h"

#include <QDBusMessage>
#include <QDBusVariant>
#include <QVariant>
#include <stdexcept>

#include "tests/support/private_session_bus.h"

namespace zentrova::testing {

namespace {

const QString kService = QStringLiteral("org.kde.StatusNotifierWatcher");
const QString kPath = QStringLiteral("/StatusNotifierWatcher");
const QString kProperties = QStringLiteral("org.freedesktop.DBus.Properties");

}  // namespace

StatusNotifierWatcher::StatusNotifierWatcher(QDBusConnection connection)
    : connection_(std::move(connection)) {
  // Registration may throw, so it comes before the thread starts: destroying a QThread that is
  // still running aborts the program.
  RegisterStandIn(connection_, kPath, kService, this, "the stand-in watcher");
  thread_.start();
  moveToThread(&thread_);
}

StatusNotifierWatcher::~StatusNotifierWatcher() {
  // Name and object go first, so that no new call is directed here while the thread winds down.
  // The wait then lets the thread finish before its QThread is destroyed.
  connection_.unregisterService(kService);
  connection_.unregisterObject(kPath);
  thread_.quit();
  thread_.wait();
}

QStringList StatusNotifierWatcher::Items() const {
  const std::lock_guard lock(mutex_);
  return items_;
}

QString StatusNotifierWatcher::introspect(const QString&) const {
  return QStringLiteral(
      "<interface name=\"org.kde.StatusNotifierWatcher\">"
      "<method name=\"RegisterStatusNotifierItem\"><arg name=\"service\" type=\"s\" "
      "direction=\"in\"/></method>"
      "<method name=\"RegisterStatusNotifierHost\"><arg name=\"service\" type=\"s\" "
      "direction=\"in\"/></method>"
      "<property name=\"RegisteredStatusNotifierItems\" type=\"as\" access=\"read\"/>"
      "<property name=\"IsStatusNotifierHostRegistered\" type=\"b\" access=\"read\"/>"
      "<property name=\"ProtocolVersion\" type=\"i\" access=\"read\"/>"
      "<signal name=\"StatusNotifierItemRegistered\"><arg type=\"s\"/></signal>"
      "<signal name=\"StatusNotifierItemUnregistered\"><arg type=\"s\"/></signal>"
      "<signal name=\"StatusNotifierHostRegistered\"/>"
      "</interface>");
}

bool StatusNotifierWatcher::handleMessage(const QDBusMessage& message, const QDBusConnection& connection) {
  const QString member = message.member();
  const QVariantList args = message.arguments();
  if (message.interface() == kProperties) {
    // An unknown name gives an invalid QVariant, which Get below turns into an unhandled call.
    const auto value = [this](const QString& name) -> QVariant {
      if (name == QStringLiteral("IsStatusNotifierHostRegistered")) return true;
      if (name == QStringLiteral("ProtocolVersion")) return 0;
      if (name == QStringLiteral("RegisteredStatusNotifierItems")) return Items();
      return {};
    };
    // Get carries the interface name first and the property name second, hence args[1].
    if (member == QStringLiteral("Get") && args.size() == 2) {
      const QVariant v = value(args[1].toString());
      if (!v.isValid()) return false;
      // The D-Bus reply to Get is typed as a variant, so the value is wrapped; sent bare, it would
      // have the wrong signature.
      connection.send(message.createReply(QVariant::fromValue(QDBusVariant(v))));
      return true;
    }
    if (member == QStringLiteral("GetAll")) {
      QVariantMap all;
      for (const char* name :
           {"IsStatusNotifierHostRegistered", "ProtocolVersion", "RegisteredStatusNotifierItems"})
        all.insert(QString::fromLatin1(name), value(QString::fromLatin1(name)));
      connection.send(message.createReply(QVariant(all)));
      return true;
    }
    return false;
  }
  // D-Bus lets a method call leave out its interface, so an empty one is accepted too.
  if (!message.interface().isEmpty() && message.interface() != kService) return false;
  if (member == QStringLiteral("RegisterStatusNotifierItem") && args.size() == 1) {
    QString item = args[0].toString();
    // An item may give an object path instead of a bus name: "/StatusNotifierItem" sent by ":1.7"
    // is recorded as ":1.7".
    if (item.startsWith(u'/')) item = message.service();
    {
      // The lock covers only the append, so the reply and the signal are sent without holding it.
      const std::lock_guard lock(mutex_);
      items_.append(item);
    }
    connection.send(message.createReply());
    QDBusMessage registered =
        QDBusMessage::createSignal(kPath, kService, QStringLiteral("StatusNotifierItemRegistered"));
    registered << item;
    connection.send(registered);
    return true;
  }
  if (member == QStringLiteral("RegisterStatusNotifierHost")) {
    // Hosts are not recorded, since IsStatusNotifierHostRegistered reads true from the start.
    connection.send(message.createReply());
    return true;
  }
  return false;
}

}  // namespace zentrova::testing
