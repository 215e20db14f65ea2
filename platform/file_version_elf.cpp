// Linux: the version is the descriptor of an ELF note of ours. The file is read piece by piece and every
// offset and size in it is checked against the file's length before it is used, so that a damaged or
// hostile file gives "no version" rather than a crash or a huge allocation.

#include <cstring>
#include <fstream>
#include <vector>

#include "platform/file_version.h"

namespace zentrova::platform {
namespace {

constexpr std::uint32_t kShtNote = 7;
constexpr std::uint32_t kPtNote = 4;
// Our note is 32 bytes; a note area far larger than this is not worth reading.
constexpr std::uint64_t kMaxNoteArea = 1u << 20;
constexpr std::uint64_t kMaxHeaders = 1u << 16;

class FileBytes {
 public:
  explicit FileBytes(const std::filesystem::path& path) : stream_(path, std::ios::binary) {
    if (!stream_) return;
    stream_.seekg(0, std::ios::end);
    const std::streamoff end = stream_.tellg();
    if (end < 0) return;
    size_ = static_cast<std::uint64_t>(end);
    ok_ = true;
  }
  bool ok() const { return ok_; }
  std::uint64_t size() const { return size_; }

  // False when [offset, offset + count) does not lie inside the file or cannot be read.
  bool Read(std::uint64_t offset, std::uint64_t count, std::vector<unsigned char>& out) {
    if (!ok_ || offset > size_ || count > size_ - offset) return false;
    out.resize(static_cast<std::size_t>(count));
    if (count == 0) return true;
    stream_.clear();
    stream_.seekg(static_cast<std::streamoff>(offset));
    stream_.read(reinterpret_cast<char*>(out.data()), static_cast<std::streamsize>(count));
    return stream_.gcount() == static_cast<std::streamsize>(count);
  }

 private:
  std::ifstream stream_;
  std::uint64_t size_ = 0;
  bool ok_ = false;
};

// Reads unsigned integers in the file's byte order. REQUIRES: the bytes lie inside `bytes`.
class Decoder {
 public:
  explicit Decoder(bool big_endian) : big_endian_(big_endian) {}
  std::uint64_t Get(const std::vector<unsigned char>& bytes, std::size_t at, std::size_t width) const {
    std::uint64_t value = 0;
    for (std::size_t i = 0; i < width; ++i) {
      const std::size_t index = big_endian_ ? at + i : at + width - 1 - i;
      value = (value << 8) | bytes[index];
    }
    return value;
  }

