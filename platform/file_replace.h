#pragma once
// Reading a small file and replacing it as a whole, for files that must never be seen half-written.

#include <cstddef>
#include <filesystem>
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

}  // namespace zentrova::platform
