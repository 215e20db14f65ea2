#include "tests/support/private_session_bus.h"

#include <QDBusConnection>
#include <QDBusError>
#include <QDBusVirtualObject>
#include <QString>
#include <cstdlib>
#include <stdexcept>
#include <thread>

#include "tests/support/processes.h"

namespace zentrova::testing {

namespace {

constexpr auto kStartLimit = std::chrono::seconds(30);

std::string BusConfig(const std::filesystem::path& socket) {
  return "<!DOCTYPE busconfig PUBLIC \"-//freedesktop//DTD D-Bus Bus Configuration 1.0//EN\"\n"
         " \"http://www.freedesktop.org/standards/dbus/1.0/busconfig.dtd\">\n"
         "<busconfig>\n"
         "  <type>session</type>\n"
         "  <listen>unix:path=" +
         socket.string() +
         "</listen>\n"
         "  <auth>EXTERNAL</auth>\n"
         "  <policy context=\"default\">\n"
         "    <allow send_destination=\"*\" eavesdrop=\"true\"/>\n"
         "    <allow eavesdrop=\"true\"/>\n"
         "    <allow own=\"*\"/>\n"
         "  </policy>\n"
         "</busconfig>\n";
}

}  // namespace

PrivateSessionBus::PrivateSessionBus() {
  const std::filesystem::path config = folder_ / "bus.conf";
  const std::filesystem::path output = folder_ / "daemon.out";
  WriteFile(config, BusConfig(folder_ / "bus"));
  // ReadFile throws on a file it cannot open, so the file has to exist before the first poll,
  // however late the child starts writing.
  WriteFile(output, "");
  // With --nofork the daemon stays the process that pid_ names, so WaitExit and Stop act on the
  // daemon itself.
  pid_ = Spawn({ZENTROVA_DBUS_DAEMON, "--config-file=" + config.string(), "--nofork", "--nopidfile",
                "--print-address"},
               {"PATH=/usr/bin:/bin"}, output.string());
  const auto deadline = std::chrono::steady_clock::now() + kStartLimit;
  for (;;) {
    const std::string printed = ReadFile(output);
    // The address counts only once its newline has arrived; a line still being written would give
    // a cut-off address.
    if (const std::size_t end = printed.find('\n'); end != std::string::npos) {
      address_ = printed.substr(0, end);
      if (address_.starts_with("unix:")) return;
    }
    // This wait is also the pause between two reads of the output: up to 20 ms while the daemon
    // runs.
    const std::optional<int> exit = WaitExit(pid_, std::chrono::milliseconds(20));
    if (exit || std::chrono::steady_clock::now() > deadline) {
      // The destructor does not run when a constructor throws, so a daemon that is still running
      // must be stopped here.
      if (!exit) Stop(pid_);
      pid_ = -1;
      throw std::runtime_error("dbus-daemon did not start a private bus: " + printed);
    }
  }
}

PrivateSessionBus::~PrivateSessionBus() {
  Stop(pid_);
  if (!exported_) return;
  if (previous_)
    setenv("DBUS_SESSION_BUS_ADDRESS", previous_->c_str(), 1);
  else
    unsetenv("DBUS_SESSION_BUS_ADDRESS");
}

void PrivateSessionBus::ExportAddress() {
  // Only the first call saves the old value; a second would save the private address as the one to
  // restore. An empty previous_ means the variable was unset.
  if (!exported_) {
    if (const char* previous = std::getenv("DBUS_SESSION_BUS_ADDRESS")) previous_ = previous;
    exported_ = true;
  }
  setenv("DBUS_SESSION_BUS_ADDRESS", address_.c_str(), 1);
}

std::string MissingBusAddress() {
  return "unix:path=" + (std::filesystem::temp_directory_path() / "zentrova-no-such-folder/bus").string();
}

void RegisterStandIn(QDBusConnection& connection, const QString& path, const QString& service,
                     QDBusVirtualObject* object, const std::string& what) {
  if (!connection.isConnected())
    throw std::runtime_error(what + " has no bus: " + connection.lastError().message().toStdString());
  if (!connection.registerVirtualObject(path, object, QDBusConnection::SingleNode))
    throw std::runtime_error("cannot register the object of " + what);
  // The name comes last, so a client that sees it already finds the object behind it.
  if (!connection.registerService(service)) {
    connection.unregisterObject(path);
    throw std::runtime_error("cannot own " + service.toStdString() + ": " +
                             connection.lastError().message().toStdString());
  }
}

}  // namespace zentrova::testing
