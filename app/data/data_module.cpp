#include "app/data/data_module.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <cstring>
#include <string_view>
#include <system_error>
#include <utility>

#include "app/data/sqlite_handle.h"
#include "model/bands.h"
#include "model/utf8.h"
#include "model/win_color.h"
#include "platform/companion_files.h"

namespace zentrova::data {
namespace {

namespace fs = std::filesystem;

// The statements exactly as the module has always run them; only their parameter values change.
constexpr const char* kHintSql = "select * from hint where memory = :MEMORY and\npercent = :PERCENT";
constexpr const char* kPointSql = "select * from point \nwhere memory = :MEMORY and percent = :PERCENT";
constexpr const char* kMemorySql = "select * from Memory where _id = :MEMORY";
constexpr const char* kMemoryLoadSql =
    "select title, title_eng, short, short_eng, red, green, blue, descript, descript_eng from memory order "
    "by _id";
constexpr const char* kMemoryTitlesSql = "select title from memory order by _id";

using Database = SqliteDatabase;
using Statement = SqliteStatement;

// Returns a prepared statement to its unused state when a call ends, by return or by exception, so that
// no statement holds a read transaction between calls and the next call starts afresh.
class ResetOnExit {
 public:
  explicit ResetOnExit(sqlite3_stmt* stmt) : stmt_(stmt) {}
  ~ResetOnExit() {
    sqlite3_reset(stmt_);
    sqlite3_clear_bindings(stmt_);
  }
  ResetOnExit(const ResetOnExit&) = delete;
  ResetOnExit& operator=(const ResetOnExit&) = delete;

 private:
  sqlite3_stmt* stmt_;
};

// The kind of failure an SQLite result code stands for. `reading_file` is set while the open reads the
// file as a whole (its header, schema and pages): a plain SQL error there can only come from the file,
// since the statements themselves are fixed.
FailureKind KindOf(int code, int system_errno, bool reading_file) {
  switch (code & 0xFF) {
    case SQLITE_NOTADB:
      return FailureKind::kNotDatabase;
    case SQLITE_CORRUPT:
    case SQLITE_IOERR:
    case SQLITE_FORMAT:
    case SQLITE_RANGE:
      return FailureKind::kDamaged;
    case SQLITE_BUSY:
    case SQLITE_LOCKED:
      return FailureKind::kLocked;
    case SQLITE_PERM:
    case SQLITE_AUTH:
    case SQLITE_CANTOPEN:
      return system_errno == EACCES || system_errno == EPERM ? FailureKind::kNotReadable
                                                             : FailureKind::kOther;
    case SQLITE_ERROR:
    case SQLITE_SCHEMA:
    case SQLITE_MISMATCH:
    case SQLITE_CONSTRAINT:
      return reading_file ? FailureKind::kDamaged : FailureKind::kBadContent;
    default:
      return FailureKind::kOther;
  }
}

[[noreturn]] void ThrowTableError(const fs::path& path, std::string_view table, std::string_view what,
                                  FailureKind kind = FailureKind::kBadContent) {
  throw DatabaseError({kind, path, std::string(table), std::string(what)},
                      "Content database error in table \"" + std::string(table) + "\": " + std::string(what));
}

[[noreturn]] void ThrowColumnError(const fs::path& path, std::string_view table, std::string_view column,
                                   std::string_view what, std::string_view row) {
  const std::string detail =
      "column \"" + std::string(column) + "\": " + std::string(what) + " (" + std::string(row) + ")";
  throw DatabaseError({FailureKind::kBadContent, path, std::string(table), detail},
                      "Content database error in table \"" + std::string(table) + "\", " + detail + ".");
}

// One row of a result, its columns found by name as the statement reports them (case-insensitive, as SQL
// names are), whatever their order in the table.
class RowReader {
 public:
  RowReader(const fs::path& path, sqlite3_stmt* stmt, std::string_view table, std::string row)
      : path_(path), stmt_(stmt), table_(table), row_(std::move(row)) {}

