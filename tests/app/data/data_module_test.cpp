// The content database's access layer against tiny databases made here: lookups by band, language,
// missing and doubled rows, colours, damaged files and damaged rows.

#include "app/data/data_module.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <sys/stat.h>
#include <unistd.h>

#include "app/data/sqlite_handle.h"
#include "tests/support/ordinary_user.h"
#include "tests/support/test_files.h"

namespace zentrova::data {
namespace {

namespace fs = std::filesystem;
using ::testing::AllOf;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using zentrova::testing::ReadFile;
using zentrova::testing::TempFolder;
using zentrova::testing::WriteDatabase;
using zentrova::testing::WriteFile;

// ---- Fixture content: every text names its row, so a test sees which row was read. ----

std::string RuHint(int memory, int band) {
  return "Совет " + std::to_string(memory) + "/" + std::to_string(band);
}
std::string EnHint(int memory, int band) {
  return "Advice " + std::to_string(memory) + "/" + std::to_string(band);
}
std::string RuPoint(int memory, int band) {
  return "Точка " + std::to_string(memory) + "/" + std::to_string(band);
}
std::string EnPoint(int memory, int band) {
  return "Point " + std::to_string(memory) + "/" + std::to_string(band);
}
std::string RuTitle(int id) { return "Тип " + std::to_string(id); }
std::string EnTitle(int id) { return "Type " + std::to_string(id); }
// The pairs are the columns point0 to point6 of a memory row, not rows of the point table:
// RuPair(5, 3) is "Пара 5-3", stored in point3 of _id 5.
std::string RuPair(int id, int n) { return "Пара " + std::to_string(id) + "-" + std::to_string(n); }
std::string EnPair(int id, int n) { return "Pair " + std::to_string(id) + "-" + std::to_string(n); }

// Makes an SQL text literal by doubling each single quote: it's becomes 'it''s'. Without this a
// quote in a text would end the literal early.
std::string Quote(const std::string& text) {
  std::string quoted = "'";
  for (const char c : text) quoted += c == '\'' ? std::string("''") : std::string(1, c);
  return quoted + "'";
}

// The build supplies the schema's path through the macro. Reading the real schema keeps these
// fixtures in step with it.
std::string Schema() { return ReadFile(ZENTROVA_SCHEMA_SQL); }

// The real schema without its NOT NULL constraints, so a test can store the faults a damaged file may hold.
std::string LooseSchema() {
  std::string schema = Schema();
  // The search goes on from the place of the last cut, so the text is walked once. The 9 erased
  // below is the length of " NOT NULL" with its leading space, and both must change together.
  for (auto at = schema.find(" NOT NULL"); at != std::string::npos; at = schema.find(" NOT NULL", at)) {
    schema.erase(at, 9);
  }
  return schema;
}

// Columns and values grow side by side and must stay in the same order. The columns are named in
// the statement, so the insert also works on a table whose columns are laid out differently, which
// ColumnsAreReadByName relies on.
std::string MemoryInsert(int id, int red, int green, int blue) {
  std::string columns = "_id, title, title_eng, short, short_eng, red, green, blue, descript, descript_eng";
  std::string values = std::to_string(id) + ", " + Quote(RuTitle(id)) + ", " + Quote(EnTitle(id)) + ", " +
                       Quote("Кор " + std::to_string(id)) + ", " + Quote("Sh " + std::to_string(id)) + ", " +
                       std::to_string(red) + ", " + std::to_string(green) + ", " + std::to_string(blue) +
                       ", " + Quote("Описание " + std::to_string(id)) + ", " +
                       Quote("Description " + std::to_string(id));
  // Adds the seven shared-point pairs, each with its Russian column before its English one, in
  // both lists.
  for (int n = 0; n < 7; ++n) {
    columns += ", point" + std::to_string(n) + ", point" + std::to_string(n) + "_eng";
    values += ", " + Quote(RuPair(id, n)) + ", " + Quote(EnPair(id, n));
  }
  return "INSERT INTO memory (" + columns + ") VALUES (" + values + ");\n";
}

// Serves the hint and point tables, which have the same column names. The percent column holds the
// band number, not a percentage: advice for 50 percent is stored under 5. The table name goes in
// unquoted, so pass a plain identifier.
std::string HintInsert(const char* table, int memory, int band, const std::string& ru,
                       const std::string& en) {
  return std::string("INSERT INTO ") + table + " (memory, percent, hint, hint_eng) VALUES (" +
         std::to_string(memory) + ", " + std::to_string(band) + ", " + Quote(ru) + ", " + Quote(en) + ");\n";
}

// Seven memory rows, inserted out of _id order, and every advice and point pair once.
std::string Rows() {
  std::string sql;
  // The colours follow from the id, as in 41, 42, 43 for id 4. No two components in the table are
  // equal, so a mixed-up row or colour shows at once.
  for (const int id : {4, 0, 6, 2, 1, 5, 3}) sql += MemoryInsert(id, 10 * id + 1, 10 * id + 2, 10 * id + 3);
  for (int memory = 0; memory < 7; ++memory) {
    // Eleven advice bands and five point bands for each of seven memories make 77 rows in hint and
    // 35 in point.
    for (int band = 0; band <= 10; ++band) {
      sql += HintInsert("hint", memory, band, RuHint(memory, band), EnHint(memory, band));
    }
    for (int band = 0; band <= 4; ++band) {
      sql += HintInsert("point", memory, band, RuPoint(memory, band), EnPoint(memory, band));
    }
  }
  return sql;
}

// Gives each test a folder and a language switch of its own, because GoogleTest builds a new
// fixture object for every test.
class DataModuleTest : public ::testing::Test {
 protected:
  // Only the name matters: no program file is created there, and the module derives the database's
  // path from it.
  fs::path Program() const { return folder_ / "Zentrova"; }
  fs::path Database() const { return folder_ / "Zentrova.dat"; }

  // The module asks for the language through a lambda that holds this fixture, so a change of
  // english_ reaches modules made earlier. The module must not outlive the fixture.
  std::unique_ptr<TDataModuleDM> Module() {
    return std::make_unique<TDataModuleDM>(Program(), [this] { return english_; });
  }

