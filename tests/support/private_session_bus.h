#pragma once
// A session bus of the test's own: a dbus-daemon on a socket in a temporary folder, with no service
// files (so no real service is ever started on it) and every name free to own. Nothing here touches
// the user's session bus.
//
// Typical use in a test program that exercises code calling QDBusConnection::sessionBus():
//   static PrivateSessionBus bus;  // before the first use of the session bus in the process
//   bus.ExportAddress();           // DBUS_SESSION_BUS_ADDRESS of this process now names it
//   NotificationService service(QDBusConnection::connectToBus(bus.address(), "stand-in"));
// libdbus reads DBUS_SESSION_BUS_ADDRESS once per process, so the export must come before anything
// connects to the session bus. Give the test a harmless DBUS_SESSION_BUS_ADDRESS in CMake as well
// (a missing socket), so that nothing slips through to the real bus.

#include <sys/types.h>

#include <optional>
#include <string>

#include "tests/support/test_files.h"

class QDBusConnection;
class QDBusVirtualObject;
class QString;

namespace zentrova::testing {

// Puts a stand-in service on `connection`: `object` at `path`, and the name `service` owned. Throws
// std::runtime_error naming `what` (and the bus's reason) when the bus is missing or either step fails;
// nothing stays registered then.
void RegisterStandIn(QDBusConnection& connection, const QString& path, const QString& service,
                     QDBusVirtualObject* object, const std::string& what);

class PrivateSessionBus {
 public:
  // Starts the daemon and waits until it has printed its address; throws std::runtime_error with the
  // daemon's output when it does not come up.
  PrivateSessionBus();
  // Stops the daemon and restores DBUS_SESSION_BUS_ADDRESS as it was before ExportAddress.
  ~PrivateSessionBus();
  PrivateSessionBus(const PrivateSessionBus&) = delete;
  PrivateSessionBus& operator=(const PrivateSessionBus&) = delete;

  // The address to connect to, as the daemon printed it ("unix:path=...,guid=...").
  const std::string& address() const { return address_; }
  // Sets DBUS_SESSION_BUS_ADDRESS of this process to the private bus.
  void ExportAddress();

 private:
  TempFolder folder_;
  pid_t pid_ = -1;
  std::string address_;
  bool exported_ = false;
  std::optional<std::string> previous_;
};

// An address on which no bus listens: a socket path in a folder that does not exist.
std::string MissingBusAddress();

}  // namespace zentrova::testing