  // The text of `column`, cut after `max_chars` characters (then ending in "…").
  std::string Text(const char* column, std::size_t max_chars) const {
    const int index = Index(column);
    switch (sqlite3_column_type(stmt_, index)) {
      case SQLITE_TEXT:
        break;
      case SQLITE_NULL:
        ThrowColumnError(path_, table_, column, "no value (NULL) where a text belongs", row_);
      case SQLITE_BLOB:
        ThrowColumnError(path_, table_, column, "binary data where a text belongs", row_);
      default:
        ThrowColumnError(path_, table_, column, "a number where a text belongs", row_);
    }
    const auto* bytes = reinterpret_cast<const char*>(sqlite3_column_text(stmt_, index));
    const int size = sqlite3_column_bytes(stmt_, index);
    if (bytes == nullptr)
      ThrowColumnError(path_, table_, column, "the text cannot be read (out of memory)", row_);
    // Only what is kept is copied and checked: the cut falls before the first byte of character
    // max_chars + 1.
    std::size_t kept = 0;
    std::size_t characters = 0;
    const auto length = static_cast<std::size_t>(size);
    while (kept < length) {
      if ((static_cast<unsigned char>(bytes[kept]) & 0xC0) != 0x80 && ++characters > max_chars) break;
      ++kept;
    }
    std::string text(bytes, kept);
    if (model::FindInvalidUtf8(text))
      ThrowColumnError(path_, table_, column, "a text that is not valid UTF-8", row_);
    if (kept < length) text += "\u2026";
    return text;
  }

  std::int64_t Integer(const char* column) const {
    const int index = Index(column);
    switch (sqlite3_column_type(stmt_, index)) {
      case SQLITE_INTEGER:
        return sqlite3_column_int64(stmt_, index);
      case SQLITE_NULL:
        ThrowColumnError(path_, table_, column, "no value (NULL) where an integer belongs", row_);
      case SQLITE_TEXT:
        ThrowColumnError(path_, table_, column, "a text where an integer belongs", row_);
      case SQLITE_FLOAT:
        ThrowColumnError(path_, table_, column, "a fractional number where an integer belongs", row_);
      default:
        ThrowColumnError(path_, table_, column, "binary data where an integer belongs", row_);
    }
  }

 private:
  int Index(const char* column) const {
    const int count = sqlite3_column_count(stmt_);
    for (int i = 0; i < count; ++i) {
      const char* name = sqlite3_column_name(stmt_, i);
      if (name != nullptr && sqlite3_stricmp(name, column) == 0) return i;
    }
    ThrowTableError(path_, table_, "no column \"" + std::string(column) + "\".");
  }

  const fs::path& path_;
  sqlite3_stmt* stmt_;
  std::string_view table_;
  std::string row_;
};

// The nine columns that every read of a memory row takes.
void ReadMemoryTexts(const RowReader& row, MemoryTexts& texts) {
  texts.title = row.Text("title", kMaxTitleChars);
  texts.title_eng = row.Text("title_eng", kMaxTitleChars);
  texts.short_name = row.Text("short", kMaxShortNameChars);
  texts.short_eng = row.Text("short_eng", kMaxShortNameChars);
  texts.red = row.Integer("red");
  texts.green = row.Integer("green");
  texts.blue = row.Integer("blue");
  texts.descript = row.Text("descript", kMaxDescriptionChars);
  texts.descript_eng = row.Text("descript_eng", kMaxDescriptionChars);
}

}  // namespace

std::uint32_t MemoryTexts::Color() const {
  // Only the low byte of each column counts, as in the colour value the columns were split from.
  return model::RgbToWin(static_cast<int>(red & 0xFF), static_cast<int>(green & 0xFF),
                         static_cast<int>(blue & 0xFF));
}

// A statement prepared at the open, or why it could not be (its table or a named column is missing).
struct Prepared {
  Statement stmt;
  std::optional<DatabaseFailure> failure;
  std::string message;  // the English sentence that goes with `failure`

