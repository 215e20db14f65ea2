// One running copy per user, over a Unix-domain socket in a folder of the user's alone. Both ends check
// that the other end is the same user (SO_PEERCRED), so a socket planted by somebody else is never asked
// and never obeyed.

#include <fcntl.h>
#include <poll.h>
#include <pwd.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

#include "platform/instance_channel.h"
#include "platform/posix_descriptor.h"

namespace zentrova::platform {
namespace {

using Clock = std::chrono::steady_clock;

constexpr std::string_view kShow = "show\n";
constexpr std::string_view kShown = "shown\n";

// A folder owned by `uid`, not a link, and closed to group and others.
bool PrivateFolder(const std::filesystem::path& folder, uid_t uid) {
  struct stat info {};
  return ::lstat(folder.c_str(), &info) == 0 && S_ISDIR(info.st_mode) && info.st_uid == uid &&
         (info.st_mode & 077) == 0;
}

// The user on the other end of a connected local socket is this one.
bool PeerIsUs(int fd) {
  struct ucred peer {};
  socklen_t size = sizeof peer;
  return ::getsockopt(fd, SOL_SOCKET, SO_PEERCRED, &peer, &size) == 0 && peer.uid == ::getuid();
}

// A path that fits a socket address whole, with its terminating zero.
bool FitsAddress(const std::filesystem::path& path) {
  return !path.empty() && path.native().size() < sizeof(sockaddr_un::sun_path);
}

// False when the path does not fit a socket address.
bool Address(const std::filesystem::path& path, sockaddr_un& address) {
  address = {};
  address.sun_family = AF_UNIX;
  if (!FitsAddress(path)) return false;
  std::memcpy(address.sun_path, path.native().data(), path.native().size());
  return true;
}

// Reads exactly `expected.size()` bytes before `deadline` and compares them. The deadline holds for the
// whole message: a caller sending a byte now and then gets no new time for each one.
bool ReadExactly(int fd, std::string_view expected, Clock::time_point deadline, const AnswerTime& time) {
  std::string got;
  while (got.size() < expected.size()) {
    const auto left = std::chrono::ceil<std::chrono::milliseconds>(deadline - time.now()).count();
    if (left <= 0) return false;
    pollfd ready{fd, POLLIN, 0};
    const int polled = ::poll(&ready, 1, static_cast<int>(std::min<decltype(left)>(left, INT_MAX)));
    if (polled < 0 && errno == EINTR) continue;
    if (polled <= 0) return false;
    char buffer[16];
    const ssize_t n = ::read(fd, buffer, std::min(sizeof buffer, expected.size() - got.size()));
    if (n < 0 && (errno == EINTR || errno == EAGAIN)) continue;
    if (n <= 0) return false;
    got.append(buffer, static_cast<std::size_t>(n));
  }
  return got == expected;
}

class SocketChannel : public InstanceChannel {
 public:
  SocketChannel(std::filesystem::path path, AnswerTime time)
      : path_(std::move(path)), time_(std::move(time)) {}
  SocketChannel(const SocketChannel&) = delete;
  SocketChannel& operator=(const SocketChannel&) = delete;

  ~SocketChannel() override {
    if (listening_ >= 0) {
      ::close(listening_);
      ::unlink(path_.c_str());  // the socket goes with the program
    }
  }

  Claim ClaimInstance() override {
    sockaddr_un address{};
    if (path_.empty() || !Address(path_, address)) return Claim::kAlone;
    for (int attempt = 0; attempt < 2; ++attempt) {
      Descriptor other(::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0));
      if (other.Get() < 0) return Claim::kAlone;
      if (::connect(other.Get(), reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0) {
        const Clock::time_point deadline = time_.now() + time_.limit;
        if (!PeerIsUs(other.Get()) || !WriteAll(other.Get(), kShow)) return Claim::kAlone;
        // An instance that answers nothing hangs; this start then runs beside it rather than not at all.
        return ReadExactly(other.Get(), kShown, deadline, time_) ? Claim::kOtherShown : Claim::kAlone;
      }
      // Nobody listens: a socket left by an instance that was killed is ours to replace, never another
      // user's, nor anything that is not a socket.
      struct stat info {};
      if (::lstat(path_.c_str(), &info) == 0) {
        if (info.st_uid != ::getuid() || !S_ISSOCK(info.st_mode)) return Claim::kAlone;
        ::unlink(path_.c_str());
      }
      Descriptor own(::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0));
      if (own.Get() < 0) return Claim::kAlone;
      if (::bind(own.Get(), reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0) {
        // The folder is the user's alone already; the socket is closed to others as well.
        if (::chmod(path_.c_str(), 0600) != 0 || ::listen(own.Get(), 8) != 0) {
          ::unlink(path_.c_str());
          return Claim::kAlone;
        }
        listening_ = own.Release();
        return Claim::kFirst;
      }
      if (errno != EADDRINUSE) return Claim::kAlone;
      // Another start took the name in the meantime: ask it instead.
    }
    return Claim::kAlone;
  }