  // Writes the database from `sql` and opens it; the test stops when the open fails.
  std::unique_ptr<TDataModuleDM> OpenWith(const std::string& sql) {
    // Written before the module opens, as the open needs a finished file.
    WriteDatabase(Database(), sql);
    auto module = Module();
    const auto result = module->Open();
    if (result != TDataModuleDM::OpenResult::kOpen) {
      // The ASSERT macros need a function returning void, so the failure is recorded and null is
      // returned. Callers must check the pointer before using it.
      ADD_FAILURE() << "fixture did not open: " << module->OpenError();
      return nullptr;
    }
    return module;
  }

  TempFolder folder_;
  // Russian is the starting language, so tests that do not set the switch expect Russian texts.
  bool english_ = false;
};

// ---- Locating the file ----

TEST(DatabasePathTest, ReplacesTheProgramsExtension) {
  // Only the last extension of the file name is replaced: "Zentrova.1.exe" keeps its ".1". A dot
  // in a folder name, as in "zen.trova", does not count as one.
  const struct {
    const char* program;
    const char* database;
  } cases[] = {
      {"/opt/zentrova/Zentrova", "/opt/zentrova/Zentrova.dat"},
      {"/opt/zentrova/Zentrova.exe", "/opt/zentrova/Zentrova.dat"},
      {"/opt/zen.trova/Zentrova", "/opt/zen.trova/Zentrova.dat"},
      {"/opt/zentrova/Zentrova.1.exe", "/opt/zentrova/Zentrova.1.dat"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.program);
    // The path is worked out without opening anything, so the folders in the table need not exist.
    const TDataModuleDM module(c.program, [] { return false; });
    EXPECT_EQ(module.DatabasePath(), fs::path(c.database));
  }
}

TEST(DatabasePathTest, RefusesAnEmptyLanguageSwitch) {
  // Calling an empty std::function throws std::bad_function_call, which would surface at some
  // later lookup. The constructor refuses it at once instead.
  EXPECT_THROW(TDataModuleDM("/opt/zentrova/Zentrova", std::function<bool()>()), std::invalid_argument);
}

// ---- Advice and point lookups ----

// The band bounds, written out as the advice and point tables are keyed.
struct BandCase {
  // The percent is what a caller passes and the band is the key of the row that must answer.
  int percent;
  int band;
};
// Both edges of each band are listed, so a bound moved by one is caught: 35 belongs to band 3 and
// 36 to band 4. 255, the largest value of the parameter's type, shows that percents above 100 stay
// in the last band.
constexpr BandCase kPercentBands[] = {{0, 0},  {5, 0},  {6, 1},   {10, 1},   {11, 2},  {30, 2},
                                      {31, 3}, {35, 3}, {36, 4},  {45, 4},   {46, 5},  {55, 5},
                                      {56, 6}, {65, 6}, {66, 7},  {70, 7},   {71, 8},  {90, 8},
                                      {91, 9}, {95, 9}, {96, 10}, {100, 10}, {255, 10}};
// Point texts use coarser bands than advice: 50 percent is advice band 5 but point band 2. A
// lookup that used the other table's bounds would therefore return a text naming the wrong band.
constexpr BandCase kPointBands[] = {{0, 0},  {10, 0}, {11, 1}, {30, 1},  {31, 2}, {70, 2},
                                    {71, 3}, {90, 3}, {91, 4}, {100, 4}, {255, 4}};

// Advice texts are keyed by the advice band of the percent, point texts by the point band.
TEST_F(DataModuleTest, LookupsAreKeyedByTheirBand) {
  const auto module = OpenWith(Schema() + Rows());
  ASSERT_TRUE(module);
  // Describes one lookup function with its bounds and expected texts, so that both lookups go
  // through the same loop.
  struct Lookup {
    const char* name;
    // A pointer to a member function. MakeHint and MakePoint can share the table because their
    // signatures are the same.
    std::string (TDataModuleDM::*call)(std::uint8_t, std::uint8_t);
    const BandCase* bands;
    std::size_t band_count;
    std::string (*russian)(int, int);
    std::string (*english)(int, int);
  };
  const Lookup lookups[] = {
      {"MakeHint", &TDataModuleDM::MakeHint, kPercentBands, std::size(kPercentBands), &RuHint, &EnHint},
      {"MakePoint", &TDataModuleDM::MakePoint, kPointBands, std::size(kPointBands), &RuPoint, &EnPoint},
  };
  for (const Lookup& lookup : lookups) {
    // The first, a middle and the last memory index.
    for (const int memory : {0, 3, 6}) {
      for (std::size_t i = 0; i < lookup.band_count; ++i) {
        const BandCase& c = lookup.bands[i];
        SCOPED_TRACE(std::string(lookup.name) + ", memory " + std::to_string(memory) + ", percent " +
                     std::to_string(c.percent));
        const auto m = static_cast<std::uint8_t>(memory);
        english_ = false;
        // std::unique_ptr has no ->* operator, so the module is dereferenced first and the member
        // pointer applied to the object.
        EXPECT_EQ(((*module).*lookup.call)(m, static_cast<std::uint8_t>(c.percent)),
                  lookup.russian(memory, c.band));
        // Asks again with the same arguments on the same open module, so the language is the one
        // thing that differs between the two answers.
        english_ = true;
        EXPECT_EQ(((*module).*lookup.call)(m, static_cast<std::uint8_t>(c.percent)),
                  lookup.english(memory, c.band));
      }
    }
  }
}

TEST_F(DataModuleTest, LanguageSwitchTakesEffectAtTheVeryNextCall) {
  const auto module = OpenWith(Schema() + Rows());
  ASSERT_TRUE(module);
  // 50 percent is advice band 5 and point band 2, hence the different keys in the expected texts.
  EXPECT_EQ(module->MakeHint(2, 50), RuHint(2, 5));
  EXPECT_EQ(module->MakePoint(2, 50), RuPoint(2, 2));
  english_ = true;
  EXPECT_EQ(module->MakeHint(2, 50), EnHint(2, 5));
  EXPECT_EQ(module->MakePoint(2, 50), EnPoint(2, 2));
  // Switching back matters as well: a module that kept the language of an earlier call would pass
  // one change and fail the other.
  english_ = false;
  EXPECT_EQ(module->MakeHint(2, 50), RuHint(2, 5));
  EXPECT_EQ(module->MakePoint(2, 50), RuPoint(2, 2));
}

// A pair that is not in the table is an ordinary answer and not an error, unlike a missing memory
// row, for which ReadMemory() throws.
TEST_F(DataModuleTest, MissingPairGivesAnEmptyText) {
  const auto module = OpenWith(Schema() + Rows() +
                               "DELETE FROM hint WHERE memory = 3 AND percent = 4;"
                               "DELETE FROM point WHERE memory = 3 AND percent = 1;");
  ASSERT_TRUE(module);
  for (const bool english : {false, true}) {
    english_ = english;
    // 40 percent falls in advice band 4 and 20 percent in point band 1, the two rows deleted
    // above.
    EXPECT_EQ(module->MakeHint(3, 40), "");
    EXPECT_EQ(module->MakePoint(3, 20), "");
    // A memory index outside the table is a missing pair as well.
    EXPECT_EQ(module->MakeHint(7, 40), "");
    EXPECT_EQ(module->MakePoint(255, 20), "");
  }
  // The neighbours are still there, so an empty text came from the missing row alone.
  english_ = false;
  EXPECT_EQ(module->MakeHint(3, 50), RuHint(3, 5));
  EXPECT_EQ(module->MakePoint(3, 50), RuPoint(3, 2));
}

// The second rows are inserted after Rows(), under keys that already exist. The lookup must settle
// on the earlier row in both languages instead of failing or taking the later one.
TEST_F(DataModuleTest, DoubledPairGivesTheFirstRow) {
  const auto module = OpenWith(Schema() + Rows() + HintInsert("hint", 2, 5, "Второй совет", "Second advice") +
                               HintInsert("point", 2, 2, "Вторая точка", "Second point"));
  ASSERT_TRUE(module);
  for (const bool english : {false, true}) {
    english_ = english;
    EXPECT_EQ(module->MakeHint(2, 50), english ? EnHint(2, 5) : RuHint(2, 5));
    EXPECT_EQ(module->MakePoint(2, 50), english ? EnPoint(2, 2) : RuPoint(2, 2));
  }
}

// The same tables with their columns in reverse order: every value must still land in its own field.
TEST_F(DataModuleTest, ColumnsAreReadByName) {
  std::string memory_columns =
      "descript_eng TEXT, descript TEXT, blue INTEGER, green INTEGER, red INTEGER, "
      "short_eng TEXT, short TEXT, title_eng TEXT, title TEXT, _id INTEGER PRIMARY KEY";
  // Each pass puts its pair in front of the list. The finished table therefore starts with
  // point0_eng, point0, point1_eng and so on, with descript_eng and the other columns after
  // point6.
  for (int n = 6; n >= 0; --n) {
    memory_columns =
        "point" + std::to_string(n) + "_eng TEXT, point" + std::to_string(n) + " TEXT, " + memory_columns;
  }
  const std::string schema = "CREATE TABLE memory (" + memory_columns + ");" +
                             "CREATE TABLE hint (hint_eng TEXT, hint TEXT, percent INTEGER, memory INTEGER, "
                             "_id INTEGER PRIMARY KEY);"
                             "CREATE TABLE point (hint_eng TEXT, hint TEXT, percent INTEGER, memory INTEGER, "
                             "_id INTEGER PRIMARY KEY);";
  // Rows() fits this layout unchanged because its inserts name their columns.
  const auto module = OpenWith(schema + Rows());
  ASSERT_TRUE(module);

  // 60 percent is advice band 6 and point band 2. Reading by position would fetch the English text
  // or a number here instead of the Russian text.
  EXPECT_EQ(module->MakeHint(5, 60), RuHint(5, 6));
  EXPECT_EQ(module->MakePoint(5, 60), RuPoint(5, 2));
  const auto rows = module->LoadMemoryTable();
  ASSERT_EQ(rows.size(), 7u);
  EXPECT_EQ(rows[5].title, RuTitle(5));
  EXPECT_EQ(rows[5].short_eng, "Sh 5");
  // Row 5 stores red 51, green 52 and blue 53, so exchanged colour columns would give different
  // numbers.
  EXPECT_EQ(rows[5].red, 51);
  EXPECT_EQ(rows[5].blue, 53);
  EXPECT_EQ(rows[5].descript_eng, "Description 5");
  const auto row = module->ReadMemory(5);
  EXPECT_EQ(row.id, 5);
  EXPECT_EQ(row.green, 52);
  // One Russian and one English shared point at different places, so a wrong index and a wrong
  // language would both show.
  EXPECT_EQ(row.point[3], RuPair(5, 3));
  EXPECT_EQ(row.point_eng[6], EnPair(5, 6));
}

// ---- The memory table ----

TEST_F(DataModuleTest, LoadMemoryTableReadsEveryRowInIdOrder) {
  const auto module = OpenWith(Schema() + Rows());
  ASSERT_TRUE(module);
  const auto rows = module->LoadMemoryTable();
  ASSERT_EQ(rows.size(), 7u);
  // The ids run from 0 to 6 without gaps, so the position in the result equals the _id. The rows
  // were inserted in another order, so the position must not follow the insertion.
  for (int id = 0; id < 7; ++id) {
    SCOPED_TRACE("row " + std::to_string(id));
    const auto& row = rows[id];
    EXPECT_EQ(row.title, RuTitle(id));
    EXPECT_EQ(row.title_eng, EnTitle(id));
    EXPECT_EQ(row.short_name, "Кор " + std::to_string(id));
    EXPECT_EQ(row.short_eng, "Sh " + std::to_string(id));
    EXPECT_EQ(row.descript, "Описание " + std::to_string(id));
    EXPECT_EQ(row.descript_eng, "Description " + std::to_string(id));
    EXPECT_EQ(row.red, 10 * id + 1);
    EXPECT_EQ(row.green, 10 * id + 2);
    EXPECT_EQ(row.blue, 10 * id + 3);
  }
  // Red sits in the lowest byte and blue in the third: 43 is 0x2B, 42 is 0x2A and 41 is 0x29.
  EXPECT_EQ(rows[4].Color(), 0x2B2A29u);  // red 41, green 42, blue 43
}

TEST_F(DataModuleTest, ReadMemoryReadsTheWholeRowOfOneType) {
  const auto module = OpenWith(Schema() + Rows());
  ASSERT_TRUE(module);
  for (int id = 0; id < 7; ++id) {
    SCOPED_TRACE("type " + std::to_string(id));
    const auto row = module->ReadMemory(static_cast<std::uint8_t>(id));
    EXPECT_EQ(row.id, id);
    EXPECT_EQ(row.title, RuTitle(id));
    EXPECT_EQ(row.title_eng, EnTitle(id));
    EXPECT_EQ(row.red, 10 * id + 1);
    // ReadMemory() also fills the id and the seven shared-point pairs, besides the fields checked
    // above.
    for (int n = 0; n < 7; ++n) {
      EXPECT_EQ(row.point[n], RuPair(id, n));
      EXPECT_EQ(row.point_eng[n], EnPair(id, n));
    }
  }
  // No row has _id 7. Here that is an error whose message gives the table and the id, so a caller
  // cannot mistake a blank row for real content.
  EXPECT_THAT([&] { module->ReadMemory(7); },
              ::testing::ThrowsMessage<DatabaseError>(AllOf(HasSubstr("\"memory\""), HasSubstr("_id 7"))));
}

// Huge texts are cut when read, each kind at its own length, at a character boundary and with "…"; the
// database itself is read as it is (texts of 400 kB).
TEST_F(DataModuleTest, TextsAreCutAtTheirFieldsLength) {
  // Two-byte characters, so that a cut between the bytes of one would show as invalid UTF-8.
  const std::string huge = "replace(hex(zeroblob(100000)), '00', 'ЖЖ')";
  // zeroblob(100000) becomes 200000 zeros in hex. Replacing each of the 100000 "00" pairs with
  // "ЖЖ" gives 200000 characters of two bytes, which is 400000 bytes. SQLite builds the text
  // itself, so the SQL stays short.
  const auto module =
      OpenWith(Schema() + Rows() + "UPDATE memory SET title = " + huge + ", title_eng = " + huge +
               ", short = " + huge + ", descript_eng = " + huge + ", point2 = " + huge +
               " WHERE _id = 1; UPDATE hint SET hint_eng = " + huge + " WHERE memory = 1;" +
               "UPDATE point SET hint = " + huge + " WHERE memory = 1;");
  ASSERT_TRUE(module);
  // Builds the expected text. The limit counts characters without the ellipsis: a limit of 3 would
  // give "ЖЖЖ…", four characters in nine bytes.
  const auto cut = [](std::size_t characters) {
    std::string text;
    for (std::size_t i = 0; i < characters; ++i) text += "Ж";
    return text + "\u2026";
  };
  const MemoryRow row = module->ReadMemory(1);
  EXPECT_EQ(row.title, cut(kMaxTitleChars));
  EXPECT_EQ(row.title_eng, cut(kMaxTitleChars));
  EXPECT_EQ(row.short_name, cut(kMaxShortNameChars));
  EXPECT_EQ(row.descript_eng, cut(kMaxDescriptionChars));
  EXPECT_EQ(row.point[2], cut(kMaxAdviceChars));
  EXPECT_EQ(row.descript.find("\u2026"), std::string::npos);  // short texts stay whole
  // The huge advice was put in the English column and the huge point text in the Russian one, so
  // the language has to change between the two lookups.
  english_ = true;
  EXPECT_EQ(module->MakeHint(1, 50), cut(kMaxAdviceChars));
  english_ = false;
  EXPECT_EQ(module->MakePoint(1, 50), cut(kMaxAdviceChars));
  // The title is checked through the table load too, which must cut it at the same length as the
  // single row read.
  const auto rows = module->LoadMemoryTable();
  EXPECT_EQ(rows[1].title, cut(kMaxTitleChars));
}

TEST(MemoryColorTest, EachComponentCountsWithItsLowEightBits) {
  const struct {
    // As wide as an SQLite integer, which has up to 64 bits, so a stored value need not fit in a
    // byte.
    std::int64_t red, green, blue;
    std::uint32_t color;
  } cases[] = {
      {255, 6, 6, 0x0606FFu},
      {0, 121, 0, 0x007900u},
      {256, 300, 255, 0xFF2C00u},  // 256 counts as 0, 300 as 44
      {511, 512, 767, 0xFF00FFu},
  };
  // Traced for the third case: red 256 leaves 0x00, green 300 is 256 + 44 and leaves 0x2C, blue
  // 255 stays 0xFF, and together they give 0xFF2C00. Nothing carries over into the next component.
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.red) + "," + std::to_string(c.green) + "," + std::to_string(c.blue));
    MemoryTexts texts;
    texts.red = c.red;
    texts.green = c.green;
    texts.blue = c.blue;
    EXPECT_EQ(texts.Color(), c.color);
  }
}

