#include "app/session/terminate_signal.h"

#include <sys/socket.h>
#include <unistd.h>

#include <QAbstractEventDispatcher>
#include <QCoreApplication>
#include <QSocketNotifier>
#include <QWidget>
#include <csignal>
#include <memory>

namespace zentrova::app {

namespace {

int g_signal_pipe[2] = {-1, -1};
// Set on the main thread once a message loop runs and reads the pipe; read by the handler.
volatile std::sig_atomic_t g_loop_reads = 0;
// Set on the main thread once a signal has closed the window.
bool g_closed_by_signal = false;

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

void CloseOnTerminate(QWidget* window, std::function<void()> close) {
  if (g_signal_pipe[0] < 0 && ::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, g_signal_pipe) != 0)
    return;
  auto* notifier = new QSocketNotifier(g_signal_pipe[0], QSocketNotifier::Read, window);
  QObject::connect(notifier, &QSocketNotifier::activated, window, [window, close = std::move(close)] {
    char byte = 0;
    [[maybe_unused]] const auto read = ::read(g_signal_pipe[0], &byte, 1);
    g_closed_by_signal = true;
    // The loops end first: a box already open (also one whose close is under way, which a second close
    // would not reach) returns, and one the close might open returns at once. (quit() would ask every
    // window to close first, as a person's close, which a window may refuse or answer with a box.)
    QCoreApplication::exit(0);
    if (close)
      close();
    else
      window->close();
  });
  // The first show (which reads the settings and the database) runs before the loop; a signal meanwhile
  // still ends the process. A loop says so before it waits, and so before it hands anything out, a signal's
  // byte included.
  auto once = std::make_shared<QMetaObject::Connection>();
  *once = QObject::connect(QAbstractEventDispatcher::instance(), &QAbstractEventDispatcher::aboutToBlock,
                           window, [once] {
                             g_loop_reads = 1;
                             QObject::disconnect(*once);
                           });
}

bool ClosedBySignal() { return g_closed_by_signal; }

}  // namespace zentrova::app