  // The statement, or its failure thrown.
  sqlite3_stmt* Get() const {
    if (failure) throw DatabaseError(*failure, message);
    return stmt.get();
  }
};

struct TDataModuleDM::Impl {
  fs::path path;
  // Declared first, destroyed last: every statement is finalised before the connection closes, the
  // memory-row, advice and point statements in that order.
  Database db;
  Prepared memory_titles;
  Prepared memory_load;
  Prepared point;
  Prepared hint;
  Prepared memory;

  // Steps `stmt` once more: true with a row, false at the end; a failure names the table.
  bool Step(sqlite3_stmt* stmt, std::string_view table) const {
    const int result = sqlite3_step(stmt);
    if (result == SQLITE_ROW) return true;
    if (result == SQLITE_DONE) return false;
    ThrowTableError(path, table, std::string(sqlite3_errmsg(db.get())) + ".",
                    KindOf(result, sqlite3_system_errno(db.get()), false));
  }

  void Bind(sqlite3_stmt* stmt, const char* parameter, int value) const {
    if (sqlite3_bind_int(stmt, sqlite3_bind_parameter_index(stmt, parameter), value) != SQLITE_OK) {
      const std::string detail =
          std::string("cannot set the parameter ") + parameter + ": " + sqlite3_errmsg(db.get());
      throw DatabaseError({FailureKind::kOther, path, {}, detail}, "Content database error: " + detail + ".");
    }
  }

