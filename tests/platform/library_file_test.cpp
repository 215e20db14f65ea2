// The check before a library is mapped, on copies of a small library of the test's own: whole, cut short
// at each place the dynamic loader would touch past the end, damaged headers, other kinds of file, and a
// file this user may not read. What it accepts, the dynamic loader loads.

#include "platform/library_file.h"

#include <dlfcn.h>
#include <elf.h>
#include <fcntl.h>
#include <link.h>
#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <functional>
#include <future>
#include <optional>
#include <string>
#include <vector>

#include "tests/support/ordinary_user.h"
#include "tests/support/test_files.h"

namespace zentrova::platform {
namespace {

namespace fs = std::filesystem;
using Kind = LibraryFileCheck::Kind;
using Ehdr = ElfW(Ehdr);
using Phdr = ElfW(Phdr);

// The fixture library's bytes and the places in it where a cut matters.
struct Fixture {
  // The whole file is kept in memory, so each damaged variant is a changed copy and the built
  // library on disk stays as it is.
  std::string bytes;
  Ehdr header{};
  // Entry i here is entry i of the program header table in `bytes`; WithSegment relies on this to
  // write a patched entry back to its place.
  std::vector<Phdr> segments;

  // Header and table are copied out with memcpy because a string's bytes need not be aligned for
  // these structs. The file must hold a complete ELF header and program header table.
  static Fixture Read() {
    Fixture f;
    f.bytes = testing::ReadFile(ZENTROVA_LIBRARY_FILE_FIXTURE);
    std::memcpy(&f.header, f.bytes.data(), sizeof f.header);
    f.segments.resize(f.header.e_phnum);
    std::memcpy(f.segments.data(), f.bytes.data() + f.header.e_phoff, f.segments.size() * sizeof(Phdr));
    return f;
  }
  // The result of find_if is dereferenced at once, so the segments must include a PT_LOAD entry.
  const Phdr& FirstLoad() const {
    return *std::find_if(segments.begin(), segments.end(), [](const Phdr& p) { return p.p_type == PT_LOAD; });
  }
  // Takes the file size of a segment, not its memory size, since zero-filled data has no bytes in
  // the file. The table need not be sorted by offset: segments at 0 with 1400 bytes and at 8192
  // with 600 give 8792.
  std::uint64_t LastSegmentEnd() const {
    std::uint64_t end = 0;
    for (const Phdr& p : segments) end = std::max<std::uint64_t>(end, p.p_offset + p.p_filesz);
    return end;
  }
  // The count is widened before the multiplication, so the product is computed in 64 bits. A table
  // of 30 entries of 64 bytes at offset 13000 ends at 14920.
  std::uint64_t SectionTableEnd() const {
    return header.e_shoff + std::uint64_t{header.e_shnum} * header.e_shentsize;
  }
  std::string Cut(std::uint64_t size) const { return bytes.substr(0, size); }
  // The bytes with `patch` applied to the ELF header.
  std::string WithHeader(const std::function<void(Ehdr&)>& patch) const {
    // The patch works on a copy, so one fixture can serve every row of a table of cases.
    Ehdr patched = header;
    patch(patched);
    std::string out = bytes;
    std::memcpy(out.data(), &patched, sizeof patched);
    return out;
  }
  // The bytes with `patch` applied to the first segment of type `type`.
  std::string WithSegment(std::uint32_t type, const std::function<void(Phdr&)>& patch) const {
    std::string out = bytes;
    for (std::size_t i = 0; i < segments.size(); ++i) {
      // Other types are skipped and the loop stops after the first match, so further PT_LOAD
      // entries keep their values. With no match the bytes come back unchanged.
      if (segments[i].p_type != type) continue;
      Phdr patched = segments[i];
      patch(patched);
      std::memcpy(out.data() + header.e_phoff + i * sizeof(Phdr), &patched, sizeof patched);
      break;
    }
    return out;
  }
};

// A machine that is not this one.
ElfW(Half) ForeignMachine(ElfW(Half) own) { return own == EM_AARCH64 ? EM_X86_64 : EM_AARCH64; }

// Each test reads the fixture anew and gets its own temporary folder. A failed assertion in SetUp
// keeps the test body from running on a layout its cuts do not fit.
class LibraryFileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    fixture_ = Fixture::Read();
    // The cases below are chosen for a library laid out as the linker lays it out: the headers first,
    // then the segments, and the section header table last.
    ASSERT_GE(fixture_.segments.size(), 3u);
    // This equality is why the cases can name the full file size as the size needed whenever the
    // section header table counts.
    ASSERT_EQ(fixture_.SectionTableEnd(), fixture_.bytes.size());
    ASSERT_LT(fixture_.LastSegmentEnd(), fixture_.bytes.size());
    // The first loaded segment has to reach beyond the program headers, or the cut halfway between
    // the two ends would not fall inside it. With headers ending at 568 and 1400 bytes in the
    // segment, that cut is at 984.
    ASSERT_GT(fixture_.FirstLoad().p_filesz,
              fixture_.header.e_phoff + fixture_.segments.size() * sizeof(Phdr));
  }

