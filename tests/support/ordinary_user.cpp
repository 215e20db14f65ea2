/*
 * Forks a child to run a test body under another user and carries its failures back through a pipe
 * as text. The parent, while still root, hands the fixture over; the child then drops root,
 * collects failed assertions and exceptions in a string, writes it out and exits. The parent reads
 * the pipe to its end, reaps the child and reports an abnormal end or a non-empty text as a
 * failure of the calling test. Without root, the handing over and the dropping are both left out.
 */
#include "tests/support/ordinary_user.h"

#include <grp.h>
#include <gtest/gtest.h>
#include <pwd.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <exception>
#include <string>
#include <system_error>

namespace zentrova::testing {
namespace {

// Collects the failures the body reports in the child, to be sent to the parent.
class FailureCollector : public ::testing::EmptyTestEventListener {
 public:
  explicit FailureCollector(std::string* out) : out_(out) {}
  void OnTestPartResult(const ::testing::TestPartResult& result) override {
    if (!result.failed()) return;
    *out_ += std::string(result.file_name() ? result.file_name() : "?") + ":" +
             std::to_string(result.line_number()) + ": " + result.message() + "\n";
  }

 private:
  std::string* out_;
};

void HandOver(const std::filesystem::path& path, const OrdinaryUser& user) {
  namespace fs = std::filesystem;
  // lchown changes a symbolic link itself, not its target, so a link in a fixture does not give
  // away a file elsewhere.
  auto give = [&](const fs::path& p) {
    if (::lchown(p.c_str(), user.uid, user.gid) != 0)
      throw std::system_error(errno, std::generic_category(), "cannot hand " + p.string() + " over");
  };
  give(path);
  if (fs::is_directory(fs::symlink_status(path)))
    for (const auto& entry : fs::recursive_directory_iterator(path)) give(entry.path());
  // The way to it: a test's temporary folders are closed to others (0700), so the folders above a path
  // handed over (below the temporary folder) become searchable, never readable, for the user to reach it.
  const fs::path temporary = fs::temp_directory_path();
  // The climb stops at the temporary folder or outside it: with /tmp, the folder /tmp/a is "a"
  // relative to it, while /home/x is "../home/x".
  for (fs::path above = path.parent_path();
       above.lexically_relative(temporary).native().rfind("..", 0) != 0 && above != temporary &&
       above != above.parent_path();
       above = above.parent_path()) {
    struct stat info {};
    // A folder that belongs to someone else ends the climb, and its mode stays as it is.
    if (::stat(above.c_str(), &info) != 0 || info.st_uid != ::geteuid()) break;
    // Only search permission for others is added: 0700 becomes 0701. The mask drops the file type
    // bits that chmod does not take.
    if ((info.st_mode & S_IXOTH) == 0 && ::chmod(above.c_str(), (info.st_mode & 07777) | S_IXOTH) != 0)
      throw std::system_error(errno, std::generic_category(), "cannot open the way to " + path.string());
  }
}

void WriteAllTo(int fd, const std::string& text) {
  size_t done = 0;
  // write may take only part of the text or be interrupted by a signal, so it goes on from the
  // first byte not yet sent.
  while (done < text.size()) {
    const ssize_t n = ::write(fd, text.data() + done, text.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return;
    done += static_cast<size_t>(n);
  }
}

[[noreturn]] void RunChild(int report_fd, bool drop, const OrdinaryUser& user,
                           const std::function<void()>& body) {
  std::string failures;
  if (drop) {
    // Groups and gid must change while the process is still root; after setuid it would no longer
    // have the right to change them.
    if (::setgroups(0, nullptr) != 0 || ::setgid(user.gid) != 0 || ::setuid(user.uid) != 0) {
      failures = std::string("cannot drop root: ") + std::strerror(errno) + "\n";
    } else if (::setuid(0) == 0 || ::geteuid() != user.uid) {
      failures = "root could be taken back after dropping it\n";
    }
  }
  if (failures.empty()) {
    // The listener list owns what it is given; the child ends with _exit, so nothing is released twice.
    ::testing::UnitTest::GetInstance()->listeners().Append(new FailureCollector(&failures));
    // The child runs on a copy of the parent's stack, so an exception leaving here would unwind
    // into the test runner a second time.
    try {
      body();
    } catch (const std::exception& e) {
      failures += std::string("exception: ") + e.what() + "\n";
    } catch (...) {
      failures += "an exception of unknown type\n";
    }
  }
  WriteAllTo(report_fd, failures);
  ::close(report_fd);
  // _exit skips the exit handlers and static destructors copied from the parent, and also the
  // flushing of stdio, which is therefore done by hand.
  std::fflush(nullptr);
  ::_exit(0);
}

}  // namespace

OrdinaryUser ThrowAwayUser() {
  static const OrdinaryUser user = [] {
    for (uid_t id = 61234; id < 65000; ++id) {
      if (::getpwuid(id) == nullptr && ::getgrgid(id) == nullptr) return OrdinaryUser{id, id};
    }
    return OrdinaryUser{65534, 65534};  // nobody: only if every id above is taken
  }();
  return user;
}

void RunAsOrdinaryUser(const std::vector<std::filesystem::path>& hand_over,
                       const std::function<void()>& body) {
  const bool drop = ::geteuid() == 0;
  const OrdinaryUser user = drop ? ThrowAwayUser() : OrdinaryUser{::getuid(), ::getgid()};
  if (drop) {
    for (const auto& path : hand_over) HandOver(path, user);
  }
  int fds[2];
  ASSERT_EQ(::pipe(fds), 0) << std::strerror(errno);
  // Text still buffered at the fork would exist in both processes and be printed twice.
  std::fflush(nullptr);
  const pid_t child = ::fork();
  ASSERT_GE(child, 0) << std::strerror(errno);
  if (child == 0) {
    ::close(fds[0]);
    RunChild(fds[1], drop, user, body);
  }
  ::close(fds[1]);
  std::string report;
  char buffer[4096];
  // End of file comes once every write end is closed, which is why the parent closed its own
  // first. Reading comes before waitpid: a report larger than the pipe's buffer would block the
  // child while the parent waited for it.
  for (;;) {
    const ssize_t n = ::read(fds[0], buffer, sizeof buffer);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;
    report.append(buffer, static_cast<size_t>(n));
  }
  ::close(fds[0]);
  int status = 0;
  while (::waitpid(child, &status, 0) < 0 && errno == EINTR) {
  }
  const std::string who = drop ? "as uid " + std::to_string(user.uid) : "in a child process";
  // Failed assertions still end the child with status 0 and show only in the report; a non-zero
  // status or a signal means it never reached its normal end, and the report may be cut short.
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
    ADD_FAILURE() << who << ": the child ended abnormally (wait status " << status << ")\n" << report;
  else if (!report.empty())
    ADD_FAILURE() << who << ":\n" << report;
}

}  // namespace zentrova::testing