  // The advice and point lookups: the first row of the pair, in the chosen language; no row, no text.
  // Both languages are read, so a damaged text is reported whichever language is shown.
  std::string Lookup(const Prepared& prepared, std::string_view table, std::string_view band_name,
                     std::uint8_t memory_index, std::uint8_t band, bool english) const {
    sqlite3_stmt* stmt = prepared.Get();
    ResetOnExit reset(stmt);
    Bind(stmt, ":MEMORY", memory_index);
    Bind(stmt, ":PERCENT", band);
    if (!Step(stmt, table)) return {};
    const RowReader row(path, stmt, table,
                        "row for memory " + std::to_string(memory_index) + ", " + std::string(band_name) +
                            " " + std::to_string(band));
    std::string text_eng = row.Text("hint_eng", kMaxAdviceChars);
    std::string text = row.Text("hint", kMaxAdviceChars);
    return english ? std::move(text_eng) : std::move(text);
  }
};

namespace {

std::string OpenFailureText(const fs::path& path, std::string_view reason) {
  return "Cannot open the content database \"" + path.string() + "\": " + std::string(reason) + ".";
}

// A failure of the open as a whole: the file is unusable.
struct OpenFailed {
  FailureKind kind;
  std::string detail;
};

OpenFailed SqliteFailure(sqlite3* db, int code) {
  return {KindOf(code, sqlite3_system_errno(db), true), sqlite3_errmsg(db)};
}

// SQLite reads pages only when a query needs them, so a file cut short or overwritten in the middle would
// otherwise pass the open and fail later, at an arbitrary lookup. The file is small; checking it whole
// at the open costs a few milliseconds.
void QuickCheck(sqlite3* db) {
  sqlite3_stmt* raw = nullptr;
  int result = sqlite3_prepare_v2(db, "PRAGMA quick_check", -1, &raw, nullptr);
  const Statement check(raw);
  if (result != SQLITE_OK) throw SqliteFailure(db, result);
  std::string first_problem;
  int problems = 0;
  while ((result = sqlite3_step(check.get())) == SQLITE_ROW) {
    const auto* line = reinterpret_cast<const char*>(sqlite3_column_text(check.get(), 0));
    const std::string_view text = line ? line : "";
    // "ok" alone means a sound file; "*** in database main ***" only heads the list of problems.
    if (text == "ok" || text.starts_with("***")) continue;
    if (problems++ == 0) first_problem = text;
  }
  if (result != SQLITE_DONE) throw SqliteFailure(db, result);
  if (problems == 1) throw OpenFailed{FailureKind::kDamaged, "the file is damaged (" + first_problem + ")"};
  if (problems > 1) {
    throw OpenFailed{FailureKind::kDamaged, "the file is damaged (" + first_problem + ", and " +
                                                std::to_string(problems - 1) + " more problems)"};
  }
}

// The names of the three content tables that the file holds, lower case.
std::set<std::string> ContentTables(sqlite3* db) {
  sqlite3_stmt* raw = nullptr;
  int result = sqlite3_prepare_v2(db,
                                  "select lower(name) from sqlite_schema where type = 'table' and "
                                  "lower(name) in ('memory', 'hint', 'point')",
                                  -1, &raw, nullptr);
  const Statement list(raw);
  if (result != SQLITE_OK) throw SqliteFailure(db, result);
  std::set<std::string> names;
  while ((result = sqlite3_step(list.get())) == SQLITE_ROW) {
    const auto* name = reinterpret_cast<const char*>(sqlite3_column_text(list.get(), 0));
    if (name != nullptr) names.insert(name);
  }
  if (result != SQLITE_DONE) throw SqliteFailure(db, result);
  return names;
}

// Prepares one fixed statement on `table`. A missing table or column fails only this statement; any
// other failure concerns the whole file and fails the open.
Prepared Prepare(sqlite3* db, const fs::path& path, const char* sql, const std::string& table,
                 const std::set<std::string>& tables) {
  Prepared prepared;
  sqlite3_stmt* stmt = nullptr;
  const int result = sqlite3_prepare_v3(db, sql, -1, SQLITE_PREPARE_PERSISTENT, &stmt, nullptr);
  prepared.stmt.reset(stmt);
  if (result == SQLITE_OK && stmt != nullptr) return prepared;
  prepared.stmt.reset();
  const std::string reason = sqlite3_errmsg(db);
  if ((result & 0xFF) != SQLITE_ERROR) throw SqliteFailure(db, result);
  const bool missing = !tables.contains(table);
  prepared.failure =
      DatabaseFailure{missing ? FailureKind::kMissingTable : FailureKind::kBadContent, path, table, reason};
  prepared.message = "Content database error in table \"" + table + "\": " + reason + ".";
  return prepared;
}

// "file:" URI of `path` with every byte outside the plain set written as %HH, so that "?", "#" and "%"
// in a folder name stay part of the path.
std::string FileUri(const fs::path& path, std::string_view query) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string uri = "file:";
  for (const char8_t c8 : path.u8string()) {
    const auto c = static_cast<unsigned char>(c8);
    if (std::isalnum(c) != 0 || c == '/' || c == '-' || c == '_' || c == '.' || c == '~') {
      uri += static_cast<char>(c);
    } else {
      uri += '%';
      uri += kHex[c >> 4];
      uri += kHex[c & 0xF];
    }
  }
  return uri + "?" + std::string(query);
}

std::string FileTypeName(fs::file_type type) {
  switch (type) {
    case fs::file_type::directory:
      return "this is a folder";
    case fs::file_type::fifo:
      return "this is a named pipe";
    case fs::file_type::socket:
      return "this is a socket";
    case fs::file_type::block:
    case fs::file_type::character:
      return "this is a device";
    default:
      return "this is not a regular file";
  }
}

// What the file is, before SQLite touches it: SQLite would block for ever on a named pipe, report a
// folder as "unable to open" and take an empty file for an empty database.
std::optional<OpenFailed> CheckFile(const fs::path& path) {
  const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
  if (fd < 0) {
    const int error = errno;
    const std::string detail = std::strerror(error);
    if (error == EACCES || error == EPERM) return OpenFailed{FailureKind::kNotReadable, detail};
    if (error == EISDIR) return OpenFailed{FailureKind::kNotRegularFile, "this is a folder"};
    return OpenFailed{FailureKind::kOther, detail};
  }
  struct stat info {};
  const int stat_result = ::fstat(fd, &info);
  const int stat_error = errno;
  ::close(fd);
  if (stat_result != 0) return OpenFailed{FailureKind::kOther, std::strerror(stat_error)};
  switch (info.st_mode & S_IFMT) {
    case S_IFREG:
      break;
    case S_IFDIR:
      return OpenFailed{FailureKind::kNotRegularFile, "this is a folder"};
    case S_IFIFO:
      return OpenFailed{FailureKind::kNotRegularFile, "this is a named pipe"};
    case S_IFSOCK:
      return OpenFailed{FailureKind::kNotRegularFile, "this is a socket"};
    default:
      return OpenFailed{FailureKind::kNotRegularFile, "this is a device"};
  }
  if (info.st_size == 0) return OpenFailed{FailureKind::kEmpty, "the file is empty"};
  return std::nullopt;
}

}  // namespace