  std::intptr_t WaitHandle() const override { return listening_; }

  bool AnswerCallers() override {
    // One deadline for the whole pass: however many callers queue up and however slowly they talk, the
    // window thread is back within the answer time. Callers left waiting make the handle ready again.
    const Clock::time_point deadline = time_.now() + time_.limit;
    bool asked = false;
    while (listening_ >= 0 && time_.now() < deadline) {
      Descriptor caller(::accept4(listening_, nullptr, nullptr, SOCK_CLOEXEC));
      if (caller.Get() < 0) {
        if (errno == EINTR || errno == ECONNABORTED) continue;
        break;  // EAGAIN: nobody else waits
      }
      if (!PeerIsUs(caller.Get()) || !ReadExactly(caller.Get(), kShow, deadline, time_)) continue;
      if (WriteAll(caller.Get(), kShown)) asked = true;
    }
    return asked;
  }

 private:
  std::filesystem::path path_;
  AnswerTime time_;
  int listening_ = -1;
};

}  // namespace

std::filesystem::path InstanceSocketPath(const std::string& runtime_dir, const std::string& temp_dir,
                                         const std::string& cache_dir, std::uint32_t uid) {
  namespace fs = std::filesystem;
  const auto absolute = [](const std::string& folder) { return !folder.empty() && folder.front() == '/'; };
  if (absolute(runtime_dir)) {
    const fs::path folder(runtime_dir);
    const fs::path socket = folder / "zentrova.instance";
    if (FitsAddress(socket) && PrivateFolder(folder, uid)) return socket;
  }
  // A folder of the user's own, made when missing (a failed mkdir is harmless: the check decides). Only
  // a folder that is the user's and closed to others counts; what somebody else made is left as it is.
  const auto own_folder = [uid](const fs::path& folder, bool make_parent) {
    const fs::path socket = folder / "instance";
    if (!FitsAddress(socket)) return fs::path();
    if (make_parent) ::mkdir(folder.parent_path().c_str(), 0700);
    ::mkdir(folder.c_str(), 0700);
    return PrivateFolder(folder, uid) ? socket : fs::path();
  };
  if (absolute(temp_dir)) {
    const fs::path socket = own_folder(fs::path(temp_dir) / ("zentrova-" + std::to_string(uid)), false);
    if (!socket.empty()) return socket;
  }
  // Anybody may take the name above in a shared folder before the user does; the cache folder is the
  // user's alone, so a name taken there never switches the check off.
  if (absolute(cache_dir)) return own_folder(fs::path(cache_dir) / "zentrova", true);
  return {};
}

std::filesystem::path UserInstancePlace() {
  const auto variable = [](const char* name) {
    const char* value = std::getenv(name);
    return std::string(value && *value == '/' ? value : "");
  };
  std::string cache = variable("XDG_CACHE_HOME");
  if (cache.empty()) {
    std::string home = variable("HOME");
    if (home.empty()) {
      std::vector<char> buffer(16384);
      passwd entry{};
      passwd* found = nullptr;
      if (::getpwuid_r(::getuid(), &entry, buffer.data(), buffer.size(), &found) == 0 && found &&
          found->pw_dir && found->pw_dir[0] == '/')
        home = found->pw_dir;
    }
    if (!home.empty()) cache = home + "/.cache";
  }
  const std::string temp = variable("TMPDIR");
  return InstanceSocketPath(variable("XDG_RUNTIME_DIR"), temp.empty() ? "/tmp" : temp, cache, ::getuid());
}

std::unique_ptr<InstanceChannel> MakeInstanceChannel(const std::filesystem::path& place,
                                                     AnswerTime answer_time) {
  return std::make_unique<SocketChannel>(place, std::move(answer_time));
}

}  // namespace zentrova::platform
