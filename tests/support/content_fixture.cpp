/*
 * Builds a small content database as one SQL script and, separately, an in-memory array holding
 * the same titles, descriptions and colours. Both draw on the same text and colour functions, so a
 * test can work out the expected value from the indexes alone instead of reading it back. The
 * constructor collects every statement first and writes the file once at its end; OpenModule then
 * opens that file through the path ProgramPath gives. MakeMemory touches no file, and its percents
 * come from the caller because the database has no such column.
 */
#include "tests/support/content_fixture.h"

#include <stdexcept>

#include "app/view/paint_primitives.h"

namespace zentrova::testing {

QString Title(int k, bool english) {
  return english ? QStringLiteral("Title %1").arg(k) : QStringLiteral("Титул %1").arg(k);
}
QString Description(int k, bool english) {
  return english ? QStringLiteral("Description of %1.").arg(k) : QStringLiteral("Описание %1.").arg(k);
}
QString AboutText(int k, int n, bool english) {
  return english ? QStringLiteral("About %1 and %2.").arg(k).arg(n)
                 : QStringLiteral("Про %1 и %2.").arg(k).arg(n);
}
// The sentence always appears at least once, since the loop starts at 1: a repeat of 0 or 1 gives
// one, and 3 gives three joined by single spaces with none at the end.
QString HintText(int k, int band, bool english, int repeat) {
  const QString one = english ? QStringLiteral("Hint %1 band %2.").arg(k).arg(band)
                              : QStringLiteral("Совет %1 полоса %2.").arg(k).arg(band);
  QString text = one;
  for (int i = 1; i < repeat; ++i) text += u' ' + one;
  return text;
}
QString LevelText(int k, int band, bool english) {
  return english ? QStringLiteral("Level %1 band %2.").arg(k).arg(band)
                 : QStringLiteral("Уровень %1 полоса %2.").arg(k).arg(band);
}
// For k from 0 to 6 the three channels stay within a byte: red runs 40 to 220, green 200 down to
// 80, blue 120 to 210.
int Red(int k) { return 40 + 30 * k; }
int Green(int k) { return 200 - 20 * k; }
int Blue(int k) { return 120 + 15 * k; }

namespace {
// An SQL string literal: the text in single quotes, each quote inside doubled.
std::string Quote(const QString& text) {
  std::string quoted(1, '\'');
  // Going byte by byte is fine for the Cyrillic texts: in UTF-8 a quote byte never occurs inside a
  // multi-byte character.
  for (const char c : text.toStdString()) {
    quoted.push_back(c);
    if (c == '\'') quoted.push_back('\'');
  }
  quoted.push_back('\'');
  return quoted;
}
}  // namespace

FixtureDatabase::FixtureDatabase(const FixtureOptions& options) {
  std::string sql;
  const auto Exec = [&sql](const std::string& statement) { sql += statement + "\n"; };
  std::string memory =
      "CREATE TABLE memory (_id INTEGER PRIMARY KEY, title TEXT, title_eng TEXT, short TEXT, short_eng TEXT,"
      " red INTEGER, green INTEGER, blue INTEGER, descript TEXT, descript_eng TEXT";
  // The memory rows are inserted without a column list, so this order, all seven Russian points
  // and then all seven English ones, must match the order in which the values are appended below.
  for (int n = 0; n < 7; ++n) memory += ", point" + std::to_string(n) + " TEXT";
  for (int n = 0; n < 7; ++n) memory += ", point" + std::to_string(n) + "_eng TEXT";
  memory += ");";
  Exec(memory);
  Exec(
      "CREATE TABLE hint (_id INTEGER PRIMARY KEY AUTOINCREMENT, memory INTEGER, percent INTEGER, hint TEXT,"
      " hint_eng TEXT);");
  Exec(
      "CREATE TABLE point (_id INTEGER PRIMARY KEY AUTOINCREMENT, memory INTEGER, percent INTEGER, hint TEXT,"
      " hint_eng TEXT);");
  for (int k = 0; k < 7; ++k) {
    // Skips the advice and level texts of this k as well, not just its memory row.
    if (options.missing_memory_rows.count(k)) continue;
    std::string row = "INSERT INTO memory VALUES (" + std::to_string(k) + ", " + Quote(Title(k, false)) +
                      ", " + Quote(Title(k)) + ", " + Quote(QStringLiteral("К %1").arg(k)) + ", " +
                      Quote(QStringLiteral("S %1").arg(k)) + ", " + std::to_string(Red(k)) + ", " +
                      std::to_string(Green(k)) + ", " + std::to_string(Blue(k)) + ", " +
                      Quote(Description(k, false)) + ", " + Quote(Description(k));
    for (int n = 0; n < 7; ++n) row += ", " + Quote(AboutText(k, n, false));
    for (int n = 0; n < 7; ++n) row += ", " + Quote(AboutText(k, n));
    Exec(row + ");");
    for (int band = 0; band <= 10; ++band) {
      const bool null = options.null_hints.count(k) > 0;
      Exec("INSERT INTO hint (memory, percent, hint, hint_eng) VALUES (" + std::to_string(k) + ", " +
           std::to_string(band) + ", " +
           (null ? std::string("NULL") : Quote(HintText(k, band, false, options.hint_repeat))) + ", " +
           (null ? std::string("NULL") : Quote(HintText(k, band, true, options.hint_repeat))) + ");");
    }
    for (int band = 0; band <= 4; ++band) {
      Exec("INSERT INTO point (memory, percent, hint, hint_eng) VALUES (" + std::to_string(k) + ", " +
           std::to_string(band) + ", " + Quote(LevelText(k, band, false)) + ", " + Quote(LevelText(k, band)) +
           ");");
    }
  }
  WriteDatabase(ProgramPath().replace_extension(".dat"), sql);
}

std::filesystem::path FixtureDatabase::ProgramPath() const { return dir_ / "Zentrova"; }

// The module keeps the pointer, not the value, so the flag must be non-null and outlive the
// module; changing it switches the language without reopening.
std::unique_ptr<data::TDataModuleDM> FixtureDatabase::OpenModule(const bool* english) const {
  auto dm = std::make_unique<data::TDataModuleDM>(ProgramPath(), [english] { return *english; });
  if (dm->Open() != data::TDataModuleDM::OpenResult::kOpen) {
    throw std::runtime_error("fixture: cannot open the database: " + dm->OpenError());
  }
  return dm;
}

view::MemoryArray MakeMemory(const std::array<int, 7>& percents, bool english) {
  view::MemoryArray memory;
  for (int k = 0; k < 7; ++k) {
    view::TMemory& m = memory[static_cast<std::size_t>(k)];
    m.STitle = Title(k, english);
    m.SShort = english ? QStringLiteral("S %1").arg(k) : QStringLiteral("К %1").arg(k);
    m.SDescript = Description(k, english);
    m.CColor = model::RgbToWin(Red(k), Green(k), Blue(k));
    m.BPercent = static_cast<std::uint8_t>(percents[static_cast<std::size_t>(k)]);
  }
  return memory;
}

}  // namespace zentrova::testing
