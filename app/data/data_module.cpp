#include "app/data/data_module.h"

#include <string_view>
#include <system_error>
#include <utility>

#include "app/data/sqlite_handle.h"
#include "model/bands.h"
#include "model/utf8.h"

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

[[noreturn]] void ThrowTableError(std::string_view table, std::string_view what) {
  throw DatabaseError("Content database error in table \"" + std::string(table) + "\": " + std::string(what));
}

[[noreturn]] void ThrowColumnError(std::string_view table, std::string_view column, std::string_view what,
                                   std::string_view row) {
  throw DatabaseError("Content database error in table \"" + std::string(table) + "\", column \"" +
                      std::string(column) + "\": " + std::string(what) + " (" + std::string(row) + ").");
}

// One row of a result, its columns found by name as the statement reports them (case-insensitive, as SQL
// names are), whatever their order in the table.
class RowReader {
 public:
  RowReader(sqlite3_stmt* stmt, std::string_view table, std::string row)
      : stmt_(stmt), table_(table), row_(std::move(row)) {}

  std::string Text(const char* column) const {
    const int index = Index(column);
    switch (sqlite3_column_type(stmt_, index)) {
      case SQLITE_TEXT:
        break;
      case SQLITE_NULL:
        ThrowColumnError(table_, column, "no value (NULL) where a text belongs", row_);
      case SQLITE_BLOB:
        ThrowColumnError(table_, column, "binary data where a text belongs", row_);
      default:
        ThrowColumnError(table_, column, "a number where a text belongs", row_);
    }
    const auto* bytes = reinterpret_cast<const char*>(sqlite3_column_text(stmt_, index));
    const int size = sqlite3_column_bytes(stmt_, index);
    if (bytes == nullptr) ThrowColumnError(table_, column, "the text cannot be read (out of memory)", row_);
    std::string text(bytes, static_cast<std::size_t>(size));
    if (model::FindInvalidUtf8(text))
      ThrowColumnError(table_, column, "a text that is not valid UTF-8", row_);
    return text;
  }

  std::int64_t Integer(const char* column) const {
    const int index = Index(column);
    switch (sqlite3_column_type(stmt_, index)) {
      case SQLITE_INTEGER:
        return sqlite3_column_int64(stmt_, index);
      case SQLITE_NULL:
        ThrowColumnError(table_, column, "no value (NULL) where an integer belongs", row_);
      case SQLITE_TEXT:
        ThrowColumnError(table_, column, "a text where an integer belongs", row_);
      case SQLITE_FLOAT:
        ThrowColumnError(table_, column, "a fractional number where an integer belongs", row_);
      default:
        ThrowColumnError(table_, column, "binary data where an integer belongs", row_);
    }
  }

 private:
  int Index(const char* column) const {
    const int count = sqlite3_column_count(stmt_);
    for (int i = 0; i < count; ++i) {
      const char* name = sqlite3_column_name(stmt_, i);
      if (name != nullptr && sqlite3_stricmp(name, column) == 0) return i;
    }
    ThrowTableError(table_, "no column \"" + std::string(column) + "\".");
  }

  sqlite3_stmt* stmt_;
  std::string_view table_;
  std::string row_;
};

// The nine columns that every read of a memory row takes.
void ReadMemoryTexts(const RowReader& row, MemoryTexts& texts) {
  texts.title = row.Text("title");
  texts.title_eng = row.Text("title_eng");
  texts.short_name = row.Text("short");
  texts.short_eng = row.Text("short_eng");
  texts.red = row.Integer("red");
  texts.green = row.Integer("green");
  texts.blue = row.Integer("blue");
  texts.descript = row.Text("descript");
  texts.descript_eng = row.Text("descript_eng");
}

}  // namespace

std::uint32_t MemoryTexts::Color() const {
  const auto low_byte = [](std::int64_t component) { return static_cast<std::uint32_t>(component) & 0xFFu; };
  return low_byte(red) | low_byte(green) << 8 | low_byte(blue) << 16;
}

struct TDataModuleDM::Impl {
  // Declared first, destroyed last: every statement is finalised before the connection closes, the
  // memory-row, advice and point statements in that order.
  Database db;
  Statement memory_titles;
  Statement memory_load;
  Statement point;
  Statement hint;
  Statement memory;

  // Steps `stmt` once more: true with a row, false at the end; a failure names the table.
  bool Step(sqlite3_stmt* stmt, std::string_view table) const {
    const int result = sqlite3_step(stmt);
    if (result == SQLITE_ROW) return true;
    if (result == SQLITE_DONE) return false;
    ThrowTableError(table, std::string(sqlite3_errmsg(db.get())) + ".");
  }