TEST_F(DataModuleTest, ColourComponentsAboveByteRangeAreReadAsStored) {
  const auto module = OpenWith(Schema() + Rows() + "UPDATE memory SET red = 256, green = 300 WHERE _id = 2;");
  ASSERT_TRUE(module);
  const auto rows = module->LoadMemoryTable();
  ASSERT_EQ(rows.size(), 7u);
  // The row keeps the number from the file, and the reduction to eight bits happens in Color()
  // alone. Clamping while reading would give 255 here and a different colour.
  EXPECT_EQ(rows[2].red, 256);
  EXPECT_EQ(rows[2].green, 300);
  // Blue 23 is 0x17, green 300 leaves 0x2C and red 256 leaves 0x00.
  EXPECT_EQ(rows[2].Color(), 0x172C00u);  // blue 23
  // Both ways of reading the row must come to the same colour.
  EXPECT_EQ(module->ReadMemory(2).Color(), 0x172C00u);
}

TEST_F(DataModuleTest, MakeMemoryReplacesTheItemsWithTheRussianTitles) {
  const auto module = OpenWith(Schema() + Rows());
  ASSERT_TRUE(module);
  english_ = true;  // the list is Russian whatever the language
  // An old entry to be thrown away: the list is replaced, not added to.
  std::vector<std::string> items = {"left over"};
  // Success is an absent error, since MakeMemory() returns its failure instead of throwing.
  EXPECT_EQ(module->MakeMemory(items), std::nullopt);
  EXPECT_THAT(
      items, ElementsAre(RuTitle(0), RuTitle(1), RuTitle(2), RuTitle(3), RuTitle(4), RuTitle(5), RuTitle(6)));
}

