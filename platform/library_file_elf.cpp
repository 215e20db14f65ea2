// Linux: the ELF header and program headers are read with pread from one descriptor, every offset and
// size is checked for overflow before it is added, and the file's size comes from fstat on that same
// descriptor, so that what is checked is what was opened.

#include <dlfcn.h>
#include <elf.h>
#include <fcntl.h>
#include <link.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <limits>
#include <optional>
#include <vector>

#include "platform/library_file.h"
#include "platform/posix_descriptor.h"

namespace zentrova::platform {
namespace {

using Kind = LibraryFileCheck::Kind;
using Ehdr = ElfW(Ehdr);
using Phdr = ElfW(Phdr);
using Shdr = ElfW(Shdr);

// What the libraries of this process have in common: its own ELF identity.
struct Identity {
  unsigned char elf_class;
  unsigned char data;
  std::optional<ElfW(Half)> machine;  // unknown only when the process's own header cannot be found
};

Identity OwnIdentity() {
  Identity own {
    __ELF_NATIVE_CLASS == 64 ? static_cast<unsigned char>(ELFCLASS64)
                             : static_cast<unsigned char>(ELFCLASS32),
#if __BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__
        static_cast<unsigned char>(ELFDATA2LSB),
#else
        static_cast<unsigned char>(ELFDATA2MSB),
#endif
        std::nullopt
  };
  // The object that holds this code is mapped from its first byte, so its ELF header is in memory at
  // the start of that mapping.
  Dl_info info{};
  if (dladdr(reinterpret_cast<const void*>(&OwnIdentity), &info) != 0 && info.dli_fbase) {
    const auto* header = static_cast<const Ehdr*>(info.dli_fbase);
    if (std::memcmp(header->e_ident, ELFMAG, SELFMAG) == 0) own.machine = header->e_machine;
  }
  return own;
}

const Identity& Own() {
  static const Identity own = OwnIdentity();
  return own;
}

LibraryFileCheck Result(Kind kind, std::uint64_t size = 0, int error = 0, std::uint64_t needed = 0) {
  LibraryFileCheck check;
  check.kind = kind;
  check.size = size;
  check.error = error;
  check.needed = needed;
  return check;
}

// The end of [offset, offset + count), or nullopt when it overflows.
std::optional<std::uint64_t> End(std::uint64_t offset, std::uint64_t count) {
  if (offset > std::numeric_limits<std::uint64_t>::max() - count) return std::nullopt;
  return offset + count;
}

// Reads `count` bytes at `offset`; the number read (less only at the end of the file), or -1 (errno).
ssize_t ReadAt(int fd, void* out, std::size_t count, std::uint64_t offset) {
  auto* bytes = static_cast<unsigned char*>(out);
  std::size_t done = 0;
  while (done < count) {
    const ssize_t n = ::pread(fd, bytes + done, count - done, static_cast<off_t>(offset + done));
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return -1;
    if (n == 0) break;
    done += static_cast<std::size_t>(n);
  }
  return static_cast<ssize_t>(done);
}

// The least size the headers read so far require, growing as more of them are read.
class Needs {
 public:
  explicit Needs(std::uint64_t size) : size_(size) {}
  // False when the range overflows (headers that make no sense).
  bool Add(std::uint64_t offset, std::uint64_t count) {
    const std::optional<std::uint64_t> end = End(offset, count);
    if (!end) return false;
    needed_ = std::max(needed_, *end);
    return true;
  }
  bool Fit() const { return needed_ <= size_; }
  std::uint64_t needed() const { return needed_; }

