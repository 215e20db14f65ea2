// The tray icon's picture at every size and density: the disc in the type's colour, the percent readable
// on it and inside it, and each size drawn for itself.
#include "app/tray/tray_icon_art.h"

#include <gtest/gtest.h>

#include <QPainter>
#include <QPixmap>
#include <cmath>

#include "model/contrast.h"
#include "model/memory_titles.h"
#include "tests/support/app_support.h"

namespace zentrova::app {
namespace {

// Colour and text are counted among the opaque pixels, but need not add up to them: the rim and
// the blended edges of the digits match neither.
struct Counts {
  int colour = 0;  // pixels exactly the type's colour
  int text = 0;    // pixels exactly the text's colour
  int opaque = 0;
  bool corners_clear = true;
};

// Matches colours exactly, with no tolerance, and works out the text colour from the background
// through ReadableTextColor. The image must be square, since one last index serves both axes for
// the corners; the caller asserts the size first.
Counts Count(const QImage& image, model::WinColor colour) {
  const QRgb want = qRgb(model::RedOf(colour), model::GreenOf(colour), model::BlueOf(colour));
  const model::WinColor pen = model::ReadableTextColor(colour);
  const QRgb text = qRgb(model::RedOf(pen), model::GreenOf(pen), model::BlueOf(pen));
  Counts c;
  // This format is not premultiplied, so a pixel's channels can be compared directly with the
  // wanted colour.
  const QImage argb = image.convertToFormat(QImage::Format_ARGB32);
  for (int y = 0; y < argb.height(); ++y) {
    for (int x = 0; x < argb.width(); ++x) {
      const QRgb p = argb.pixel(x, y);
      // Partly transparent pixels, such as a smoothed outer edge, belong to no count.
      if (qAlpha(p) != 255) continue;
      ++c.opaque;
      if ((p & 0xffffff) == (want & 0xffffff)) ++c.colour;
      if ((p & 0xffffff) == (text & 0xffffff)) ++c.text;
    }
  }
  const int last = argb.width() - 1;
  for (const QPoint corner : {QPoint(0, 0), QPoint(last, 0), QPoint(0, last), QPoint(last, last)})
    if (qAlpha(argb.pixel(corner)) != 0) c.corners_clear = false;
  return c;
}

TEST(TrayIconLayout, TheDiscFillsTheSquareAndTheDigitsStayInsideIt) {
  for (const int size : kTrayIconSizes) {
    for (const int density : {1, 2}) {
      const int pixels = size * density;
      for (const int digits : {1, 2, 3}) {
        const TrayIconGeometry g = TrayIconLayout(pixels, digits);
        SCOPED_TRACE(::testing::Message() << pixels << " px, " << digits << " digits");
        EXPECT_TRUE(QRect(0, 0, pixels, pixels).contains(g.disc));
        // In whole numbers: at 16 pixels 16 * 9 / 10 = 14, so the disc may leave at most two
        // pixels of the width free.
        EXPECT_GE(g.disc.width(), pixels * 9 / 10) << "the disc uses the square";
        EXPECT_EQ(g.disc.width(), g.disc.height());
        EXPECT_TRUE(g.disc.contains(g.text));
        EXPECT_GE(g.border, 1);
        EXPECT_GT(g.font_pixels, 0);
        EXPECT_LE(g.font_pixels, g.text.height());
      }
      // For whole numbers, less than the other plus one means no greater: three digits may share
      // the font size of two but never exceed it.
      EXPECT_LT(TrayIconLayout(pixels, 3).font_pixels, TrayIconLayout(pixels, 2).font_pixels + 1);
    }
  }
}

TEST(TrayIconArt, EachSizeShowsTheTypesColourWithItsPercentReadableOnIt) {
  // Qt needs its application object before fonts, pixmaps and icons can be used.
  testing::EnsureApplication();
  struct Case {
    int type, percent;
  };
  // One, two and three digits, with both ends of the range, 0 and 100.
  const Case cases[] = {{0, 7}, {2, 64}, {3, 100}, {5, 42}, {6, 0}};
  for (const Case& c : cases) {
    const model::WinColor colour = model::MemoryColors[static_cast<std::size_t>(c.type)];
    for (const int size : kTrayIconSizes) {
      for (const int density : {1, 2}) {
        const int pixels = size * density;
        SCOPED_TRACE(::testing::Message()
                     << "type " << c.type << ", " << c.percent << "%, " << pixels << " px");
        const QImage image = DrawTrayIcon(pixels, colour, c.percent);
        ASSERT_EQ(image.size(), QSize(pixels, pixels));
        // The colour limit below is a fifth of the square: at 16 pixels 256 / 5 = 51, out of about
        // 201 in a full disc.
        const Counts counts = Count(image, colour);
        EXPECT_TRUE(counts.corners_clear) << "a disc, not a square";
        // A disc is pi/4 of its square; the digits and the rim take their share of it, most at 16 pixels.
        EXPECT_GT(counts.colour, pixels * pixels / 5) << "mostly the type's colour";
        EXPECT_GT(counts.text, 0) << "the digits in the readable text colour";
        // 4.5 is the usual WCAG minimum for normal text; the tiny allowance covers floating-point
        // rounding at the limit itself.
        EXPECT_GE(model::ContrastRatio(colour, model::ReadableTextColor(colour)), 4.5 - 1e-9);
      }
    }
  }
}

TEST(TrayIconArt, TheIconDrawsEverySizeItIsAskedForItself) {
  testing::EnsureApplication();
  const model::WinColor colour = model::MemoryColors[1];
  const QIcon icon = MakeTrayIcon(colour, 58);
  const QList<QSize> sizes = icon.availableSizes();
  for (const int size : kTrayIconSizes) EXPECT_TRUE(sizes.contains(QSize(size, size))) << size;
  const auto image = [](const QPixmap& pixmap) {
    // QImage's comparison also compares formats, so the pixmap's picture is brought to the one the
    // drawn icon is expected to have.
    return pixmap.toImage().convertToFormat(QImage::Format_ARGB32_Premultiplied);
  };
  // The usual sizes and those between (fluxbox's toolbar asks for 18), never another size scaled.
  for (const int size : {16, 18, 20, 22, 24, 26, 32, 48, 64}) {
    EXPECT_EQ(image(icon.pixmap(QSize(size, size), 1.0)), DrawTrayIcon(size, colour, 58)) << size;
    // The second argument is the pixel ratio: size 22 at 2.0 must give 44 pixels, equal to a
    // drawing made at 44 and not to one of 22 enlarged.
    const QPixmap at_two = icon.pixmap(QSize(size, size), 2.0);
    EXPECT_EQ(at_two.devicePixelRatio(), 2.0) << size;
    EXPECT_EQ(image(at_two), DrawTrayIcon(2 * size, colour, 58)) << size;
    // As a tray paints it: into a rectangle of its own size.
    QImage painted(size, size, QImage::Format_ARGB32_Premultiplied);
    // A new QImage holds undefined pixels, and the icon leaves its corners unpainted, so without
    // this the comparison would see leftovers.
    painted.fill(Qt::transparent);
    {
      // The inner block ends the painter before the image is compared.
      QPainter painter(&painted);
      icon.paint(&painter, QRect(0, 0, size, size));
    }
    EXPECT_EQ(painted, DrawTrayIcon(size, colour, 58)) << size;
  }
}

TEST(TrayIconArt, ADifferentPercentOrColourIsADifferentPicture) {
  testing::EnsureApplication();
  const model::WinColor a = model::MemoryColors[0], b = model::MemoryColors[4];
  // Both percents have two digits and share the first, so the last digit alone has to change the
  // picture.
  EXPECT_NE(DrawTrayIcon(22, a, 41), DrawTrayIcon(22, a, 47));
  EXPECT_NE(DrawTrayIcon(22, a, 41), DrawTrayIcon(22, b, 41));
  // The rim is the disc's colour with each channel at two thirds: 90, 60, 30 becomes 60, 40, 20.
  EXPECT_EQ(TrayRimColor(model::RgbToWin(90, 60, 30)), model::RgbToWin(60, 40, 20));
}

}  // namespace
}  // namespace zentrova::app