TEST_F(DataModuleTest, MakeMemoryKeepsTheItemsBeforeAnError) {
  // The loose schema is needed because the NOT NULL constraints would refuse this update.
  const auto module = OpenWith(LooseSchema() + Rows() + "UPDATE memory SET title = NULL WHERE _id = 3;");
  ASSERT_TRUE(module);
  std::vector<std::string> items = {"left over"};
  const auto error = module->MakeMemory(items);
  ASSERT_TRUE(error.has_value());
  EXPECT_THAT(*error, AllOf(HasSubstr("\"memory\""), HasSubstr("\"title\""), HasSubstr("NULL")));
  // Titles are added in _id order as they are read, so the list stops before row 3. "left over" is
  // gone too, which shows that the list was cleared before the error came up.
  EXPECT_THAT(items, ElementsAre(RuTitle(0), RuTitle(1), RuTitle(2)));
}

// ---- Damaged rows: each read names the table and the column and never returns a wrong text ----

struct RowFault {
  const char* name;
  const char* damage;  // SQL applied to a complete database with the loose schema
  // The read that must meet the damage. Its result is dropped, because throwing is the expected
  // outcome.
  std::function<void(TDataModuleDM&)> read;
  // Each part must occur in the error's message, whichever language is switched on.
  std::vector<std::string> message_parts;
};

