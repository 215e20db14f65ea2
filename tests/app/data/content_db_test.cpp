// The generated content database build/bin/Zentrova.dat: its shape, its keys and the rules every text
// keeps. Run after the build; it fails, saying so, when the text sources or the database are missing.

#include <sqlite3.h>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "app/data/data_module.h"
#include "model/memory_titles.h"
#include "saver/memory_tables.h"
#include "tests/texts/text_corpus.h"

namespace zentrova::data {
namespace {

namespace fs = std::filesystem;

constexpr int kTypes = 7;
// Percent values stored in hint run from 0 to 10, those in point from 0 to 4. With seven types
// that makes 77 and 35 rows.
constexpr int kBands = 11;
constexpr int kPointBands = 5;

// An unset variable gives an empty path, which the fixture checks before it looks for the
// database; otherwise the file name alone would be resolved against the working directory.
fs::path BinDir() {
  const char* dir = std::getenv("ZENTROVA_BIN_DIR");
  return dir ? fs::path(dir) : fs::path();
}

// Code points of a UTF-8 text; an invalid sequence gives U+FFFD, which no check below accepts as a letter.
using texts::testing::Decode;

// The basic Cyrillic block. U+FFFD lies outside it, so a broken sequence can't pass for a Russian
// letter.
bool IsCyrillic(char32_t c) { return c >= 0x0400 && c <= 0x04FF; }
bool HasCyrillic(const std::string& text) {
  for (const char32_t c : Decode(text)) {
    if (IsCyrillic(c)) return true;
  }
  return false;
}
// An empty string counts as blank too, since the search finds nothing in it.
bool IsBlank(const std::string& text) { return text.find_first_not_of(" \t\r\n") == std::string::npos; }

// One column value as SQLite stored it. The text is filled for numbers as well, in SQLite's text
// form, for use in messages; integer stays 0 unless the stored type is INTEGER, so a 0 proves
// nothing without a look at type.
struct Value {
  int type = SQLITE_NULL;
  std::string text;
  std::int64_t integer = 0;
};
using Row = std::map<std::string, Value>;

struct CloseDb {
  void operator()(sqlite3* db) const { sqlite3_close(db); }
};

// Opens the database once for the suite and copies the three tables into memory; most checks then
// work on those copies. The members are static because the suite-level setup runs without a
// fixture object.
class ContentDbTest : public ::testing::Test {
 protected:
  // Reports nothing itself: on failure it leaves db_ null, and SetUp turns that into a readable
  // message for each test.
  static void SetUpTestSuite() {
    path_ = BinDir() / "Zentrova.dat";
    sqlite3* raw = nullptr;
    if (BinDir().empty() || !fs::exists(path_) ||
        sqlite3_open_v2(path_.string().c_str(), &raw, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) {
      // Raw is still null when the folder or file is missing, and may be a handle after a failed
      // open; sqlite3_close takes either.
      sqlite3_close(raw);
      return;
    }
    // Ownership passes to db_ before the tables are read, because ReadTable uses db_ rather than a
    // parameter.
    db_.reset(raw);
    for (const char* table : {"memory", "hint", "point"}) tables_[table] = ReadTable(table);
  }
  static void TearDownTestSuite() { db_.reset(); }

  // Checks run from cause to consequence: folder, database, then rows. The fatal asserts keep a
  // test body from running on missing data, where loops over no rows would pass without checking
  // anything.
  void SetUp() override {
    ASSERT_FALSE(BinDir().empty()) << "ZENTROVA_BIN_DIR is not set; run this test through ctest";
    ASSERT_TRUE(db_) << path_ << " is missing or unreadable: build the target zentrova_content_db";
    for (const char* table : {"memory", "hint", "point"}) {
      ASSERT_FALSE(tables_[table].empty())
          << "table " << table << " of " << path_ << " has no rows: is resources/content/" << table
          << ".sql missing, or was the database built before it existed?";
    }
  }

  // Returns the rows by ascending _id. A table that is missing or has no _id column fails to
  // prepare and gives an empty list, which SetUp reports as a table without rows. The name is
  // pasted into the SQL, so callers pass fixed table names.
  static std::vector<Row> ReadTable(const std::string& table) {
    std::vector<Row> rows;
    sqlite3_stmt* stmt = nullptr;
    if (sqlite3_prepare_v2(db_.get(), ("select * from " + table + " order by _id").c_str(), -1, &stmt,
                           nullptr) != SQLITE_OK) {
      return rows;
    }
    while (sqlite3_step(stmt) == SQLITE_ROW) {
      Row& row = rows.emplace_back();
      for (int i = 0; i < sqlite3_column_count(stmt); ++i) {
        Value& value = row[sqlite3_column_name(stmt, i)];
        // The type and the integer are read before the text: asking for text may convert the
        // value, after which sqlite3_column_type is no longer defined.
        value.type = sqlite3_column_type(stmt, i);
        if (value.type == SQLITE_INTEGER) value.integer = sqlite3_column_int64(stmt, i);
        if (const auto* text = sqlite3_column_text(stmt, i)) {
          // The byte count is taken after the text call, so it measures the UTF-8 form, and the
          // explicit length keeps any embedded zero byte. A NULL value skips this and leaves the
          // text empty.
          value.text.assign(reinterpret_cast<const char*>(text), sqlite3_column_bytes(stmt, i));
        }
      }
    }
    sqlite3_finalize(stmt);
    return rows;
  }

  static const std::vector<Row>& Table(const std::string& name) { return tables_[name]; }

  // Names a row in failure messages, such as "hint row 12 (memory 1, percent 0)" or plain "memory
  // row 3". The presence of a memory column tells the two forms apart; such a row must have
  // percent as well, or at() throws.
  static std::string Where(const std::string& table, const Row& row) {
    const auto& key = row.count("memory") ? row.at("memory") : row.at("_id");
    std::string where = table + " row " + (row.count("_id") ? row.at("_id").text : "?");
    where += row.count("memory") ? " (memory " + key.text + ", percent " + row.at("percent").text + ")" : "";
    return where;
  }

  static inline fs::path path_;
  static inline std::unique_ptr<sqlite3, CloseDb> db_;
  static inline std::map<std::string, std::vector<Row>> tables_;
};

// Russian column -> its English twin, per table.
std::vector<std::pair<std::string, std::string>> TextColumns(const std::string& table) {
  // The point table keeps its texts under the same column names as hint.
  if (table != "memory") return {{"hint", "hint_eng"}};
  std::vector<std::pair<std::string, std::string>> columns = {
      {"title", "title_eng"}, {"short", "short_eng"}, {"descript", "descript_eng"}};
  // Adds point0 to point6 with their English twins, giving the memory table ten pairs, or twenty
  // text columns.
  for (int n = 0; n < kTypes; ++n) {
    columns.emplace_back("point" + std::to_string(n), "point" + std::to_string(n) + "_eng");
  }
  return columns;
}

// Together with TextColumns this is the full column list: 4 + 20 = 24 for memory, 3 + 2 = 5 for
// hint and for point. A schema change has to be mirrored in these two functions.
std::vector<std::string> IntegerColumns(const std::string& table) {
  if (table == "memory") return {"_id", "red", "green", "blue"};
  return {"_id", "memory", "percent"};
}

// Does not use the fixture, so it can still name a missing source when there is no database to
// open.
TEST(ContentSourcesTest, EveryTextSourceExists) {
  const fs::path dir = ZENTROVA_CONTENT_DIR;
  const std::pair<const char*, const char*> sources[] = {
      {"memory.sql", "titles, short names, colours, descriptions and shared-point texts"},
      {"hint.sql", "advice texts"},
      {"point.sql", "point texts"}};
  for (const auto& [file, what] : sources) {
    EXPECT_TRUE(fs::exists(dir / file))
        << "resources/content/" << file << " is missing: the database has no " << what;
  }
}

// Compares whole sets, so an unexpected column fails as surely as a missing one; column order is
// ignored. The name is column 1 of each table_info row, after the column's index.
TEST_F(ContentDbTest, TablesHaveExactlyTheirColumns) {
  for (const std::string table : {"memory", "hint", "point"}) {
    SCOPED_TRACE(table);
    std::set<std::string> expected;
    for (const auto& column : IntegerColumns(table)) expected.insert(column);
    for (const auto& [ru, en] : TextColumns(table)) expected.insert({ru, en});
    std::set<std::string> actual;
    sqlite3_stmt* stmt = nullptr;
    ASSERT_EQ(sqlite3_prepare_v2(db_.get(), ("pragma table_info(" + table + ")").c_str(), -1, &stmt, nullptr),
              SQLITE_OK);
    while (sqlite3_step(stmt) == SQLITE_ROW)
      actual.insert(reinterpret_cast<const char*>(sqlite3_column_text(stmt, 1)));
    sqlite3_finalize(stmt);
    EXPECT_EQ(actual, expected);
  }
}

// A declared column type is just a preference in an ordinary SQLite table: an INTEGER column keeps
// 'abc' as text. This check also catches NULL, and it backs the tests that read integer, where a
// wrongly typed value would look like 0.
TEST_F(ContentDbTest, EveryValueReadsBackAsItsType) {
  for (const std::string table : {"memory", "hint", "point"}) {
    for (const auto& row : Table(table)) {
      for (const auto& column : IntegerColumns(table)) {
        EXPECT_EQ(row.at(column).type, SQLITE_INTEGER) << Where(table, row) << ", column " << column;
      }
      for (const auto& [ru, en] : TextColumns(table)) {
        for (const auto& column : {ru, en}) {
          EXPECT_EQ(row.at(column).type, SQLITE_TEXT) << Where(table, row) << ", column " << column;
        }
      }
    }
  }
}

// ElementsAre is order-sensitive and relies on the sorting in ReadTable.
TEST_F(ContentDbTest, MemoryHasTheSevenTypes) {
  std::vector<std::int64_t> ids;
  for (const auto& row : Table("memory")) ids.push_back(row.at("_id").integer);
  EXPECT_THAT(ids, ::testing::ElementsAre(0, 1, 2, 3, 4, 5, 6));
}

// The row count alone isn't enough: with one pair doubled and another absent, hint still has 77
// rows, but the counts become 2 and 0.
TEST_F(ContentDbTest, EveryAdviceAndPointPairExistsOnce) {
  const std::pair<std::string, int> tables[] = {{"hint", kBands}, {"point", kPointBands}};
  for (const auto& [table, bands] : tables) {
    SCOPED_TRACE(table);
    std::map<std::pair<std::int64_t, std::int64_t>, int> count;
    for (const auto& row : Table(table)) ++count[{row.at("memory").integer, row.at("percent").integer}];
    EXPECT_EQ(Table(table).size(), static_cast<std::size_t>(kTypes * bands));
    for (int memory = 0; memory < kTypes; ++memory) {
      for (int band = 0; band < bands; ++band) {
        // Indexing adds a zero entry for an absent pair. These keys are within range, so they
        // can't disturb the loop below, which looks for stray ones.
        EXPECT_EQ((count[{memory, band}]), 1) << "memory " << memory << ", band " << band;
      }
    }
    for (const auto& [key, n] : count) {
      EXPECT_TRUE(key.first >= 0 && key.first < kTypes && key.second >= 0 && key.second < bands)
          << "a row outside the table: memory " << key.first << ", band " << key.second;
    }
  }
}

// Limits count code points, not bytes. The Russian title of type 6 has 31 code points but takes 58
// bytes in UTF-8, as each Cyrillic letter needs two; a byte count would wrongly break the limit of
// 40.
TEST_F(ContentDbTest, TextsKeepTheirLengths) {
  const std::pair<std::string, std::size_t> limits[] = {{"title", 40}, {"short", 10}, {"descript", 255}};
  for (const auto& row : Table("memory")) {
    for (const auto& [column, limit] : limits) {
      for (const auto& name : {column, column + "_eng"}) {
        const auto length = Decode(row.at(name).text).size();
        EXPECT_LE(length, limit) << Where("memory", row) << ", " << name << ": " << row.at(name).text;
      }
    }
  }
}

TEST_F(ContentDbTest, NoTextIsEmpty) {
  for (const std::string table : {"memory", "hint", "point"}) {
    for (const auto& row : Table(table)) {
      for (const auto& [ru, en] : TextColumns(table)) {
        EXPECT_FALSE(IsBlank(row.at(ru).text)) << Where(table, row) << ", column " << ru;
        EXPECT_FALSE(IsBlank(row.at(en).text)) << Where(table, row) << ", column " << en;
      }
    }
  }
}

// The rule is lopsided: one Cyrillic letter is enough for a Russian text, so Latin words may stand
// in it, while a single Cyrillic letter fails an English one, even if it looks Latin.
TEST_F(ContentDbTest, RussianTextsAreCyrillicAndEnglishTextsAreNot) {
  for (const std::string table : {"memory", "hint", "point"}) {
    for (const auto& row : Table(table)) {
      for (const auto& [ru, en] : TextColumns(table)) {
        EXPECT_TRUE(HasCyrillic(row.at(ru).text))
            << Where(table, row) << ", " << ru << ": " << row.at(ru).text;
        EXPECT_FALSE(HasCyrillic(row.at(en).text))
            << Where(table, row) << ", " << en << ": " << row.at(en).text;
      }
    }
  }
}

TEST_F(ContentDbTest, NoTwoRowsRepeatATextOfTheirTable) {
  // The point0 to point6 columns of memory are left out, so this test does not require them to
  // differ.
  const std::pair<std::string, std::vector<std::string>> groups[] = {
      {"memory", {"title", "title_eng", "short", "short_eng", "descript", "descript_eng"}},
      {"hint", {"hint", "hint_eng"}},
      {"point", {"hint", "hint_eng"}}};
  for (const auto& [table, columns] : groups) {
    for (const auto& column : columns) {
      // Starts afresh for each column, so a text may recur in another column or table.
      std::map<std::string, std::string> seen;
      for (const auto& row : Table(table)) {
        // A repeated text does not replace the stored entry, so later repeats are all reported
        // against the first row that had it.
        const auto [at, inserted] = seen.emplace(row.at(column).text, Where(table, row));
        EXPECT_TRUE(inserted) << Where(table, row) << " repeats " << column << " of " << at->second << ": "
                              << row.at(column).text;
      }
    }
  }
}

// The screen saver shows the same seven types: same titles (the Russian title of type 2 spelled here
// wholly in Cyrillic) and the very colours of its table.
TEST_F(ContentDbTest, TitlesAndColoursMatchTheScreenSaver) {
  const std::pair<const char*, const char*> titles[kTypes] = {
      {"Моторный Тип (СПОРТ)", "Motorical Type (SPORT)"},
      {"Чувственный Тип (МУЗЫКА)", "Sensual Type (MUSIC)"},
      {"Образный Тип (ИСКУССТВО)", "Imaging Type (ART)"},
      {"Логический Тип (НАУКА)", "Logical Type (SCIENCE)"},
      {"Целевой Тип (РЕКЛАМА)", "Aiming Type (ADVERTISING)"},
      {"Управленческий Тип (БИЗНЕС)", "Managing Type (BUSINESS)"},
      {"Мировоззренческий Тип (РЕЛИГИЯ)", "Worldoutlooking Type (RELIGION)"}};

  // The module gets the path without the .dat extension that path_ carries. It opens its own
  // connection, so this checks the program's reading code as well as the data.
  TDataModuleDM module(BinDir() / "Zentrova", [] { return false; });
  ASSERT_EQ(module.Open(), TDataModuleDM::OpenResult::kOpen) << module.OpenError();
  const auto rows = module.LoadMemoryTable();
  // Fatal, because the loop indexes rows by type number and a shorter table would be read past its
  // end.
  ASSERT_EQ(rows.size(), static_cast<std::size_t>(kTypes));
  for (int id = 0; id < kTypes; ++id) {
    SCOPED_TRACE("type " + std::to_string(id));
    EXPECT_EQ(rows[id].title, titles[id].first);
    EXPECT_EQ(rows[id].title_eng, titles[id].second);
    // The range is checked for each component, so a value such as 256 is reported as itself and
    // not just as a wrong combined colour.
    for (const auto component : {rows[id].red, rows[id].green, rows[id].blue}) {
      EXPECT_TRUE(component >= 0 && component <= 255) << component;
    }
    EXPECT_EQ(rows[id].Color(), saver::MemoryColors[id]);
  }
}

// A database that cannot be read leaves the desktop program with its built-in table: it must show the
// same titles, short names and colours as the shipped file.
TEST_F(ContentDbTest, BuiltInTableMatchesTheShippedMemoryTable) {
  // Compares with the tables in model, which are separate from the saver tables used above; a
  // colour changed in the database has to be changed in both.
  TDataModuleDM module(BinDir() / "Zentrova", [] { return false; });
  ASSERT_EQ(module.Open(), TDataModuleDM::OpenResult::kOpen) << module.OpenError();
  const auto rows = module.LoadMemoryTable();
  ASSERT_EQ(rows.size(), static_cast<std::size_t>(kTypes));
  for (std::size_t id = 0; id < rows.size(); ++id) {
    SCOPED_TRACE("type " + std::to_string(id));
    EXPECT_EQ(rows[id].title, model::MemoryTitlesRu[id]);
    EXPECT_EQ(rows[id].title_eng, model::MemoryTitlesEn[id]);
    EXPECT_EQ(rows[id].short_name, model::MemoryShortRu[id]);
    EXPECT_EQ(rows[id].short_eng, model::MemoryShortEn[id]);
    EXPECT_EQ(rows[id].Color(), model::MemoryColors[id]);
  }
}

// The program's own reads over the generated file: every percent of every type finds its texts.
TEST_F(ContentDbTest, EveryPercentOfEveryTypeHasItsTexts) {
  // The callback captures this by reference, so one open module can be switched between languages
  // inside the loop. It is declared before the module and therefore outlives it.
  bool english = false;
  TDataModuleDM module(BinDir() / "Zentrova", [&] { return english; });
  ASSERT_EQ(module.Open(), TDataModuleDM::OpenResult::kOpen) << module.OpenError();
  for (int memory = 0; memory < kTypes; ++memory) {
    for (const bool language : {false, true}) {
      english = language;
      // Both ends count: 101 percents in two languages for seven types make 1414 calls of each
      // function. Since hint has 11 bands and point 5, this shows that no percent, including 100,
      // lands on a band without a text.
      for (int percent = 0; percent <= 100; ++percent) {
        EXPECT_FALSE(
            module.MakeHint(static_cast<std::uint8_t>(memory), static_cast<std::uint8_t>(percent)).empty())
            << "memory " << memory << ", " << percent << "%";
        EXPECT_FALSE(
            module.MakePoint(static_cast<std::uint8_t>(memory), static_cast<std::uint8_t>(percent)).empty())
            << "memory " << memory << ", " << percent << "%";
      }
    }
    // Outside the language loop because one read returns the Russian and English point texts side
    // by side. The inner loop includes the type itself, so its own column must be filled too.
    const auto row = module.ReadMemory(static_cast<std::uint8_t>(memory));
    for (int other = 0; other < kTypes; ++other) {
      EXPECT_FALSE(row.point[other].empty() || row.point_eng[other].empty())
          << "memory " << memory << ", point" << other;
    }
  }
}

}  // namespace
}  // namespace zentrova::data
