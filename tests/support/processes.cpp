/*
 * Starts, awaits and ends child processes with plain POSIX calls. Spawn returns the pid, WaitExit
 * polls it and reaps the child once it has ended, and Stop builds on WaitExit to escalate from
 * SIGTERM to SIGKILL.
 */
#include "tests/support/processes.h"

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <thread>

namespace zentrova::testing {

pid_t Spawn(const std::vector<std::string>& argv, const std::vector<std::string>& env,
            const std::string& output, int keep_fd) {
  const pid_t pid = fork();
  if (pid != 0) return pid;
  if (!output.empty()) {
    const int fd = open(output.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    dup2(fd, 1);
    dup2(fd, 2);
  }
  for (int fd = 3; fd < 256; ++fd)
    if (fd != keep_fd) close(fd);
  std::vector<char*> args;
  for (const std::string& arg : argv) args.push_back(const_cast<char*>(arg.c_str()));
  args.push_back(nullptr);
  std::vector<char*> vars;
  for (const std::string& var : env) vars.push_back(const_cast<char*>(var.c_str()));
  vars.push_back(nullptr);
  // execve does not search PATH, so the first argument must be a path to the program.
  execve(args[0], args.data(), vars.data());
  // Reached only when execve fails; without it the child would return into the caller as a second
  // copy of the test.
  _exit(127);
}

std::optional<int> WaitExit(pid_t pid, std::chrono::milliseconds timeout) {
  const auto deadline = std::chrono::steady_clock::now() + timeout;
  // The state is checked at least once, even with a zero timeout. A child killed by SIGKILL (9)
  // gives 137.
  do {
    int status = 0;
    if (waitpid(pid, &status, WNOHANG) == pid)
      return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  } while (std::chrono::steady_clock::now() < deadline);
  return std::nullopt;
}

void Stop(pid_t pid, std::chrono::milliseconds grace) {
  // kill treats 0 and negative pids as process groups or every reachable process, so an unset -1
  // must stop here.
  if (pid <= 0) return;
  kill(pid, SIGTERM);
  if (!WaitExit(pid, grace)) {
    kill(pid, SIGKILL);
    waitpid(pid, nullptr, 0);
  }
}

}  // namespace zentrova::testing