// In an INTEGER column SQLite would turn '12' into a number, but '12a' stays text and 1.5 stays a
// fraction, so these values reach the reader as they are. In the broken UTF-8, 0xC3 opens a
// two-byte character and 0x28 cannot be its second byte. "row 6" counts from one and is _id 5.
const std::vector<RowFault>& RowFaults() {
  // Built at the first call and kept for the rest of the run, so the returned reference stays
  // valid.
  static const std::vector<RowFault> faults = {
      {"advice table without its English column",
       "ALTER TABLE hint DROP COLUMN hint_eng;",
       [](TDataModuleDM& m) { m.MakeHint(0, 50); },
       {"\"hint\"", "no column \"hint_eng\""}},
      {"point table without its Russian column",
       "ALTER TABLE point DROP COLUMN hint;",
       [](TDataModuleDM& m) { m.MakePoint(0, 50); },
       {"\"point\"", "no column \"hint\""}},
      {"memory table without point3_eng, row read",
       "ALTER TABLE memory DROP COLUMN point3_eng;",
       [](TDataModuleDM& m) { m.ReadMemory(1); },
       {"\"memory\"", "no column \"point3_eng\""}},
      {"NULL Russian advice",
       "UPDATE hint SET hint = NULL WHERE memory = 2 AND percent = 5;",
       [](TDataModuleDM& m) { m.MakeHint(2, 50); },
       {"\"hint\"", "column \"hint\"", "NULL", "memory 2, band 5"}},
      {"NULL English advice, asked in Russian",
       "UPDATE hint SET hint_eng = NULL WHERE memory = 2 AND percent = 5;",
       [](TDataModuleDM& m) { m.MakeHint(2, 50); },
       {"\"hint\"", "column \"hint_eng\"", "NULL"}},
      {"NULL point text",
       "UPDATE point SET hint_eng = NULL WHERE memory = 6 AND percent = 4;",
       [](TDataModuleDM& m) { m.MakePoint(6, 99); },
       {"\"point\"", "column \"hint_eng\"", "memory 6, point band 4"}},
      {"NULL English title",
       "UPDATE memory SET title_eng = NULL WHERE _id = 5;",
       [](TDataModuleDM& m) { m.LoadMemoryTable(); },
       {"\"memory\"", "column \"title_eng\"", "NULL", "row 6"}},
      {"NULL shared-point text",
       "UPDATE memory SET point4 = NULL WHERE _id = 1;",
       [](TDataModuleDM& m) { m.ReadMemory(1); },
       {"\"memory\"", "column \"point4\"", "NULL", "_id 1"}},
      {"text in red, language load",
       "UPDATE memory SET red = 'red' WHERE _id = 4;",
       [](TDataModuleDM& m) { m.LoadMemoryTable(); },
       {"\"memory\"", "column \"red\"", "a text where an integer"}},
      {"text in blue, row read",
       "UPDATE memory SET blue = '12a' WHERE _id = 4;",
       [](TDataModuleDM& m) { m.ReadMemory(4); },
       {"\"memory\"", "column \"blue\"", "a text where an integer"}},
      {"fraction in green",
       "UPDATE memory SET green = 1.5 WHERE _id = 0;",
       [](TDataModuleDM& m) { m.LoadMemoryTable(); },
       {"\"memory\"", "column \"green\"", "fractional"}},
      {"binary data in a description",
       "UPDATE memory SET descript = X'00FF' WHERE _id = 0;",
       [](TDataModuleDM& m) { m.LoadMemoryTable(); },
       {"\"memory\"", "column \"descript\"", "binary"}},
      {"broken UTF-8 in an advice",
       "UPDATE hint SET hint_eng = CAST(X'41C328' AS TEXT) WHERE memory = 1;",
       [](TDataModuleDM& m) { m.MakeHint(1, 0); },
       {"\"hint\"", "column \"hint_eng\"", "UTF-8"}},
  };
  return faults;
}

TEST_F(DataModuleTest, DamagedRowsThrowAnErrorNamingTableAndColumn) {
  for (const auto& fault : RowFaults()) {
    SCOPED_TRACE(fault.name);
    TempFolder folder;
    WriteDatabase(folder / "Zentrova.dat", LooseSchema() + Rows() + fault.damage);
    TDataModuleDM module(folder / "Zentrova", [this] { return english_; });
    // The open must succeed despite the fault: bad rows and missing columns come to light when
    // they are read.
    ASSERT_EQ(module.Open(), TDataModuleDM::OpenResult::kOpen) << module.OpenError();
    // Both languages must fail in the same way. A NULL English advice is an error even when the
    // Russian text is wanted, so damage does not stay hidden until someone switches the language.
    for (const bool english : {false, true}) {
      english_ = english;
      try {
        fault.read(module);
        // A read that returns normally has passed off damaged content as good. ADD_FAILURE()
        // records this without throwing, so the catch below does not swallow it.
        ADD_FAILURE() << "no error";
      } catch (const DatabaseError& error) {
        for (const auto& part : fault.message_parts) EXPECT_THAT(error.what(), HasSubstr(part));
      }
    }
  }
}