  Fixture fixture_;
  testing::TempFolder folder_;
};

TEST_F(LibraryFileTest, RefusesEveryFileTheLoaderWouldTouchPastItsEndAndTellsWhatIsWrong) {
  const Fixture& f = fixture_;
  const std::uint64_t whole = f.bytes.size();
  const std::uint64_t phdr_end = f.header.e_phoff + f.segments.size() * sizeof(Phdr);
  // Just the header's fields are cleared; the table's bytes stay in the file. The size needed then
  // drops from the end of that table to the end of the last segment.
  const std::string sectionless = f.WithHeader([](Ehdr& h) {
    h.e_shoff = 0;
    h.e_shnum = 0;
    h.e_shstrndx = 0;
  });
  struct Case {
    const char* name;
    std::string bytes;
    Kind kind;
    // Zero means that the exact size is not compared, and the test settles for a needed size
    // greater than the actual one.
    std::uint64_t needed = 0;  // for kTruncated
  };
  // A cut inside the ELF header can ask for no more than a full header. Once the header is whole,
  // its section table fields already tell the full size, even with every program header cut off.
  // The overflow case puts an offset 16 below the largest value, so adding the segment's size
  // wraps around and must not pass as a small end.
  const Case cases[] = {
      {"whole", f.bytes, Kind::kOk},
      {"whole, without section headers", sectionless, Kind::kOk},
      {"empty", "", Kind::kTruncated, sizeof(Ehdr)},
      {"inside the ELF header", f.Cut(40), Kind::kTruncated, sizeof(Ehdr)},
      {"the ELF header only", f.Cut(sizeof(Ehdr)), Kind::kTruncated, whole},
      {"inside the program headers", f.Cut(phdr_end - sizeof(Phdr) / 2), Kind::kTruncated, whole},
      {"inside the first segment", f.Cut((phdr_end + f.FirstLoad().p_filesz) / 2), Kind::kTruncated, whole},
      {"one byte short of the last segment", f.Cut(f.LastSegmentEnd() - 1), Kind::kTruncated, whole},
      {"one byte short of the section headers", f.Cut(whole - 1), Kind::kTruncated, whole},
      {"without section headers, one byte short of the last segment",
       sectionless.substr(0, f.LastSegmentEnd() - 1), Kind::kTruncated, f.LastSegmentEnd()},
      {"text", "#!/bin/sh\necho not a library\n", Kind::kNotLibrary},
      {"ELF magic and text",
       "\x7f"
       "ELF and then a text that is long enough to fill an ELF header of 64 bytes",
       Kind::kNotLibrary},
      {"32-bit", f.WithHeader([](Ehdr& h) {
         // Swapping the class instead of setting a fixed one makes the file foreign on both 32-bit
         // and 64-bit builds.
         h.e_ident[EI_CLASS] = h.e_ident[EI_CLASS] == ELFCLASS64 ? ELFCLASS32 : ELFCLASS64;
       }),
       Kind::kNotLibrary},
      {"other byte order", f.WithHeader([](Ehdr& h) {
         h.e_ident[EI_DATA] = h.e_ident[EI_DATA] == ELFDATA2LSB ? ELFDATA2MSB : ELFDATA2LSB;
       }),
       Kind::kNotLibrary},
      {"foreign machine", f.WithHeader([](Ehdr& h) { h.e_machine = ForeignMachine(h.e_machine); }),
       Kind::kNotLibrary},
      {"a program, not a library", f.WithHeader([](Ehdr& h) { h.e_type = ET_EXEC; }), Kind::kNotLibrary},
      {"program headers of another size", f.WithHeader([](Ehdr& h) { h.e_phentsize = sizeof(Phdr) + 8; }),
       Kind::kNotLibrary},
      {"no program headers", f.WithHeader([](Ehdr& h) { h.e_phnum = 0; }), Kind::kNotLibrary},
      {"a segment's end overflows", f.WithSegment(PT_LOAD, [](Phdr& p) { p.p_offset = ~ElfW(Off){0} - 16; }),
       Kind::kNotLibrary},
      {"a segment past the end", f.WithSegment(PT_LOAD, [&](Phdr& p) { p.p_offset = whole; }),
       Kind::kTruncated, whole + f.FirstLoad().p_filesz},
      {"the dynamic segment past the end",
       f.WithSegment(PT_DYNAMIC, [&](Phdr& p) { p.p_offset = whole - 8; }), Kind::kTruncated, 0},
      {"no dynamic segment", f.WithSegment(PT_DYNAMIC, [](Phdr& p) { p.p_type = PT_NULL; }),
       Kind::kNotLibrary},
  };
  // Every case gets a path of its own, so dlopen cannot answer with a library already loaded from
  // an earlier case's path.
  int n = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const fs::path file = folder_ / ("case" + std::to_string(n++) + ".so");
    testing::WriteFile(file, c.bytes);
    const LibraryFileCheck check = CheckLibraryFile(file);
    EXPECT_EQ(check.kind, c.kind);
    EXPECT_EQ(check.size, c.bytes.size());
    if (c.kind == Kind::kTruncated) {
      EXPECT_GT(check.needed, check.size);
      if (c.needed != 0) {
        EXPECT_EQ(check.needed, c.needed);
      }
    }
    // What the check accepts, the dynamic loader takes.
    if (check.ok()) {
      // RTLD_NOW resolves the symbols during the call, so an unresolved one fails here and not at
      // a later use.
      void* handle = dlopen(file.c_str(), RTLD_NOW | RTLD_LOCAL);
      EXPECT_NE(handle, nullptr) << dlerror();
      if (handle) {
        EXPECT_NE(dlsym(handle, "library_file_fixture_entry"), nullptr);
      }
    }
  }
}

