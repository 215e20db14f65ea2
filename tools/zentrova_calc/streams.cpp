#include "tools/zentrova_calc/streams.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <system_error>

namespace zentrova::calc {

namespace {

std::string Reason(int error) { return std::strerror(error); }

// Writes all of [data, data + size); the errno of a failure, else 0.
int WriteAll(int fd, const char* data, std::size_t size) {
  while (size > 0) {
    const ssize_t n = ::write(fd, data, size);
    if (n < 0) {
      if (errno == EINTR) continue;
      return errno;
    }
    data += n;
    size -= static_cast<std::size_t>(n);
  }
  return 0;
}

std::optional<model::Moment> FromTm(const std::tm* t, long nanoseconds) {
  if (t == nullptr) return std::nullopt;
  // A leap second shows as :59.
  return model::Moment::FromFields(t->tm_year + 1900, t->tm_mon + 1, t->tm_mday, t->tm_hour, t->tm_min,
                                   t->tm_sec > 59 ? 59 : t->tm_sec,
                                   static_cast<int>(nanoseconds / 1'000'000));
}

}  // namespace

FdInBuf::int_type FdInBuf::underflow() {
  if (gptr() < egptr()) return traits_type::to_int_type(*gptr());
  for (;;) {
    const ssize_t n = ::read(fd_, buffer_, sizeof buffer_);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) throw ReadError(Reason(errno));
    if (n == 0) return traits_type::eof();
    setg(buffer_, buffer_, buffer_ + n);
    return traits_type::to_int_type(*gptr());
  }
}

FdOutBuf::~FdOutBuf() {
  try {
    Drain();
  } catch (const WriteError&) {
    // Too late to report; the owner flushes first and sees the error there.
  }
}

void FdOutBuf::Drain() {
  const std::size_t size = static_cast<std::size_t>(pptr() - pbase());
  setp(buffer_, buffer_ + sizeof buffer_);
  if (const int error = WriteAll(fd_, buffer_, size); error != 0) throw WriteError(Reason(error));
}

FdOutBuf::int_type FdOutBuf::overflow(int_type c) {
  Drain();
  if (!traits_type::eq_int_type(c, traits_type::eof())) {
    *pptr() = traits_type::to_char_type(c);
    pbump(1);
  }
  return traits_type::not_eof(c);
}

int FdOutBuf::sync() {
  Drain();
  return 0;
}

BoundedLineReader::Status BoundedLineReader::Next(std::string& line) {
  line.clear();
  std::streambuf& in = *in_.rdbuf();
  bool too_long = false;
  bool any = false;
  for (;;) {
    const auto c = in.sbumpc();
    if (std::streambuf::traits_type::eq_int_type(c, std::streambuf::traits_type::eof())) {
      if (!any) return Status::kEnd;
      break;
    }
    any = true;
    const char ch = std::streambuf::traits_type::to_char_type(c);
    if (ch == '\n') break;
    if (too_long) continue;
    // One byte past the cap is kept for a "\r" that the line end removes.
    if (line.size() > cap_) {
      too_long = true;
      line.clear();
      line.shrink_to_fit();
      continue;
    }
    line += ch;
  }
  if (!line.empty() && line.back() == '\r') line.pop_back();
  if (too_long || line.size() > cap_) {
    line.clear();
    return Status::kTooLong;
  }
  return Status::kLine;
}

Clock ReadClock(std::time_t seconds, long nanoseconds) {
  Clock clock;
  std::tm t{};
  clock.local = FromTm(localtime_r(&seconds, &t), nanoseconds);
  clock.utc = FromTm(gmtime_r(&seconds, &t), nanoseconds);
  return clock;
}

Clock ReadSystemClock() {
  std::timespec ts{};
  if (std::timespec_get(&ts, TIME_UTC) == 0) return Clock{};
  return ReadClock(ts.tv_sec, ts.tv_nsec);
}

void ReserveStandardDescriptors() {
  for (int fd = 0; fd <= 2; ++fd) {
    if (::fcntl(fd, F_GETFD) != -1 || errno != EBADF) continue;
    const int opened = ::open("/dev/null", fd == 0 ? O_WRONLY : O_RDONLY);
    // open() takes the lowest free descriptor, which is `fd` itself; anything else is not ours to keep.
    if (opened >= 0 && opened != fd) ::close(opened);
  }
}