// A read that failed midway leaves its statement ready for the next call.
TEST_F(DataModuleTest, StatementsRecoverAfterAFailedRead) {
  const auto module = OpenWith(LooseSchema() + Rows() +
                               "UPDATE hint SET hint = NULL WHERE memory = 2 AND percent = 5;"
                               "UPDATE memory SET red = 'x' WHERE _id = 3;");
  ASSERT_TRUE(module);
  // The good lookup between two failing ones runs on the same table. It shows that neither the
  // failed row nor its bound values leak into the next call, and that the bad row is still
  // reported the second time.
  EXPECT_THROW(module->MakeHint(2, 50), DatabaseError);
  EXPECT_EQ(module->MakeHint(1, 50), RuHint(1, 5));
  EXPECT_THROW(module->MakeHint(2, 50), DatabaseError);
  EXPECT_THROW(module->ReadMemory(3), DatabaseError);
  EXPECT_EQ(module->ReadMemory(2).title, RuTitle(2));
  // The load breaks off at row 3 after reading rows 0 to 2. The second load has to start again
  // from the first row and meet the same fault, not carry on after it.
  EXPECT_THROW(module->LoadMemoryTable(), DatabaseError);
  EXPECT_THROW(module->LoadMemoryTable(), DatabaseError);
}

// ---- Opening ----

TEST_F(DataModuleTest, MissingFileIsReportedAndEveryLookupThrows) {
  // No database has been written to the folder at this point.
  auto module = Module();
  EXPECT_EQ(module->Open(), TDataModuleDM::OpenResult::kMissing);
  EXPECT_FALSE(module->IsOpen());
  EXPECT_THROW(module->MakeHint(0, 50), DatabaseError);
  EXPECT_THROW(module->MakePoint(0, 50), DatabaseError);
  EXPECT_THROW(module->LoadMemoryTable(), DatabaseError);
  EXPECT_THROW(module->ReadMemory(0), DatabaseError);
  std::vector<std::string> items = {"left over"};
  // MakeMemory() reports the absent connection through its return value where the other reads
  // throw, and it still empties the list.
  EXPECT_TRUE(module->MakeMemory(items).has_value());
  EXPECT_TRUE(items.empty());
}

TEST_F(DataModuleTest, OpenFindsAFileThatAppearedLater) {
  auto module = Module();
  // A failed open does not use up the module: the same object may try again once the file is
  // there.
  ASSERT_EQ(module->Open(), TDataModuleDM::OpenResult::kMissing);
  WriteDatabase(Database(), Schema() + Rows());
  ASSERT_EQ(module->Open(), TDataModuleDM::OpenResult::kOpen) << module->OpenError();
  EXPECT_TRUE(module->IsOpen());
  EXPECT_EQ(module->MakeHint(0, 0), RuHint(0, 0));
}

// A complete database that fills many pages, so that cutting or overwriting it hits real content.
std::string LargeContent() {
  // The 300 extra rows use memory 9, which Rows() does not fill, so its own rows stay undisturbed.
  // Each carries two fillers of 400 bytes, which makes over 240 kB in all.
  std::string sql = Schema() + Rows();
  const std::string filler(400, 'x');
  for (int i = 0; i < 300; ++i) sql += HintInsert("hint", 9, i, "Заполнитель " + filler, "Filler " + filler);
  return sql;
}

struct DamagedFile {
  const char* name;
  // Makes the damaged file at a path that does not exist yet.
  std::function<void(const fs::path&)> make;
  // The kind that the failed open must report.
  FailureKind kind;
  const char* reason;  // part of the message, or empty when SQLite's own wording may vary
};

const std::vector<DamagedFile>& DamagedFiles() {
  static const std::vector<DamagedFile> files = {
      {"empty file", [](const fs::path& p) { WriteFile(p, ""); }, FailureKind::kEmpty, "the file is empty"},
      {"text file",
       [](const fs::path& p) {
         // Much longer than the 100-byte header of an SQLite file, so the refusal has to come from
         // the content and not from a short length.
         std::string text;
         for (int i = 0; i < 200; ++i) text += "Zentrova advice, line " + std::to_string(i) + "\n";
         WriteFile(p, text);
       },
       FailureKind::kNotDatabase, "not a database"},
      {"SQLite header followed by rubbish",
       [](const fs::path& p) {
         // The length 16 is given because the signature ends in a zero byte, at which the
         // constructor for C strings would stop. The signature is thus correct and everything
         // after it is not.
         WriteFile(p, std::string("SQLite format 3\0", 16) + std::string(8192, '\x5A'));
       },
       FailureKind::kNotDatabase, ""},
      {"cut to half its size",
       [](const fs::path& p) {
         // The header and the first half stay as they were. The loss must show when the file is
         // opened, before a read runs into a page that is gone.
         WriteDatabase(p, LargeContent());
         fs::resize_file(p, fs::file_size(p) / 2);
       },
       FailureKind::kDamaged, ""},
      {"cut to its first page",
       [](const fs::path& p) {
         WriteDatabase(p, LargeContent());
         // 4096 bytes is SQLite's default page size, so the header survives whole while the pages
         // with most of the content are gone.
         fs::resize_file(p, 4096);
       },
       FailureKind::kDamaged, ""},
      {"cut inside its header",
       [](const fs::path& p) {
         WriteDatabase(p, LargeContent());
         // Half of the 100-byte header. The signature in its first 16 bytes is still there, so the
         // file counts as a damaged database and not as something else.
         fs::resize_file(p, 50);
       },
       FailureKind::kDamaged, ""},
      {"overwritten in the middle",
       [](const fs::path& p) {
         WriteDatabase(p, LargeContent());
         std::string bytes = ReadFile(p);
         // Overwrites 4096 bytes and keeps the length, so comparing sizes cannot reveal the
         // damage. The file must be larger than 8192 bytes or the fill would run past its end, and
         // LargeContent() is far above that.
         std::fill(bytes.begin() + bytes.size() / 2, bytes.begin() + bytes.size() / 2 + 4096, '\xAB');
         WriteFile(p, bytes);
       },
       FailureKind::kDamaged, ""},
      {"another program's database",
       [](const fs::path& p) {
         // A sound SQLite file, but without a single content table. When at least one of them is
         // present the open succeeds, as AMissingPartFailsOnlyTheReadsThatNeedIt shows.
         WriteDatabase(p, "CREATE TABLE contacts (name TEXT); INSERT INTO contacts VALUES ('a');");
       },
       FailureKind::kNotDatabase, "none of the tables"},
      {"a folder", [](const fs::path& p) { fs::create_directory(p); }, FailureKind::kNotRegularFile,
       "folder"},
      // Opening a named pipe blocks until a writer comes; the module must not even try.
      {"a named pipe", [](const fs::path& p) { ASSERT_EQ(::mkfifo(p.c_str(), 0600), 0); },
       FailureKind::kNotRegularFile, "named pipe"},
      {"a link to a device", [](const fs::path& p) { fs::create_symlink("/dev/null", p); },
       FailureKind::kNotRegularFile, "device"},
  };
  return files;
}

