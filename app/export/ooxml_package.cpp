/*
 * Turns a zip file into a list of named byte strings, builds a zip in memory from such a list, and
 * looks entries up by name. ReadPackage copies entries out one at a time, so its result no longer
 * needs the archive. WritePackage adds the parts to an archive backed by a memory buffer, closes
 * it, and only then reads the finished bytes back. The libzip handles sit in unique_ptrs, so a
 * PackageError thrown midway still releases them.
 */
#include "app/export/ooxml_package.h"

#include <zip.h>

#include <algorithm>
#include <cstdint>
#include <memory>

namespace zentrova::word {
namespace {

// A template is a few dozen kilobytes; anything this large is not one, and reading it whole would only
// cost memory.
constexpr zip_uint64_t kMaxPackageBytes = 64u * 1024u * 1024u;

struct ArchiveDiscard {
  void operator()(zip_t* archive) const { zip_discard(archive); }
};
struct FileClose {
  void operator()(zip_file_t* file) const { zip_fclose(file); }
};
// Gives up one reference; the source itself goes away with the last one.
struct SourceFree {
  void operator()(zip_source_t* source) const { zip_source_free(source); }
};
using Archive = std::unique_ptr<zip_t, ArchiveDiscard>;
using ZipFile = std::unique_ptr<zip_file_t, FileClose>;
using Source = std::unique_ptr<zip_source_t, SourceFree>;

std::string CodeText(int code) {
  zip_error_t error;
  zip_error_init_with_code(&error, code);
  // The message belongs to the error object, so it is copied before zip_error_fini releases it.
  std::string text = zip_error_strerror(&error);
  zip_error_fini(&error);
  return text;
}

// Also finalises `error`, so a caller must not finalise it again.
std::string ErrorText(zip_error_t* error) {
  std::string text = zip_error_strerror(error);
  zip_error_fini(error);
  return text;
}

bool SameName(std::string_view a, std::string_view b) {
  // The size test comes first because std::equal reads as many characters from b as a has.
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
           return lower(x) == lower(y);
         });
}

}  // namespace

std::vector<PackagePart> ReadPackage(const std::filesystem::path& path) {
  int code = 0;
  Archive archive(zip_open(path.c_str(), ZIP_RDONLY | ZIP_CHECKCONS, &code));
  if (!archive) throw PackageError(CodeText(code));
  const zip_int64_t count = zip_get_num_entries(archive.get(), 0);
  std::vector<PackagePart> parts;
  zip_uint64_t total = 0;
  for (zip_int64_t i = 0; i < count; ++i) {
    const auto index = static_cast<zip_uint64_t>(i);
    zip_stat_t stat;
    zip_stat_init(&stat);
    if (zip_stat_index(archive.get(), index, 0, &stat) != 0) throw PackageError(zip_strerror(archive.get()));
    // libzip marks in `valid` which fields it filled in; name and size are both relied on below.
    if ((stat.valid & ZIP_STAT_NAME) == 0 || (stat.valid & ZIP_STAT_SIZE) == 0) {
      throw PackageError("an entry without a name or size");
    }
    std::string name = stat.name;
    if (name.empty() || name.back() == '/') continue;
    // Counts uncompressed sizes over the whole package and is tested before this entry's buffer is
    // allocated: two parts of 40 MiB each fail at the second.
    total += stat.size;
    if (total > kMaxPackageBytes) throw PackageError("the package holds more than 64 MiB");
    ZipFile file(zip_fopen_index(archive.get(), index, 0));
    if (!file) throw PackageError(name + ": " + zip_strerror(archive.get()));
    std::string bytes(static_cast<std::size_t>(stat.size), '\0');
    zip_uint64_t done = 0;
    // One zip_fread may deliver less than was asked for, so reading goes on until the declared
    // size is reached.
    while (done < stat.size) {
      const zip_int64_t got = zip_fread(file.get(), bytes.data() + done, stat.size - done);
      if (got < 0) throw PackageError(name + ": " + zip_file_strerror(file.get()));
      if (got == 0) throw PackageError(name + ": the entry ends early");
      done += static_cast<zip_uint64_t>(got);
    }
    // The checksum is tested when the end of the entry is read.
    char probe = 0;
    if (zip_fread(file.get(), &probe, 1) < 0) throw PackageError(name + ": " + zip_file_strerror(file.get()));
    parts.push_back({std::move(name), std::move(bytes)});
  }
  return parts;
}

