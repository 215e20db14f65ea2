#pragma once
// Every row the lucky-points list can show, for reading the texts as a whole: for each chosen type, each
// compared type and each point band, the row the panel composes from the chosen type's text about the pair
// and the compared type's point text, in both languages.

#include <array>
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace zentrova::tools {

// One percent inside each point band 0..4 (0..10, 11..30, 31..70, 71..90, 91..100).
inline constexpr std::array<std::uint8_t, 5> kPointBandSamples = {5, 20, 50, 80, 95};

// The text row of one shared point as the points list composes it: the time "HH:mm" ("≈ HH:mm" for a point
// where the two types only come closest), " - ", the chosen type's text about the compared type, a carriage
// return, the compared type's point text.
std::string ComposePointRow(int minute, std::string_view about, std::string_view level,
                            bool closest_approach = false);

struct PointAdviceRow {
  bool english = false;
  int chosen = 0;     // memory index of the type whose list this is
  int compared = 0;   // memory index of the type that comes close to it
  int band = 0;       // point band of the compared type
  std::string about;  // the chosen type's text about the pair
  std::string level;  // the compared type's point text for the band
  std::string row;    // ComposePointRow of the two, at `minute`
};

// Reads every combination from the content database at `database` through the program's own lookups:
// Russian first, then English; within a language by chosen type, compared type and band (7 × 6 × 5 rows).
// Throws data::DatabaseError when the file is missing, cannot be opened or a read fails.
std::vector<PointAdviceRow> ReadAllPointAdvice(const std::filesystem::path& database, int minute = 12 * 60);

}  // namespace zentrova::tools
