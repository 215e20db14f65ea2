// The strip's short names as the strip paints them: each must leave at least 3 pixels free on either side of
// its 48-pixel button, in both languages, so that neighbouring names never touch.

#include <gtest/gtest.h>

#include <QApplication>
#include <QFont>
#include <QFontInfo>
#include <QFontMetrics>
#include <QImage>
#include <QPainter>
#include <cstdlib>
#include <filesystem>
#include <optional>

#include "app/data/data_module.h"
#include "app/view/memory_button.h"
#include "platform/fonts.h"
#include "tests/support/app_support.h"

namespace zentrova::view {
namespace {

constexpr int kMinimumMargin = 3;
constexpr int kTextRows = 27;  // the short name's band; the mood badge starts at row 27

struct InkSpan {
  int left = 0, right = 0;  // first and last column with ink
};

// Paints a strip button on a white face and finds the columns the short name inks.
std::optional<InkSpan> PaintedSpan(const QString& short_name, bool marked) {
  QImage image(kStripButtonWidth, kStripButtonHeight, QImage::Format_RGB32);
  image.fill(Qt::white);
  {
    QPainter painter(&image);
    PaintMemoryButton(painter, image.width(), image.height(),
                      MemoryButtonFace{short_name, 0xFFFFFF, 50, marked});
  }
  std::optional<InkSpan> span;
  for (int y = 0; y < kTextRows; ++y) {
    for (int x = 0; x < image.width(); ++x) {
      if (image.pixel(x, y) == QColor(Qt::white).rgb()) continue;
      if (!span) span = InkSpan{x, x};
      span->left = std::min(span->left, x);
      span->right = std::max(span->right, x);
    }
  }
  return span;
}

// The laid-out box of the text as the strip places it: left edge (48 - width) div 2.
std::pair<int, int> LayoutMargins(const QString& short_name) {
  QFont font(QStringLiteral("Tahoma"));
  font.setPointSize(13);
  const int width = QFontMetrics(font).horizontalAdvance(short_name);
  const int left = (kStripButtonWidth - width) / 2;
  return {left, kStripButtonWidth - left - width};
}

class ShortNameFitTest : public ::testing::Test {
 protected:
  void SetUp() override {
    testing::EnsureApplication();
    QFont font(QStringLiteral("Tahoma"));
    font.setPointSize(13);
    ASSERT_EQ(QFontInfo(font).family(), QStringLiteral("Tahoma"))
        << "the strip's font is missing (Debian's fonts-wine provides it); widths would not be the program's";
  }
};

// The measurement can fail: the old English name of type 1 touched its neighbour.
TEST_F(ShortNameFitTest, MeasurementCatchesANameThatFillsTheButton) {
  const auto span = PaintedSpan(QStringLiteral("Sound"), false);
  ASSERT_TRUE(span.has_value());
  EXPECT_LT(std::min(span->left, kStripButtonWidth - 1 - span->right), kMinimumMargin);
  EXPECT_FALSE(PaintedSpan(QString(), false).has_value()) << "the white face itself leaves ink";
}

TEST_F(ShortNameFitTest, EveryShortNameLeavesRoomOnEitherSide) {
  const char* bin = std::getenv("ZENTROVA_BIN_DIR");
  ASSERT_NE(bin, nullptr) << "ZENTROVA_BIN_DIR is not set; run through ctest";
  data::TDataModuleDM dm(std::filesystem::path(bin) / "Zentrova.dat", [] { return false; });
  ASSERT_EQ(dm.Open(), data::TDataModuleDM::OpenResult::kOpen) << dm.OpenError();
  const auto types = dm.LoadMemoryTable();
  ASSERT_EQ(types.size(), 7u);
  for (std::size_t type = 0; type < types.size(); ++type) {
    for (const std::string& name : {types[type].short_name, types[type].short_eng}) {
      const QString text = QString::fromStdString(name);
      SCOPED_TRACE("type " + std::to_string(type) + " \"" + name + "\"");
      const auto [layout_left, layout_right] = LayoutMargins(text);
      EXPECT_GE(layout_left, kMinimumMargin);
      EXPECT_GE(layout_right, kMinimumMargin);
      for (const bool marked : {false, true}) {
        const auto span = PaintedSpan(text, marked);
        ASSERT_TRUE(span.has_value()) << "nothing painted";
        EXPECT_GE(span->left, kMinimumMargin) << "free columns on the left";
        EXPECT_GE(kStripButtonWidth - 1 - span->right, kMinimumMargin) << "free columns on the right";
      }
    }
  }
}

}  // namespace
}  // namespace zentrova::view
