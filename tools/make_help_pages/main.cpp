// make_help_pages <help sources> <stage folder> <content database>: copies the help's sources into the
// stage folder, where the help is compiled, with every page made by MakeHelpPage.

#include <cstdio>
#include <exception>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <stdexcept>

#include "app/data/data_module.h"
#include "tools/make_help_pages/help_pages.h"

namespace fs = std::filesystem;
using zentrova::tools::TypeNames;

namespace {

// Binary mode here and in WriteAll keeps line ends as they are in the source page.
std::string ReadAll(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) throw std::runtime_error("cannot read " + path.string());
  return std::string(std::istreambuf_iterator<char>(in), {});
}

void WriteAll(const fs::path& path, const std::string& text) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << text;
  // Flushing before the test brings out a failure of the buffered bytes here; the destructor would
  // drop it silently.
  if (!out.flush()) throw std::runtime_error("cannot write " + path.string());
}

// Opens the database for one language and returns the names in row order, so row k answers the
// placeholders with index k.
std::array<TypeNames, 7> Names(const fs::path& database, bool english) {
  zentrova::data::TDataModuleDM dm(database, [english] { return english; });
  if (dm.Open() != zentrova::data::TDataModuleDM::OpenResult::kOpen) {
    throw std::runtime_error("cannot open " + database.string() + ": " + dm.OpenError());
  }
  const auto rows = dm.LoadMemoryTable();
  // Must come before the loop, which reads rows 0 to 6 without a bounds check.
  if (rows.size() != 7) throw std::runtime_error(database.string() + " does not hold seven memory types");
  std::array<TypeNames, 7> names;
  for (std::size_t k = 0; k < 7; ++k) {
    // Room for '#', six hex digits and the closing zero. The masks hold each channel to two
    // digits: 255, 128, 0 gives "#ff8000".
    char colour[8];
    std::snprintf(colour, sizeof colour, "#%02x%02x%02x", static_cast<unsigned>(rows[k].red & 0xFF),
                  static_cast<unsigned>(rows[k].green & 0xFF), static_cast<unsigned>(rows[k].blue & 0xFF));
    names[k] = {english ? rows[k].short_eng : rows[k].short_name, english ? rows[k].title_eng : rows[k].title,
                colour};
  }
  return names;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 4) {
    std::fprintf(stderr, "usage: make_help_pages <help sources> <stage folder> <content database>\n");
    return 2;
  }
  try {
    const fs::path source = argv[1], stage = argv[2], database = argv[3];
    // Read before the stage folder is removed, so a database that cannot be used leaves the
    // earlier stage as it was.
    const std::array<TypeNames, 7> english = Names(database, true), russian = Names(database, false);
    // Starting from an empty folder keeps pages deleted from the sources out of the compiled help.
    fs::remove_all(stage);
    fs::create_directories(stage);
    for (const auto& entry : fs::recursive_directory_iterator(source)) {
      const fs::path relative = fs::relative(entry.path(), source);
      const fs::path target = stage / relative;
      if (entry.is_directory()) {
        fs::create_directories(target);
        continue;
      }
      fs::create_directories(target.parent_path());
      // The first path component decides: ru/a/b.html is a Russian page, while a file at the top
      // level yields its own name and is copied byte for byte.
      const std::string language = relative.begin()->string();
      if (entry.path().extension() == ".html" && (language == "en" || language == "ru")) {
        const bool ru = language == "ru";
        WriteAll(target, zentrova::tools::MakeHelpPage(ReadAll(entry.path()), ru ? russian : english, ru));
      } else {
        fs::copy_file(entry.path(), target, fs::copy_options::overwrite_existing);
      }
    }
  } catch (const std::exception& e) {
    std::fprintf(stderr, "make_help_pages: %s\n", e.what());
    return 1;
  }
  return 0;
}
