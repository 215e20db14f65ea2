/*
 * Gives a test its own folder and fills it: TempFolder's operator/ yields paths that the read and
 * write helpers take. A failed open or SQL run throws std::runtime_error, while cleanup stays
 * silent.
 */
#pragma once
// Small fixtures for the content database tests: a temporary folder that removes itself, and databases
// and plain files written into it.

#include <sqlite3.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <stdexcept>
#include <string>
#include <string_view>

namespace zentrova::testing {

class TempFolder {
 public:
  TempFolder() {
    std::random_device random;
    const auto base = std::filesystem::temp_directory_path();
    for (int attempt = 0; attempt < 100; ++attempt) {
      auto candidate = base / ("zentrova-data-test-" + std::to_string(random()));
      // False means the folder already exists. It is then left to its owner and another random
      // number is tried.
      if (std::filesystem::create_directory(candidate)) {
        path_ = std::move(candidate);
        return;
      }
    }
    throw std::runtime_error("cannot create a temporary folder");
  }
  ~TempFolder() {
    // With an error_code a failed removal does not throw; an exception leaving the destructor
    // would end the program.
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
  }
  // A copy would delete the same folder a second time, perhaps while the other is still in use.
  TempFolder(const TempFolder&) = delete;
  TempFolder& operator=(const TempFolder&) = delete;

  const std::filesystem::path& path() const { return path_; }
  std::filesystem::path operator/(std::string_view name) const { return path_ / name; }

 private:
  std::filesystem::path path_;
};

inline std::string ReadFile(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) throw std::runtime_error("cannot read " + path.string());
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

inline void WriteFile(const std::filesystem::path& path, std::string_view bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  if (!out) throw std::runtime_error("cannot write " + path.string());
}

// Creates (or extends) the SQLite database at `path` by running `sql`.
inline void WriteDatabase(const std::filesystem::path& path, const std::string& sql) {
  sqlite3* db = nullptr;
  if (sqlite3_open_v2(path.string().c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) !=
      SQLITE_OK) {
    // SQLite usually hands back a handle even when opening fails. Its message must be copied
    // before the close, which frees it.
    const std::string message = db ? sqlite3_errmsg(db) : "out of memory";
    sqlite3_close(db);
    throw std::runtime_error("cannot create " + path.string() + ": " + message);
  }
  // One transaction without syncs: fixtures are rebuilt for every case and need no durability.
  const std::string script = "PRAGMA synchronous = OFF; BEGIN;\n" + sql + "\nCOMMIT;";
  char* error = nullptr;
  const int result = sqlite3_exec(db, script.c_str(), nullptr, nullptr, &error);
  // Copied first, so that the buffer and the connection are released before anything throws.
  const std::string message = error ? error : "";
  sqlite3_free(error);
  sqlite3_close(db);
  if (result != SQLITE_OK) throw std::runtime_error("fixture SQL failed: " + message);
}

}  // namespace zentrova::testing
