// Damaged copies of the shipped content database run through the whole program: the program objects are
// created as at start-up, the main window is shown offscreen with a fixed clock, and whatever the damage
// the window stays alive and truthful. The clock shows the clock's moment and keeps going, the percents,
// the dial and the strip are those of that moment, every text is in the person's language, each failure
// is told once in plain words, and the lists say that the texts they cannot read cannot be read.
//
// The set is the one the data module meets (every distinct outcome of each kind of damage, and a sample
// of the rest), alternating English and Russian systems. A named pipe in place of the file must not hang
// the start: ctest's TIMEOUT bounds the run.

#include <gtest/gtest.h>

#include <QAction>
#include <QCoreApplication>
#include <QImage>
#include <QLabel>
#include <QToolButton>
#include <cstdint>
#include <filesystem>
#include <iostream>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "app/content/database_messages.h"
#include "app/content/memory_types.h"
#include "app/data/data_module.h"
#include "app/main_window.h"
#include "app/startup.h"
#include "app/texts/language_texts.h"
#include "app/view/dial_widget.h"
#include "app/view/handle_button.h"
#include "app/view/hint_panel.h"
#include "app/view/list_rows.h"
#include "app/view/memory_button.h"
#include "app/view/paint_primitives.h"
#include "app/view/point_panel.h"
#include "model/luck_search.h"
#include "model/rhythm.h"
#include "tests/support/app_support.h"
#include "tests/support/damaged_databases.h"
#include "tests/support/main_window_probe.h"
#include "tests/support/test_desktop.h"

namespace zentrova::app {
namespace {

namespace fs = std::filesystem;
using data::DatabaseError;
using data::DatabaseFailure;
using data::FailureKind;
using data::TDataModuleDM;
using testing::At;
using testing::Controls;
using testing::DamagedCopy;
using testing::Probe;

// Every k-th copy of the flips and cuts runs through the window, besides the first of each outcome.
constexpr std::size_t kSampleEvery = 20;

QString Utf8(const std::string& text) { return QString::fromStdString(text); }

// What the data module makes of a copy on its own: the open's failure kind, or which of the reads the
// window makes at its first show fail, and how.
std::string OpenOutcome(const fs::path& program_path) {
  TDataModuleDM module(program_path, [] { return true; });
  if (module.Open() != TDataModuleDM::OpenResult::kOpen) {
    return "open failed (kind " + std::to_string(static_cast<int>(module.OpenFailure()->kind)) + ")";
  }
  std::string outcome = "opened";
  const auto read = [&outcome](const char* name, const std::function<void()>& lookup) {
    try {
      lookup();
    } catch (const DatabaseError& error) {
      outcome += std::string(", ") + name + " fails (kind " +
                 std::to_string(static_cast<int>(error.Failure().kind)) + ")";
    }
  };
  read("memory table", [&] { module.LoadMemoryTable(); });
  read("memory row", [&] { module.ReadMemory(0); });
  read("advice", [&] {
    for (std::uint8_t m = 0; m < 7; ++m) module.MakeHint(m, 50);
  });
  read("points", [&] {
    for (std::uint8_t m = 0; m < 7; ++m) module.MakePoint(m, 50);
  });
  return outcome;
}

struct Case {
  const DamagedCopy* copy;
  std::string outcome;
};

// Every copy of the named pipe, the bad cells and the dropped tables; of the flips and cuts, the first of
// each outcome and every kSampleEvery-th.
std::vector<Case> ChooseCases(const std::vector<DamagedCopy>& copies) {
  std::vector<Case> cases;
  std::set<std::pair<DamagedCopy::Family, std::string>> seen;
  std::size_t index = 0;
  for (const DamagedCopy& copy : copies) {
    testing::TempFolder folder;
    copy.make(folder / "Zentrova.dat");
    const std::string outcome = OpenOutcome(folder / "Zentrova");
    const bool sampled =
        copy.family == DamagedCopy::Family::kFlips || copy.family == DamagedCopy::Family::kCut;
    const bool first_of_outcome = seen.insert({copy.family, outcome}).second;
    if (!sampled || first_of_outcome || index++ % kSampleEvery == 0) cases.push_back({&copy, outcome});
  }
  return cases;
}

// The texts and failures the window must show, read from the same file by a module of the test's own.
struct Reference {
  bool english = true;
  std::optional<DatabaseFailure> open_failure;
  view::MemoryArray memories;           // titles, short names, colours in the language
  std::set<QString> possible_messages;  // a box for any failure of any read of the file
  std::set<std::pair<FailureKind, std::string>> window_failures;  // of the reads the window makes
  std::unique_ptr<TDataModuleDM> module;
};

Reference ReadReference(const fs::path& program_path, bool english) {
  Reference r;
  r.english = english;
  r.module = std::make_unique<TDataModuleDM>(program_path, [english] { return english; });
  if (r.module->Open() != TDataModuleDM::OpenResult::kOpen) {
    r.open_failure = r.module->OpenFailure();
    r.possible_messages.insert(DatabaseMessage(*r.open_failure, english));
  }
  const MemoryLoad load = LoadMemories(r.module.get(), english);
  r.memories = load.memories;
  if (r.open_failure) return r;
  const auto note = [&r, english](const std::function<void()>& read) {
    try {
      read();
    } catch (const DatabaseError& error) {
      r.possible_messages.insert(DatabaseMessage(error.Failure(), english));
    }
  };
  note([&] { r.module->LoadMemoryTable(); });
  for (int m = 0; m < 7; ++m) {
    const auto memory = static_cast<std::uint8_t>(m);
    note([&] { r.module->ReadMemory(memory); });
    for (int percent = 0; percent <= 100; ++percent) {
      note([&] { r.module->MakeHint(memory, static_cast<std::uint8_t>(percent)); });
      note([&] { r.module->MakePoint(memory, static_cast<std::uint8_t>(percent)); });
    }
  }
  // A memory table the load cannot use (fewer than seven rows) is a failure too.
  if (load.failure) r.possible_messages.insert(DatabaseMessage(*load.failure, english));
  if (load.failure) r.window_failures.insert({load.failure->kind, load.failure->table});
  return r;
}

// A text from the reference module, or the words the lists show in place of what cannot be read; the
// failure is kept among those the window must have told.
template <class Read>
QString TextOrUnreadable(Reference& r, Read read) {
  if (r.open_failure) return TextsFor(r.english).list_texts_unreadable;
  try {
    return Utf8(read());
  } catch (const DatabaseError& error) {
    r.window_failures.insert({error.Failure().kind, error.Failure().table});
    return TextsFor(r.english).list_texts_unreadable;
  }
}

class DamagedDatabaseWindowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    testing::EnsureApplication();
    const fs::path shipped = testing::BinDir() / "Zentrova.dat";
    ASSERT_TRUE(fs::is_regular_file(shipped)) << "the content database is built beside the programs";
    original_ = testing::ReadFile(shipped);
  }

