// The build-time generator of the content database: sources run in order, a failure names file and line,
// and no failure leaves a half-made database behind.

#include "tools/make_content_db/content_db_builder.h"

#include <sqlite3.h>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/support/test_files.h"

namespace zentrova::tools {
namespace {

namespace fs = std::filesystem;
using ::testing::HasSubstr;
using zentrova::testing::ReadFile;
using zentrova::testing::TempFolder;
using zentrova::testing::WriteFile;

// The rows of `sql` run on `database`, one text per row and column, joined by "|".
std::vector<std::string> Query(const fs::path& database, const char* sql) {
  // Starts null because sqlite3_close accepts null, while a failed open usually still hands back a
  // handle that has to be closed; one close at the end covers both outcomes.
  sqlite3* db = nullptr;
  std::vector<std::string> rows;
  // Read-only without the create flag: a missing output file fails to open instead of appearing as
  // a new empty database, and the caller gets no rows.
  if (sqlite3_open_v2(database.string().c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
    sqlite3_stmt* stmt = nullptr;
    if (sqlite3_prepare_v2(db, sql, -1, &stmt, nullptr) == SQLITE_OK) {
      while (sqlite3_step(stmt) == SQLITE_ROW) {
        std::string row;
        for (int i = 0; i < sqlite3_column_count(stmt); ++i) {
          const auto* text = sqlite3_column_text(stmt, i);
          if (i > 0) row += '|';
          row += text ? reinterpret_cast<const char*>(text) : "NULL";
        }
        rows.push_back(row);
      }
    } else {
      // An SQL error comes back as a row, so a failed ElementsAre prints SQLite's message in place
      // of a bare empty list.
      rows.push_back(std::string("error: ") + sqlite3_errmsg(db));
    }
    // Must come before the close: sqlite3_close refuses to close a connection that still has an
    // unfinalized statement.
    sqlite3_finalize(stmt);
  }
  sqlite3_close(db);
  return rows;
}

// The failure cases below lean on these constraints: NOT NULL on title and the primary key of
// memory. AUTOINCREMENT numbers the hint rows from 1.
constexpr const char* kSchema =
    "-- two tables\n"
    "CREATE TABLE memory (_id INTEGER PRIMARY KEY, title TEXT NOT NULL);\n"
    "CREATE TABLE hint (_id INTEGER PRIMARY KEY AUTOINCREMENT, hint TEXT NOT NULL);\n";

TEST(ContentDbBuilderTest, RunsTheSourcesInOrder) {
  TempFolder folder;
  WriteFile(folder / "schema.sql", kSchema);
  // A byte-order mark, as some editors write one, and a statement spread over lines.
  WriteFile(folder / "memory.sql",
            "\xEF\xBB\xBFINSERT INTO memory VALUES (0, 'Моторный');\n"
            "INSERT INTO memory\n  VALUES (1, 'It''s');\n/* done */\n");
  // Reads what memory.sql inserted, so running it earlier would leave hint empty. With ORDER BY,
  // memory row 0 becomes hint row 1 and memory row 1 becomes hint row 2. It also shows that a
  // source may hold its own complete transaction.
  WriteFile(folder / "hint.sql",
            "BEGIN;\nINSERT INTO hint (hint) SELECT title FROM memory ORDER BY _id;\nCOMMIT;\n");
  const auto output = folder / "bin" / "Zentrova.dat";

  const auto result =
      BuildContentDatabase(output, {folder / "schema.sql", folder / "memory.sql", folder / "hint.sql"});

  ASSERT_TRUE(result.ok) << result.error;
  EXPECT_THAT(Query(output, "select _id, hint from hint order by _id"),
              ::testing::ElementsAre("1|Моторный", "2|It's"));
  // WAL mode is stored in the database file and would be reported here as "wal"; "delete" means
  // the file is read without WAL side files.
  EXPECT_THAT(Query(output, "pragma journal_mode"), ::testing::ElementsAre("delete"));
  EXPECT_FALSE(fs::exists(folder / "bin" / "Zentrova.dat.tmp"));
}

struct BrokenSource {
  const char* name;
  const char* text;  // the second source, after kSchema
  // Each part must occur somewhere in the error; their order is not checked.
  std::vector<std::string> message_parts;
};

TEST(ContentDbBuilderTest, AFailureNamesFileAndLineAndLeavesThePreviousOutput) {
  const BrokenSource cases[] = {
      {"syntax error",
       "INSERT INTO memory VALUES (0, 'a');\n\nINSERT INTO memory VALUS (1, 'b');\n",
       {"rows.sql:3:", "syntax error"}},
      {"constraint",
       "-- first\nINSERT INTO memory VALUES (0, 'a');\nINSERT INTO memory VALUES (1, NULL);\n",
       {"rows.sql:3:", "NOT NULL"}},
      {"doubled key",
       "INSERT INTO memory VALUES (0, 'a');\nINSERT INTO memory VALUES (0, 'b');\n",
       {"rows.sql:2:", "UNIQUE"}},
      {"unknown table", "\n\n\nINSERT INTO memories VALUES (0, 'a');\n", {"rows.sql:4:", "memories"}},
      {"not UTF-8",
       "INSERT INTO memory VALUES (0, 'a');\nINSERT INTO memory VALUES (1, '\xCF\xF0\xE8');\n",
       {"rows.sql:2:", "UTF-8"}},
      {"open transaction", "BEGIN;\nINSERT INTO memory VALUES (0, 'a');\n", {"rows.sql", "COMMIT"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    TempFolder folder;
    WriteFile(folder / "schema.sql", kSchema);
    WriteFile(folder / "rows.sql", c.text);
    const auto output = folder / "Zentrova.dat";
    // Plain text, not a database, so an exact comparison afterwards shows whether a failed build
    // touched the old output.
    WriteFile(output, "the previous build");

    const auto result = BuildContentDatabase(output, {folder / "schema.sql", folder / "rows.sql"});

    EXPECT_FALSE(result.ok);
    for (const auto& part : c.message_parts) EXPECT_THAT(result.error, HasSubstr(part));
    EXPECT_EQ(ReadFile(output), "the previous build");
    EXPECT_FALSE(fs::exists(folder / "Zentrova.dat.tmp"));
    // SQLite names its rollback journal after the database file plus "-journal", so an abandoned
    // build could leave this second file too.
    EXPECT_FALSE(fs::exists(folder / "Zentrova.dat.tmp-journal"));
  }
}

// The schema comes first and is valid, so the failure concerns a later source; even then neither
// the output nor its temporary file may exist.
TEST(ContentDbBuilderTest, AMissingSourceFailsWithoutOutput) {
  TempFolder folder;
  WriteFile(folder / "schema.sql", kSchema);
  const auto output = folder / "Zentrova.dat";

  const auto result = BuildContentDatabase(output, {folder / "schema.sql", folder / "hint.sql"});

  EXPECT_FALSE(result.ok);
  EXPECT_THAT(result.error, HasSubstr("hint.sql"));
  EXPECT_FALSE(fs::exists(output));
  EXPECT_FALSE(fs::exists(folder / "Zentrova.dat.tmp"));
}

}  // namespace
}  // namespace zentrova::tools
