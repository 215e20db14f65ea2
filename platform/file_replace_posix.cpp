/*
 * Reads small files whole, and writes files so that the final name appears only once the content
 * is complete. Both writers put the bytes in a hidden temporary beside the target, sync and close
 * it, and then give it its name: ReplaceFile by a rename over the old file, SaveUnderNewName by a
 * hard link, or a rename where links are unavailable. Each first clears leftovers of earlier
 * processes, recognised by the shape that TemporaryName produces. ReplaceFile reports failure
 * through an errno value, SaveUnderNewName by throwing.
 */
#include <errno.h>
#include <fcntl.h>
#include <limits.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <signal.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <memory>
#include <vector>

#include "platform/file_replace.h"
#include "platform/posix_descriptor.h"

namespace zentrova::platform {

namespace fs = std::filesystem;

namespace {

// A name no other writer uses at the same time: process, a counter and the clock.
std::string TemporaryName(const fs::path& target) {
  static std::atomic<unsigned> counter{0};
  const auto ticks = std::chrono::steady_clock::now().time_since_epoch().count();
  // For a.txt in process 1234 the result may be .a.txt.1234.0.567890. IsTemporaryNameOf parses
  // exactly this shape, so the two must change together.
  std::string name(".");
  name.append(target.filename().string());
  for (const long long part :
       {static_cast<long long>(::getpid()), static_cast<long long>(counter.fetch_add(1)),
        static_cast<long long>(ticks % 1000000)}) {
    name.push_back('.');
    name.append(std::to_string(part));
  }
  return name;
}

// When this process started, near enough: the static initialisation of this library runs before main.
const std::chrono::system_clock::time_point kProcessStart = std::chrono::system_clock::now();

// True when `name` is "." + `target_name` + ".<digits>.<digits>.<digits>"; the first number goes to `pid`.
bool IsTemporaryNameOf(const std::string& name, const std::string& target_name, long long& pid) {
  const std::string prefix = "." + target_name + ".";
  if (name.size() <= prefix.size() || name.compare(0, prefix.size(), prefix) != 0) return false;
  int parts = 0;
  bool digit_seen = false;
  long long first = 0;
  for (std::size_t i = prefix.size(); i < name.size(); ++i) {
    const char c = name[i];
    if (c >= '0' && c <= '9') {
      // Growth stops once the number reaches 10^12, so a long run of digits cannot overflow; such
      // a value is above INT_MAX and is not looked up as a process later.
      if (parts == 0 && first < 1'000'000'000'000LL) first = first * 10 + (c - '0');
      digit_seen = true;
    } else if (c == '.' && digit_seen && parts < 2) {
      ++parts;
      digit_seen = false;
    } else {
      return false;
    }
  }
  pid = first;
  // Three non-empty numbers are required: for a.txt, ".a.txt.12.0.7" passes with pid 12, while
  // ".a.txt.12.0" has too few parts and ".a.txt.12.0." ends without a digit.
  return parts == 2 && digit_seen;
}

// The file that a write at `path` must replace: the target of a symbolic link, else `path` itself.
bool ResolveTarget(const fs::path& path, fs::path& target, struct stat& info, bool& exists) {
  target = path;
  exists = false;
  // A name that does not exist is a success with `exists` false, so the caller can create it. A
  // dangling link gets past this line and fails in realpath.
  if (::lstat(path.c_str(), &info) != 0) return errno == ENOENT;
  if (S_ISLNK(info.st_mode)) {
    std::unique_ptr<char, decltype(&::free)> real(::realpath(path.c_str(), nullptr), &::free);
    if (!real || ::stat(real.get(), &info) != 0) return false;
    target = real.get();
  }
  if (!S_ISREG(info.st_mode)) {
    // The stat calls succeeded, so errno is set by hand for ReplaceFile, which reads it as the
    // reason.
    errno = S_ISDIR(info.st_mode) ? EISDIR : EINVAL;
    return false;
  }
  exists = true;
  return true;
}

}  // namespace

SmallFile ReadSmallFile(const fs::path& path, std::size_t max_bytes) {
  // Non-blocking, so that a pipe in place of the file cannot stall the reader; it is refused below.
  Descriptor fd(::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY));
  if (fd.Get() < 0) {
    struct stat link {};
    // A dangling link also gives ENOENT on open, but lstat still finds the link, so it counts as
    // unusable, not missing.
    const bool missing = errno == ENOENT && ::lstat(path.c_str(), &link) != 0;
    return {missing ? SmallFile::State::kMissing : SmallFile::State::kUnusable, {}};
  }
  struct stat info {};
  // fstat looks at the file already open, so the checks hold for what is read even if the name is
  // given to another file meanwhile.
  if (::fstat(fd.Get(), &info) != 0 || !S_ISREG(info.st_mode) || info.st_size < 0 ||
      static_cast<std::size_t>(info.st_size) > max_bytes)
    return {SmallFile::State::kUnusable, {}};