  // One run of the program over the damaged copy; every check of the window's state.
  void RunCase(const Case& c, bool english, const model::Moment& start);

  // The labels of the moment shown, in the language; the percents, strip and dial of the moment of the
  // last recalculation.
  void ExpectShows(TFormZentrova& w, const model::Moment& moment, const model::Moment& recalculated,
                   bool english);

  std::string original_;
  std::map<std::string, int> outcomes_;
};

void DamagedDatabaseWindowTest::ExpectShows(TFormZentrova& w, const model::Moment& moment,
                                            const model::Moment& recalculated, bool english) {
  const testing::MainWindowProbe p = Probe(w);
  EXPECT_EQ(w.GetDate(), moment) << w.GetDate().ToIso() << " shown, " << moment.ToIso() << " on the clock";
  EXPECT_EQ(Controls(w).LabelDay()->text(), TwoDigits(moment.Day()));
  EXPECT_EQ(Controls(w).LabelMonth()->text(), MonthName(moment.Month(), english));
  EXPECT_EQ(Controls(w).LabelYear()->text(), QString::number(moment.Year()));
  EXPECT_EQ(Controls(w).LabelHour()->text(), TwoDigits(moment.Hour()));
  EXPECT_EQ(Controls(w).LabelMinute()->text(), TwoDigits(moment.Minute()));
  EXPECT_EQ(Controls(w).LabelSecond()->text(), TwoDigits(moment.Second()));
  const auto expected = model::CalcRhythms<float>(recalculated, w.GetBirth(), model::vAll);
  bool any_above_zero = false;
  for (int k = 0; k < 7; ++k) {
    EXPECT_EQ(w.GetPercent(k), expected.percent[static_cast<std::size_t>(k)]) << "type " << k;
    EXPECT_EQ(Controls(w).PaintBox(k)->Face().percent, expected.percent[static_cast<std::size_t>(k)])
        << "type " << k;
    any_above_zero |= w.GetPercent(k) > 0;
  }
  EXPECT_TRUE(any_above_zero) << "all seven percents at 0 %";
  EXPECT_EQ(p.DayValues(), expected.day);
  EXPECT_EQ(Controls(w).PaintBoxZentrova()->Scene().minute_of_day, recalculated.MinuteOfDay());
  EXPECT_EQ(Controls(w).PaintBoxZentrova()->Scene().bio_day, expected.day);
  EXPECT_EQ(p.HandleSlot(), view::SlotOfMinute(recalculated.MinuteOfDay()));
}

