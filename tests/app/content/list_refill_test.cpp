// Filling the advice and points lists from a tiny database, the language switch, and a database failure
// reported once rather than at every refill.
#include <gtest/gtest.h>

#include <QSignalSpy>

#include "app/content/list_refill.h"
#include "app/view/hint_panel.h"
#include "app/view/point_panel.h"
#include "model/bands.h"
#include "model/luck_search.h"
#include "model/moment.h"
#include "tests/support/app_support.h"
#include "tests/support/content_fixture.h"
#include "tests/support/test_files.h"

namespace zentrova::app {
namespace {

using testing::AboutText;
using testing::Description;
using testing::FixtureDatabase;
using testing::FixtureOptions;
using testing::HintText;
using testing::LevelText;
using testing::MakeMemory;
using testing::Title;

// Percents chosen across the mood classes and bands, with their expected classes and bands.
constexpr std::array<int, 7> kPercents = {50, 20, 95, 30, 70, 9, 91};
constexpr std::array<int, 7> kMoods = {0, 1, 2, 0, 0, 2, 2};
constexpr std::array<int, 7> kBands = {5, 2, 9, 2, 7, 1, 9};

model::Moment April9() { return *model::Moment::FromFields(2020, 4, 9, 12, 0); }

class ListRefillTest : public ::testing::Test {
 protected:
  void SetUp() override { testing::EnsureApplication(); }
  bool english_ = true;
};

TEST_F(ListRefillTest, AdviceRowsWithAndWithoutDescriptions) {
  FixtureDatabase db;
  auto dm = db.OpenModule(&english_);
  const view::MemoryArray memory = MakeMemory(kPercents);
  for (const bool descript : {false, true}) {
    const HintsFill fill = MakeHintRows(memory, descript, *dm);
    EXPECT_FALSE(fill.error);
    ASSERT_EQ(fill.rows.Count(), 14);
    for (int k = 0; k < 7; ++k) {
      SCOPED_TRACE(testing::Title(k).toStdString() + (descript ? " with description" : " without"));
      EXPECT_EQ(fill.rows.Text(2 * k), Title(k));
      EXPECT_EQ(fill.rows.Object(2 * k), kMoods[static_cast<std::size_t>(k)]);
      const QString advice = HintText(k, kBands[static_cast<std::size_t>(k)]);
      // The description, a line feed and a carriage return, then the advice.
      EXPECT_EQ(fill.rows.Text(2 * k + 1), descript ? Description(k) + "\n\r" + advice : advice);
      EXPECT_FALSE(fill.rows.Object(2 * k + 1));
    }
  }
}

TEST_F(ListRefillTest, PointsOfTypeZeroOnNinthApril2020) {
  FixtureDatabase db;
  auto dm = db.OpenModule(&english_);
  const PointsFill fill = MakePointRows({April9(), April9(), model::vAll, 0, true}, *dm);
  EXPECT_FALSE(fill.error);
  // The search itself is checked in the model's tests; here its points reach the rows in its order.
  const model::TLuckResult luck = model::FindLuckPoints(April9(), April9(), model::vAll, 0);
  EXPECT_EQ(fill.caption, QString::fromStdString(luck.SCaption));
  for (int k = 0; k < 6; ++k) {
    const model::TLuckPoint& p = luck.Points[static_cast<std::size_t>(k)];
    SCOPED_TRACE(k);
    EXPECT_EQ(fill.rows.Text(2 * k), QString::number(p.BPercent));
    EXPECT_EQ(fill.rows.Object(2 * k), p.BMemory);
    // The time, " - ", the chosen type's text about the compared one, a lone carriage return, the level.
    const QString time = QStringLiteral("%1:%2")
                             .arg(p.IMinute / 60, 2, 10, QLatin1Char('0'))
                             .arg(p.IMinute % 60, 2, 10, QLatin1Char('0'));
    const QString approach = p.BMatched ? QString() : QStringLiteral("≈ ");
    EXPECT_EQ(fill.rows.Text(2 * k + 1), approach + time + " - " + AboutText(0, p.BMemory) + "\r" +
                                             LevelText(p.BMemory, model::PointBand(p.BPercent)));
  }
}

// A point where the two types never come within five points is the minute they come closest: its row opens
// with "≈", and only such a row does, over a month of days and every chosen type.
TEST_F(ListRefillTest, ClosestApproachPointsAreMarked) {
  FixtureDatabase db;
  auto dm = db.OpenModule(&english_);
  int marked = 0, met = 0;
  for (int day = 1; day <= 30; ++day) {
    const model::Moment date = *model::Moment::FromFields(2020, 4, day, 12, 0);
    for (std::uint8_t chosen = 0; chosen < 7; ++chosen) {
      const PointsFill fill = MakePointRows({date, date, model::vAll, chosen, true}, *dm);
      const model::TLuckResult luck = model::FindLuckPoints(date, date, model::vAll, chosen);
      for (int k = 0; k < 6; ++k) {
        const bool matched = luck.Points[static_cast<std::size_t>(k)].BMatched;
        const QString row = fill.rows.Text(2 * k + 1);
        EXPECT_EQ(row.startsWith(QStringLiteral("≈ ")), !matched)
            << "April " << day << ", type " << int(chosen) << ", row " << k << ": " << row.toStdString();
        ++(matched ? met : marked);
      }
    }
  }
  EXPECT_GT(marked, 0) << "no closest-approach point in the month: the marking went untested";
  EXPECT_GT(met, 0);
}

TEST_F(ListRefillTest, LanguageSwitchRefillsBothLists) {
  FixtureDatabase db;
  auto dm = db.OpenModule(&english_);
  HintPanel hints;
  PointPanel points;
  ListRefiller refiller(*dm, hints, points);
  for (const bool english : {true, false, true}) {
    SCOPED_TRACE(english ? "English" : "Russian");
    english_ = english;
    const view::MemoryArray memory = MakeMemory(kPercents, english);
    refiller.ShowHints(memory, true);
    const QString caption = refiller.ShowPoints(memory, April9(), April9(), model::vAll, english);
    EXPECT_EQ(hints.Rows().Text(0), Title(0, english));
    EXPECT_EQ(hints.Rows().Text(1), Description(0, english) + "\n\r" + HintText(0, 5, english));
    EXPECT_EQ(points.Rows().Text(1),
              QStringLiteral("04:17 - ") + AboutText(0, 1, english) + "\r" + LevelText(1, 3, english));
    EXPECT_EQ(points.Caption(), caption);
  }
}

TEST_F(ListRefillTest, ChosenTypeComesFromThePointsPanel) {
  FixtureDatabase db;
  auto dm = db.OpenModule(&english_);
  HintPanel hints;
  PointPanel points;
  ListRefiller refiller(*dm, hints, points);
  const view::MemoryArray memory = MakeMemory(kPercents);
  points.SetChosen(3);
  refiller.ShowPoints(memory, April9(), April9(), model::vAll, true);
  for (int k = 0; k < 6; ++k) {
    const int compared = *points.Rows().Object(2 * k);
    EXPECT_NE(compared, 3);
    EXPECT_TRUE(points.Rows().Text(2 * k + 1).contains(AboutText(3, compared))) << k;
  }
}

TEST_F(ListRefillTest, MissingMemoryRowIsReportedOnceAndTheListStillFills) {
  FixtureDatabase db(testing::WithMissingMemoryRows({3}));
  auto dm = db.OpenModule(&english_);
  HintPanel hints;
  PointPanel points;
  ListRefiller refiller(*dm, hints, points);
  QSignalSpy errors(&refiller, &ListRefiller::databaseError);
  const view::MemoryArray memory = MakeMemory(kPercents);

  points.SetChosen(3);
  for (int minute = 0; minute < 3; ++minute)
    refiller.ShowPoints(memory, April9(), April9(), model::vAll, true);
  ASSERT_EQ(errors.count(), 1);
  // The box says in English what is unreadable and where, SQLite's or the module's words only as detail.
  const QString message = errors.at(0).at(0).toString();
  EXPECT_TRUE(message.startsWith(QStringLiteral("The content database \"") +
                                 QString::fromStdString(dm->DatabasePath().string())))
      << message.toStdString();
  EXPECT_TRUE(message.contains(QStringLiteral("the names and colours of the memory types")));
  EXPECT_TRUE(message.contains(QStringLiteral("Details: table \"memory\"")));
  // Percents, times and level texts are still shown; the chosen type's own texts say they cannot be read.
  EXPECT_FALSE(points.Rows().Text(0).isEmpty());
  EXPECT_TRUE(points.Rows().Text(1).contains(QStringLiteral(" - The advice texts cannot be read.\r")));
  EXPECT_TRUE(points.Rows().Text(1).contains(QStringLiteral("Level ")));

  // Once per run: neither a good refill in between nor the other language makes it news again.
  points.SetChosen(0);
  refiller.ShowPoints(memory, April9(), April9(), model::vAll, true);
  EXPECT_FALSE(points.Rows().Text(1).contains(QStringLiteral("cannot be read")));
  points.SetChosen(3);
  english_ = false;
  refiller.ShowPoints(memory, April9(), April9(), model::vAll, false);
  EXPECT_EQ(errors.count(), 1);
  EXPECT_TRUE(points.Rows().Text(1).contains(QStringLiteral("Тексты советов прочитать не удалось.")));
}

TEST_F(ListRefillTest, UnreadableAdviceIsReportedOnceAndOtherTypesStillShow) {
  FixtureDatabase db(testing::WithNullHints({2}));
  auto dm = db.OpenModule(&english_);
  HintPanel hints;
  PointPanel points;
  ListRefiller refiller(*dm, hints, points);
  QSignalSpy errors(&refiller, &ListRefiller::databaseError);
  const view::MemoryArray memory = MakeMemory(kPercents);
  for (int minute = 0; minute < 3; ++minute) refiller.ShowHints(memory, true);
  ASSERT_EQ(errors.count(), 1);
  EXPECT_TRUE(
      errors.at(0).at(0).toString().contains(QStringLiteral("is damaged: the advice texts cannot be read")));
  EXPECT_EQ(hints.Rows().Text(1), Description(0) + "\n\r" + HintText(0, 5));
  EXPECT_EQ(hints.Rows().Text(5), Description(2) + "\n\rThe advice texts cannot be read.");
  EXPECT_EQ(hints.Rows().Text(4), Title(2));
}

// A failed open was reported once at start-up: the lists say they cannot read their texts, and no list
// adds a box of its own.
TEST_F(ListRefillTest, FailedOpenShowsInTheListsWithoutAnotherBox) {
  FixtureDatabase db;
  testing::TempFolder folder;
  testing::WriteFile(folder / "Zentrova.dat", "not a database, only text that is long enough to be read");
  for (const bool never_opened : {true, false}) {
    SCOPED_TRACE(never_opened ? "never opened" : "open failed");
    data::TDataModuleDM dm(never_opened ? db.ProgramPath() : folder / "Zentrova",
                           [this] { return english_; });
    if (!never_opened) {
      ASSERT_EQ(dm.Open(), data::TDataModuleDM::OpenResult::kOpenFailed);
    }
    HintPanel hints;
    PointPanel points;
    ListRefiller refiller(dm, hints, points);
    QSignalSpy errors(&refiller, &ListRefiller::databaseError);
    const view::MemoryArray memory = MakeMemory(kPercents);
    for (int minute = 0; minute < 3; ++minute) {
      refiller.ShowHints(memory, true);
      refiller.ShowPoints(memory, April9(), April9(), model::vAll, true);
    }
    EXPECT_EQ(errors.count(), 0);
    EXPECT_EQ(hints.Rows().Text(1), Description(0) + "\n\rThe advice texts cannot be read.");
    EXPECT_EQ(points.Rows().Text(1).count(QStringLiteral("The advice texts cannot be read.")), 2);
    // The search does not need the database: the favourable time is still there.
    EXPECT_EQ(points.Caption(), QStringLiteral("20:24 ~ 00:19, 06:32 ~ 10:27"));
  }
}

TEST(RefillErrorFilterTest, TellsNewFailuresFromRepeats) {
  RefillErrorFilter filter;
  const std::optional<std::string> none;
  const std::optional<std::string> a = "a", b = "b";
  const struct {
    const char* name;
    std::optional<std::string> outcome;
    std::optional<std::string> reported;
  } steps[] = {{"first_success", none, none}, {"first_failure", a, a}, {"same_again", a, none},
               {"another_failure", b, b},     {"success", none, none}, {"old_failure_returns", a, a}};
  for (const auto& s : steps) EXPECT_EQ(filter.Filter(s.outcome), s.reported) << s.name;
}

}  // namespace
}  // namespace zentrova::app
