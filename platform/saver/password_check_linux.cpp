// Linux: the password component is loaded and called by the password checker, a program of its own beside
// the saver, so that a component cut short (which makes the loader die by SIGBUS as it maps it), one that
// crashes or one that never returns can cost only the answer: the saver stays, and the screen stays
// locked. The checker writes its answer as one line on a pipe (password_checker/main.cpp); the saver waits
// for it in a nested event loop, so its window goes on painting meanwhile.

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QEventLoop>
#include <QSocketNotifier>
#include <QTimer>
#include <cerrno>
#include <cstring>
#include <optional>
#include <sstream>
#include <string>

#include "platform/posix_descriptor.h"
#include "platform/saver/saver_services.h"

namespace zentrova::platform {
namespace {

namespace fs = std::filesystem;

// Far longer than any answer the checker gives.
constexpr std::size_t kMaxAnswer = 4096;
constexpr int kExitPollMs = 10;

PasswordCheck Failed(const fs::path& component, PasswordCheck::Failure failure, int number) {
  PasswordCheck check;
  check.component = component;
  check.failure = failure;
  check.number = number;
  return check;
}

PasswordCheck With(PasswordCheck::Outcome outcome, const fs::path& component) {
  PasswordCheck check;
  check.outcome = outcome;
  check.component = component;
  return check;
}

// "damaged file <kind> <error> <size> <needed>": what the checker's check of the file found.
std::optional<LibraryFileCheck> ReadFileFacts(const std::string& text) {
  std::istringstream in(text);
  int kind = -1;
  LibraryFileCheck file;
  if (!(in >> kind >> file.error >> file.size >> file.needed)) return std::nullopt;
  if (kind <= static_cast<int>(LibraryFileCheck::Kind::kOk) ||
      kind > static_cast<int>(LibraryFileCheck::Kind::kTruncated))
    return std::nullopt;
  file.kind = static_cast<LibraryFileCheck::Kind>(kind);
  return file;
}

// The checker's one line, read into an outcome. Anything else is no answer.
PasswordCheck ReadAnswer(const fs::path& component, const std::string& answer) {
  using Outcome = PasswordCheck::Outcome;
  const std::size_t end = answer.find('\n');
  const std::string line = answer.substr(0, end);
  if (end != std::string::npos) {
    if (line == "verified") return With(Outcome::kVerified, component);
    if (line == "refused") return With(Outcome::kRefused, component);
    if (line == "missing") return With(Outcome::kNoComponent, component);
    if (line == "no-entry") return With(Outcome::kNoEntry, component);
    if (line.rfind("damaged loader ", 0) == 0) {
      PasswordCheck check = With(Outcome::kDamaged, component);
      check.loader_error = line.substr(std::strlen("damaged loader "));
      return check;
    }
    if (line.rfind("damaged file ", 0) == 0) {
      if (const std::optional<LibraryFileCheck> file =
              ReadFileFacts(line.substr(std::strlen("damaged file ")))) {
        PasswordCheck check = With(Outcome::kDamaged, component);
        check.file = *file;
        return check;
      }
    }
  }
  // A checker that ended well without a line of its own: not this checker, or not a whole answer.
  return Failed(component, PasswordCheck::Failure::kExitStatus, 0);
}

}  // namespace

PasswordCheck CheckScreenSavePassword(const fs::path& program_folder, NativeWindow window,
                                      std::chrono::milliseconds limit) {
  const std::vector<fs::path> folders = ComponentFolders(program_folder);
  if (folders.empty()) return With(PasswordCheck::Outcome::kNoComponent, {});
  const fs::path component = folders.front() / "PASSWORD.CPL";
  // What can be told without mapping the file is told here; the checker tells it again before it loads.
  if (const LibraryFileCheck file = CheckLibraryFile(component); !file.ok()) {
    if (file.kind == LibraryFileCheck::Kind::kMissing)
      return With(PasswordCheck::Outcome::kNoComponent, component);
    PasswordCheck check = With(PasswordCheck::Outcome::kDamaged, component);
    check.file = file;
    return check;
  }
  const fs::path checker = folders.front() / kPasswordChecker;
  const auto not_started = [&](int error) {
    PasswordCheck check = Failed(component, PasswordCheck::Failure::kNotStarted, error);
    check.checker = checker;
    return check;
  };
  if (::access(checker.c_str(), X_OK) != 0) return not_started(errno);

  int ends[2];
  if (::pipe2(ends, O_CLOEXEC) != 0) return not_started(errno);
  Descriptor reading(ends[0]);
  Descriptor writing(ends[1]);
  // Everything the child needs is made before the fork: after it, only async-signal-safe calls.
  std::string checker_path = checker.native();
  std::string component_path = component.native();
  std::string window_text = std::to_string(window);
  char* const argv[] = {checker_path.data(), component_path.data(), window_text.data(), nullptr};
  const long open_max = ::sysconf(_SC_OPEN_MAX);
  const pid_t child = ::fork();
  if (child < 0) return not_started(errno);
  if (child == 0) {
    // The answer goes to standard output; standard input reads nothing; no other descriptor of the
    // saver (its X connection, its files) reaches the component.
    if (::dup2(writing.Get(), STDOUT_FILENO) < 0) ::_exit(127);
    const int nothing = ::open("/dev/null", O_RDONLY);
    if (nothing >= 0 && nothing != STDIN_FILENO) ::dup2(nothing, STDIN_FILENO);
    if (::close_range(3, ~0U, 0) != 0) {
      for (long fd = 3; fd < open_max; ++fd) ::close(static_cast<int>(fd));
    }
    ::execv(argv[0], argv);
    ::_exit(127);
  }
  writing.Close();
  ::fcntl(reading.Get(), F_SETFL, ::fcntl(reading.Get(), F_GETFL) | O_NONBLOCK);

  std::string answer;
  bool closed = false;
  bool ended = false;
  bool timed_out = false;
  int status = 0;
  QEventLoop loop;
  // Reads what the pipe holds now; `closed` once the checker (and whatever it started) has let it go.
  const auto drain = [&] {
    char buffer[512];
    while (!closed) {
      const ssize_t got = ::read(reading.Get(), buffer, sizeof buffer);
      if (got < 0 && errno == EINTR) continue;
      if (got < 0 && errno == EAGAIN) break;
      if (got <= 0) {
        closed = true;
        break;
      }
      // More than an answer is no answer; the rest is read and dropped until the pipe closes.
      if (answer.size() < kMaxAnswer) answer.append(buffer, static_cast<std::size_t>(got));
    }
  };
  QSocketNotifier notifier(reading.Get(), QSocketNotifier::Read);
  QObject::connect(&notifier, &QSocketNotifier::activated, &loop, [&] {
    drain();
    if (closed) notifier.setEnabled(false);
  });
  QTimer exits;
  exits.setInterval(kExitPollMs);
  QObject::connect(&exits, &QTimer::timeout, &loop, [&] {
    if (::waitpid(child, &status, WNOHANG) != child) return;
    ended = true;
    // Its line was written before it ended; a process of its own still holding the pipe adds nothing.
    drain();
    loop.quit();
  });
  QTimer deadline;
  deadline.setSingleShot(true);
  QObject::connect(&deadline, &QTimer::timeout, &loop, [&] {
    timed_out = true;
    loop.quit();
  });
  exits.start();
  deadline.start(limit);
  loop.exec();
  if (!ended) {
    ::kill(child, SIGKILL);
    while (::waitpid(child, &status, 0) < 0 && errno == EINTR) {
    }
  }
  if (timed_out && !ended) {
    const auto seconds = std::chrono::ceil<std::chrono::seconds>(limit).count();
    return Failed(component, PasswordCheck::Failure::kTimeout, static_cast<int>(seconds));
  }
  // Only a checker that ended by itself with exit status 0 answered; a crash after its line is no answer.
  if (WIFSIGNALED(status)) return Failed(component, PasswordCheck::Failure::kSignal, WTERMSIG(status));
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
    // 127: the checker could not be run at all.
    if (WIFEXITED(status) && WEXITSTATUS(status) == 127) return not_started(ENOEXEC);
    return Failed(component, PasswordCheck::Failure::kExitStatus,
                  WIFEXITED(status) ? WEXITSTATUS(status) : 0);
  }
  return ReadAnswer(component, answer);
}

}  // namespace zentrova::platform
