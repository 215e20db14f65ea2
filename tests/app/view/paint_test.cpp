// Pixels of the header, the strip buttons and the dial, rendered offscreen.

#include <gtest/gtest.h>

#include <QFontMetrics>
#include <QPainter>
#include <QResource>
#include <cmath>
#include <cstring>

#include "app/texts/language_texts.h"
#include "app/view/artwork.h"
#include "app/view/dial_widget.h"
#include "app/view/header_widget.h"
#include "app/view/memory_button.h"
#include "app/view/paint_primitives.h"
#include "tests/support/app_support.h"

namespace zentrova::view {
namespace {

using testing::EnsureApplication;
using testing::Render;

QColor Pixel(const QImage& image, int x, int y) { return image.pixelColor(x, y); }
const QColor kNavy(0, 0, 30);
const QColor kWhite(255, 255, 255);

class PaintTest : public ::testing::Test {
 protected:
  void SetUp() override { EnsureApplication(); }
};

// The dial's background is the committed picture's pixels, read where the build compiled them in (no
// start decodes it) and equal to the picture decoded, pixel for pixel.
TEST_F(PaintTest, DialBackgroundIsThePictureCompiledInAsItsPixels) {
  const QImage back = BackPicture();
  const QResource raw(QStringLiteral(":/app/back_rgb32.raw"));
  ASSERT_TRUE(raw.isValid());
  EXPECT_EQ(back.constBits(), raw.data()) << "the background was decoded, not taken as it lies";
  const QImage decoded = QImage(QStringLiteral(":/app/back.png")).convertToFormat(QImage::Format_RGB32);
  ASSERT_EQ(back.size(), decoded.size());
  ASSERT_EQ(back.format(), decoded.format());
  for (int y = 0; y < back.height(); ++y) {
    ASSERT_EQ(std::memcmp(back.constScanLine(y), decoded.constScanLine(y), std::size_t(back.width()) * 4), 0)
        << "row " << y;
  }
}

TEST_F(PaintTest, HeaderGradientEndsAtLightGrey) {
  HeaderWidget header;
  header.resize(336, 80);
  const QImage image = Render(header);
  EXPECT_EQ(Pixel(image, 0, 0), kWhite);
  EXPECT_EQ(Pixel(image, 335, 0), kWhite);
  EXPECT_EQ(Pixel(image, 0, 79), QColor(176, 176, 176));
  EXPECT_EQ(Pixel(image, 335, 79), QColor(176, 176, 176));
  EXPECT_EQ(Pixel(image, 100, 40), QColor(215, 215, 215));
}

QImage PaintButton(const MemoryButtonFace& face) {
  QImage image(kStripButtonWidth, kStripButtonHeight, QImage::Format_RGB32);
  image.fill(Qt::magenta);
  QPainter painter(&image);
  PaintMemoryButton(painter, image.width(), image.height(), face);
  return image;
}

TEST_F(PaintTest, StripButtonGradientStepsPerChannel) {
  // (0, 128, 255): steps 5, 2 and 0, so the bottom row is (35, 167, 255).
  const QImage image = PaintButton({QStringLiteral("Art"), RgbToWin(0, 128, 255), 50, false});
  EXPECT_EQ(Pixel(image, 0, 0), kWhite);
  EXPECT_EQ(Pixel(image, 0, 44), QColor(35, 167, 255));
  EXPECT_EQ(Pixel(image, 47, 44), QColor(35, 167, 255));
  EXPECT_EQ(Pixel(image, 0, 10), QColor(205, 235, 255));
}

TEST_F(PaintTest, StripBadgeColourFollowsTheMoodClass) {
  const QColor green(0, 128, 0), yellow(255, 255, 0), red(255, 0, 0);
  const struct {
    int percent;
    QColor colour;
  } cases[] = {{29, yellow}, {30, green}, {70, green}, {71, yellow},
               {9, red},     {91, red},   {0, red},    {100, red}};
  for (const auto& c : cases) {
    const QImage image =
        PaintButton({QStringLiteral("Art"), RgbToWin(200, 200, 200), std::uint8_t(c.percent), false});
    // Left of the centred percent text, inside the rounded badge (3, 27)-(45, 44).
    EXPECT_EQ(Pixel(image, 5, 36), c.colour) << c.percent;
    EXPECT_EQ(Pixel(image, 3, 36), QColor(128, 128, 128)) << c.percent;  // the grey outline
  }
}

int CountPixels(const QImage& image, QRect area, const QColor& colour) {
  int n = 0;
  for (int y = area.top(); y <= area.bottom(); ++y)
    for (int x = area.left(); x <= area.right(); ++x) n += image.pixelColor(x, y) == colour;
  return n;
}

TEST_F(PaintTest, StripShortNameTurnsPurpleWhileMarked) {
  const QColor purple(128, 0, 128);
  const QRect name_rows(0, 4, 48, 20);
  const QImage plain = PaintButton({QStringLiteral("Art"), RgbToWin(255, 255, 255), 50, false});
  const QImage marked = PaintButton({QStringLiteral("Art"), RgbToWin(255, 255, 255), 50, true});
  EXPECT_EQ(CountPixels(plain, name_rows, purple), 0);
  EXPECT_GT(CountPixels(marked, name_rows, purple), 5);
  EXPECT_GT(CountPixels(plain, name_rows, QColor(Qt::black)), 5);
}

TEST_F(PaintTest, StripPercentTextIsCentredOnTheBadge) {
  const QImage image = PaintButton({QStringLiteral("Art"), RgbToWin(255, 255, 255), 100, false});
  int left = 48, right = -1;
  for (int y = 27; y < 44; ++y)
    for (int x = 4; x < 44; ++x)
      if (image.pixelColor(x, y).lightness() < 60) left = std::min(left, x), right = std::max(right, x);
  ASSERT_LT(left, right);
  QFont font(QStringLiteral("Tahoma"));
  font.setPointSize(10);
  const int width = QFontMetrics(font).horizontalAdvance(QStringLiteral("100%"));
  EXPECT_NEAR((left + right) / 2.0, 24.0, 2.0);
  EXPECT_LE(right - left + 1, width);
}

class DialPaintTest : public PaintTest {
 protected:
  QImage RenderDial(const DialScene& scene) {
    DialWidget dial;
    dial.resize(kDialWidth, kDialHeight);
    dial.SetScene(scene);
    return Render(dial);
  }
  DialScene BlankScene() {
    DialScene scene;
    scene.bio_day.fill(0.0f);
    scene.colors.fill(RgbToWin(255, 0, 0));
    return scene;
  }
};

TEST_F(DialPaintTest, RingPassesThroughItsBoxBetweenTheHourDots) {
  const QImage image = RenderDial(BlankScene());
  // The ring's box is (30, 54)-(306, 330); check it half-way between hour marks, where no dot lies.
  const double cx = 167.5, cy = 191.5, radius = 137.5;
  for (int k = 0; k < 24; ++k) {
    const double angle = (k + 0.5) * 2 * M_PI / 24;
    bool on_ring = false;
    for (double d = -1.0; d <= 1.0; d += 0.5) {
      const int x = int(std::lround(cx + (radius + d) * std::cos(angle)));
      const int y = int(std::lround(cy + (radius + d) * std::sin(angle)));
      on_ring |= Pixel(image, x, y) == kWhite;
    }
    EXPECT_TRUE(on_ring) << "angle step " << k;
    const int ix = int(std::lround(cx + (radius - 4) * std::cos(angle)));
    const int iy = int(std::lround(cy + (radius - 4) * std::sin(angle)));
    EXPECT_EQ(Pixel(image, ix, iy), kNavy) << "inside at step " << k;
  }
  EXPECT_EQ(Pixel(image, 29, 130), kNavy);  // left of the box
}

TEST_F(DialPaintTest, HandEndsWhereTheMinutePoints) {
  DialScene scene = BlankScene();
  scene.minute_of_day = 90;  // 01:30
  QImage image = RenderDial(scene);
  EXPECT_EQ(Pixel(image, 41, 140), kWhite);
  // Half way along the hand, one of the pixels around its line is white.
  EXPECT_TRUE(Pixel(image, 104, 165) == kWhite || Pixel(image, 104, 166) == kWhite ||
              Pixel(image, 104, 167) == kWhite);
  scene.minute_of_day = 1;
  image = RenderDial(scene);
  EXPECT_EQ(Pixel(image, 31, 192), kWhite);
  EXPECT_EQ(Pixel(image, 100, 192), kWhite);
  EXPECT_EQ(Pixel(image, 100, 180), kNavy);
}

TEST_F(DialPaintTest, CurvePixelsOfAKnownDayValue) {
  DialScene scene = BlankScene();
  scene.minute_of_day = 720;  // hand to the right, away from type 0's lobe
  scene.bio_day[0] = 1.5f;
  scene.colors[0] = RgbToWin(0, 255, 0);
  const QImage image = RenderDial(scene);
  const DialGeometry g = DialGeometry::For(kDialWidth, kDialHeight);
  int checked = 0;
  for (const QPoint& p : CurvePixels(g, 0, 1.5f)) {
    if (p == QPoint(168, 192)) continue;  // the cusp, shared with the collapsed curves
    EXPECT_EQ(Pixel(image, p.x(), p.y()), QColor(0, 255, 0)) << p.x() << "," << p.y();
    ++checked;
  }
  EXPECT_GT(checked, 300);
  // The six collapsed curves share the centre; the last drawn (type 6) wins.
  EXPECT_EQ(Pixel(image, 168, 192), QColor(255, 0, 0));
}

// On a screen with two device pixels per pixel: the curves and the hand are drawn at full resolution,
// one device pixel wide, on the same logical geometry as at one.
TEST_F(DialPaintTest, AtRatioTwoCurvesAndHandAreOneDevicePixelWide) {
  DialScene scene = BlankScene();
  scene.minute_of_day = 720;  // the hand points right, along row 192
  scene.bio_day[0] = 1.5f;
  scene.colors[0] = RgbToWin(0, 255, 0);
  DialWidget dial;
  dial.resize(kDialWidth, kDialHeight);
  dial.SetScene(scene);
  QImage image(dial.size() * 2, QImage::Format_RGB32);
  image.setDevicePixelRatio(2);
  image.fill(Qt::black);
  dial.render(&image);
  const QColor green(0, 255, 0);
  const auto is_green = [&](int x, int y) {
    return x >= 0 && y >= 0 && x < image.width() && y < image.height() && image.pixelColor(x, y) == green;
  };

  // A curve drawn at one device pixel never fills a 2x2 square (a pixel-doubled one fills them all).
  int green_pixels = 0, in_full_squares = 0;
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x) {
      if (!is_green(x, y)) continue;
      ++green_pixels;
      bool full = false;
      for (int dy = -1; dy <= 0; ++dy)
        for (int dx = -1; dx <= 0; ++dx)
          full |= is_green(x + dx, y + dy) && is_green(x + dx + 1, y + dy) && is_green(x + dx, y + dy + 1) &&
                  is_green(x + dx + 1, y + dy + 1);
      in_full_squares += full;
    }
  ASSERT_GT(green_pixels, 600);
  EXPECT_LT(in_full_squares, green_pixels / 50) << in_full_squares << " of " << green_pixels;