 private:
  std::uint64_t size_;
  std::uint64_t needed_ = 0;
};

}  // namespace

LibraryFileCheck CheckLibraryFile(const std::filesystem::path& file) {
  // A look at the path first, so that a pipe or a device is never opened.
  struct stat seen {};
  if (::stat(file.c_str(), &seen) != 0) {
    const int error = errno;
    return error == ENOENT || error == ENOTDIR ? Result(Kind::kMissing) : Result(Kind::kUnreadable, 0, error);
  }
  if (!S_ISREG(seen.st_mode)) return Result(Kind::kNotRegularFile);

  // O_NONBLOCK: should a pipe take the file's place meanwhile, opening it does not wait for a writer.
  const Descriptor fd(::open(file.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY));
  if (fd.Get() < 0) {
    const int error = errno;
    return error == ENOENT ? Result(Kind::kMissing) : Result(Kind::kUnreadable, 0, error);
  }
  struct stat opened {};
  if (::fstat(fd.Get(), &opened) != 0) return Result(Kind::kUnreadable, 0, errno);
  if (!S_ISREG(opened.st_mode)) return Result(Kind::kNotRegularFile);
  const auto size = static_cast<std::uint64_t>(opened.st_size);

  Ehdr header{};
  const ssize_t got = ReadAt(fd.Get(), &header, sizeof header, 0);
  if (got < 0) return Result(Kind::kUnreadable, size, errno);
  const auto read = static_cast<std::size_t>(got);
  // A file that stops inside its ELF header is cut short if what there is of it is an ELF header.
  if (std::memcmp(header.e_ident, ELFMAG, std::min<std::size_t>(read, SELFMAG)) != 0) {
    return Result(Kind::kNotLibrary, size);
  }
  if (read < sizeof header) return Result(Kind::kTruncated, size, 0, sizeof header);

  const Identity& own = Own();
  if (header.e_ident[EI_CLASS] != own.elf_class || header.e_ident[EI_DATA] != own.data ||
      header.e_ident[EI_VERSION] != EV_CURRENT || header.e_version != EV_CURRENT || header.e_type != ET_DYN ||
      (own.machine && header.e_machine != *own.machine)) {
    return Result(Kind::kNotLibrary, size);
  }
  if (header.e_phentsize != sizeof(Phdr) || header.e_phnum == 0 || header.e_phnum == PN_XNUM ||
      header.e_phoff < sizeof header) {
    return Result(Kind::kNotLibrary, size);
  }

  // What the ELF header alone places in the file: itself, the program headers and the section headers.
  Needs needs(size);
  needs.Add(0, sizeof header);
  if (!needs.Add(header.e_phoff, std::uint64_t{header.e_phnum} * sizeof(Phdr))) {
    return Result(Kind::kNotLibrary, size);
  }
  const bool has_sections = header.e_shoff != 0;
  if (has_sections) {
    if (header.e_shentsize < sizeof(Shdr)) return Result(Kind::kNotLibrary, size);
    if (!needs.Add(header.e_shoff,
                   std::uint64_t{header.e_shnum == 0 ? 1u : header.e_shnum} * header.e_shentsize)) {
      return Result(Kind::kNotLibrary, size);
    }
  }
  if (!needs.Fit()) return Result(Kind::kTruncated, size, 0, needs.needed());

  std::vector<Phdr> segments(header.e_phnum);
  const std::size_t segment_bytes = segments.size() * sizeof(Phdr);
  const ssize_t segments_read = ReadAt(fd.Get(), segments.data(), segment_bytes, header.e_phoff);
  if (segments_read < 0) return Result(Kind::kUnreadable, size, errno);
  // The file shrank since fstat.
  if (static_cast<std::size_t>(segments_read) < segment_bytes)
    return Result(Kind::kTruncated, size, 0, needs.needed());
  bool loads = false, dynamic = false;
  for (const Phdr& segment : segments) {
    loads = loads || segment.p_type == PT_LOAD;
    dynamic = dynamic || segment.p_type == PT_DYNAMIC;
    if (segment.p_filesz != 0 && !needs.Add(segment.p_offset, segment.p_filesz)) {
      return Result(Kind::kNotLibrary, size);
    }
  }
  if (!loads || !dynamic) return Result(Kind::kNotLibrary, size);

  // More than 0xfeff sections: the count is in the first section header's size.
  if (has_sections && header.e_shnum == 0 && needs.Fit()) {
    Shdr first{};
    const ssize_t first_read = ReadAt(fd.Get(), &first, sizeof first, header.e_shoff);
    if (first_read < 0) return Result(Kind::kUnreadable, size, errno);
    if (static_cast<std::size_t>(first_read) < sizeof first)
      return Result(Kind::kTruncated, size, 0, needs.needed());
    if (first.sh_size > std::numeric_limits<std::uint32_t>::max() ||
        !needs.Add(header.e_shoff, std::uint64_t{first.sh_size} * header.e_shentsize)) {
      return Result(Kind::kNotLibrary, size);
    }
  }
  if (!needs.Fit()) return Result(Kind::kTruncated, size, 0, needs.needed());
  return Result(Kind::kOk, size);
}

}  // namespace zentrova::platform
