#pragma once
// Owning handles over the sqlite3 C API: a connection and a prepared statement, closed and finalised
// when they go out of scope. Used by the data module, the content database generator and the tests.

#include <sqlite3.h>

#include <memory>

namespace zentrova::data {

struct DatabaseCloser {
  // close_v2 defers the close until every statement is finalised, so the order of destruction is free.
  void operator()(sqlite3* db) const { sqlite3_close_v2(db); }
};
using SqliteDatabase = std::unique_ptr<sqlite3, DatabaseCloser>;

struct StatementFinalizer {
  void operator()(sqlite3_stmt* stmt) const { sqlite3_finalize(stmt); }
};
using SqliteStatement = std::unique_ptr<sqlite3_stmt, StatementFinalizer>;

}  // namespace zentrova::data