  SmallFile file{SmallFile::State::kRead, {}};
  // One byte more than allowed shows a file that grew since fstat.
  file.bytes.resize(max_bytes < static_cast<std::size_t>(info.st_size) + 1
                        ? max_bytes + 1
                        : static_cast<std::size_t>(info.st_size) + 1);
  std::size_t used = 0;
  while (used < file.bytes.size()) {
    const ssize_t n = ::read(fd.Get(), file.bytes.data() + used, file.bytes.size() - used);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return {SmallFile::State::kUnusable, {}};
    if (n == 0) break;
    used += static_cast<std::size_t>(n);
  }
  // With max_bytes 100 and a file of 100 bytes the buffer holds 101; if the file has grown, the
  // 101st byte gets read and the result is refused.
  if (used > max_bytes) return {SmallFile::State::kUnusable, {}};
  file.bytes.resize(used);
  return file;
}

bool WritableFile(const fs::path& path) {
  if (::faccessat(AT_FDCWD, path.c_str(), W_OK, AT_EACCESS) != 0) return false;
  // For root the access check passes whatever the mode bits say, so the bits are examined
  // directly: a file with mode 0444 is refused for root too.
  if (::geteuid() != 0) return true;
  struct stat info {};
  return ::stat(path.c_str(), &info) == 0 && (info.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) != 0;
}

// A rename or new link is a change to the folder, not to the file, so the folder needs its own
// sync for the new name to survive a crash.
bool SyncFolder(const fs::path& folder) {
  Descriptor fd(::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  return fd.Get() >= 0 && ::fsync(fd.Get()) == 0;
}

void RemoveStaleTemporaries(const fs::path& target) {
  // A bare file name has an empty parent path, which directory_iterator could not open.
  const fs::path folder = target.parent_path().empty() ? fs::path(".") : target.parent_path();
  const std::string target_name = target.filename().string();
  std::error_code error;
  fs::directory_iterator it(folder, error);
  if (error) return;
  const auto start = std::chrono::system_clock::to_time_t(kProcessStart);
  for (; it != fs::directory_iterator(); it.increment(error)) {
    if (error) return;
    long long pid = 0;
    const std::string name = it->path().filename().string();
    if (!IsTemporaryNameOf(name, target_name, pid)) continue;
    struct stat info {};
    // lstat does not follow links, so only regular files owned by the current user get as far as
    // removal.
    if (::lstat(it->path().c_str(), &info) != 0 || !S_ISREG(info.st_mode) || info.st_uid != ::geteuid())
      continue;
    // A file changed since this process started may belong to a writer that is active now,
    // including another thread here.
    if (info.st_mtime >= start) continue;
    // A process of that number that still runs may be writing it.
    if (pid > 0 && pid <= INT_MAX && ::kill(static_cast<pid_t>(pid), 0) == 0) continue;
    ::unlink(it->path().c_str());
  }
}

bool ReplaceFile(const fs::path& path, std::string_view bytes, int* error) {
  int ignored = 0;
  int& reason = error != nullptr ? *error : ignored;
  reason = 0;
  fs::path target;
  struct stat info {};
  bool exists = false;
  if (!ResolveTarget(path, target, info, exists)) {
    reason = errno != 0 ? errno : EINVAL;
    return false;
  }
  // A file made read-only stays so, though its folder would allow replacing it.
  if (exists && !WritableFile(target)) {
    reason = EACCES;
    return false;
  }
  // Done after the checks above, so a refused replacement leaves the folder untouched.
  RemoveStaleTemporaries(target);

  const fs::path folder = target.parent_path();
  fs::path temporary;
  int raw = -1;
  for (int attempt = 0; attempt < 16 && raw < 0; ++attempt) {
    temporary = folder / TemporaryName(target);
    raw = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0666);
    // Only a name collision is worth another try, as the next TemporaryName differs by its
    // counter; any other error would repeat.
    if (raw < 0 && errno != EEXIST) {
      reason = errno;
      return false;
    }
  }
  if (raw < 0) {
    reason = EEXIST;
    return false;
  }
  Descriptor fd(raw);

  bool ok = WriteAll(fd.Get(), bytes);
  if (ok && exists) {
    // The new file got its mode from 0666 and the umask, so the old permission bits are copied: a
    // mode of 0100640 masked with 07777 gives 0640.
    ok = ::fchmod(fd.Get(), info.st_mode & 07777) == 0;
    if (ok && ::geteuid() == 0) ok = ::fchown(fd.Get(), info.st_uid, info.st_gid) == 0;
  }
  // The data must reach the disk before the rename, or a crash could leave the target name on an
  // incomplete file.
  ok = ok && ::fdatasync(fd.Get()) == 0;
  if (!ok) reason = errno;
  // The descriptor is closed even after an earlier failure, but then the first reason is kept.
  if (!fd.Close() && ok) {
    reason = errno;
    ok = false;
  }
  if (ok && ::rename(temporary.c_str(), target.c_str()) != 0) {
    reason = errno;
    ok = false;
  }
  if (!ok) {
    ::unlink(temporary.c_str());
    if (reason == 0) reason = EIO;
    return false;
  }
  // The new content is already in place here, so the result of this sync does not change the
  // answer.
  SyncFolder(folder);
  return true;
}