  // The same logical curve: green lies within a device pixel of every pixel of the curve at ratio 1.
  const DialGeometry g = DialGeometry::For(kDialWidth, kDialHeight);
  int off = 0;
  for (const QPoint& p : CurvePixels(g, 0, 1.5f)) {
    if (p == QPoint(168, 192)) continue;
    bool near = false;
    for (int dy = -1; dy <= 2; ++dy)
      for (int dx = -1; dx <= 2; ++dx) near |= is_green(2 * p.x() + dx, 2 * p.y() + dy);
    off += !near;
  }
  EXPECT_EQ(off, 0);

  // The hand: one white device pixel in each column it crosses.
  for (int x = 2 * 220; x < 2 * 280; x += 7) {
    int white = 0;
    for (int y = 2 * 192 - 6; y <= 2 * 192 + 6; ++y) white += image.pixelColor(x, y) == kWhite;
    EXPECT_EQ(white, 1) << "column " << x;
  }
}

TEST_F(DialPaintTest, HourLabelDisksStandOnTheLabelCircle) {
  const QImage image = RenderDial(BlankScene());
  const QPoint centres[] = {{15, 192}, {168, 39}, {321, 192}, {168, 345}};
  for (const QPoint& c : centres) {
    EXPECT_EQ(Pixel(image, c.x(), c.y() - 11), QColor(Qt::black)) << c.x() << "," << c.y();
    EXPECT_EQ(Pixel(image, c.x(), c.y() - 9), QColor(54, 71, 79)) << c.x() << "," << c.y();
    EXPECT_EQ(Pixel(image, c.x() - 11, c.y()), QColor(Qt::black)) << c.x() << "," << c.y();
    // White label text lies around the centre (antialiased: count the light pixels on the dark disk).
    int light = 0;
    const QRect around(c.x() - 9, c.y() - 7, 19, 15);
    for (int y = around.top(); y <= around.bottom(); ++y)
      for (int x = around.left(); x <= around.right(); ++x) {
        const QColor p = image.pixelColor(x, y);
        light += std::min({p.red(), p.green(), p.blue()}) >= 160;
      }
    EXPECT_GT(light, 4) << c.x() << "," << c.y();
  }
}

TEST_F(DialPaintTest, ModeTitleIsCentredInSilverAtTheTop) {
  DialScene scene = BlankScene();
  const app::UiTexts english = app::TextsFor(true);
  scene.title = app::DialTitle(english, model::vYour, QStringLiteral("Anna"));
  const QImage image = RenderDial(scene);
  // The title's pixels are those that change with another title (both are centred); the text is
  // antialiased, so its core is silver and its edges blend into the background.
  DialScene other = scene;
  other.title = app::DialTitle(english, model::vAll, QStringLiteral("Anna"));
  const QImage other_image = RenderDial(other);
  int left = 336, right = -1, top = 385, silver = 0;
  for (int y = 0; y < 30; ++y)
    for (int x = 0; x < 336; ++x) {
      if (image.pixel(x, y) == other_image.pixel(x, y)) continue;
      left = std::min(left, x), right = std::max(right, x), top = std::min(top, y);
      silver += image.pixelColor(x, y) == QColor(192, 192, 192);
    }
  ASSERT_LT(left, right);
  EXPECT_NEAR((left + right) / 2.0, 168.0, 3.0);
  EXPECT_GE(top, 7);
  EXPECT_GT(silver, 0);
  QFont font(QStringLiteral("Tahoma"));
  font.setPointSize(10);
  EXPECT_LE(right - left + 1, std::max(QFontMetrics(font).horizontalAdvance(scene.title),
                                       QFontMetrics(font).horizontalAdvance(other.title)));
}

}  // namespace
}  // namespace zentrova::view