 private:
  bool big_endian_;
};

struct Area {
  std::uint64_t offset, size, align;
};

std::uint64_t AlignUp(std::uint64_t value, std::uint64_t align) {
  return (value + align - 1) / align * align;
}

std::optional<FileVersionParts> FindVersionNote(const std::vector<unsigned char>& notes, const Decoder& d,
                                                std::uint64_t align) {
  const std::uint64_t size = notes.size();
  std::uint64_t pos = 0;
  while (size - pos >= 12) {
    const std::uint64_t namesz = d.Get(notes, static_cast<std::size_t>(pos), 4);
    const std::uint64_t descsz = d.Get(notes, static_cast<std::size_t>(pos + 4), 4);
    const std::uint64_t type = d.Get(notes, static_cast<std::size_t>(pos + 8), 4);
    const std::uint64_t name_at = pos + 12;
    // Name and descriptor each start at the area's alignment (4, or 8 for 8-aligned note areas).
    const std::uint64_t desc_at = AlignUp(name_at + namesz, align);
    if (desc_at > size || descsz > size - desc_at) return std::nullopt;
    const bool our_name =
        namesz == kVersionNoteName.size() + 1 &&
        std::memcmp(&notes[static_cast<std::size_t>(name_at)], kVersionNoteName.data(), namesz) == 0;
    if (our_name && type == kVersionNoteType && descsz == 8) {
      FileVersionParts parts{};
      for (std::size_t i = 0; i < parts.size(); ++i) {
        parts[i] = static_cast<std::uint16_t>(d.Get(notes, static_cast<std::size_t>(desc_at + 2 * i), 2));
      }
      return parts;
    }
    pos = AlignUp(desc_at + descsz, align);
    if (pos > size) return std::nullopt;
  }
  return std::nullopt;
}

}  // namespace

std::optional<FileVersionParts> ReadFileVersion(const std::filesystem::path& FileName) {
  try {
    FileBytes file(FileName);
    std::vector<unsigned char> bytes;
    if (!file.Read(0, 16, bytes)) return std::nullopt;
    if (bytes[0] != 0x7f || bytes[1] != 'E' || bytes[2] != 'L' || bytes[3] != 'F') return std::nullopt;
    const unsigned char elf_class = bytes[4];
    const unsigned char elf_data = bytes[5];
    if ((elf_class != 1 && elf_class != 2) || (elf_data != 1 && elf_data != 2) || bytes[6] != 1) {
      return std::nullopt;
    }
    const bool wide = elf_class == 2;
    const Decoder d(elf_data == 2);
    if (!file.Read(0, wide ? 64 : 52, bytes)) return std::nullopt;

    const std::uint64_t phoff = d.Get(bytes, wide ? 32 : 28, wide ? 8 : 4);
    const std::uint64_t shoff = d.Get(bytes, wide ? 40 : 32, wide ? 8 : 4);
    const std::uint64_t phentsize = d.Get(bytes, wide ? 54 : 42, 2);
    const std::uint64_t phnum = d.Get(bytes, wide ? 56 : 44, 2);
    const std::uint64_t shentsize = d.Get(bytes, wide ? 58 : 46, 2);
    std::uint64_t shnum = d.Get(bytes, wide ? 60 : 48, 2);
    const std::uint64_t min_shentsize = wide ? 64 : 40;
    const std::uint64_t min_phentsize = wide ? 56 : 32;

    // The note areas: from the section headers, or from the program headers of a file without them.
    std::vector<Area> areas;
    // A section table that is declared must be whole: a file cut short is damaged, whatever survived.
    if (shoff != 0) {
      if (shentsize < min_shentsize) return std::nullopt;
      if (shnum == 0) {  // more than 0xff00 sections: the count is the size field of section 0
        if (!file.Read(shoff, shentsize, bytes)) return std::nullopt;
        shnum = d.Get(bytes, wide ? 32 : 20, wide ? 8 : 4);
      }
      if (shnum > kMaxHeaders) return std::nullopt;
      for (std::uint64_t i = 0; i < shnum; ++i) {
        if (!file.Read(shoff + i * shentsize, min_shentsize, bytes)) return std::nullopt;
        if (d.Get(bytes, 4, 4) != kShtNote) continue;
        areas.push_back({d.Get(bytes, wide ? 24 : 16, wide ? 8 : 4),
                         d.Get(bytes, wide ? 32 : 20, wide ? 8 : 4),
                         d.Get(bytes, wide ? 48 : 32, wide ? 8 : 4)});
      }
    } else if (phoff != 0) {
      if (phentsize < min_phentsize) return std::nullopt;
      for (std::uint64_t i = 0; i < phnum; ++i) {
        if (!file.Read(phoff + i * phentsize, min_phentsize, bytes)) return std::nullopt;
        if (d.Get(bytes, 0, 4) != kPtNote) continue;
        areas.push_back({d.Get(bytes, wide ? 8 : 4, wide ? 8 : 4), d.Get(bytes, wide ? 32 : 16, wide ? 8 : 4),
                         d.Get(bytes, wide ? 48 : 28, wide ? 8 : 4)});
      }
    }

    for (const Area& area : areas) {
      if (area.size > kMaxNoteArea || !file.Read(area.offset, area.size, bytes)) continue;
      if (auto parts = FindVersionNote(bytes, d, area.align == 8 ? 8 : 4)) return parts;
    }
    return std::nullopt;
  } catch (const std::exception&) {  // allocation failure while reading: no version
    return std::nullopt;
  }
}

}  // namespace zentrova::platform
