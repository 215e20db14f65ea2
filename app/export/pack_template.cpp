// Packs the Word template's XML parts into the template file beside the programs:
//   zentrova_pack_template <output.dotx> <source folder> <part>...
// Parts are given relative to the source folder and keep their order; each must be well-formed XML.
// Every entry carries the same date, so that the same sources always give the same file.

#include <cstdio>
#include <exception>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <string>
#include <vector>

#include <pugixml.hpp>

#include "app/export/ooxml_package.h"

namespace {

constexpr std::time_t kEntryDate = 1767268800;  // 2026-01-01 12:00 UTC

std::string ReadFile(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) throw std::runtime_error("cannot read " + path.string());
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void WriteFile(const std::filesystem::path& path, const std::string& bytes) {
  const std::filesystem::path temp = path.string() + ".part";
  {
    std::ofstream out(temp, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    if (!out.flush()) throw std::runtime_error("cannot write " + temp.string());
  }
  std::filesystem::rename(temp, path);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 4) {
    std::fprintf(stderr, "usage: %s <output.dotx> <source folder> <part>...\n", argv[0]);
    return 2;
  }
  try {
    const std::filesystem::path source = argv[2];
    std::vector<zentrova::word::PackagePart> parts;
    for (int i = 3; i < argc; ++i) {
      zentrova::word::PackagePart part{argv[i], ReadFile(source / argv[i])};
      pugi::xml_document xml;
      const pugi::xml_parse_result result = xml.load_buffer(part.bytes.data(), part.bytes.size());
      if (!result) {
        throw std::runtime_error(part.name + ": " + result.description() + " at byte " +
                                 std::to_string(result.offset));
      }
      parts.push_back(std::move(part));
    }
    WriteFile(argv[1], zentrova::word::WritePackage(parts, kEntryDate));
  } catch (const std::exception& e) {
    std::fprintf(stderr, "zentrova_pack_template: %s\n", e.what());
    return 1;
  }
  return 0;
}
