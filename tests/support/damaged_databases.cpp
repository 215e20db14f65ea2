#include "tests/support/damaged_databases.h"

#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <memory>
#include <random>
#include <stdexcept>

#include "tests/support/test_files.h"

namespace zentrova::testing {

namespace fs = std::filesystem;

std::vector<DamagedCopy> DamagedCopies(const std::string& original_bytes) {
  using Family = DamagedCopy::Family;
  // Shared by the copies that start from the intact file, so the set outlives the caller's string.
  const auto original = std::make_shared<const std::string>(original_bytes);
  std::vector<DamagedCopy> damages;
  std::mt19937 random(20260611u);
  const auto below = [&random](std::size_t bound) { return static_cast<std::size_t>(random() % bound); };
  for (int i = 0; i < 120; ++i) {
    std::string bytes = *original;
    const std::size_t span = i < 40 ? std::min<std::size_t>(bytes.size(), 8192) : bytes.size();
    const int flips = 1 + static_cast<int>(below(8));
    std::string where = "flips at";
    for (int f = 0; f < flips; ++f) {
      const std::size_t at = below(span);
      bytes[at] = static_cast<char>(bytes[at] ^ static_cast<char>(1 + below(255)));
      where += ' ';
      where += std::to_string(at);
    }
    damages.push_back({where, Family::kFlips, [bytes](const fs::path& p) { WriteFile(p, bytes); }});
  }
  // Cuts, some on page bounds.
  for (int i = 0; i < 40; ++i) {
    std::size_t size = 1 + below(original->size() - 1);
    if (i % 4 == 0) size -= size % 4096;
    damages.push_back({"cut to " + std::to_string(size) + " bytes", Family::kCut,
                       [original, size](const fs::path& p) { WriteFile(p, original->substr(0, size)); }});
  }
  // Runs SQL on an intact copy, as a damaged or hand-edited file would have it.
  const auto edited = [original](std::string sql) {
    return [original, sql](const fs::path& p) {
      WriteFile(p, *original);
      WriteDatabase(p, sql);
    };
  };
  // One bad cell in each of the nine columns the memory load reads, and in an advice text.
  for (const std::string column :
       {"title", "title_eng", "short", "short_eng", "red", "green", "blue", "descript", "descript_eng"}) {
    const bool colour = column == "red" || column == "green" || column == "blue";
    const std::string value = colour ? "'x'"                       // a text in a colour
                                     : "CAST(X'41C328' AS TEXT)";  // a text that is no UTF-8
    damages.push_back({"bad cell in memory." + column, Family::kBadCell,
                       edited("UPDATE memory SET " + column + " = " + value + " WHERE _id = 4;")});
  }
  damages.push_back(
      {"binary advice", Family::kBadCell, edited("UPDATE hint SET hint = X'00FF' WHERE memory = 2;")});
  for (const std::string table : {"memory", "hint", "point"}) {
    damages.push_back({"no table " + table, Family::kDroppedTable, edited("DROP TABLE " + table + ";")});
  }
  damages.push_back({"no tables at all", Family::kDroppedTable,
                     edited("DROP TABLE memory; DROP TABLE hint; DROP TABLE point;")});
  damages.push_back({"named pipe", Family::kNamedPipe, [](const fs::path& p) {
                       if (::mkfifo(p.c_str(), 0600) != 0) {
                         throw std::runtime_error("mkfifo " + p.string() + ": " + std::strerror(errno));
                       }
                     }});
  return damages;
}

}  // namespace zentrova::testing
