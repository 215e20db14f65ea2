#include "tests/support/test_files.h"

#include <sys/stat.h>

#include <fstream>
#include <iterator>
#include <random>
#include <stdexcept>

#include "app/data/sqlite_handle.h"

namespace zentrova::testing {

TempFolder::TempFolder() {
  std::random_device random;
  const auto base = std::filesystem::temp_directory_path();
  for (int attempt = 0; attempt < 100; ++attempt) {
    auto candidate = base / ("zentrova-test-" + std::to_string(random()));
    if (std::filesystem::create_directory(candidate)) {
      // Only the test's own user may enter: a test hands it to a program as its runtime folder, and a
      // program rightly refuses one that others may read.
      std::filesystem::permissions(candidate, std::filesystem::perms::owner_all,
                                   std::filesystem::perm_options::replace);
      path_ = std::move(candidate);
      return;
    }
  }
  throw std::runtime_error("cannot create a temporary folder");
}

TempFolder::~TempFolder() {
  // A destructor that throws ends the whole test program, so both calls below take an error code
  // and leave it unread.
  std::error_code ignored;
  // A test may have taken the write permission away; give it back so the folder can go.
  std::filesystem::permissions(path_, std::filesystem::perms::owner_all, std::filesystem::perm_options::add,
                               ignored);
  std::filesystem::remove_all(path_, ignored);
}

std::filesystem::path Folder(const std::filesystem::path& path, mode_t mode) {
  std::filesystem::create_directories(path);
  if (::chmod(path.c_str(), mode) != 0) throw std::runtime_error("cannot set the mode of " + path.string());
  return path;
}

std::string ReadFile(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) throw std::runtime_error("cannot read " + path.string());
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void WriteFile(const std::filesystem::path& path, std::string_view bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  if (!out) throw std::runtime_error("cannot write " + path.string());
}

void WriteDatabase(const std::filesystem::path& path, const std::string& sql) {
  sqlite3* raw = nullptr;
  const int opened =
      sqlite3_open_v2(path.string().c_str(), &raw, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
  // Wrapped before the result is checked, because SQLite can hand back a handle even when opening
  // fails and that handle still needs closing. It also has to stay open while its error message is
  // read.
  const data::SqliteDatabase db(raw);
  if (opened != SQLITE_OK) {
    throw std::runtime_error("cannot create " + path.string() + ": " +
                             (raw ? sqlite3_errmsg(raw) : "out of memory"));
  }
  // One transaction without syncs: fixtures are rebuilt for every case and need no durability.
  const std::string script = "PRAGMA synchronous = OFF; BEGIN;\n" + sql + "\nCOMMIT;";
  // A failing statement stops the script before COMMIT, so nothing from `sql` is kept. As the
  // script opens the transaction itself, `sql` must not contain a BEGIN of its own.
  char* error = nullptr;
  const int result = sqlite3_exec(db.get(), script.c_str(), nullptr, nullptr, &error);
  // Copied before the buffer is freed. SQLite leaves the pointer null on success.
  const std::string message = error ? error : "";
  sqlite3_free(error);
  if (result != SQLITE_OK) throw std::runtime_error("fixture SQL failed: " + message);
}

model::Moment At(int year, int month, int day, int hour, int minute, int second) {
  const auto moment = model::Moment::FromFields(year, month, day, hour, minute, second);
  if (!moment) throw std::invalid_argument("not a moment");
  return *moment;
}

}  // namespace zentrova::testing