  void Bind(sqlite3_stmt* stmt, const char* parameter, int value) const {
    if (sqlite3_bind_int(stmt, sqlite3_bind_parameter_index(stmt, parameter), value) != SQLITE_OK) {
      throw DatabaseError(std::string("Content database error: cannot set the parameter ") + parameter +
                          ": " + sqlite3_errmsg(db.get()) + ".");
    }
  }

  // The advice and point lookups: the first row of the pair, in the chosen language; no row, no text.
  // Both languages are read, so a damaged text is reported whichever language is shown.
  std::string Lookup(sqlite3_stmt* stmt, std::string_view table, std::string_view band_name,
                     std::uint8_t memory_index, std::uint8_t band, bool english) const {
    ResetOnExit reset(stmt);
    Bind(stmt, ":MEMORY", memory_index);
    Bind(stmt, ":PERCENT", band);
    if (!Step(stmt, table)) return {};
    const RowReader row(stmt, table,
                        "row for memory " + std::to_string(memory_index) + ", " + std::string(band_name) + " " +
                            std::to_string(band));
    std::string text_eng = row.Text("hint_eng");
    std::string text = row.Text("hint");
    return english ? std::move(text_eng) : std::move(text);
  }
};

namespace {

std::string OpenFailure(const fs::path& path, std::string_view reason) {
  return "Cannot open the content database \"" + path.string() + "\": " + std::string(reason) + ".";
}

// `table` names the statement's table in the error, since SQLite's own message may not.
Statement Prepare(sqlite3* db, const char* sql, std::string_view table = {}) {
  sqlite3_stmt* stmt = nullptr;
  const int result = sqlite3_prepare_v3(db, sql, -1, SQLITE_PREPARE_PERSISTENT, &stmt, nullptr);
  Statement owned(stmt);
  if (result != SQLITE_OK || owned == nullptr) {
    const std::string reason = sqlite3_errmsg(db);
    // "file is not a database" and the like concern the file; "no such table: point" names its table.
    if (table.empty() || (sqlite3_errcode(db) & 0xFF) != SQLITE_ERROR ||
        reason.find(table) != std::string::npos) {
      throw DatabaseError(reason);
    }
    throw DatabaseError("table \"" + std::string(table) + "\": " + reason);
  }
  return owned;
}

// SQLite reads pages only when a query needs them, so a file cut short or overwritten in the middle would
// otherwise pass the open and fail later, at an arbitrary lookup. The file is small; checking it whole
// at the open costs a few milliseconds.
void QuickCheck(sqlite3* db) {
  const Statement check = Prepare(db, "PRAGMA quick_check");
  std::string first_problem;
  int problems = 0;
  int result;
  while ((result = sqlite3_step(check.get())) == SQLITE_ROW) {
    const auto* line = reinterpret_cast<const char*>(sqlite3_column_text(check.get(), 0));
    const std::string_view text = line ? line : "";
    // "ok" alone means a sound file; "*** in database main ***" only heads the list of problems.
    if (text == "ok" || text.starts_with("***")) continue;
    if (problems++ == 0) first_problem = text;
  }
  if (result != SQLITE_DONE) throw DatabaseError(sqlite3_errmsg(db));
  if (problems == 1) throw DatabaseError("the file is damaged (" + first_problem + ")");
  if (problems > 1) {
    throw DatabaseError("the file is damaged (" + first_problem + ", and " + std::to_string(problems - 1) +
                        " more problems)");
  }
}

}  // namespace

TDataModuleDM::TDataModuleDM(std::filesystem::path program_path, std::function<bool()> english)
    : database_path_(std::move(program_path).replace_extension(".dat")), english_(std::move(english)) {
  if (!english_) throw std::invalid_argument("TDataModuleDM needs the language switch");
}

TDataModuleDM::~TDataModuleDM() = default;

