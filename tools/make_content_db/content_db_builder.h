#pragma once
// Builds the content database "Zentrova.dat" from its SQL sources at build time.
//
// The sources run in the given order, statement by statement, on a fresh database made in a temporary file
// beside the output; only when every statement has succeeded and the result passes SQLite's own integrity
// check does the temporary file replace the output. A failed build therefore leaves either the previous
// output or none, never a half-made database.

#include <filesystem>
#include <string>
#include <vector>

namespace zentrova::tools {

struct BuildResult {
  bool ok = false;
  // On failure: what went wrong, naming the source file and the line of the failing statement.
  std::string error;
};

// Sources must be UTF-8 (a leading byte-order mark is skipped); an invalid byte sequence is an error that
// names the line, so a text saved in another encoding never reaches the database.
BuildResult BuildContentDatabase(const std::filesystem::path& output,
                                 const std::vector<std::filesystem::path>& sources);

}  // namespace zentrova::tools
