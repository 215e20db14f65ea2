// The Word export from the click to the saved document: the engine started, the template read, the
// title and the table written, the package zipped and saved (with its fsync) under a new name. The
// word processor's own start is not part of it: the opener does nothing.

#include <benchmark/benchmark.h>

#include <QDateTime>
#include <QString>
#include <filesystem>
#include <random>
#include <stdexcept>
#include <string>

#include "app/export/ooxml_document.h"
#include "app/export/word_export.h"

namespace {

using namespace zentrova::word;

// Lists as long as the real ones: a description and an advice of about 300 characters each per type.
ListsSnapshot BenchLists() {
  const QString sentence = QStringLiteral(
      "Movement and rhythm: a good time for dancing, aerobics to music or a run at an even pace with "
      "music. ");
  ListsSnapshot lists;
  for (int k = 0; k < 7; ++k) {
    const auto i = static_cast<std::size_t>(k);
    lists.colours[i] = 0x3366CCu + static_cast<std::uint32_t>(k) * 0x050505u;
    lists.percents[i] = static_cast<std::uint8_t>(10 + 13 * k);
    lists.titles[i] = QStringLiteral("Memory type %1 (TITLE)").arg(k);
    lists.hint_rows.push_back({lists.titles[i], k % 3});
    lists.hint_rows.push_back({sentence.repeated(3) + QStringLiteral("\n\r") + sentence.repeated(3), {}});
  }
  for (int k = 0; k < 6; ++k) {
    lists.point_rows.push_back({QString::number(5 + 15 * k), (k + 1) % 7});
    lists.point_rows.push_back({QStringLiteral("1%1:17 - ").arg(k) + sentence + u'\r' + sentence, {}});
  }
  lists.caption = QStringLiteral("20:24 ~ 00:19, 06:32 ~ 10:27");
  return lists;
}

class BenchFolder {
 public:
  BenchFolder() {
    std::random_device random;
    path_ = std::filesystem::temp_directory_path() / ("zentrova-word-bench-" + std::to_string(random()));
    std::filesystem::create_directories(path_);
  }
  ~BenchFolder() {
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
  }
  const std::filesystem::path& path() const { return path_; }

 private:
  std::filesystem::path path_;
};

// Every export gets a minute of its own, so each is saved under a first-choice name.
ExportFrame BenchFrame(const std::filesystem::path& folder, int& minutes) {
  ExportFrame frame;
  frame.create = [&folder, &minutes](const QString& name) {
    OoxmlOptions options;
    options.documents_folder = folder;
    options.now = [&minutes] { return QDateTime(QDate(2026, 1, 1), QTime(0, 0)).addSecs(60LL * minutes++); };
    options.open = [](const std::filesystem::path&) { return true; };
    return std::make_unique<OoxmlApplication>(std::move(options), name);
  };
  frame.template_path = std::filesystem::path(ZENTROVA_BIN_DIR) / "Zentrova.dotx";
  frame.notice = [](const QString& text) { throw std::runtime_error(text.toStdString()); };
  return frame;
}

void BM_HintToWord(benchmark::State& state) {
  const BenchFolder folder;
  int minutes = 0;
  const ExportFrame frame = BenchFrame(folder.path(), minutes);
  const ListsSnapshot lists = BenchLists();
  for (auto _ : state) HintToWord(frame, lists, false, QStringLiteral("Anna"), QStringLiteral("07 Apr 2017"));
}
BENCHMARK(BM_HintToWord)->Unit(benchmark::kMillisecond);

void BM_PointToWord(benchmark::State& state) {
  const BenchFolder folder;
  int minutes = 0;
  const ExportFrame frame = BenchFrame(folder.path(), minutes);
  const ListsSnapshot lists = BenchLists();
  for (auto _ : state)
    PointToWord(frame, lists, QStringLiteral("07 Apr 2017"), QStringLiteral("Memory type 0"));
}
BENCHMARK(BM_PointToWord)->Unit(benchmark::kMillisecond);

}  // namespace
