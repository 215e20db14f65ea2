#pragma once
// Damaged copies of a content database, made from a fixed seed so that every run sees the same files:
// byte flips (anywhere, and in the header and first pages where SQLite keeps the schema), cuts, one bad
// cell in each column the memory load reads, a binary advice text, dropped tables and a named pipe in
// place of the file.

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace zentrova::testing {

struct DamagedCopy {
  enum class Family { kFlips, kCut, kBadCell, kDroppedTable, kNamedPipe };
  std::string name;  // unique within the set, e.g. "flips at 12 4000", "no table hint"
  Family family;
  // Writes the damaged copy at the given path (which must not exist yet); throws when it cannot.
  std::function<void(const std::filesystem::path&)> make;
};

// The fixed set, made from the bytes of an intact database (at least a few pages long).
std::vector<DamagedCopy> DamagedCopies(const std::string& original);

}  // namespace zentrova::testing
