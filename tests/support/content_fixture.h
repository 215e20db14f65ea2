#pragma once
// A tiny content database made by the test and the memory array built from its texts. The texts are the
// test's own, so assertions do not depend on the shipped content.

#include <QString>
#include <filesystem>
#include <memory>
#include <set>
#include <string>
#include <utility>

#include "app/data/data_module.h"
#include "app/view/memory_record.h"
#include "tests/support/test_files.h"

namespace zentrova::testing {

struct FixtureOptions {
  std::set<int> missing_memory_rows;  // memory rows left out
  std::set<int> null_hints;           // memory types whose advice texts are NULL (a read error)
  int hint_repeat = 1;                // how often each advice text repeats its sentence
};

inline FixtureOptions WithMissingMemoryRows(std::set<int> rows) {
  FixtureOptions o;
  o.missing_memory_rows = std::move(rows);
  return o;
}
inline FixtureOptions WithNullHints(std::set<int> types) {
  FixtureOptions o;
  o.null_hints = std::move(types);
  return o;
}
inline FixtureOptions WithHintRepeat(int repeat) {
  FixtureOptions o;
  o.hint_repeat = repeat;
  return o;
}

// Texts of the fixture, English / Russian: title "Title k" / "Титул k", short "S k" / "К k",
// description "Description of k." / "Описание k.", memory row k's point text about type n
// "About k and n." / "Про k и n.", advice "Hint k band b." / "Совет k полоса b." (repeated),
// point text "Level k band b." / "Уровень k полоса b.", colour (40 + 30k, 200 − 20k, 120 + 15k).
QString Title(int k, bool english = true);
QString Description(int k, bool english = true);
QString AboutText(int k, int n, bool english = true);
QString HintText(int k, int band, bool english = true, int repeat = 1);
QString LevelText(int k, int band, bool english = true);
int Red(int k);
int Green(int k);
int Blue(int k);

class FixtureDatabase {
 public:
  explicit FixtureDatabase(const FixtureOptions& options = {});
  // An opened data module on the fixture; `english` is read at every call.
  std::unique_ptr<data::TDataModuleDM> OpenModule(const bool* english) const;
  std::filesystem::path ProgramPath() const;

 private:
  TempFolder dir_;
};

// The memory array as the main window would hold it, with the given percents.
view::MemoryArray MakeMemory(const std::array<int, 7>& percents, bool english = true);

}  // namespace zentrova::testing
