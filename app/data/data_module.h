#pragma once
// The content database "Zentrova.dat": one read-only SQLite connection for the whole run, the advice and
// point lookups, and the two reads of the memory table. Main thread only.
//
// Errors: every lookup and read throws DatabaseError with a message the user can read (no connection, a
// missing table or column, a NULL or a text where an integer belongs, a damaged file). Only MakeMemory
// catches its own errors. A pair with no row is no error: the text is empty.

#include <array>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace zentrova::data {

// Shown, in both languages, when the database is not beside the program; the program then ends.

class DatabaseError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// One row of the language load: texts in both languages and the colour components as stored.
struct MemoryTexts {
  std::string title, title_eng;
  std::string short_name, short_eng;
  std::int64_t red = 0, green = 0, blue = 0;
  std::string descript, descript_eng;
  // red + green×256 + blue×65536, each component taken as its low eight bits (256 counts as 0, 300 as 44).
  std::uint32_t Color() const;
};

// A full row of the memory table, as the points list reads it for the chosen type.
struct MemoryRow : MemoryTexts {
  std::int64_t id = 0;
  // point[n] / point_eng[n]: the text shown beside this type's shared point with type n.
  std::array<std::string, 7> point, point_eng;
};

class TDataModuleDM {
 public:
  enum class OpenResult { kOpen, kMissing, kOpenFailed };

  // `program_path` is the program's own full path; the database is that path with the extension ".dat".
  // `english` is the language switch, read at the moment of every call.
  // REQUIRES: `english` is callable (an empty function throws std::invalid_argument).
  TDataModuleDM(std::filesystem::path program_path, std::function<bool()> english);
  ~TDataModuleDM();
  TDataModuleDM(const TDataModuleDM&) = delete;
  TDataModuleDM& operator=(const TDataModuleDM&) = delete;

  // Locates the file and opens it read-only. kMissing: no file at the path (the caller says so and ends
  // the program). kOpenFailed: OpenError() holds the reason; the program
  // goes on without a connection and every later lookup throws.
  // The open checks the file at once rather than at the first lookup: an empty file, a file that is no
  // SQLite database, a damaged or truncated one (SQLite's quick check), a missing table and a missing
  // column of the two memory loads, which name their columns (every statement is prepared here, once),
  // all give kOpenFailed. The `select *` reads find their columns by name when a row is read: a missing
  // column there, a NULL or a value of the wrong type makes that read throw. Opening again first closes
  // the connection.
  OpenResult Open();
  const std::string& OpenError() const { return open_error_; }
  bool IsOpen() const;
  const std::filesystem::path& DatabasePath() const { return database_path_; }

  // The advice for `memory` at `percent` (keyed by PercentBand) in the current language.
  std::string MakeHint(std::uint8_t memory, std::uint8_t percent);
  // The point text for `memory` at `percent` (keyed by PointBand) in the current language.
  std::string MakePoint(std::uint8_t memory, std::uint8_t percent);
  // All rows of the memory table in _id order (the load that applies the language), however many there
  // are; the caller decides what a count other than seven means. Throws on the first bad row, returning none.
  std::vector<MemoryTexts> LoadMemoryTable();
  // The row whose _id is `memory`; throws DatabaseError when there is none.
  MemoryRow ReadMemory(std::uint8_t memory);
  // Clears `items` and adds the Russian title of every type in _id order. On an error the items added so
  // far stay and the error's message is returned (the caller shows it captioned "Ошибка!").
  std::optional<std::string> MakeMemory(std::vector<std::string>& items);

 private:
  struct Impl;
  // The open connection; throws DatabaseError naming the file (and why the open failed) when there is none.
  Impl& Connection() const;

  std::filesystem::path database_path_;
  std::function<bool()> english_;
  std::string open_error_;
  std::unique_ptr<Impl> impl_;
};

}  // namespace zentrova::data
