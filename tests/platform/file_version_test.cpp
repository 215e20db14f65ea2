/*
 * Checks that FileVersion reads the four-part version from an ELF note and returns
 * kVersionErrorText for files without a usable one. Some inputs are the built programs; others are
 * put together byte by byte: VersionDesc makes the descriptor, Notes wraps it into note records,
 * and Elf adds the file header and one table that points to them. Bytes writes the numbers in the
 * byte order of the file, so the inputs do not depend on the machine running the test.
 */
#include "platform/file_version.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "tests/support/install_fixture.h"

namespace zentrova::platform {
namespace {

using testing::InstallTempFolder;
using testing::ReadWholeFile;
using testing::WriteWholeFile;

std::filesystem::path BinDir() {
  const char* dir = std::getenv("ZENTROVA_BIN_DIR");
  return dir ? std::filesystem::path(dir) : std::filesystem::current_path();
}

// Writes integers in one byte order.
class Bytes {
 public:
  explicit Bytes(bool big_endian) : big_endian_(big_endian) {}
  // Example: Put(0x0102, 2) shifts by 8 and then by 0 in big-endian order and appends 01 02; in
  // little-endian order it appends 02 01. Bits above the width are dropped. The width may be at
  // most 8, the bytes in value.
  Bytes& Put(std::uint64_t value, int width) {
    for (int i = 0; i < width; ++i) {
      const int shift = 8 * (big_endian_ ? width - 1 - i : i);
      data.push_back(static_cast<char>((value >> shift) & 0xff));
    }
    return *this;
  }
  Bytes& Raw(const std::string& bytes) {
    data += bytes;
    return *this;
  }
  // Counts from the start of data. Notes pads its records on their own, which agrees with file
  // offsets because the header put before them, 52 or 64 bytes, is a multiple of the alignment
  // used with it.
  Bytes& PadTo(std::size_t align) {
    while (data.size() % align != 0) data.push_back('\0');
    return *this;
  }
  std::string data;