DatabaseError::DatabaseError(const std::string& message)
    : std::runtime_error(message),
      failure_(
          std::make_shared<const DatabaseFailure>(DatabaseFailure{FailureKind::kOther, {}, {}, message})) {}

DatabaseError::DatabaseError(DatabaseFailure failure, const std::string& message)
    : std::runtime_error(message), failure_(std::make_shared<const DatabaseFailure>(std::move(failure))) {}

TDataModuleDM::TDataModuleDM(std::filesystem::path program_path, std::function<bool()> english)
    : database_path_(platform::CompanionFile(program_path, ".dat")), english_(std::move(english)) {
  if (!english_) throw std::invalid_argument("TDataModuleDM needs the language switch");
}

TDataModuleDM::~TDataModuleDM() = default;

TDataModuleDM::OpenResult TDataModuleDM::Open() {
  impl_.reset();
  open_error_.clear();
  open_failure_.reset();
  reported_.clear();

  const auto fail = [this](const OpenFailed& failed) {
    open_failure_ = DatabaseFailure{failed.kind, database_path_, {}, failed.detail};
    open_error_ = OpenFailureText(database_path_, failed.detail);
    return OpenResult::kOpenFailed;
  };

  std::error_code ec;
  const auto status = fs::status(database_path_, ec);
  // A link that leads nowhere is as good as no file.
  if (status.type() == fs::file_type::not_found) {
    open_failure_ = DatabaseFailure{FailureKind::kMissing, database_path_, {}, {}};
    return OpenResult::kMissing;
  }
  if (ec) {
    return fail(
        {ec == std::errc::permission_denied ? FailureKind::kNotReadable : FailureKind::kOther, ec.message()});
  }
  // Not even opened: opening a device may have effects of its own.
  if (!fs::is_regular_file(status)) return fail({FailureKind::kNotRegularFile, FileTypeName(status.type())});
  if (const auto failed = CheckFile(database_path_)) return fail(*failed);

  auto impl = std::make_unique<Impl>();
  impl->path = database_path_;
  sqlite3* raw = nullptr;
  // immutable=1: no lock, no journal or WAL files read or made beside the database.
  const std::string uri = FileUri(database_path_, "immutable=1");
  const int opened = sqlite3_open_v2(uri.c_str(), &raw, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, nullptr);
  impl->db.reset(raw);
  if (opened != SQLITE_OK) {
    if (raw == nullptr) return fail({FailureKind::kOther, "out of memory"});
    return fail(SqliteFailure(raw, opened));
  }
  sqlite3_extended_result_codes(raw, 1);
  // The file is data, not code: no schema-defined function with side effects may run while we read it.
  sqlite3_db_config(raw, SQLITE_DBCONFIG_TRUSTED_SCHEMA, 0, nullptr);
  sqlite3_db_config(raw, SQLITE_DBCONFIG_DEFENSIVE, 1, nullptr);

  // Preparing reads the schema. A file that is no database fails here; a missing table or a column that
  // the memory loads name fails only its own statements.
  try {
    QuickCheck(raw);
    const std::set<std::string> tables = ContentTables(raw);
    if (tables.empty()) {
      return fail({FailureKind::kNotDatabase, "it holds none of the tables memory, hint and point"});
    }
    impl->hint = Prepare(raw, database_path_, kHintSql, "hint", tables);
    impl->point = Prepare(raw, database_path_, kPointSql, "point", tables);
    impl->memory = Prepare(raw, database_path_, kMemorySql, "memory", tables);
    impl->memory_load = Prepare(raw, database_path_, kMemoryLoadSql, "memory", tables);
    impl->memory_titles = Prepare(raw, database_path_, kMemoryTitlesSql, "memory", tables);
  } catch (const OpenFailed& failed) {
    return fail(failed);
  }
  impl_ = std::move(impl);
  return OpenResult::kOpen;
}

