#pragma once
// Reading a small file and replacing it as a whole, for files that must never be seen half-written.

#include <cstddef>
#include <filesystem>
#include <functional>
#include <stdexcept>
#include <string>
#include <string_view>

namespace zentrova::platform {

struct SmallFile {
  enum class State {
    kMissing,   // nothing exists at the path
    kRead,      // `bytes` holds the whole file
    kUnusable,  // a folder, a pipe, a device, a dangling link, a larger file, or a read error
  };
  State state = State::kMissing;
  std::string bytes;
};

// The bytes of a regular file of at most `max_bytes`. Never blocks, not even on a pipe.
SmallFile ReadSmallFile(const std::filesystem::path& path, std::size_t max_bytes);

// Gives the file at `path` the contents `bytes`: they go to a new file in the same folder, which is
// flushed to disk and then renamed over the old one, and the folder is flushed after the rename, so that
// the file is at every moment either wholly old or wholly new, also after a power loss. An existing file
// keeps its permissions (and, for root, its owner); a symbolic link stays and its target is replaced (a
// link to nothing is refused); a new file gets the usual permissions under the umask. A read-only file
// stays unchanged for every user: root too is refused a file that has no write permission for anybody.
// False when the file exists but is not writable, or when any step fails: the file is then as it was, no
// temporary file remains, and `error` (when given) holds the errno of the reason. Temporary files of
// earlier writes to the same file that a killed process left behind are removed first (see
// RemoveStaleTemporaries).
bool ReplaceFile(const std::filesystem::path& path, std::string_view bytes, int* error = nullptr);

// True when the existing file `path` may be written by this process: its access rights allow it, and for
// root (whom the system lets write anything) it has a write permission for somebody.
bool WritableFile(const std::filesystem::path& path);

// Removes the temporary files that writes of `target` (ReplaceFile, SaveUnderNewName) leave behind when
// the process is killed during the write: hidden files named "." + the target's name + ".<process>.<n>.<t>"
// beside it, owned by this user, last changed before this process started, whose process is gone.
void RemoveStaleTemporaries(const std::filesystem::path& target);

// Flushes the entries of `folder` to disk, so that a rename or a new name in it survives a power loss.
// True when it succeeded.
bool SyncFolder(const std::filesystem::path& folder);

// Creates `folder` and the folders above it that are missing, each with access for its owner alone (as
// the XDG rules ask of a configuration folder). True when the folder exists afterwards.
bool MakeFolders(const std::filesystem::path& folder);

// Why SaveUnderNewName failed: `what()` is the reason in plain words ("cannot create a file there: No
// space left on device"), `path()` the folder or file concerned.
class NewFileError : public std::runtime_error {
 public:
  NewFileError(std::filesystem::path path, const std::string& reason)
      : std::runtime_error(reason), path_(std::move(path)) {}
  const std::filesystem::path& path() const { return path_; }

 private:
  std::filesystem::path path_;
};

// Saves `bytes` as a new file in `folder` (made when missing) under the first name `name_for(attempt)`
// gives that is free, for attempt 1, 2, ... up to 1000, and returns its path. The bytes go to a hidden
// temporary file first, flushed to disk, so a partly written file never carries the name, and an existing
// file is never replaced. Throws NewFileError; nothing is left behind then.
std::filesystem::path SaveUnderNewName(const std::filesystem::path& folder,
                                       const std::function<std::filesystem::path(int attempt)>& name_for,
                                       std::string_view bytes);

}  // namespace zentrova::platform
