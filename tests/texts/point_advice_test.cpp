// The lucky-points rows as a whole: the proof-reading tool composes them as the panel does, and every
// combination of chosen type, compared type and point band reads as one piece of advice about the pair.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <map>
#include <set>
#include <string>

#include "app/content/list_refill.h"
#include "app/data/data_module.h"
#include "model/luck_search.h"
#include "model/russian_typography.h"
#include "tools/print_point_advice/point_advice.h"

namespace zentrova::tools {
namespace {

std::filesystem::path Database() {
  const char* bin = std::getenv("ZENTROVA_BIN_DIR");
  return bin ? std::filesystem::path(bin) / "Zentrova.dat" : std::filesystem::path();
}

TEST(ComposePointRowTest, TimeDashPairBreakLevel) {
  EXPECT_EQ(ComposePointRow(257, "About.", "Level."), "04:17 - About.\rLevel.");
  EXPECT_EQ(ComposePointRow(0, "", ""), "00:00 - \r");
  EXPECT_EQ(ComposePointRow(257, "About.", "Level.", true), "≈ 04:17 - About.\rLevel.");
}

// The rows the panel fills for 9 April 2020 (type 0, everybody) equal the tool's rows for the same points,
// in both languages, so what the tool prints is what the user reads.
TEST(PointAdviceTest, ToolComposesRowsAsThePanelDoes) {
  ASSERT_FALSE(Database().empty()) << "ZENTROVA_BIN_DIR is not set; run through ctest";
  bool english = false;
  data::TDataModuleDM dm(Database(), [&] { return english; });
  ASSERT_EQ(dm.Open(), data::TDataModuleDM::OpenResult::kOpen) << dm.OpenError();
  const model::Moment date = *model::Moment::FromFields(2020, 4, 9, 12, 0);
  for (std::uint8_t chosen = 0; chosen < 7; ++chosen) {
    for (const bool language : {false, true}) {
      SCOPED_TRACE("chosen " + std::to_string(chosen) + (language ? " en" : " ru"));
      english = language;
      app::PointsQuery query{date, date, model::vAll, chosen, language};
      const app::PointsFill fill = app::MakePointRows(query, dm);
      ASSERT_FALSE(fill.error.has_value()) << *fill.error;
      const model::TLuckResult luck = model::FindLuckPoints(date, date, model::vAll, chosen);
      const data::MemoryRow row = dm.ReadMemory(chosen);
      for (int k = 0; k < 6; ++k) {
        const model::TLuckPoint& p = luck.Points[static_cast<std::size_t>(k)];
        const std::string about = language ? row.point_eng[p.BMemory] : row.point[p.BMemory];
        EXPECT_EQ(fill.rows.Text(2 * k + 1).toStdString(),
                  ComposePointRow(p.IMinute, about, dm.MakePoint(p.BMemory, p.BPercent), !p.BMatched));
      }
    }
  }
}

// The theme each type brings to a pair, as the pair texts open: "Движение и логика: ...".
const char* const kThemesRu[7] = {"Движение", "Чувство", "Образ", "Логика", "Цель", "Управление", "Смысл"};
const char* const kThemesEn[7] = {"Movement", "Feeling",    "Image",  "Logic",
                                  "Purpose",  "Management", "Meaning"};
const char* const kTermsRu[7] = {"Моторная", "Чувственная",    "Образная",         "Логическая",
                                 "Целевая",  "Управленческая", "Мировоззренческая"};
const char* const kTermsEn[7] = {"Motor",  "Sensual",  "Imaging",      "Logical",
                                 "Aiming", "Managing", "World-outlook"};

std::string LowerFirst(const std::string& word, bool cyrillic) {
  if (!cyrillic) return static_cast<char>(word[0] - 'A' + 'a') + word.substr(1);
  // Every Russian theme starts with a two-byte capital of the range А..П (0xD0 0x90..0x9F) or Р..Я.
  std::string lower = word;
  const auto second = static_cast<unsigned char>(lower[1]);
  if (second < 0xA0) {
    lower[1] = static_cast<char>(second + 0x20);
  } else {
    lower[0] = static_cast<char>(0xD1);
    lower[1] = static_cast<char>(second - 0x20);
  }
  return lower;
}

TEST(PointAdviceTest, EveryCombinationNamesThePairAndQualifiesItAtItsHour) {
  ASSERT_FALSE(Database().empty()) << "ZENTROVA_BIN_DIR is not set; run through ctest";
  const auto rows = ReadAllPointAdvice(Database());
  ASSERT_EQ(rows.size(), 2u * 7 * 6 * 5);
  std::map<std::pair<bool, int>, std::set<std::string>> levels_of_type;
  for (const PointAdviceRow& r : rows) {
    SCOPED_TRACE(std::string(r.english ? "en" : "ru") + " chosen " + std::to_string(r.chosen) +
                 ", compared " + std::to_string(r.compared) + ", band " + std::to_string(r.band) + ": " +
                 r.row);
    ASSERT_FALSE(r.about.empty());
    ASSERT_FALSE(r.level.empty());
    // Russian as the one rule of Russian typography sets it ("и" binds to the next word).
    const std::string pair =
        r.english
            ? std::string(kThemesEn[r.chosen]) + " and " + LowerFirst(kThemesEn[r.compared], false) + ": "
            : model::RussianTypography(std::string(kThemesRu[r.chosen]) + " и " +
                                       LowerFirst(kThemesRu[r.compared], true) + ": ");
    EXPECT_EQ(r.about.rfind(pair, 0), 0u) << "the pair text does not open with \"" << pair << "\"";
    // The level text qualifies the pair at the point's hour, naming whose level it is.
    const std::string level_head =
        r.english ? std::string(kTermsEn[r.compared]) + " memory is "
                  : model::RussianTypography(std::string(kTermsRu[r.compared]) + " память в этот час ");
    EXPECT_EQ(r.level.rfind(level_head, 0), 0u)
        << "the level text does not open with \"" << level_head << "\"";
    if (r.english) {
      EXPECT_NE(r.level.find(" at this hour"), std::string::npos);
    }
    EXPECT_EQ(std::count(r.row.begin(), r.row.end(), '\r'), 1);
    levels_of_type[{r.english, r.compared}].insert(r.level);
  }
  // Five levels that read differently for each type and language.
  for (const auto& [key, levels] : levels_of_type) EXPECT_EQ(levels.size(), 5u) << "type " << key.second;
}

TEST(PointAdviceTest, MissingDatabaseIsReported) {
  const auto missing = std::filesystem::temp_directory_path() / "no-such-folder-zentrova" / "Zentrova.dat";
  EXPECT_THROW(ReadAllPointAdvice(missing), data::DatabaseError);
}

}  // namespace
}  // namespace zentrova::tools