namespace {

const std::time_t kProcessStart = std::time(nullptr);

// Removes "<target>.part-<pid>" files that a killed earlier run left behind: owned by this user, last
// changed before this process started, and of a process that is gone.
void RemoveStalePartFiles(const std::filesystem::path& target) {
  const std::string prefix = target.filename().string() + ".part-";
  std::error_code ec;
  const std::filesystem::path folder = target.has_parent_path() ? target.parent_path() : ".";
  std::filesystem::directory_iterator it(folder, ec);
  for (; !ec && it != std::filesystem::directory_iterator(); it.increment(ec)) {
    const std::string name = it->path().filename().string();
    if (name.size() <= prefix.size() || name.compare(0, prefix.size(), prefix) != 0) continue;
    const std::string digits = name.substr(prefix.size());
    if (digits.size() > 9 || digits.find_first_not_of("0123456789") != std::string::npos) continue;
    struct stat info {};
    if (::lstat(it->path().c_str(), &info) != 0 || !S_ISREG(info.st_mode) || info.st_uid != ::geteuid() ||
        info.st_mtime >= kProcessStart)
      continue;
    if (::kill(static_cast<pid_t>(std::stol(digits)), 0) == 0) continue;
    ::unlink(it->path().c_str());
  }
}

// True when this process may change the existing file: its rights allow it, and for root (whom the
// system lets write anything) it has a write permission for somebody.
bool Writable(const std::string& path, const struct stat& info) {
  if (::access(path.c_str(), W_OK) != 0) return false;
  return ::geteuid() != 0 || (info.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) != 0;
}

void SyncFolder(const std::filesystem::path& folder) {
  const int fd = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  ::fsync(fd);
  ::close(fd);
}

}  // namespace

std::optional<std::string> WriteFileWhole(const std::string& path, std::string_view content) {
  const auto failed = [&path](const std::string& reason) { return "cannot write " + path + ": " + reason; };
  std::string target = path;
  mode_t mode = 0666;  // less the umask, as any new file of the user's
  struct stat link {};
  const bool is_link = ::lstat(path.c_str(), &link) == 0 && S_ISLNK(link.st_mode);
  struct stat existing {};
  if (::stat(path.c_str(), &existing) == 0) {
    if (S_ISDIR(existing.st_mode)) return failed(Reason(EISDIR));
    if (!S_ISREG(existing.st_mode)) {
      // A device or a pipe is written as it is; there is no file to replace. Opened without waiting, so
      // a pipe that nobody reads is an error rather than a hang.
      const int fd = ::open(path.c_str(), O_WRONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
      if (fd < 0) return failed(errno == ENXIO ? std::string("no program reads this pipe") : Reason(errno));
      const int flags = ::fcntl(fd, F_GETFL);
      int error = flags < 0 || ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK) != 0 ? errno : 0;
      if (error == 0) error = WriteAll(fd, content.data(), content.size());
      if (::close(fd) != 0 && error == 0) error = errno;
      if (error != 0) return failed(Reason(error));
      return std::nullopt;
    }
    // A link is followed: the file it names is replaced and the link stays.
    std::error_code ec;
    const std::filesystem::path resolved = std::filesystem::canonical(path, ec);
    if (ec) return failed(ec.message());
    target = resolved.string();
    if (!Writable(target, existing)) return failed(Reason(EACCES));
    mode = existing.st_mode & 07777;
  } else if (is_link) {
    return failed("it is a link to a file that does not exist");
  } else if (errno != ENOENT) {
    return failed(Reason(errno));
  }
  RemoveStalePartFiles(target);
  const std::string temporary = target + ".part-" + std::to_string(::getpid());
  const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0600);
  if (fd < 0) return failed(Reason(errno));
  int error = 0;
  if (mode != 0666 && ::fchmod(fd, mode) != 0) error = errno;
  if (mode == 0666) {
    // The mode a new file gets: 0666 less the umask, read without changing it for long.
    const mode_t mask = ::umask(0);
    ::umask(mask);
    if (::fchmod(fd, 0666 & ~mask) != 0) error = errno;
  }
  if (error == 0) error = WriteAll(fd, content.data(), content.size());
  if (error == 0 && ::fsync(fd) != 0) error = errno;
  if (::close(fd) != 0 && error == 0) error = errno;
  if (error == 0 && std::rename(temporary.c_str(), target.c_str()) != 0) error = errno;
  if (error != 0) {
    ::unlink(temporary.c_str());
    return failed(Reason(error));
  }
  SyncFolder(std::filesystem::path(target).parent_path());
  return std::nullopt;
}

}  // namespace zentrova::calc
