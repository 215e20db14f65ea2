// print_point_advice [DATABASE]: prints every row the lucky-points list can show (7 chosen types × 6
// compared types × 5 point bands, Russian then English), one block per row, the list's line break shown
// as a new line. Without an argument it reads the Zentrova.dat that the build placed beside the programs.

#include <cstdio>
#include <exception>
#include <filesystem>
#include <string>

#include "tools/print_point_advice/point_advice.h"

namespace {

void PrintRow(const zentrova::tools::PointAdviceRow& r) {
  std::printf("[%s] chosen %d, compared %d, point band %d (%d%%)\n", r.english ? "en" : "ru", r.chosen,
              r.compared, r.band, zentrova::tools::kPointBandSamples[static_cast<std::size_t>(r.band)]);
  std::string shown = r.row;
  for (char& c : shown) {
    if (c == '\r') c = '\n';
  }
  std::printf("%s\n\n", shown.c_str());
}

}  // namespace

int main(int argc, char** argv) {
  if (argc > 2) {
    std::fprintf(stderr, "usage: %s [Zentrova.dat]\n", argv[0]);
    return 2;
  }
  const std::filesystem::path database =
      argc == 2 ? std::filesystem::path(argv[1]) : std::filesystem::path(ZENTROVA_DEFAULT_CONTENT_DB);
  try {
    for (const auto& row : zentrova::tools::ReadAllPointAdvice(database)) PrintRow(row);
  } catch (const std::exception& e) {
    std::fprintf(stderr, "print_point_advice: %s\n", e.what());
    return 1;
  }
  return 0;
}