void DamagedDatabaseWindowTest::RunCase(const Case& c, bool english, const model::Moment& start) {
  testing::TempFolder folder;
  const fs::path program_path = folder / "Zentrova";
  c.copy->make(folder / "Zentrova.dat");

  testing::FakeClock clock(start);
  testing::RecordingBoxes boxes;
  testing::TestDesktop desktop;
  desktop.russian = !english;
  ZentrovaProgram program(
      ProgramDeps{.clock = &clock, .messages = &boxes, .desktop = &desktop, .program_path = program_path});
  ASSERT_TRUE(program.Create()) << "an existing file, however damaged, never ends the program";
  TFormZentrova& w = *program.MainWindow();
  w.show();
  testing::DriveClock(clock, w);
  testing::MainWindowProbe p = Probe(w);
  ASSERT_TRUE(w.isVisible());
  ASSERT_TRUE(p.FirstShowDone());
  ASSERT_TRUE(p.ClockStarted()) << "the clock never started";
  EXPECT_EQ(w.English(), english);
  // The first tick follows the first show at once, while the clock moves on by a second.
  clock.Set(*start.AddMilliseconds(1000));
  clock.Advance(std::chrono::milliseconds(0));
  ExpectShows(w, clock.Now(), start, english);

  Reference r = ReadReference(program_path, english);
  ++outcomes_[c.outcome];

  // Every text in the person's language: the memory types (the file's, or the built-in ones when the
  // file's cannot be used), the dial's title, the captions.
  const UiTexts t = TextsFor(english);
  EXPECT_EQ(w.windowTitle(), t.app_title);
  EXPECT_EQ(Controls(w).PaintBoxZentrova()->Scene().title, DialTitle(t, model::vAll, QString()));
  EXPECT_EQ(Controls(w).actions().ActionTime->text(), TextsFor(english).time_stop);
  EXPECT_EQ(Controls(w).SpeedButtonPoint()->toolTip(), t.handle_hint);
  EXPECT_EQ(Controls(w).HintPanelView()->Header()->Title(), t.hint_header_title);
  for (int k = 0; k < 7; ++k) {
    const auto i = static_cast<std::size_t>(k);
    EXPECT_EQ(w.GetTitles(k), r.memories[i].STitle) << "type " << k;
    EXPECT_FALSE(w.GetTitles(k).isEmpty()) << "type " << k;
    EXPECT_EQ(Controls(w).PaintBox(k)->Face().short_name, r.memories[i].SShort) << "type " << k;
    EXPECT_EQ(w.GetColor(k), r.memories[i].CColor) << "type " << k;
    EXPECT_EQ(Controls(w).PaintBoxZentrova()->Scene().colors[i], r.memories[i].CColor) << "type " << k;
  }

  // The curves are drawn: each type's colour shows on the dial.
  const QImage dial = testing::Render(*Controls(w).PaintBoxZentrova());
  for (int k = 0; k < 7; ++k) {
    const QColor colour = view::ToQColor(w.GetColor(k));
    bool drawn = false;
    for (int y = 0; y < dial.height() && !drawn; ++y) {
      for (int x = 0; x < dial.width() && !drawn; ++x) drawn = dial.pixelColor(x, y) == colour;
    }
    EXPECT_TRUE(drawn) << "no curve of type " << k;
  }

  // The lists: each advice text is the file's, or the words that it cannot be read.
  const view::ListRows& hints = Controls(w).HintPanelView()->Rows();
  for (int k = 0; k < 7; ++k) {
    const auto memory = static_cast<std::uint8_t>(k);
    const QString expected = TextOrUnreadable(r, [&] { return r.module->MakeHint(memory, w.GetPercent(k)); });
    EXPECT_TRUE(hints.Text(2 * k + 1).endsWith(expected))
        << "type " << k << ": \"" << hints.Text(2 * k + 1).toStdString() << "\" instead of \""
        << expected.toStdString() << "\"";
    EXPECT_EQ(hints.Text(2 * k), w.GetTitles(k));
  }
  const model::TLuckResult luck = model::FindLuckPoints(w.GetDate(), w.GetBirth(), model::vAll, 0);
  const view::ListRows& points = Controls(w).PointPanelView()->Rows();
  // The chosen type's row gives the texts about the other types; empty when it can be read.
  const QString chosen_row_unreadable = TextOrUnreadable(r, [&]() -> std::string {
    r.module->ReadMemory(0);
    return {};
  });
  for (int k = 0; k < 6; ++k) {
    const model::TLuckPoint& point = luck.Points[static_cast<std::size_t>(k)];
    const QString level =
        TextOrUnreadable(r, [&] { return r.module->MakePoint(point.BMemory, point.BPercent); });
    EXPECT_TRUE(points.Text(2 * k + 1).endsWith(QLatin1Char('\r') + level)) << "point " << k;
    if (!chosen_row_unreadable.isEmpty()) {
      EXPECT_TRUE(points.Text(2 * k + 1).contains(QStringLiteral(" - ") + chosen_row_unreadable))
          << "point " << k;
    }
  }

  // Boxes: the open's one box alone, or at most one per failure of the reads the window made, never the
  // same text twice, each in plain words in the person's language, and none when nothing failed.
  const auto check_boxes = [&] {
    std::set<QString> texts;
    for (const auto& box : boxes.shown) {
      EXPECT_TRUE(box.kind == (r.open_failure ? "notice" : "database"))
          << box.kind << ": " << box.text.toStdString();
      EXPECT_TRUE(texts.insert(box.text).second) << "told twice: " << box.text.toStdString();
      EXPECT_TRUE(r.possible_messages.count(box.text))
          << "not a message of this file: " << box.text.toStdString();
    }
    if (r.open_failure) {
      ASSERT_EQ(boxes.shown.size(), 1u);
      EXPECT_EQ(boxes.shown[0].text, DatabaseMessage(*r.open_failure, english));
    } else {
      EXPECT_LE(boxes.shown.size(), r.window_failures.size());
      EXPECT_EQ(boxes.shown.empty(), r.window_failures.empty())
          << "a failure not told, or one told that is none";
    }
  };
  check_boxes();

  // The clock goes on: the next tick shows second 0 of the next minute, and the minute check that
  // follows recalculates. The same failures are not told again.
  clock.Advance(std::chrono::seconds(1));
  ASSERT_EQ(clock.Now().Second(), 0);
  ExpectShows(w, clock.Now(), clock.Now(), english);
  for (int k = 0; k < 7; ++k) {
    const auto memory = static_cast<std::uint8_t>(k);
    EXPECT_TRUE(Controls(w).HintPanelView()->Rows().Text(2 * k + 1).endsWith(
        TextOrUnreadable(r, [&] { return r.module->MakeHint(memory, w.GetPercent(k)); })))
        << "type " << k << " after the minute";
  }
  check_boxes();

  // Nothing was made beside the file, whatever its state.
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(folder.path())) names.push_back(entry.path().filename());
  EXPECT_EQ(names, std::vector<std::string>{"Zentrova.dat"});
}

TEST_F(DamagedDatabaseWindowTest, TheWindowStaysAliveAndTruthfulWithEveryDamagedCopy) {
  const std::vector<DamagedCopy> copies = testing::DamagedCopies(original_);
  const std::vector<Case> cases = ChooseCases(copies);
  ASSERT_GE(cases.size(), 20u);
  for (std::size_t i = 0; i < cases.size(); ++i) {
    const Case& c = cases[i];
    const bool english = i % 2 == 0;
    SCOPED_TRACE(c.copy->name + " (" + c.outcome + ", " + (english ? "English" : "Russian") + ")");
    // Second 58 of a minute on a day of its own, so the first two ticks cross a minute.
    const model::Moment start = At(2024, 1 + static_cast<int>(i % 12), 1 + static_cast<int>(i % 28),
                                   static_cast<int>(i % 24), 59, 58);
    RunCase(c, english, start);
  }
  std::cout << "  " << cases.size() << " damaged copies through the window";
  for (const auto& [outcome, count] : outcomes_) std::cout << ", " << outcome << ": " << count;
  std::cout << "\n";
}

}  // namespace
}  // namespace zentrova::app
