// Every text on a coloured cell of the main window keeps at least 4.5:1 against every pixel under it: the
// strip buttons, the list title rows with their badges, and the list headers, for every type colour, every
// mood, the marked state, and colours a damaged or odd database row may carry. Each face is painted with
// and without its texts; the pixels that differ are the text's, the colour most of them have is the text's
// colour, and the face without the text gives the background under each of them.

#include <gtest/gtest.h>

#include <QFontMetrics>
#include <QHash>
#include <QImage>
#include <QPainter>
#include <functional>
#include <string>
#include <vector>

#include "app/view/hint_panel.h"
#include "app/view/list_geometry.h"
#include "app/view/list_panel.h"
#include "app/view/memory_button.h"
#include "app/view/paint_primitives.h"
#include "app/view/point_panel.h"
#include "model/bands.h"
#include "model/contrast.h"
#include "model/memory_titles.h"
#include "tests/support/app_support.h"

namespace zentrova::view {
namespace {

struct NamedColour {
  std::string name;
  WinColor colour;
};

// The seven type colours, and what else a content database may hand over.
std::vector<NamedColour> Colours() {
  std::vector<NamedColour> colours;
  for (std::uint8_t k = 0; k < 7; ++k)
    colours.push_back({"type" + std::to_string(k), model::MemoryColors[k]});
  colours.push_back({"midGrey", RgbToWin(119, 119, 119)});
  colours.push_back({"pureBlue", RgbToWin(0, 0, 255)});
  colours.push_back({"black", RgbToWin(0, 0, 0)});
  colours.push_back({"white", RgbToWin(255, 255, 255)});
  colours.push_back({"darkRed", RgbToWin(128, 0, 0)});
  return colours;
}

// Percents of the three moods: good (green badge), normal (yellow) and bad (red).
constexpr int kMoodPercents[] = {50, 20, 95};

model::WinColor WinOf(QRgb c) { return RgbToWin(qRed(c), qGreen(c), qBlue(c)); }

// What CheckText found: the text's pixels, its colour, and the worst contrast against what lies under it.
struct TextFound {
  int pixels = 0;
  QRgb colour = 0;
  double worst = 21.0;
  QPoint worst_at;
};

// Compares `with` and `without` inside `area`.
TextFound FindText(const QImage& with, const QImage& without, const QRect& area) {
  TextFound found;
  QHash<QRgb, int> counts;
  std::vector<QPoint> points;
  for (int y = area.top(); y <= area.bottom(); ++y) {
    for (int x = area.left(); x <= area.right(); ++x) {
      if (with.pixel(x, y) == without.pixel(x, y)) continue;
      points.emplace_back(x, y);
      ++counts[with.pixel(x, y) & 0xFFFFFFu];
    }
  }
  found.pixels = static_cast<int>(points.size());
  int most = 0;
  for (auto it = counts.cbegin(); it != counts.cend(); ++it) {
    if (it.value() > most) most = it.value(), found.colour = it.key();
  }
  for (const QPoint& p : points) {
    const double ratio = model::ContrastRatio(WinOf(found.colour), WinOf(without.pixel(p)));
    if (ratio < found.worst) found.worst = ratio, found.worst_at = p;
  }
  return found;
}

void ExpectReadable(const QImage& with, const QImage& without, const QRect& area, const std::string& what) {
  const TextFound found = FindText(with, without, area);
  EXPECT_GE(found.pixels, 8) << what << ": no text found";
  EXPECT_GE(found.worst, model::kMinTextContrast)
      << what << ": text " << QColor(found.colour).name().toStdString() << " on "
      << QColor(without.pixel(found.worst_at)).name().toStdString() << " at " << found.worst_at.x() << ","
      << found.worst_at.y();
}

// Paints `paint` with and without its texts on images of `size`.
std::pair<QImage, QImage> PaintBoth(QSize size, const std::function<void(QPainter&, TextLayer)>& paint) {
  std::pair<QImage, QImage> images{QImage(size, QImage::Format_RGB32), QImage(size, QImage::Format_RGB32)};
  images.first.fill(Qt::magenta);
  images.second.fill(Qt::magenta);
  {
    QPainter painter(&images.first);
    paint(painter, TextLayer::kShown);
  }
  {
    QPainter painter(&images.second);
    paint(painter, TextLayer::kLeftOut);
  }
  return images;
}

class ContrastPixelsTest : public ::testing::Test {
 protected:
  void SetUp() override { testing::EnsureApplication(); }
};

TEST_F(ContrastPixelsTest, StripButtons) {
  const QString names[] = {QStringLiteral("Art"), QStringLiteral("Mot"), QString::fromUtf8("Сл")};
  for (const NamedColour& colour : Colours()) {
    for (const int percent : kMoodPercents) {
      for (const bool marked : {false, true}) {
        for (const QString& name : names) {
          const std::string what = colour.name + " " + std::to_string(percent) + "% " +
                                   (marked ? "marked " : "") + name.toStdString();
          const MemoryButtonFace face{name, colour.colour, static_cast<std::uint8_t>(percent), marked};
          const auto [with, without] = PaintBoth(
              QSize(kStripButtonWidth, kStripButtonHeight), [&](QPainter& painter, TextLayer texts) {
                PaintMemoryButton(painter, kStripButtonWidth, kStripButtonHeight, face, texts);
              });
          // The short name above the badge, the percent on it.
          ExpectReadable(with, without, QRect(0, 0, kStripButtonWidth, 27), what + " name");
          ExpectReadable(with, without, QRect(0, 27, kStripButtonWidth, 18), what + " percent");
        }
      }
    }
  }
}

TEST_F(ContrastPixelsTest, MarkedStripNameStaysPurpleAndUnderlined) {
  // On the light top of the blue type's button the mark keeps its hue; the underline shows it too.
  const MemoryButtonFace plain{QStringLiteral("Art"), model::MemoryColors[5], 50, false};
  MemoryButtonFace marked = plain;
  marked.marked = true;
  const auto paint = [](const MemoryButtonFace& face) {
    return PaintBoth(QSize(kStripButtonWidth, kStripButtonHeight), [&](QPainter& painter, TextLayer texts) {
      PaintMemoryButton(painter, kStripButtonWidth, kStripButtonHeight, face, texts);
    });
  };
  const auto [plain_with, plain_without] = paint(plain);
  const auto [marked_with, marked_without] = paint(marked);
  const TextFound plain_name = FindText(plain_with, plain_without, QRect(0, 0, kStripButtonWidth, 27));
  const TextFound marked_name = FindText(marked_with, marked_without, QRect(0, 0, kStripButtonWidth, 27));
  EXPECT_EQ(QColor(plain_name.colour), QColor(Qt::black));
  const QColor mark(marked_name.colour);
  EXPECT_EQ(mark.red(), mark.blue());
  EXPECT_GT(mark.red(), 40);
  EXPECT_EQ(mark.green(), 0);
  // The underline adds a row of text pixels wider than any letter.
  EXPECT_GT(marked_name.pixels, plain_name.pixels + 10);
}

TEST_F(ContrastPixelsTest, AdviceTitleRows) {
  const QRect cell(0, 0, kListColumnWidth, kHintTitleRowHeight);
  const QRect badge = BadgeOutline(cell);
  for (const NamedColour& colour : Colours()) {
    for (const int mood : {model::kMoodGood, model::kMoodNormal, model::kMoodBad}) {
      for (const bool marked : {false, true}) {
        for (const bool russian : {false, true}) {
          TMemory type;
          type.CColor = colour.colour;
          type.BPercent = 57;
          type.STitle = QString::fromUtf8(model::MemoryTitle(3, russian));
          const std::string what = colour.name + " mood " + std::to_string(mood) + (marked ? " marked" : "") +
                                   (russian ? " ru" : " en");
          FittedTextCache fitted;
          const auto [with, without] = PaintBoth(cell.size(), [&](QPainter& painter, TextLayer texts) {
            ListGrid::PaintTitleFace(painter, cell, HintTitleFace(cell, type, mood, marked), fitted, texts);
          });
          ExpectReadable(with, without, QRect(0, 0, cell.width(), badge.top()), what + " title");
          ExpectReadable(with, without, badge, what + " percent");
        }
      }
    }
  }
}

TEST_F(ContrastPixelsTest, PointsTitleRows) {
  const QRect cell(0, 0, kListColumnWidth, kPointTitleRowHeight);
  const QRect badge = BadgeOutline(cell);
  for (const NamedColour& colour : Colours()) {
    for (const int percent : kMoodPercents) {
      for (const bool russian : {false, true}) {
        TMemory type;
        type.CColor = colour.colour;
        type.STitle = QString::fromUtf8(model::MemoryTitle(5, russian));
        const std::string what =
            colour.name + " " + std::to_string(percent) + "%" + (russian ? " ru" : " en");
        FittedTextCache fitted;
        const auto [with, without] = PaintBoth(cell.size(), [&](QPainter& painter, TextLayer texts) {
          ListGrid::PaintTitleFace(painter, cell, PointTitleFace(cell, type, QString::number(percent)),
                                   fitted, texts);
        });
        ExpectReadable(with, without, QRect(0, 0, badge.left(), cell.height()), what + " title");
        ExpectReadable(with, without, badge, what + " percent");
      }
    }
  }
}

TEST_F(ContrastPixelsTest, Headers) {
  constexpr int kWidth = kListPanelWidth;
  // The points header in every colour, each of its four lines on its own and all together.
  for (const NamedColour& colour : Colours()) {
    const std::vector<HeaderLine> lines = PointHeaderLines(
        QString::fromUtf8(model::MemoryTitle(3, false)), QStringLiteral("Sunday, 12 April 2020"),
        QStringLiteral("Favourable time:"), QStringLiteral("20:24 ~ 00:19, 06:32 ~ 10:27"), kWidth);
    ASSERT_EQ(lines.size(), 4u);
    const auto [with, without] =
        PaintBoth(QSize(kWidth, kPointHeaderHeight), [&](QPainter& painter, TextLayer texts) {
          PaintHeaderFace(painter, kWidth, kPointHeaderHeight, colour.colour, lines, texts);
        });
    for (std::size_t k = 0; k < lines.size(); ++k) {
      const std::string what = colour.name + " line " + std::to_string(k);
      const std::vector<HeaderLine> one = {lines[k]};
      const auto [one_with, one_without] =
          PaintBoth(QSize(kWidth, kPointHeaderHeight), [&](QPainter& painter, TextLayer texts) {
            PaintHeaderFace(painter, kWidth, kPointHeaderHeight, colour.colour, one, texts);
          });
      ExpectReadable(one_with, one_without, QRect(0, 0, kWidth, kPointHeaderHeight), what + " alone");
      const int top = lines[k].pos.y();
      const int bottom = k + 1 < lines.size() ? lines[k + 1].pos.y() : kPointHeaderHeight;
      ExpectReadable(with, without, QRect(0, top, kWidth, bottom - top), what);
    }
  }
  // The advice header's grey.
  const std::vector<HeaderLine> title = {HintHeaderLine(QStringLiteral("Advice"), kWidth)};
  const auto [with, without] =
      PaintBoth(QSize(kWidth, kHintHeaderHeight), [&](QPainter& painter, TextLayer texts) {
        PaintHeaderFace(painter, kWidth, kHintHeaderHeight, RgbToWin(192, 192, 192), title, texts);
      });
  ExpectReadable(with, without, QRect(0, 0, kWidth, kHintHeaderHeight), "advice header");
}

}  // namespace
}  // namespace zentrova::view
