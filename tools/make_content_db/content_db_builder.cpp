/*
 * Turns a list of SQL files into one SQLite database file. BuildContentDatabase picks the
 * temporary names, lets Build do the work on them and renames the finished file onto the output.
 * Build opens the connection, registers the typography function, passes each source to RunSource
 * and finishes with the integrity check. Inside, errors travel up as an optional string, where an
 * empty optional means success, and they become a BuildResult at the top.
 */
#include "tools/make_content_db/content_db_builder.h"

#include <algorithm>
#include <cstddef>
#include <fstream>
#include <iterator>
#include <memory>
#include <optional>
#include <sstream>
#include <string_view>
#include <system_error>

#include "app/data/sqlite_handle.h"
#include "model/russian_typography.h"
#include "model/utf8.h"

namespace zentrova::tools {
namespace {

namespace fs = std::filesystem;

using Database = data::SqliteDatabase;
using Statement = data::SqliteStatement;

std::size_t LineAt(std::string_view text, std::size_t offset) {
  return 1 + static_cast<std::size_t>(std::count(text.begin(), text.begin() + offset, '\n'));
}

// Skips blanks and SQL comments, so that an error names the line where the statement itself begins.
std::size_t SkipBlanksAndComments(std::string_view text, std::size_t pos, std::size_t end) {
  while (pos < end) {
    const char c = text[pos];
    if (c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\f' || c == '\v') {
      ++pos;
    } else if (text.substr(pos, 2) == "--") {
      const auto eol = text.find('\n', pos);
      pos = eol == std::string_view::npos ? end : eol + 1;
    } else if (text.substr(pos, 2) == "/*") {
      const auto close = text.find("*/", pos + 2);
      pos = close == std::string_view::npos ? end : close + 2;
    } else {
      break;
    }
  }
  return std::min(pos, end);
}

std::optional<std::string> ReadFile(const fs::path& path, std::string& text) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return "cannot read " + path.string();
  text.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  if (in.bad()) return "cannot read " + path.string();
  return std::nullopt;
}

std::string Located(const fs::path& source, std::size_t line, std::string_view what) {
  std::ostringstream out;
  out << source.string() << ':' << line << ": " << what;
  return out.str();
}

// Runs every statement of one source. Statements may return rows (a PRAGMA, a SELECT); the rows are ignored.
std::optional<std::string> RunSource(sqlite3* db, const fs::path& source) {
  std::string text;
  if (auto error = ReadFile(source, text)) return error;
  std::size_t pos = 0;
  if (std::string_view(text).substr(0, 3) == "\xEF\xBB\xBF") pos = 3;
  // The check covers the whole text, byte-order mark included, so the offset it returns fits
  // LineAt without correction.
  if (const auto bad = model::FindInvalidUtf8(text)) {
    return Located(source, LineAt(text, *bad), "the file is not valid UTF-8");
  }

  const std::string_view all(text);
  while (pos < text.size()) {
    sqlite3_stmt* raw = nullptr;
    const char* tail = nullptr;
    // SQLite compiles one statement per call and sets tail just behind it, which is where the next
    // round starts.
    const int prepared =
        sqlite3_prepare_v2(db, text.data() + pos, static_cast<int>(text.size() - pos), &raw, &tail);
    Statement stmt(raw);
    const auto next = static_cast<std::size_t>(tail - text.data());
    const auto start = SkipBlanksAndComments(all, pos, next);
    if (prepared != SQLITE_OK) {
      // The offset counts from the text handed to prepare, so pos is added: with pos 100 and
      // offset 12 the fault is at byte 112. It is negative when the error belongs to no particular
      // token, and then the start of the statement is named.
      const int offset = sqlite3_error_offset(db);
      const auto where = offset >= 0 ? pos + static_cast<std::size_t>(offset) : start;
      return Located(source, LineAt(all, std::min(where, text.size())), sqlite3_errmsg(db));
    }
    // There is no statement when the rest of the text holds just blanks or comments.
    if (stmt) {
      int step;
      while ((step = sqlite3_step(stmt.get())) == SQLITE_ROW) {
      }
      if (step != SQLITE_DONE) return Located(source, LineAt(all, start), sqlite3_errmsg(db));
    }
    // Without progress the loop would compile the same text forever.
    if (next <= pos) break;
    pos = next;
  }
  return std::nullopt;
}

std::optional<std::string> Execute(sqlite3* db, const char* sql) {
  char* message = nullptr;
  if (sqlite3_exec(db, sql, nullptr, nullptr, &message) != SQLITE_OK) {
    // The message is copied before it is freed, since SQLite allocated it and sqlite3_free must
    // release it.
    std::string error = message ? message : sqlite3_errmsg(db);
    sqlite3_free(message);
    return error;
  }
  return std::nullopt;
}

std::optional<std::string> CheckIntegrity(sqlite3* db) {
  sqlite3_stmt* raw = nullptr;
  if (sqlite3_prepare_v2(db, "PRAGMA integrity_check", -1, &raw, nullptr) != SQLITE_OK) {
    return std::string("integrity check: ") + sqlite3_errmsg(db);
  }
  Statement stmt(raw);
  std::string report;
  int step;
  while ((step = sqlite3_step(stmt.get())) == SQLITE_ROW) {
    const auto* line = reinterpret_cast<const char*>(sqlite3_column_text(stmt.get(), 0));
    // A sound database gives the single row "ok"; other rows each describe a problem and are
    // joined with "; ".
    if (line && std::string_view(line) != "ok") report += std::string(report.empty() ? "" : "; ") + line;
  }
  if (step != SQLITE_DONE) return std::string("integrity check: ") + sqlite3_errmsg(db);
  if (!report.empty()) return "integrity check failed: " + report;
  return std::nullopt;
}

void RemoveQuietly(const fs::path& path) {
  std::error_code ignored;
  fs::remove(path, ignored);
}

// russian_typography(text): the one rule of Russian typography, for the sources that finish the Russian
// columns (resources/content/typography.sql).
void RussianTypographyFunction(sqlite3_context* context, int, sqlite3_value** args) {
  // Values that are not text, NULL among them, pass through unchanged.
  if (sqlite3_value_type(args[0]) != SQLITE_TEXT) {
    sqlite3_result_value(context, args[0]);
    return;
  }
  const auto* text = reinterpret_cast<const char*>(sqlite3_value_text(args[0]));
  const std::string bound = model::RussianTypography(
      std::string_view(text, static_cast<std::size_t>(sqlite3_value_bytes(args[0]))));
  // SQLITE_TRANSIENT makes SQLite copy the bytes, which is needed because bound is destroyed on
  // return.
  sqlite3_result_text(context, bound.data(), static_cast<int>(bound.size()), SQLITE_TRANSIENT);
}

std::optional<std::string> Build(const fs::path& temporary, const std::vector<fs::path>& sources) {
  sqlite3* raw = nullptr;
  const int opened =
      sqlite3_open_v2(temporary.string().c_str(), &raw, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
  Database db(raw);
  if (opened != SQLITE_OK) {
    // SQLite usually hands out a handle even when opening fails, and the reason is read from it; a
    // null handle means that memory ran out.
    return "cannot create " + temporary.string() + ": " + (raw ? sqlite3_errmsg(raw) : "out of memory");
  }
  // The temporary file is thrown away on any failure, so durability on the way is not needed.
  if (auto error = Execute(db.get(), "PRAGMA journal_mode = MEMORY; PRAGMA synchronous = OFF")) return error;
  // Functions belong to the connection, so this must come before the first source that calls it.
  if (sqlite3_create_function(db.get(), "russian_typography", 1, SQLITE_UTF8 | SQLITE_DETERMINISTIC, nullptr,
                              RussianTypographyFunction, nullptr, nullptr) != SQLITE_OK) {
    return std::string("cannot register russian_typography: ") + sqlite3_errmsg(db.get());
  }
  for (const auto& source : sources) {
    if (auto error = RunSource(db.get(), source)) return error;
    // Autocommit is off while a transaction is open. Checking after each source names the right
    // file and keeps the next one from running inside that transaction.
    if (!sqlite3_get_autocommit(db.get())) {
      return source.string() + ": the file ends inside a transaction (a COMMIT is missing)";
    }
  }
  // The program opens the file read-only, which a write-ahead log would not allow without its side files.
  if (auto error = Execute(db.get(), "PRAGMA journal_mode = DELETE")) return error;
  if (auto error = CheckIntegrity(db.get())) return error;
  // release() gives up the handle so that it is not closed twice, and the explicit call lets a
  // failed close be reported before the file is renamed.
  if (sqlite3_close(db.release()) != SQLITE_OK) return "cannot close " + temporary.string();
  return std::nullopt;
}

}  // namespace

BuildResult BuildContentDatabase(const fs::path& output, const std::vector<fs::path>& sources) {
  BuildResult result;
  std::error_code ec;
  if (output.has_parent_path()) fs::create_directories(output.parent_path(), ec);
  if (ec) {
    result.error = "cannot create the folder " + output.parent_path().string() + ": " + ec.message();
    return result;
  }
  // Beside the output, so that the final rename stays on one file system and replaces the file in one step.
  fs::path temporary = output;
  // The suffix is appended and replaces no extension: "Zentrova.dat" becomes "Zentrova.dat.tmp".
  // SQLite names its rollback journal by adding "-journal" to that.
  temporary += ".tmp";
  fs::path journal = temporary;
  journal += "-journal";
  // Leftovers of an interrupted build must go first: an old temporary file would be opened with
  // its tables still in it, and SQLite could play an old journal back into the new file.
  RemoveQuietly(temporary);
  RemoveQuietly(journal);

  if (auto error = Build(temporary, sources)) {
    RemoveQuietly(temporary);
    RemoveQuietly(journal);
    result.error = *error;
    return result;
  }
  fs::rename(temporary, output, ec);
  if (ec) {
    RemoveQuietly(temporary);
    result.error = "cannot replace " + output.string() + ": " + ec.message();
    return result;
  }
  result.ok = true;
  return result;
}

}  // namespace zentrova::tools
