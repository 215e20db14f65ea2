#include "app/terminate_signal.h"

#include <sys/socket.h>
#include <unistd.h>

#include <QSocketNotifier>
#include <QTimer>
#include <QWidget>
#include <csignal>

namespace zentrova::app {

namespace {

int g_signal_pipe[2] = {-1, -1};
// Set on the main thread once the message loop runs and reads the pipe; read by the handler.
volatile std::sig_atomic_t g_loop_reads = 0;

void OnTerminate(int signal) {
  if (g_loop_reads == 0 || g_signal_pipe[1] < 0) ::_exit(128 + signal);
  const char byte = 1;
  [[maybe_unused]] const auto written = ::write(g_signal_pipe[1], &byte, 1);
}

}  // namespace

void EndOnTerminate() {
  struct sigaction action {};
  action.sa_handler = OnTerminate;
  sigemptyset(&action.sa_mask);
  action.sa_flags = SA_RESTART;
  ::sigaction(SIGTERM, &action, nullptr);
  ::sigaction(SIGINT, &action, nullptr);
}

void CloseOnTerminate(QWidget* window) {
  if (g_signal_pipe[0] < 0 && ::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, g_signal_pipe) != 0) return;
  auto* notifier = new QSocketNotifier(g_signal_pipe[0], QSocketNotifier::Read, window);
  QObject::connect(notifier, &QSocketNotifier::activated, window, [window] {
    char byte = 0;
    [[maybe_unused]] const auto read = ::read(g_signal_pipe[0], &byte, 1);
    window->close();
  });
  // The first show (which reads the settings and the database) runs before the loop; a signal meanwhile
  // still ends the process.
  QTimer::singleShot(0, window, [] { g_loop_reads = 1; });
}

}  // namespace zentrova::app