TEST_F(DataModuleTest, DamagedFilesFailToOpenWithAClearMessage) {
  for (const auto& file : DamagedFiles()) {
    SCOPED_TRACE(file.name);
    TempFolder folder;
    // The new folder leaves the name free, which the pipe and the link need: neither can be
    // created over an existing entry.
    file.make(folder / "Zentrova.dat");
    TDataModuleDM module(folder / "Zentrova", [] { return false; });
    ASSERT_EQ(module.Open(), TDataModuleDM::OpenResult::kOpenFailed);
    EXPECT_FALSE(module.IsOpen());
    ASSERT_TRUE(module.OpenFailure().has_value());
    EXPECT_EQ(module.OpenFailure()->kind, file.kind);
    EXPECT_EQ(module.OpenFailure()->path, folder / "Zentrova.dat");
    // The message must give the full path, so that the user knows which file to replace.
    EXPECT_THAT(module.OpenError(), HasSubstr((folder / "Zentrova.dat").string()));
    EXPECT_THAT(module.OpenError(), HasSubstr(file.reason));
    // The program goes on without a connection: every read fails clearly, says why, and is known as the
    // open's failure showing through, so nobody reports it twice.
    EXPECT_THAT([&] { module.MakeHint(0, 50); },
                ::testing::ThrowsMessage<DatabaseError>(HasSubstr(module.OpenError())));
    // Caught by hand this time, because the failure's kind and FirstReport() are checked on the
    // exception itself and not on its message.
    try {
      module.MakePoint(0, 50);
      ADD_FAILURE() << "no error";
    } catch (const DatabaseError& error) {
      EXPECT_EQ(error.Failure().kind, FailureKind::kNoConnection);
      // Refused even the first time, since the failed open already stands for it.
      EXPECT_FALSE(module.FirstReport(error.Failure()));
    }
    EXPECT_THROW(module.LoadMemoryTable(), DatabaseError);
    EXPECT_THROW(module.ReadMemory(0), DatabaseError);
  }
}

TEST_F(DataModuleTest, MissingFileIsAKindOfItsOwn) {
  // The link exists as a directory entry, but following it finds no file. That counts as missing
  // and not as a failed open.
  fs::create_symlink(folder_ / "elsewhere.dat", Database());  // a link that leads nowhere
  auto module = Module();
  EXPECT_EQ(module->Open(), TDataModuleDM::OpenResult::kMissing);
  // The failure is filled in for a missing file as well, not just for kOpenFailed.
  ASSERT_TRUE(module->OpenFailure().has_value());
  EXPECT_EQ(module->OpenFailure()->kind, FailureKind::kMissing);
}

TEST_F(DataModuleTest, FileThisUserCannotReadIsSaidSo) {
  WriteDatabase(Database(), Schema() + Rows());
  // Takes the permissions from the owner too, so that an ordinary user is refused even for a file
  // of their own.
  fs::permissions(Database(), fs::perms::none);
  // Root reads every file: the open runs as an ordinary user.
  testing::RunAsOrdinaryUser({folder_.path()}, [&] {
    // Made inside the callback, so that both the construction and the open happen under the
    // ordinary user.
    auto module = Module();
    EXPECT_EQ(module->Open(), TDataModuleDM::OpenResult::kOpenFailed);
    ASSERT_TRUE(module->OpenFailure().has_value());
    EXPECT_EQ(module->OpenFailure()->kind, FailureKind::kNotReadable);
  });
}

// ---- A part of the content missing: the open succeeds and only the reads of that part fail ----

struct MissingPart {
  const char* name;
  const char* damage;
  FailureKind kind;
  // The table that the failure must name, also when just one of its columns is missing.
  const char* table;
  // One flag for each of the four reads, saying whether the damage must break it.
  bool hint_fails, point_fails, memory_load_fails, memory_row_fails;
};

TEST_F(DataModuleTest, AMissingPartFailsOnlyTheReadsThatNeedIt) {
  // A missing table and a missing column are different kinds. Without point2 the table load still
  // works, because it does not need the shared points, while the single row read fails. The index
  // hint_key goes first because SQLite refuses to drop a column that an index uses.
  const MissingPart parts[] = {
      {"no advice table", "DROP TABLE hint;", FailureKind::kMissingTable, "hint", true, false, false, false},
      {"no point table", "DROP TABLE point;", FailureKind::kMissingTable, "point", false, true, false, false},
      {"no memory table", "DROP TABLE memory;", FailureKind::kMissingTable, "memory", false, false, true,
       true},
      {"memory table without blue", "ALTER TABLE memory DROP COLUMN blue;", FailureKind::kBadContent,
       "memory", false, false, true, true},
      {"memory table without point2", "ALTER TABLE memory DROP COLUMN point2;", FailureKind::kBadContent,
       "memory", false, false, false, true},
      {"advice table without its percent", "DROP INDEX hint_key; ALTER TABLE hint DROP COLUMN percent;",
       FailureKind::kBadContent, "hint", true, false, false, false},
  };
  for (const MissingPart& part : parts) {
    SCOPED_TRACE(part.name);
    TempFolder folder;
    WriteDatabase(folder / "Zentrova.dat", Schema() + Rows() + part.damage);
    TDataModuleDM module(folder / "Zentrova", [] { return false; });
    ASSERT_EQ(module.Open(), TDataModuleDM::OpenResult::kOpen) << module.OpenError();
    // An open that succeeds leaves no failure behind, even with a table gone.
    EXPECT_FALSE(module.OpenFailure().has_value());
    // Each read carries its own check of the value. A read that should work is thus proved to give
    // the right text, and one that should fail throws before its comparison is made.
    const std::pair<bool, std::function<void()>> reads[] = {
        {part.hint_fails, [&] { EXPECT_EQ(module.MakeHint(3, 50), RuHint(3, 5)); }},
        {part.point_fails, [&] { EXPECT_EQ(module.MakePoint(3, 50), RuPoint(3, 2)); }},
        {part.memory_load_fails, [&] { EXPECT_EQ(module.LoadMemoryTable().size(), 7u); }},
        {part.memory_row_fails, [&] { EXPECT_EQ(module.ReadMemory(3).point[2], RuPair(3, 2)); }},
    };
    for (std::size_t i = 0; i < std::size(reads); ++i) {
      SCOPED_TRACE("read " + std::to_string(i));
      const auto& [fails, read] = reads[i];
      if (!fails) {
        read();
        continue;
      }
      try {
        read();
        ADD_FAILURE() << "no error";
      } catch (const DatabaseError& error) {
        EXPECT_EQ(error.Failure().kind, part.kind);
        // The caller can tell from the table which part of the content is affected without parsing
        // the message.
        EXPECT_EQ(error.Failure().table, part.table);
        EXPECT_EQ(error.Failure().path, folder / "Zentrova.dat");
        EXPECT_THAT(error.what(), HasSubstr(part.table));
      }
    }
  }
}

