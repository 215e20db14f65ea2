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
// flushed to disk and then renamed over the old one, so that the file is at every moment either wholly
// old or wholly new. An existing file keeps its permissions (and, for root, its owner); a symbolic link
// stays and its target is replaced; a new file gets the usual permissions under the umask. False when
// the file exists but is not writable for this user, or when any step fails: the file is then as it
// was and no temporary file remains.
bool ReplaceFile(const std::filesystem::path& path, std::string_view bytes);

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