 private:
  bool big_endian_;
};

struct NoteSpec {
  std::string name;  // without its terminating zero
  std::uint32_t type;
  std::string desc;
};

// Both sizes are stored without padding, the name's with its zero. With alignment 4 a GNU note of
// 20 bytes takes 12 + 4 + 20 = 36 bytes; with 8 it is padded to 40, so a reader using the wrong
// alignment misses the next note.
std::string Notes(const std::vector<NoteSpec>& notes, bool big_endian, std::size_t align) {
  Bytes b(big_endian);
  for (const NoteSpec& note : notes) {
    b.Put(note.name.size() + 1, 4).Put(note.desc.size(), 4).Put(note.type, 4);
    b.Raw(note.name).Raw(std::string(1, '\0')).PadTo(align);
    b.Raw(note.desc).PadTo(align);
  }
  return b.data;
}

std::string VersionDesc(bool big_endian, std::uint16_t a, std::uint16_t b, std::uint16_t c, std::uint16_t d) {
  return Bytes(big_endian).Put(a, 2).Put(b, 2).Put(c, 2).Put(d, 2).data;
}

// A minimal ELF file whose only content is `notes`, described by a section header (and the null
// section before it) or, with `sections` false, by a program header alone.
std::string Elf(bool wide, bool big_endian, const std::string& notes, bool sections = true,
                std::uint64_t note_align = 4) {
  const std::uint64_t header = wide ? 64 : 52;
  const std::uint64_t notes_at = header;
  // Rounds up to a multiple of 8: 32 bytes of notes after a 52-byte header end at 84, so the table
  // starts at 88. The PadTo(8) after the notes has to reach the same offset.
  const std::uint64_t table_at = (notes_at + notes.size() + 7) / 8 * 8;
  Bytes b(big_endian);
  b.Raw(
      std::string("\x7f"
                  "ELF",
                  4));
  b.Put(wide ? 2 : 1, 1).Put(big_endian ? 2 : 1, 1).Put(1, 1);
  b.PadTo(16);
  const int word = wide ? 8 : 4;
  b.Put(2, 2).Put(62, 2).Put(1, 4).Put(0, word);                            // type, machine, version, entry
  b.Put(sections ? 0 : table_at, word).Put(sections ? table_at : 0, word);  // phoff, shoff
  b.Put(0, 4).Put(header, 2);                                               // flags, ehsize
  b.Put(wide ? 56 : 32, 2).Put(sections ? 0 : 1, 2);                        // phentsize, phnum
  b.Put(wide ? 64 : 40, 2).Put(sections ? 2 : 0, 2).Put(0, 2);              // shentsize, shnum, shstrndx
  b.Raw(notes).PadTo(8);
  if (sections) {
    b.Raw(std::string(wide ? 64 : 40, '\0'));                  // the null section
    b.Put(0, 4).Put(7, 4).Put(2, word).Put(0, word);           // name, SHT_NOTE, SHF_ALLOC, addr
    b.Put(notes_at, word).Put(notes.size(), word);             // offset, size
    b.Put(0, 4).Put(0, 4).Put(note_align, word).Put(0, word);  // link, info, addralign, entsize
  } else if (wide) {
    b.Put(4, 4).Put(4, 4).Put(notes_at, 8).Put(0, 8).Put(0, 8);  // PT_NOTE, flags, offset, vaddr, paddr
    b.Put(notes.size(), 8).Put(notes.size(), 8).Put(note_align, 8);
  } else {
    b.Put(4, 4).Put(notes_at, 4).Put(0, 4).Put(0, 4);  // PT_NOTE, offset, vaddr, paddr
    // File size, memory size, flags, alignment. The flags come second in the 64-bit header but
    // next to last in this one, hence the two branches.
    b.Put(notes.size(), 4).Put(notes.size(), 4).Put(4, 4).Put(note_align, 4);
  }
  return b.data;
}

TEST(FileVersionTest, EachBuiltProgramCarriesTheProjectVersion) {
  for (const char* program : {"Zentrova", "Zentrova.scr", "zentrova-calc"}) {
    EXPECT_EQ(FileVersion(BinDir() / program), ZENTROVA_TEST_VERSION) << program;
  }
}

TEST(FileVersionTest, NotesOfEveryLayoutAreRead) {
  const struct {
    const char* name;
    bool wide, big_endian, sections;
    std::uint64_t align;
  } cases[] = {
      {"elf64_little_sections", true, false, true, 4},  {"elf64_big_sections", true, true, true, 4},
      {"elf32_little_sections", false, false, true, 4}, {"elf32_big_sections", false, true, true, 4},
      {"elf64_program_header", true, false, false, 4},  {"elf32_big_program_header", false, true, false, 4},
      {"elf64_eight_aligned", true, false, true, 8},
  };
  InstallTempFolder folder;
  for (const auto& c : cases) {
    // Another owner's note first, with a name whose padding matters, then ours.
    const std::string notes = Notes(
        {{"GNU", 3, std::string(20, '\x5a')}, {"Zentrova", 1, VersionDesc(c.big_endian, 2, 5, 17, 65535)}},
        c.big_endian, c.align);
    const auto path = folder / c.name;
    WriteWholeFile(path, Elf(c.wide, c.big_endian, notes, c.sections, c.align));
    // Four different parts reveal a swapped order, and the wrong byte order would read 2 as 512.
    // 65535 is the largest part that fits into 16 bits.
    EXPECT_EQ(FileVersion(path), "2.5.17.65535") << c.name;
  }
}

TEST(FileVersionTest, FilesWithoutOurVersionGiveTheErrorText) {
  InstallTempFolder folder;
  const std::string zentrova = ReadWholeFile(BinDir() / "Zentrova");
  const auto elf_with = [](const std::vector<NoteSpec>& notes) {
    return Elf(true, false, Notes(notes, false, 4));
  };
  std::string huge_name =
      Elf(true, false, Notes({{"Zentrova", 1, VersionDesc(false, 1, 0, 0, 0)}}, false, 4));
  // The notes begin right after the 64-byte header, and a note begins with its name size.
  huge_name[64] = huge_name[65] = huge_name[66] = huge_name[67] = '\xff';  // namesz 0xffffffff
  std::string section_outside =
      Elf(true, false, Notes({{"Zentrova", 1, VersionDesc(false, 1, 0, 0, 0)}}, false, 4));
  // The last 64 bytes are the note section's header, whose offset field is bytes 24 to 31.
  // Counting back 33 from the end gives byte 31, the highest one in little-endian order.
  section_outside[section_outside.size() - 33] = '\x7f';  // the note section's offset far past the end
  std::string bad_class =
      Elf(true, false, Notes({{"Zentrova", 1, VersionDesc(false, 1, 0, 0, 0)}}, false, 4));
  // Byte 4 is the class, where ELF knows 1 for 32-bit and 2 for 64-bit files.
  bad_class[4] = 3;

  // Three of the hand-made files spoil one property of the note each: type 2 instead of 1, a name
  // one letter short, a descriptor of 4 bytes instead of 8.
  const struct {
    const char* name;
    std::string bytes;
  } cases[] = {
      {"empty", ""},
      {"text", "just some text, not a program\n"},
      {"elf_magic_only", std::string("\x7f"
                                     "ELF",
                                     4)},
      {"truncated_header", zentrova.substr(0, 40)},
      {"first_half_of_zentrova", zentrova.substr(0, zentrova.size() / 2)},
      {"other_notes_only", elf_with({{"GNU", 3, std::string(20, '\x11')}})},
      {"wrong_type", elf_with({{"Zentrova", 2, VersionDesc(false, 1, 0, 0, 0)}})},
      {"wrong_name", elf_with({{"Zentrov", 1, VersionDesc(false, 1, 0, 0, 0)}})},
      {"short_descriptor", elf_with({{"Zentrova", 1, std::string(4, '\x01')}})},
      {"name_size_past_the_end", huge_name},
      {"section_past_the_end", section_outside},
      {"unknown_class", bad_class},
  };
  for (const auto& c : cases) {
    const auto path = folder / c.name;
    WriteWholeFile(path, c.bytes);
    EXPECT_EQ(FileVersion(path), kVersionErrorText) << c.name;
  }
  // Real files that are not ours, and no file at all.
  EXPECT_EQ(FileVersion("/bin/true"), kVersionErrorText);
  EXPECT_EQ(FileVersion(folder / "missing"), kVersionErrorText);
  EXPECT_EQ(FileVersion(folder.path()), kVersionErrorText);
}

}  // namespace
}  // namespace zentrova::platform