TDataModuleDM::OpenResult TDataModuleDM::Open() {
  impl_.reset();
  open_error_.clear();

  std::error_code ec;
  const auto status = fs::status(database_path_, ec);
  if (status.type() == fs::file_type::not_found) return OpenResult::kMissing;
  if (ec) {
    open_error_ = OpenFailure(database_path_, ec.message());
    return OpenResult::kOpenFailed;
  }
  if (fs::is_directory(status)) {
    open_error_ = OpenFailure(database_path_, "this is a folder, not a database file");
    return OpenResult::kOpenFailed;
  }
  // SQLite takes an empty file for an empty database; say plainly what is wrong instead of "no such table".
  if (fs::is_regular_file(status) && fs::file_size(database_path_, ec) == 0 && !ec) {
    open_error_ = OpenFailure(database_path_, "the file is empty");
    return OpenResult::kOpenFailed;
  }

  auto impl = std::make_unique<Impl>();
  sqlite3* raw = nullptr;
  const auto utf8_path = database_path_.u8string();
  const int opened =
      sqlite3_open_v2(reinterpret_cast<const char*>(utf8_path.c_str()), &raw, SQLITE_OPEN_READONLY, nullptr);
  impl->db.reset(raw);
  if (opened != SQLITE_OK) {
    open_error_ = OpenFailure(database_path_, raw ? sqlite3_errmsg(raw) : "out of memory");
    return OpenResult::kOpenFailed;
  }
  sqlite3_extended_result_codes(raw, 1);
  // The file is data, not code: no schema-defined function with side effects may run while we read it.
  sqlite3_db_config(raw, SQLITE_DBCONFIG_TRUSTED_SCHEMA, 0, nullptr);
  sqlite3_db_config(raw, SQLITE_DBCONFIG_DEFENSIVE, 1, nullptr);

  // Preparing reads the schema, so a file that is no database, lacks a table or lacks a column that the
  // memory loads name is refused here, once. The `select *` reads find their columns row by row.
  try {
    QuickCheck(raw);
    impl->hint = Prepare(raw, kHintSql, "hint");
    impl->point = Prepare(raw, kPointSql, "point");
    impl->memory = Prepare(raw, kMemorySql, "memory");
    impl->memory_load = Prepare(raw, kMemoryLoadSql, "memory");
    impl->memory_titles = Prepare(raw, kMemoryTitlesSql, "memory");
  } catch (const DatabaseError& error) {
    open_error_ = OpenFailure(database_path_, error.what());
    return OpenResult::kOpenFailed;
  }
  impl_ = std::move(impl);
  return OpenResult::kOpen;
}

bool TDataModuleDM::IsOpen() const { return impl_ != nullptr; }

TDataModuleDM::Impl& TDataModuleDM::Connection() const {
  if (!impl_) {
    throw DatabaseError(open_error_.empty()
                            ? "No connection to the content database \"" + database_path_.string() + "\"."
                            : "No connection to the content database. " + open_error_);
  }
  return *impl_;
}

std::string TDataModuleDM::MakeHint(std::uint8_t memory, std::uint8_t percent) {
  const Impl& db = Connection();
  return db.Lookup(db.hint.get(), "hint", "band", memory, model::PercentBand(percent), english_());
}

std::string TDataModuleDM::MakePoint(std::uint8_t memory, std::uint8_t percent) {
  const Impl& db = Connection();
  return db.Lookup(db.point.get(), "point", "point band", memory, model::PointBand(percent), english_());
}

std::vector<MemoryTexts> TDataModuleDM::LoadMemoryTable() {
  const Impl& db = Connection();
  sqlite3_stmt* stmt = db.memory_load.get();
  ResetOnExit reset(stmt);
  std::vector<MemoryTexts> rows;
  while (db.Step(stmt, "memory")) {
    const RowReader row(stmt, "memory", "row " + std::to_string(rows.size() + 1) + " in _id order");
    ReadMemoryTexts(row, rows.emplace_back());
  }
  return rows;
}

MemoryRow TDataModuleDM::ReadMemory(std::uint8_t memory) {
  const Impl& db = Connection();
  sqlite3_stmt* stmt = db.memory.get();
  ResetOnExit reset(stmt);
  db.Bind(stmt, ":MEMORY", memory);
  if (!db.Step(stmt, "memory")) ThrowTableError("memory", "no row with _id " + std::to_string(memory) + ".");
  const RowReader row(stmt, "memory", "row _id " + std::to_string(memory));
  MemoryRow result;
  result.id = row.Integer("_id");
  ReadMemoryTexts(row, result);
  for (std::size_t n = 0; n < result.point.size(); ++n) {
    const std::string column = "point" + std::to_string(n);
    result.point[n] = row.Text(column.c_str());
    result.point_eng[n] = row.Text((column + "_eng").c_str());
  }
  return result;
}

std::optional<std::string> TDataModuleDM::MakeMemory(std::vector<std::string>& items) {
  items.clear();
  try {
    const Impl& db = Connection();
    sqlite3_stmt* stmt = db.memory_titles.get();
    ResetOnExit reset(stmt);
    while (db.Step(stmt, "memory")) {
      const RowReader row(stmt, "memory", "row " + std::to_string(items.size() + 1) + " in _id order");
      items.push_back(row.Text("title"));
    }
  } catch (const std::exception& error) {
    return std::string(error.what());
  }
  return std::nullopt;
}

}  // namespace zentrova::data