std::string WritePackage(const std::vector<PackagePart>& parts, std::time_t modified) {
  zip_error_t error;
  zip_error_init(&error);
  Source buffer(zip_source_buffer_create(nullptr, 0, 0, &error));
  if (!buffer) throw PackageError(ErrorText(&error));
  // On failure the source still belongs to `buffer`, which frees it.
  Archive archive(zip_open_from_source(buffer.get(), ZIP_TRUNCATE, &error));
  if (!archive) throw PackageError(ErrorText(&error));
  zip_error_fini(&error);
  // The archive takes the buffer over on success; keep a reference to read the result afterwards.
  zip_source_keep(buffer.get());

  for (const PackagePart& part : parts) {
    // The final 0 means libzip neither copies nor frees the bytes. They are read during zip_close,
    // so `parts` must stay unchanged until then.
    zip_source_t* source = zip_source_buffer(archive.get(), part.bytes.data(), part.bytes.size(), 0);
    if (source == nullptr) throw PackageError(zip_strerror(archive.get()));
    const zip_int64_t index = zip_file_add(archive.get(), part.name.c_str(), source, ZIP_FL_ENC_UTF_8);
    if (index < 0) {
      // zip_file_add takes the source over only when it succeeds.
      zip_source_free(source);
      throw PackageError(part.name + ": " + zip_strerror(archive.get()));
    }
    const auto at = static_cast<zip_uint64_t>(index);
    if (zip_set_file_compression(archive.get(), at, ZIP_CM_DEFLATE, 6) != 0 ||
        zip_file_set_mtime(archive.get(), at, modified, 0) != 0) {
      throw PackageError(part.name + ": " + zip_strerror(archive.get()));
    }
  }
  // Compression and writing happen here. If it fails the archive stays open, and its deleter
  // discards it.
  if (zip_close(archive.get()) != 0) throw PackageError(zip_strerror(archive.get()));
  archive.release();  // closed, and so freed, by zip_close

  zip_stat_t stat;
  zip_stat_init(&stat);
  // The size is known only after the close, and a source must be opened before it is read.
  if (zip_source_stat(buffer.get(), &stat) != 0 || zip_source_open(buffer.get()) != 0) {
    throw PackageError(zip_error_strerror(zip_source_error(buffer.get())));
  }
  std::string bytes(static_cast<std::size_t>(stat.size), '\0');
  const zip_int64_t got = zip_source_read(buffer.get(), bytes.data(), stat.size);
  zip_source_close(buffer.get());
  if (got < 0 || static_cast<zip_uint64_t>(got) != stat.size)
    throw PackageError("cannot read the written package");
  return bytes;
}

// Scans in order, so the first of several matching names wins. The pointer leads into `parts` and
// is invalid once the vector reallocates.
const PackagePart* FindPart(const std::vector<PackagePart>& parts, std::string_view name) {
  const auto it =
      std::find_if(parts.begin(), parts.end(), [&](const PackagePart& p) { return SameName(p.name, name); });
  return it == parts.end() ? nullptr : &*it;
}

// As above, but the part found can be changed in place.
PackagePart* FindPart(std::vector<PackagePart>& parts, std::string_view name) {
  const auto it =
      std::find_if(parts.begin(), parts.end(), [&](const PackagePart& p) { return SameName(p.name, name); });
  return it == parts.end() ? nullptr : &*it;
}

}  // namespace zentrova::word
