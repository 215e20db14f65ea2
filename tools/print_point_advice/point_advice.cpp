/*
 * Walks language, chosen type, compared type and band over one open database and collects a
 * composed row for each combination. The data module asks for the language through a callback on a
 * local flag, so that flag is switched before the lookups of each language.
 */
#include "tools/print_point_advice/point_advice.h"

#include "app/data/data_module.h"
#include "model/luck_search.h"

namespace zentrova::tools {

std::string ComposePointRow(int minute, std::string_view about, std::string_view level, bool closest_approach) {
  std::string row = closest_approach ? "≈ " : "";
  row += model::FormatHourMinute(minute);
  row += " - ";
  row += about;
  row += '\r';
  row += level;
  return row;
}

std::vector<PointAdviceRow> ReadAllPointAdvice(const std::filesystem::path& database, int minute) {
  // Captured by reference, so it is declared before dm and outlives it.
  bool english = false;
  data::TDataModuleDM dm(database, [&english] { return english; });
  switch (dm.Open()) {
    case data::TDataModuleDM::OpenResult::kOpen:
      break;
    case data::TDataModuleDM::OpenResult::kMissing:
      throw data::DatabaseError("no content database at " + dm.DatabasePath().string());
    case data::TDataModuleDM::OpenResult::kOpenFailed:
      throw data::DatabaseError(dm.OpenError());
  }

  std::vector<PointAdviceRow> rows;
  for (const bool language : {false, true}) {
    english = language;
    for (std::uint8_t chosen = 0; chosen < 7; ++chosen) {
      const data::MemoryRow memory = dm.ReadMemory(chosen);
      for (std::uint8_t compared = 0; compared < 7; ++compared) {
        // A type has no text about itself, which leaves 2 × 7 × 6 × 5 = 420 rows.
        if (compared == chosen) continue;
        for (int band = 0; band < static_cast<int>(kPointBandSamples.size()); ++band) {
          // The reference holds until the next emplace_back, which may move the rows.
          PointAdviceRow& r = rows.emplace_back();
          r.english = language;
          r.chosen = chosen;
          r.compared = compared;
          r.band = band;
          r.about = language ? memory.point_eng[compared] : memory.point[compared];
          r.level = dm.MakePoint(compared, kPointBandSamples[static_cast<std::size_t>(band)]);
          r.row = ComposePointRow(minute, r.about, r.level);
        }
      }
    }
  }
  return rows;
}

}  // namespace zentrova::tools
