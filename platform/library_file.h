#pragma once
// Whether a file is a shared library that this process can map, checked before anything maps it. The
// dynamic loader maps a library's segments as its headers describe them and touches their pages; pages
// past the end of a file that was cut short (a failed copy, a full disk during an update) raise SIGBUS,
// which no caller can catch. So every library the programs load (the desktop program's modules, the
// screen saver's password component) is checked here first, and a file that fails is never handed to the
// loader.
//
// The check reads the file through one descriptor of its own and never blocks: a pipe or a device in the
// library's place is refused without being read. It does not stop the file from changing after it
// returns; the folders the programs load from are their own.

#include <cstdint>
#include <filesystem>

namespace zentrova::platform {

// What CheckLibraryFile found: a kind and its facts. The sentence a person reads is the caller's, in
// the person's language.
struct LibraryFileCheck {
  enum class Kind {
    kOk,              // a complete ELF shared object for the class, byte order and machine of this process
    kMissing,         // nothing at the path (also a link to nothing, or a path through a non-folder)
    kNotRegularFile,  // a folder, a device, a pipe or a socket
    kUnreadable,      // it cannot be opened or read: `error`
    kNotLibrary,      // not an ELF shared object for this machine, or its headers make no sense
    kTruncated,       // shorter than its own headers say: `size` bytes where they need at least `needed`
  };

  Kind kind = Kind::kOk;
  int error = 0;             // kUnreadable: the errno of the call that failed
  std::uint64_t size = 0;    // the file's size in bytes, when it was opened
  std::uint64_t needed = 0;  // kTruncated: the least size the headers read so far require

  bool ok() const { return kind == Kind::kOk; }
};

// Checks `file` (a link is followed to the file it names): it must be a regular file holding an ELF
// shared object (ET_DYN) of this process's class, byte order and machine, with sane program headers,
// and every segment of its program headers, its dynamic segment and its section header table (when it
// has one) must lie within the file. Thread-safe.
LibraryFileCheck CheckLibraryFile(const std::filesystem::path& file);

}  // namespace zentrova::platform
