// The box that tells the user what is wrong with the content database, and the memory types the main
// window shows when the memory table cannot be read.
#include <gtest/gtest.h>

#include <QString>
#include <string>

#include "app/content/database_messages.h"
#include "app/content/memory_types.h"
#include "app/texts/language_texts.h"
#include "model/russian_typography.h"
#include "tests/support/test_files.h"

namespace zentrova::app {
namespace {

using data::DatabaseFailure;
using data::FailureKind;
using zentrova::testing::TempFolder;
using zentrova::testing::WriteDatabase;

// The first-line check below spells this path out again as a literal, so the two must change
// together.
const std::filesystem::path kPath = "/opt/zentrova/Zentrova.dat";

// Each kind: its plain-words sentence in both languages, the path in it, and SQLite's wording only after
// the sentence, on a detail line.
TEST(DatabaseMessageTest, EachKindSaysWhatIsWrongAndWhatToDo) {
  // `table` is filled only for the kinds that concern one table, kMissingTable and kBadContent.
  // kMissingTable appears twice because its sentence depends on the table: "hint" gives the advice
  // texts, "memory" the names and colours.
  const struct {
    FailureKind kind;
    const char* table;
    const char* english;  // a part of the English sentence
    const char* russian;  // a part of the Russian one
    bool detail_shown;
  } cases[] = {
      {FailureKind::kNotRegularFile, "", "is not a regular file", "не обычный файл", false},
      {FailureKind::kNotReadable, "", "cannot be read by this user", "недоступен для чтения", true},
      {FailureKind::kEmpty, "", "is empty", "пуст", false},
      {FailureKind::kNotDatabase, "", "is not the program's content database", "не база данных", true},
      {FailureKind::kDamaged, "", "is damaged", "повреждён", true},
      {FailureKind::kLocked, "", "is locked by another program", "занят другой программой", true},
      {FailureKind::kMissingTable, "hint", "incomplete: the advice texts are missing",
       "отсутствуют тексты советов", true},
      {FailureKind::kMissingTable, "memory", "the names and colours of the memory types", "названия и цвета",
       true},
      {FailureKind::kBadContent, "point", "damaged: the texts of the points of luck cannot be read",
       "не читаются тексты точек удачи", true},
      {FailureKind::kOther, "", "cannot be read", "Не удаётся прочитать", true},
  };
  for (const auto& c : cases) {
    for (const bool english : {true, false}) {
      SCOPED_TRACE(std::string(c.english) + (english ? " (en)" : " (ru)"));
      // Every kind gets the same detail text, even the two that must not show it. A missing detail
      // line for kNotRegularFile and kEmpty therefore comes from the kind, not from an empty
      // detail.
      const DatabaseFailure failure{c.kind, kPath, c.table, "near \"NULL\": syntax error"};
      const QString text = DatabaseMessage(failure, english);
      // Everything before the first line feed, or the whole text when there is none, so one-line
      // messages pass through the same checks.
      const QString first_line = text.section(u'\n', 0, 0);
      // Russian as set by the one rule of Russian typography (a no-break space after "и").
      const QString part = english ? QString::fromUtf8(c.english)
                                   : QString::fromStdString(model::RussianTypography(c.russian));
      EXPECT_TRUE(first_line.contains(part)) << text.toStdString();
      EXPECT_TRUE(first_line.contains(QStringLiteral("/opt/zentrova/Zentrova.dat")));
      EXPECT_FALSE(first_line.contains(QStringLiteral("syntax error")));
      const QString detail = QString::fromUtf8(english ? "Details: " : "Подробности: ");
      // A detail may open with SQLite's words or with the name of the table, and either form
      // counts. Where detail_shown is false, neither may appear anywhere in the text.
      EXPECT_EQ(text.contains(detail + QStringLiteral("near \"NULL\"")) ||
                    text.contains(detail + QStringLiteral("table \"")),
                c.detail_shown);
    }
  }
}

TEST(DatabaseMessageTest, MissingFileKeepsItsOwnTextAndNoDetailWithoutOne) {
  for (const bool english : {true, false}) {
    // Compared as a whole: this kind's text carries neither the path nor a detail line, although
    // the failure holds a path.
    EXPECT_EQ(DatabaseMessage({FailureKind::kMissing, kPath, "", ""}, english),
              english ? QStringLiteral("The database file was not found!")
                      : QStringLiteral("Файл базы данных не найден!"));
    // With an empty detail the message must stay on one line, without a bare "Details:" below it.
    EXPECT_FALSE(DatabaseMessage({FailureKind::kDamaged, kPath, "", ""}, english).contains(u'\n'));
  }
}

TEST(BuiltInMemoriesTest, TitlesShortNamesAndColoursInBothLanguages) {
  const view::MemoryArray en = BuiltInMemories(true);
  const view::MemoryArray ru = BuiltInMemories(false);
  EXPECT_EQ(en[0].STitle, QStringLiteral("Motorical Type (SPORT)"));
  EXPECT_EQ(en[6].SShort, QStringLiteral("Faith"));
  EXPECT_EQ(ru[3].STitle, QStringLiteral("Логический Тип (НАУКА)"));
  EXPECT_EQ(ru[1].SShort, QStringLiteral("Слух"));
  // Red sits in the lowest byte, green in the next, blue in the third: 255, 128, 64 pack to
  // 0x4080FF.
  EXPECT_EQ(en[1].CColor, 255u | 128u << 8 | 64u << 16);
  // Only the texts may differ between the languages. The built-in entries have no description and
  // start at 0 percent.
  for (std::size_t n = 0; n < en.size(); ++n) {
    EXPECT_EQ(en[n].CColor, ru[n].CColor);
    EXPECT_TRUE(en[n].SDescript.isEmpty());
    EXPECT_FALSE(ru[n].SShort.isEmpty());
    EXPECT_EQ(en[n].BPercent, 0);
  }
}

// Builds the SQL for `count` memory rows with ids from 0; row 2 reads 'Тип 2', 'Type 2', 'К2',
// 'S2'. The colour columns have no declared type, so SQLite keeps a text put there as text.
std::string MemoryRows(int count, const std::string& damage = {}) {
  std::string sql =
      "CREATE TABLE memory (_id INTEGER PRIMARY KEY, title, title_eng, short, short_eng, red, green, blue, "
      "descript, descript_eng);";
  for (int id = 0; id < count; ++id) {
    const std::string n = std::to_string(id);
    sql += "INSERT INTO memory VALUES (" + n + ", 'Тип " + n + "', 'Type " + n + "', 'К" + n + "', 'S" + n +
           "', 1, 2, 3, 'Описание', 'Description');";
  }
  // `damage` runs last because its UPDATE or DROP needs the table and rows to exist already. The
  // hint table stays empty.
  return sql + "CREATE TABLE hint (memory, percent, hint, hint_eng);" + damage;
}

// The database's own texts when they can be read; else the built-in table and one box, whatever the
// number of loads (each language switch loads again).
TEST(LoadMemoriesTest, BuiltInTableStandsInAndTheBoxComesOnce) {
  // Fewer than seven rows make the table unusable, while an eighth is ignored. A message is
  // expected exactly where the built-in table stands in.
  const struct {
    const char* name;
    std::string sql;
    bool built_in;
    const char* message;  // part of the first load's message, empty for none
  } cases[] = {
      {"seven good rows", MemoryRows(7), false, ""},
      {"eight rows: the first seven", MemoryRows(8), false, ""},
      {"six rows", MemoryRows(6), true, "the names and colours of the memory types"},
      {"a text in a colour", MemoryRows(7, "UPDATE memory SET green = 'x' WHERE _id = 2;"), true,
       "is damaged"},
      {"no memory table", MemoryRows(7, "DROP TABLE memory;"), true, "is incomplete"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    TempFolder folder;
    WriteDatabase(folder / "Zentrova.dat", c.sql);
    // The callback keeps answering true, yet the second load below expects Russian titles: the
    // language of a load comes from its argument. The folder is declared before the module and so
    // outlives it.
    data::TDataModuleDM dm(folder / "Zentrova", [] { return true; });
    // Opening succeeds even for the damaged cases; their faults show only when the memory table is
    // read.
    ASSERT_EQ(dm.Open(), data::TDataModuleDM::OpenResult::kOpen) << dm.OpenError();
    const MemoryLoad first = LoadMemories(&dm, true);
    EXPECT_EQ(first.failure.has_value(), c.built_in);
    EXPECT_EQ(first.memories[2].STitle,
              c.built_in ? QStringLiteral("Imaging Type (ART)") : QStringLiteral("Type 2"));
    EXPECT_EQ(first.memories[6].SShort, c.built_in ? QStringLiteral("Faith") : QStringLiteral("S6"));
    // The rows hold red 1, green 2, blue 3, which pack to 0x030201. The built-in colour of type 6
    // has red and blue at 251 and no green.
    EXPECT_EQ(first.memories[6].CColor, c.built_in ? 251u | 251u << 16 : 0x030201u);
    ASSERT_EQ(first.message.has_value(), *c.message != '\0');
    if (first.message) {
      EXPECT_TRUE(first.message->contains(QString::fromUtf8(c.message))) << first.message->toStdString();
    }
    // The same module is loaded again, so the box must not return, while the texts still follow
    // the new language. Each case expects its own first message, so one flag for the whole process
    // would not do.
    const MemoryLoad again = LoadMemories(&dm, false);
    EXPECT_FALSE(again.message.has_value());
    EXPECT_EQ(again.memories[3].STitle,
              c.built_in ? QStringLiteral("Логический Тип (НАУКА)") : QStringLiteral("Тип 3"));
  }
}

// A failed open has had its box at start-up; the load then says nothing more.
TEST(LoadMemoriesTest, FailedOpenOrNoModuleGivesTheBuiltInTableWithoutABox) {
  TempFolder folder;
  zentrova::testing::WriteFile(folder / "Zentrova.dat", "text, not a database, long enough to be looked at");
  data::TDataModuleDM dm(folder / "Zentrova", [] { return false; });
  ASSERT_EQ(dm.Open(), data::TDataModuleDM::OpenResult::kOpenFailed);
  // The cast gives both list elements one pointer type; with a plain nullptr the loop's list would
  // not compile.
  for (data::TDataModuleDM* module : {&dm, static_cast<data::TDataModuleDM*>(nullptr)}) {
    const MemoryLoad load = LoadMemories(module, false);
    ASSERT_TRUE(load.failure.has_value());
    // Both modules report kNoConnection, whatever made the open fail, and the failure is still
    // returned although no message comes with it.
    EXPECT_EQ(load.failure->kind, FailureKind::kNoConnection);
    EXPECT_FALSE(load.message.has_value());
    EXPECT_EQ(load.memories[0].SShort, QStringLiteral("Тело"));
  }
}

}  // namespace
}  // namespace zentrova::app
