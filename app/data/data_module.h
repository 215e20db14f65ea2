#pragma once
// The content database "Zentrova.dat": one read-only SQLite connection for the whole run, the advice and
// point lookups, and the two reads of the memory table. Main thread only.
//
// Errors: every lookup and read throws DatabaseError with the kind of failure and an English message (no
// connection, a missing table or column, a NULL or a text where an integer belongs, a damaged file). Only
// MakeMemory catches its own errors. A pair with no row is no error: the text is empty.

#include <array>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace zentrova::data {

// What went wrong with the content database, in kinds a person can act on; the program words the message
// in the user's language from this, with SQLite's own wording only as the detail.
enum class FailureKind {
  kMissing,         // no file at the path
  kNotRegularFile,  // a folder, a named pipe, a device or a socket
  kNotReadable,     // the file's permissions do not let this user read it
  kEmpty,           // a file of zero bytes
  kNotDatabase,     // no SQLite database, or one that holds none of the content tables
  kDamaged,         // damaged or cut short
  kLocked,          // held by another program
  kMissingTable,    // one table is missing: only the reads of that table fail
  kBadContent,      // a missing column, a NULL, a value of the wrong type, a text that is no UTF-8
  kNoConnection,    // a read after a failed open; the open's failure has been reported already
  kOther,
};

struct DatabaseFailure {
  FailureKind kind = FailureKind::kOther;
  std::filesystem::path path;  // the database file
  std::string table;           // the table concerned, empty when the whole file is
  std::string detail;          // SQLite's or the system's own wording, maybe empty
};

// Every read throws this. what() is a full English sentence for logs and tests; Failure() tells the kind.
class DatabaseError : public std::runtime_error {
 public:
  // A failure of kind kOther.
  explicit DatabaseError(const std::string& message);
  DatabaseError(DatabaseFailure failure, const std::string& message);
  const DatabaseFailure& Failure() const { return *failure_; }

 private:
  std::shared_ptr<const DatabaseFailure> failure_;  // shared: copying an exception must not throw
};

// The longest text of each kind that is read from the database, in characters; a longer one is cut there
// and ends in "…". Many times the longest text of the shipped database, and short enough that no database
// can make the start slow or the window busy while idle.
inline constexpr std::size_t kMaxTitleChars = 200;         // a memory type's title
inline constexpr std::size_t kMaxShortNameChars = 50;      // a memory type's short name
inline constexpr std::size_t kMaxDescriptionChars = 4000;  // a memory type's description
inline constexpr std::size_t kMaxAdviceChars = 4000;       // an advice or point text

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
  // the program). kOpenFailed: OpenFailure() tells why and OpenError() says it in one English sentence;
  // the program goes on without a connection and every later read throws a kNoConnection failure.
  // Only regular files are opened (a named pipe would block the open for ever). The file is opened
  // immutable: SQLite takes no lock and creates no file beside it (no -wal, -shm or -journal, whatever
  // the database's journal mode), since the program never writes and the file does not change while it
  // runs. The open checks the whole file at once rather than at the first lookup: an empty file, a file
  // that is no SQLite database or holds none of the three tables, and a damaged or truncated one
  // (SQLite's quick check) give kOpenFailed. A single missing table, or a missing column of the memory
  // loads (which name their columns), does not: only the reads of that table throw, with kMissingTable or
  // kBadContent. The `select *` reads find their columns by name when a row is read: a missing column
  // there, a NULL or a value of the wrong type makes that read throw kBadContent. Opening again first
  // closes the connection and forgets the failures reported so far.
  OpenResult Open();
  const std::string& OpenError() const { return open_error_; }
  // Set exactly when the last Open() did not give kOpen.
  const std::optional<DatabaseFailure>& OpenFailure() const { return open_failure_; }
  bool IsOpen() const;
  const std::filesystem::path& DatabasePath() const { return database_path_; }
  // The language switch as it stands now.
  bool English() const { return english_(); }

  // Each failure is told to the user once per run, wherever it shows: true the first time a failure of
  // this kind and table is offered, false after. A read after a failed open (kNoConnection) is never
  // new: the open's own failure was reported.
  bool FirstReport(const DatabaseFailure& failure);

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
  std::optional<DatabaseFailure> open_failure_;
  std::set<std::pair<FailureKind, std::string>> reported_;
  std::unique_ptr<Impl> impl_;
};

}  // namespace zentrova::data