bool TDataModuleDM::IsOpen() const { return impl_ != nullptr; }

bool TDataModuleDM::FirstReport(const DatabaseFailure& failure) {
  if (failure.kind == FailureKind::kNoConnection) return false;
  return reported_.emplace(failure.kind, failure.table).second;
}

TDataModuleDM::Impl& TDataModuleDM::Connection() const {
  if (!impl_) {
    const std::string message =
        open_error_.empty() ? "No connection to the content database \"" + database_path_.string() + "\"."
                            : "No connection to the content database. " + open_error_;
    throw DatabaseError({FailureKind::kNoConnection, database_path_, {}, open_error_}, message);
  }
  return *impl_;
}

std::string TDataModuleDM::MakeHint(std::uint8_t memory, std::uint8_t percent) {
  const Impl& db = Connection();
  return db.Lookup(db.hint, "hint", "band", memory, model::PercentBand(percent), english_());
}

std::string TDataModuleDM::MakePoint(std::uint8_t memory, std::uint8_t percent) {
  const Impl& db = Connection();
  return db.Lookup(db.point, "point", "point band", memory, model::PointBand(percent), english_());
}

std::vector<MemoryTexts> TDataModuleDM::LoadMemoryTable() {
  const Impl& db = Connection();
  sqlite3_stmt* stmt = db.memory_load.Get();
  ResetOnExit reset(stmt);
  std::vector<MemoryTexts> rows;
  while (db.Step(stmt, "memory")) {
    const RowReader row(db.path, stmt, "memory", "row " + std::to_string(rows.size() + 1) + " in _id order");
    ReadMemoryTexts(row, rows.emplace_back());
  }
  return rows;
}

MemoryRow TDataModuleDM::ReadMemory(std::uint8_t memory) {
  const Impl& db = Connection();
  sqlite3_stmt* stmt = db.memory.Get();
  ResetOnExit reset(stmt);
  db.Bind(stmt, ":MEMORY", memory);
  if (!db.Step(stmt, "memory")) {
    ThrowTableError(db.path, "memory", "no row with _id " + std::to_string(memory) + ".");
  }
  const RowReader row(db.path, stmt, "memory", "row _id " + std::to_string(memory));
  MemoryRow result;
  result.id = row.Integer("_id");
  ReadMemoryTexts(row, result);
  for (std::size_t n = 0; n < result.point.size(); ++n) {
    const std::string column = "point" + std::to_string(n);
    result.point[n] = row.Text(column.c_str(), kMaxAdviceChars);
    result.point_eng[n] = row.Text((column + "_eng").c_str(), kMaxAdviceChars);
  }
  return result;
}

std::optional<std::string> TDataModuleDM::MakeMemory(std::vector<std::string>& items) {
  items.clear();
  try {
    const Impl& db = Connection();
    sqlite3_stmt* stmt = db.memory_titles.Get();
    ResetOnExit reset(stmt);
    while (db.Step(stmt, "memory")) {
      const RowReader row(db.path, stmt, "memory",
                          "row " + std::to_string(items.size() + 1) + " in _id order");
      items.push_back(row.Text("title", kMaxTitleChars));
    }
  } catch (const std::exception& error) {
    return std::string(error.what());
  }
  return std::nullopt;
}

}  // namespace zentrova::data
