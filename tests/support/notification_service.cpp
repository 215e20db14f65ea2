/*
 * Answers the notification interface's D-Bus calls in one handler that picks the reply by member
 * name. Notify calls are copied into a list under a mutex, because the handler and the test may be
 * on different threads, and the length of that list supplies the ids. A test waits by polling
 * copies of the list while its own events run, and signals go out on the connection that holds the
 * service name.
 */
#include "tests/support/notification_service.h"

#include <QCoreApplication>
#include <QDBusArgument>
#include <QDBusMessage>
#include <QDBusMetaType>
#include <QThread>
#include <QVariant>
#include <stdexcept>

#include "tests/support/private_session_bus.h"

namespace zentrova::testing {

namespace {

const QString kService = QStringLiteral("org.freedesktop.Notifications");
const QString kPath = QStringLiteral("/org/freedesktop/Notifications");

// A map inside a message arrives as a QDBusArgument still to be unpacked, for which toMap would
// give an empty map; a plain map takes the second way.
QVariantMap MapOf(const QVariant& value) {
  if (value.userType() == qMetaTypeId<QDBusArgument>())
    return qdbus_cast<QVariantMap>(value.value<QDBusArgument>());
  return value.toMap();
}

}  // namespace

NotificationService::NotificationService(QDBusConnection connection, QStringList capabilities)
    : connection_(std::move(connection)), capabilities_(std::move(capabilities)) {
  RegisterStandIn(connection_, kPath, kService, this, "the stand-in notification service");
}

NotificationService::~NotificationService() {
  // The name goes first, so that no caller finds the service by name with nothing at its path.
  connection_.unregisterService(kService);
  connection_.unregisterObject(kPath);
}

std::vector<NotificationService::Call> NotificationService::Calls() const {
  const std::lock_guard lock(mutex_);
  return calls_;
}

bool NotificationService::WaitForCalls(std::size_t count, std::chrono::milliseconds limit) const {
  // Each check locks only while Calls copies the list, so the handler can add calls between
  // checks.
  return ProcessEventsUntil([&] { return Calls().size() >= count; }, limit);
}

QString NotificationService::introspect(const QString&) const {
  return QStringLiteral(
      "<interface name=\"org.freedesktop.Notifications\">"
      "<method name=\"Notify\"><arg type=\"s\" direction=\"in\"/><arg type=\"u\" direction=\"in\"/>"
      "<arg type=\"s\" direction=\"in\"/><arg type=\"s\" direction=\"in\"/><arg type=\"s\" direction=\"in\"/>"
      "<arg type=\"as\" direction=\"in\"/><arg type=\"a{sv}\" direction=\"in\"/>"
      "<arg type=\"i\" direction=\"in\"/><arg type=\"u\" direction=\"out\"/></method>"
      "<method name=\"GetCapabilities\"><arg type=\"as\" direction=\"out\"/></method>"
      "<method name=\"GetServerInformation\"><arg type=\"s\" direction=\"out\"/>"
      "<arg type=\"s\" direction=\"out\"/><arg type=\"s\" direction=\"out\"/>"
      "<arg type=\"s\" direction=\"out\"/></method>"
      "</interface>");
}

bool NotificationService::handleMessage(const QDBusMessage& message, const QDBusConnection& connection) {
  // D-Bus lets a method call leave its interface out, so an empty one is accepted. Returning false
  // makes Qt answer the caller with an error.
  if (message.interface() != kService && !message.interface().isEmpty()) return false;
  const QString member = message.member();
  if (member == QStringLiteral("GetCapabilities")) {
    // Wrapped in one QVariant, the list goes out as a single argument of type "as"; the
    // QVariantList below instead becomes four separate string arguments.
    connection.send(message.createReply(QVariant(capabilities_)));
    return true;
  }
  if (member == QStringLiteral("GetServerInformation")) {
    connection.send(message.createReply(QVariantList{QStringLiteral("zentrova-test-notifications"),
                                                     QStringLiteral("Zentrova"), QStringLiteral("1.0"),
                                                     QStringLiteral("1.2")}));
    return true;
  }
  if (member != QStringLiteral("Notify")) return false;
  // Refusal is decided before anything is recorded, so a refused call neither counts towards
  // WaitForCalls nor uses up an id.
  if (refusing_) {
    connection.send(message.createErrorReply(QStringLiteral("org.freedesktop.DBus.Error.Failed"),
                                             QStringLiteral("the stand-in refuses")));
    return true;
  }
  Call call;
  call.signature = message.signature();
  const QVariantList args = message.arguments();
  // A call with another number of arguments is still recorded, with its signature and default
  // fields, so a test can see what was sent.
  if (args.size() == 8) {
    call.app_name = args[0].toString();
    call.replaces_id = args[1].toUInt();
    call.app_icon = args[2].toString();
    call.summary = args[3].toString();
    call.body = args[4].toString();
    call.actions = args[5].toStringList();
    call.hints = MapOf(args[6]);
    call.expire_timeout = args[7].toInt();
  }
  uint id = 0;
  {
    const std::lock_guard lock(mutex_);
    calls_.push_back(call);
    // Taken under the same lock as the insertion, so ids follow the order of the list: the first
    // call gets 1, the second 2.
    id = static_cast<uint>(calls_.size());
  }
  // The reply leaves after the call is stored: a caller that has its id can count on Calls
  // containing the call.
  connection.send(message.createReply(QVariant::fromValue(id)));
  return true;
}

void NotificationService::InvokeAction(uint id, const QString& key) {
  QDBusMessage signal = QDBusMessage::createSignal(kPath, kService, QStringLiteral("ActionInvoked"));
  signal << id << key;
  connection_.send(signal);
}

bool ProcessEventsUntil(const std::function<bool()>& done, std::chrono::milliseconds limit) {
  const auto deadline = std::chrono::steady_clock::now() + limit;
  // The condition is tested before the deadline, so one that already holds succeeds even with a
  // limit of zero.
  while (!done()) {
    if (std::chrono::steady_clock::now() > deadline) return false;
    QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    // processEvents returns at once when nothing is pending; the short sleep keeps the loop from
    // spinning.
    QThread::msleep(1);
  }
  return true;
}

}  // namespace zentrova::testing
