// One running copy per user, over a Unix-domain socket in a folder of the user's alone. Both ends check
// that the other end is the same user (SO_PEERCRED), so a socket planted by somebody else is never asked
// and never obeyed.

#include <fcntl.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>

#include "platform/instance_channel.h"
#include "platform/posix_descriptor.h"

namespace zentrova::platform {
namespace {

constexpr int kAnswerMs = 2000;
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

// False when the path does not fit a socket address.
bool Address(const std::filesystem::path& path, sockaddr_un& address) {
  address = {};
  address.sun_family = AF_UNIX;
  const std::string& name = path.native();
  if (name.empty() || name.size() >= sizeof address.sun_path) return false;
  std::memcpy(address.sun_path, name.data(), name.size());
  return true;
}

// Reads exactly `expected.size()` bytes within the answer time and compares them.
bool ReadExactly(int fd, std::string_view expected) {
  std::string got;
  while (got.size() < expected.size()) {
    pollfd ready{fd, POLLIN, 0};
    const int polled = ::poll(&ready, 1, kAnswerMs);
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
  explicit SocketChannel(std::filesystem::path path) : path_(std::move(path)) {}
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
        if (!PeerIsUs(other.Get()) || !WriteAll(other.Get(), kShow)) return Claim::kAlone;
        // An instance that answers nothing hangs; this start then runs beside it rather than not at all.
        return ReadExactly(other.Get(), kShown) ? Claim::kOtherShown : Claim::kAlone;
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
    bool asked = false;
    while (listening_ >= 0) {
      Descriptor caller(::accept4(listening_, nullptr, nullptr, SOCK_CLOEXEC));
      if (caller.Get() < 0) {
        if (errno == EINTR || errno == ECONNABORTED) continue;
        break;  // EAGAIN: nobody else waits
      }
      if (!PeerIsUs(caller.Get()) || !ReadExactly(caller.Get(), kShow)) continue;
      if (WriteAll(caller.Get(), kShown)) asked = true;
    }
    return asked;
  }

 private:
  std::filesystem::path path_;
  int listening_ = -1;
};

}  // namespace

std::filesystem::path InstanceSocketPath(const std::string& runtime_dir, const std::string& temp_dir,
                                         std::uint32_t uid) {
  if (!runtime_dir.empty() && runtime_dir.front() == '/') {
    const std::filesystem::path folder(runtime_dir);
    if (PrivateFolder(folder, uid)) return folder / "zentrova.instance";
  }
  if (temp_dir.empty() || temp_dir.front() != '/') return {};
  const std::filesystem::path folder = std::filesystem::path(temp_dir) / ("zentrova-" + std::to_string(uid));
  ::mkdir(folder.c_str(), 0700);  // fails harmlessly when it exists; the check below decides
  return PrivateFolder(folder, uid) ? folder / "instance" : std::filesystem::path();
}

std::filesystem::path UserInstancePlace() {
  const char* runtime = std::getenv("XDG_RUNTIME_DIR");
  const char* temp = std::getenv("TMPDIR");
  return InstanceSocketPath(runtime ? runtime : "", temp && *temp == '/' ? temp : "/tmp", ::getuid());
}

std::unique_ptr<InstanceChannel> MakeInstanceChannel(const std::filesystem::path& place) {
  return std::make_unique<SocketChannel>(place);
}

}  // namespace zentrova::platform