bool MakeFolders(const fs::path& folder) {
  std::vector<fs::path> missing;
  struct stat info {};
  fs::path current = folder;
  // Climbs to the nearest existing ancestor. For /a/b/c with only /a present, `missing` becomes
  // /a/b/c, /a/b, and the reverse walk below creates /a/b first. EEXIST is accepted there because
  // another process may create the same folder in between.
  while (::stat(current.c_str(), &info) != 0) {
    if (errno != ENOENT || !current.has_relative_path()) return false;
    missing.push_back(current);
    current = current.parent_path();
  }
  if (!S_ISDIR(info.st_mode)) return false;
  for (auto it = missing.rbegin(); it != missing.rend(); ++it)
    if (::mkdir(it->c_str(), 0700) != 0 && errno != EEXIST) return false;
  return true;
}

namespace {

// The error number is passed by value, so errno is captured at the call, before building the
// message can change it.
[[noreturn]] void Fail(const fs::path& path, const char* what, int error) {
  throw NewFileError(path, std::string(what) + ": " + std::generic_category().message(error));
}

}  // namespace

fs::path SaveUnderNewName(const fs::path& folder, const std::function<fs::path(int attempt)>& name_for,
                          std::string_view bytes) {
  constexpr int kMaxNameAttempts = 1000;
  std::error_code error;
  fs::create_directories(folder, error);
  if (error) throw NewFileError(folder, "cannot create the folder: " + error.message());

  // "new" is only a stem for the hidden names, giving ".new.<pid>.<counter>.<ticks>"; the same
  // stem must be used in the loop below for leftovers to be found.
  RemoveStaleTemporaries(folder / "new");
  // The bytes go to a hidden file first; it is removed on every path that does not keep it.
  fs::path temporary;
  int fd = -1;
  for (int attempt = 0; attempt < 100; ++attempt) {
    temporary = folder / TemporaryName(folder / "new");
    fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd >= 0 || errno != EEXIST) break;
  }
  if (fd < 0) Fail(folder, "cannot create a file there", errno);
  Descriptor out(fd);
  // Holds a pointer so that it sees later changes to `temporary`. After a hard link it removes
  // just the hidden name and the data stays under the target.
  struct Remove {
    fs::path* path;
    ~Remove() {
      std::error_code ignored;
      if (!path->empty()) fs::remove(*path, ignored);
    }
  } remove{&temporary};
  if (!WriteAll(out.Get(), bytes) || ::fsync(out.Get()) != 0) Fail(folder, "cannot write the file", errno);
  if (!out.Close()) Fail(folder, "cannot write the file", errno);

  for (int attempt = 1; attempt <= kMaxNameAttempts; ++attempt) {
    const fs::path target = folder / name_for(attempt);
    // A hard link fails when the name exists, which a rename would not.
    fs::create_hard_link(temporary, target, error);
    if (!error) {
      SyncFolder(folder);
      return target;
    }
    if (error == std::errc::file_exists) continue;
    const bool no_links = error == std::errc::operation_not_permitted || error == std::errc::not_supported ||
                          error == std::errc::operation_not_supported || error == std::errc::too_many_links ||
                          error == std::errc::function_not_supported;
    if (!no_links) throw NewFileError(target, "cannot save the file: " + error.message());
    // A file system without hard links: test and rename, which only a file made in between can defeat.
    if (fs::exists(target, error)) continue;
    fs::rename(temporary, target, error);
    if (error) throw NewFileError(target, "cannot save the file: " + error.message());
    // The hidden name no longer exists after the rename; an empty path tells Remove to do nothing.
    temporary.clear();
    SyncFolder(folder);
    return target;
  }
  throw NewFileError(folder, "every name for the file is taken");
}

}  // namespace zentrova::platform