// One failure, one report: the same kind and table again is old news, from whichever read it comes;
// another table or kind is news; opening again starts afresh.
TEST_F(DataModuleTest, EachFailureIsOfferedForReportOnce) {
  // FirstReport() is fed failures built by hand, so the test controls the kind, table and detail
  // separately.
  const auto module = OpenWith(Schema() + Rows() + "DROP TABLE point;");
  ASSERT_TRUE(module);
  const DatabaseFailure point{FailureKind::kMissingTable, Database(), "point", "no such table: point"};
  // Same kind and table as the one before, with other wording. The detail must not make it count
  // as news.
  const DatabaseFailure point_other_detail{FailureKind::kMissingTable, Database(), "point", "other words"};
  const DatabaseFailure hint{FailureKind::kMissingTable, Database(), "hint", ""};
  const DatabaseFailure bad_point{FailureKind::kBadContent, Database(), "point", ""};
  EXPECT_TRUE(module->FirstReport(point));
  EXPECT_FALSE(module->FirstReport(point));
  EXPECT_FALSE(module->FirstReport(point_other_detail));
  EXPECT_TRUE(module->FirstReport(hint));
  EXPECT_TRUE(module->FirstReport(bad_point));
  // The database is open here and no open has failed, so the refusal rests on the kind alone.
  EXPECT_FALSE(module->FirstReport({FailureKind::kNoConnection, Database(), "", ""}));
  // Opening a module that is already open is allowed, and it clears the memory of what was
  // reported.
  ASSERT_EQ(module->Open(), TDataModuleDM::OpenResult::kOpen);
  EXPECT_TRUE(module->FirstReport(point));
}

// ---- Reading never writes: no lock, journal or WAL file appears beside the database ----

std::vector<std::string> FolderContents(const fs::path& folder) {
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(folder)) names.push_back(entry.path().filename().string());
  // A directory is listed in no particular order, so the names are sorted before they are
  // compared.
  std::sort(names.begin(), names.end());
  return names;
}

TEST_F(DataModuleTest, ADatabaseInWalModeIsReadWithoutCreatingFiles) {
  WriteDatabase(Database(), Schema() + Rows());
  {
    sqlite3* raw = nullptr;
    ASSERT_EQ(sqlite3_open(Database().c_str(), &raw), SQLITE_OK);
    // Takes over the raw handle and closes it at the end of the block. The file must be closed
    // before its header is read and before the module opens it.
    const SqliteDatabase db(raw);
    // WAL mode is recorded in the file itself, so it is still in force when the module opens the
    // database later.
    ASSERT_EQ(sqlite3_exec(raw, "PRAGMA journal_mode = WAL", nullptr, nullptr, nullptr), SQLITE_OK);
  }
  // The header now says WAL (read and write versions 2), and closing has removed the -wal and -shm files.
  const std::string header = ReadFile(Database()).substr(18, 2);
  // Makes sure the file really is in WAL mode. Otherwise the rest would pass without testing
  // anything.
  ASSERT_EQ(header, std::string("\x02\x02"));
  ASSERT_THAT(FolderContents(folder_.path()), ElementsAre("Zentrova.dat"));
  {
    const auto module = Module();
    ASSERT_EQ(module->Open(), TDataModuleDM::OpenResult::kOpen) << module->OpenError();
    EXPECT_EQ(module->MakeHint(4, 70), RuHint(4, 7));
    EXPECT_EQ(module->LoadMemoryTable().size(), 7u);
    EXPECT_EQ(module->ReadMemory(6).title, RuTitle(6));
    // Checked while the module still has the file open, which catches side files that closing
    // would tidy away.
    EXPECT_THAT(FolderContents(folder_.path()), ElementsAre("Zentrova.dat"));
  }
  // Checked again after the module is gone, for anything that closing itself may have left.
  EXPECT_THAT(FolderContents(folder_.path()), ElementsAre("Zentrova.dat"));
}

// A folder name with the characters that a file URI gives a meaning of its own.
TEST(DatabaseUriTest, PathsWithUriCharactersOpenTheRightFile) {
  TempFolder folder;
  // In a URI "?" starts the query, "#" starts the fragment and "%20" stands for a space. Put in
  // unescaped, this path would end after "a", and "%20" would be read as a space that the real
  // folder name does not have.
  const fs::path odd = folder / "a?b#c%20d e";
  fs::create_directory(odd);
  WriteDatabase(odd / "Zentrova.dat", Schema() + Rows());
  TDataModuleDM module(odd / "Zentrova", [] { return true; });
  // The file lies in the oddly named folder alone, so a path that was misread on the way would
  // find nothing to open.
  ASSERT_EQ(module.Open(), TDataModuleDM::OpenResult::kOpen) << module.OpenError();
  EXPECT_EQ(module.MakeHint(0, 0), EnHint(0, 0));
}

}  // namespace
}  // namespace zentrova::data