TEST_F(LibraryFileTest, TellsAMissingFileAndOtherKindsOfFileApart) {
  const fs::path whole = folder_ / "whole.so";
  testing::WriteFile(whole, fixture_.bytes);
  fs::create_symlink(whole, folder_ / "link.so");
  fs::create_symlink(folder_ / "nothing.so", folder_ / "dangling.so");
  fs::create_directory(folder_ / "folder.so");
  // The pipe gets no writer, so a plain blocking open for reading would wait on it.
  ASSERT_EQ(::mkfifo((folder_ / "fifo.so").c_str(), 0600), 0);
  struct Case {
    const char* name;
    fs::path file;
    Kind kind;
  };
  const Case cases[] = {
      {"a link to a whole library", folder_ / "link.so", Kind::kOk},
      {"missing", folder_ / "nothing.so", Kind::kMissing},
      {"a link to nothing", folder_ / "dangling.so", Kind::kMissing},
      {"below a file", whole / "inner.so", Kind::kMissing},
      {"a folder", folder_ / "folder.so", Kind::kNotRegularFile},
      {"a pipe", folder_ / "fifo.so", Kind::kNotRegularFile},
      {"a device", "/dev/zero", Kind::kNotRegularFile},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Nothing may wait for a writer: should the check block, a writer's open lets it go on.
    auto check = std::async(std::launch::async, [&c] { return CheckLibraryFile(c.file); });
    if (check.wait_for(std::chrono::seconds(60)) != std::future_status::ready) {
      ADD_FAILURE() << "the check blocked";
      // A non-blocking open for writing succeeds on a pipe only if a reader has it open, hence the
      // test of the result. It releases a check stuck in open, and the close then gives a stuck
      // read its end of file. Otherwise get() below would wait forever.
      const int writer = ::open(c.file.c_str(), O_WRONLY | O_NONBLOCK);
      if (writer >= 0) ::close(writer);
    }
    EXPECT_EQ(check.get().kind, c.kind);
  }
}

TEST_F(LibraryFileTest, AFileThisUserMayNotReadIsUnreadableWithTheSystemsReason) {
  const fs::path file = folder_ / "locked.so";
  testing::WriteFile(file, fixture_.bytes);
  fs::permissions(file, fs::perms::none);
  // Root can read a file whatever its permission bits say, so the check has to run as an ordinary
  // user to meet the refusal.
  testing::RunAsOrdinaryUser({folder_.path()}, [&file] {
    const LibraryFileCheck check = CheckLibraryFile(file);
    EXPECT_EQ(check.kind, Kind::kUnreadable);
    EXPECT_EQ(check.error, EACCES);
  });
}

}  // namespace
}  // namespace zentrova::platform
