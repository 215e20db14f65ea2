// Damaged copies of the shipped content database run through the data module: byte flips, cuts, bad
// cells, missing tables and a named pipe, made from a fixed seed so that every run sees the same files.
// Whatever the damage, the open returns, names a kind a person can act on, and every later read either
// gives a text or throws DatabaseError of such a kind; nothing is written beside the file.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "app/data/data_module.h"
#include "tests/support/damaged_databases.h"
#include "tests/support/test_files.h"

namespace zentrova::data {
namespace {

namespace fs = std::filesystem;
using zentrova::testing::DamagedCopies;
using zentrova::testing::DamagedCopy;
using zentrova::testing::ReadFile;
using zentrova::testing::TempFolder;

// Takes the folder from the environment variable ZENTROVA_BIN_DIR. When it is unset the path is
// empty, which both tests turn into a failure with a build hint instead of a silent skip.
fs::path ShippedDatabase() {
  const char* dir = std::getenv("ZENTROVA_BIN_DIR");
  return dir ? fs::path(dir) / "Zentrova.dat" : fs::path();
}

const char* KindName(FailureKind kind) {
  switch (kind) {
    case FailureKind::kMissing:
      return "missing";
    case FailureKind::kNotRegularFile:
      return "not a regular file";
    case FailureKind::kNotReadable:
      return "not readable";
    case FailureKind::kEmpty:
      return "empty";
    case FailureKind::kNotDatabase:
      return "not a database";
    case FailureKind::kDamaged:
      return "damaged";
    case FailureKind::kLocked:
      return "locked";
    case FailureKind::kMissingTable:
      return "missing table";
    case FailureKind::kBadContent:
      return "bad content";
    case FailureKind::kNoConnection:
      return "no connection";
    case FailureKind::kOther:
      return "other";
  }
  // Reached by a value outside the enumerators. Leaving out a default case lets the compiler warn
  // when a new kind has no name here.
  return "?";
}

// The kinds an open may give for a copy that exists but is damaged. Lock, permission and catch-all
// kinds are refused, since none of them would tell the user what is wrong with the file.
bool PlainOpenKind(FailureKind kind) {
  return kind == FailureKind::kNotDatabase || kind == FailureKind::kDamaged || kind == FailureKind::kEmpty ||
         kind == FailureKind::kNotRegularFile;
}

// Reads run after a successful open, so "no connection" is not accepted here, while damage that
// the open let pass is.
bool PlainReadKind(FailureKind kind) {
  return kind == FailureKind::kDamaged || kind == FailureKind::kBadContent ||
         kind == FailureKind::kMissingTable || kind == FailureKind::kNotDatabase;
}

// Every read the program makes; returns the failures by the read's name.
std::map<std::string, FailureKind> ReadEverything(TDataModuleDM& module) {
  std::map<std::string, FailureKind> failures;
  // Catches DatabaseError alone, so any other exception escapes and fails the test. emplace()
  // keeps the first failure under a name: the 77 "hint" calls share one entry holding the kind of
  // the first that failed.
  const auto run = [&failures](const std::string& name, const std::function<void()>& read) {
    try {
      read();
    } catch (const DatabaseError& error) {
      failures.emplace(name, error.Failure().kind);
    }
  };
  run("memory load", [&] { module.LoadMemoryTable(); });
  std::vector<std::string> titles;
  // MakeMemory() hands back its error as a value without a kind. kOther stands in for it, which is
  // why both tests leave "titles" out of their kind checks.
  if (const auto error = module.MakeMemory(titles)) failures.emplace("titles", FailureKind::kOther);
  for (int m = 0; m < 7; ++m) {
    const auto memory = static_cast<std::uint8_t>(m);
    // Each row has a name of its own, so a single bad row can be told from a missing table.
    run("memory row " + std::to_string(m), [&] { module.ReadMemory(memory); });
    // The lowest percent of each of the eleven advice bands. The five point bands start at 0, 11,
    // 31, 71 and 91, so this list reaches them too.
    for (const int percent : {0, 6, 11, 31, 36, 46, 56, 66, 71, 91, 96}) {
      run("hint", [&] { module.MakeHint(memory, static_cast<std::uint8_t>(percent)); });
      run("point", [&] { module.MakePoint(memory, static_cast<std::uint8_t>(percent)); });
    }
  }
  return failures;
}

TEST(DamagedDatabaseTest, EveryDamageGivesAKindAPersonCanActOnAndNoFile) {
  const fs::path shipped = ShippedDatabase();
  ASSERT_TRUE(!shipped.empty() && fs::is_regular_file(shipped)) << "build zentrova_content_db first";
  const std::string original = ReadFile(shipped);
  ASSERT_GT(original.size(), 16384u);

  std::map<std::string, int> outcomes;
  for (const DamagedCopy& damage : DamagedCopies(original)) {
    SCOPED_TRACE(damage.name);
    // A fresh folder for each damage, so the listing below shows what this pass alone has left
    // there.
    TempFolder folder;
    damage.make(folder / "Zentrova.dat");
    bool english = false;
    TDataModuleDM module(folder / "Zentrova", [&english] { return english; });
    const auto result = module.Open();
    // The damaged copy is there in some form, even as a pipe, so "missing" would be a wrong
    // answer.
    ASSERT_NE(result, TDataModuleDM::OpenResult::kMissing);
    if (result == TDataModuleDM::OpenResult::kOpenFailed) {
      ASSERT_TRUE(module.OpenFailure().has_value());
      EXPECT_TRUE(PlainOpenKind(module.OpenFailure()->kind))
          << KindName(module.OpenFailure()->kind) << ": " << module.OpenError();
      EXPECT_EQ(module.OpenFailure()->path, folder / "Zentrova.dat");
      // The tally is printed at the end and not checked, because how many copies still open is not
      // part of the promise.
      ++outcomes[std::string("open failed: ") + KindName(module.OpenFailure()->kind)];
    } else {
      const auto failures = ReadEverything(module);
      for (const auto& [read, kind] : failures) {
        if (read != "titles") {
          EXPECT_TRUE(PlainReadKind(kind)) << read << ": " << KindName(kind);
        }
      }
      ++outcomes[failures.empty() ? "opened, every read gave a text" : "opened, some reads failed"];
    }
    // Nothing was made beside the file: no journal, no -wal, no -shm.
    std::vector<std::string> names;
    // Listed while the module is still alive, so a side file that closing would remove is seen as
    // well.
    for (const auto& entry : fs::directory_iterator(folder.path())) names.push_back(entry.path().filename());
    EXPECT_EQ(names, std::vector<std::string>{"Zentrova.dat"});
  }
  for (const auto& [outcome, count] : outcomes) std::cout << "  " << outcome << ": " << count << "\n";
}

// The damages whose outcome is known exactly: only the reads of the damaged part fail.
TEST(DamagedDatabaseTest, BadCellsAndMissingTablesFailOnlyTheirReads) {
  const fs::path shipped = ShippedDatabase();
  ASSERT_TRUE(!shipped.empty() && fs::is_regular_file(shipped)) << "build zentrova_content_db first";
  const std::string original = ReadFile(shipped);
  const struct {
    const char* name;  // as in DamagedCopies()
    // Names as ReadEverything() spells them. A damaged title also breaks "titles", since
    // MakeMemory() reads that column, whereas a damaged colour leaves the title list whole.
    std::set<std::string> failing;
    FailureKind kind;
  } cases[] = {
      {"bad cell in memory.title", {"memory load", "memory row 4", "titles"}, FailureKind::kBadContent},
      {"bad cell in memory.red", {"memory load", "memory row 4"}, FailureKind::kBadContent},
      {"bad cell in memory.descript_eng", {"memory load", "memory row 4"}, FailureKind::kBadContent},
      {"binary advice", {"hint"}, FailureKind::kBadContent},
      {"no table memory",
       {"memory load", "titles", "memory row 0", "memory row 1", "memory row 2", "memory row 3",
        "memory row 4", "memory row 5", "memory row 6"},
       FailureKind::kMissingTable},
      {"no table hint", {"hint"}, FailureKind::kMissingTable},
      {"no table point", {"point"}, FailureKind::kMissingTable},
  };
  const std::vector<DamagedCopy> damages = DamagedCopies(original);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const auto damage =
        std::find_if(damages.begin(), damages.end(), [&c](const DamagedCopy& d) { return d.name == c.name; });
    // A case whose name matches no copy stops here rather than passing unnoticed.
    ASSERT_NE(damage, damages.end());
    TempFolder folder;
    damage->make(folder / "Zentrova.dat");
    TDataModuleDM module(folder / "Zentrova", [] { return true; });
    ASSERT_EQ(module.Open(), TDataModuleDM::OpenResult::kOpen) << module.OpenError();
    const auto failures = ReadEverything(module);
    std::set<std::string> failing;
    for (const auto& [read, kind] : failures) {
      failing.insert(read);
      if (read != "titles") {
        EXPECT_EQ(kind, c.kind) << read;
      }
    }
    // Compares whole sets, so a read that wrongly succeeds fails the test just as one that wrongly
    // fails.
    EXPECT_EQ(failing, c.failing);
  }
}

}  // namespace
}  // namespace zentrova::data
