#include "app/program_icon/program_icon.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QPixmap>
#include <QProcess>
#include <QTest>
#include <QWidget>
#include <algorithm>
#include <cstdlib>

#include "tests/support/app_support.h"

namespace zentrova::app {
namespace {

QString PictureFile(int size) { return QStringLiteral(ZENTROVA_ICON_DIR "/zentrova-%1.png").arg(size); }

// Pictures are compared premultiplied, as Qt keeps a pixmap: the colour under a fully transparent pixel
// means nothing.
QImage Premultiplied(const QImage& image) {
  return image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
}

// How far two pictures of one size are apart: the largest difference of a channel over all pixels.
int LargestDifference(const QImage& a, const QImage& b) {
  if (a.size() != b.size()) return 256;
  int largest = 0;
  for (int y = 0; y < a.height(); ++y) {
    for (int x = 0; x < a.width(); ++x) {
      const QRgb p = a.pixel(x, y), q = b.pixel(x, y);
      for (const int d :
           {qRed(p) - qRed(q), qGreen(p) - qGreen(q), qBlue(p) - qBlue(q), qAlpha(p) - qAlpha(q)})
        largest = std::max(largest, std::abs(d));
    }
  }
  return largest;
}

// Every size is the committed picture itself, pixel for pixel, not a scaled neighbour.
TEST(ProgramIcon, EachSizeIsItsOwnPicture) {
  testing::EnsureApplication();
  const QIcon icon = ProgramIcon();
  const QList<QSize> sizes = icon.availableSizes();
  for (const int size : kProgramIconSizes) {
    SCOPED_TRACE(size);
    EXPECT_TRUE(sizes.contains(QSize(size, size)));
    const QImage expected = Premultiplied(QImage(PictureFile(size)));
    ASSERT_EQ(expected.size(), QSize(size, size));
    const QImage shown = Premultiplied(icon.pixmap(QSize(size, size), 1.0).toImage());
    EXPECT_EQ(LargestDifference(shown, expected), 0);
  }
  // The icon lists the drawn pictures only, so an X11 window hands its window manager no rendering of a
  // megabyte it never shows.
  EXPECT_EQ(sizes.size(), qsizetype(kProgramIconSizes.size()));
  // Larger than the largest picture: the scalable drawing, not the 256 picture blown up (which it matches
  // closely when brought down to that size again).
  constexpr int kLarge = 512;
  const QImage large = icon.pixmap(QSize(kLarge, kLarge), 1.0).toImage();
  ASSERT_EQ(large.size(), QSize(kLarge, kLarge));
  const QImage picture = QImage(PictureFile(256)).convertToFormat(QImage::Format_ARGB32);
  const QImage blown_up = picture.scaled(large.size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
  EXPECT_GT(LargestDifference(Premultiplied(large), Premultiplied(blown_up)), 16);
  const QImage brought_down = large.scaled(picture.size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation)
                                  .convertToFormat(QImage::Format_ARGB32);
  double total = 0;
  for (int y = 0; y < picture.height(); ++y) {
    for (int x = 0; x < picture.width(); ++x) {
      const QRgb p = picture.pixel(x, y), q = brought_down.pixel(x, y);
      total += std::abs(qRed(p) - qRed(q)) + std::abs(qGreen(p) - qGreen(q)) + std::abs(qBlue(p) - qBlue(q));
    }
  }
  EXPECT_LT(total / (3.0 * picture.width() * picture.height()), 6.0);
}

// The pictures are read when first asked for: every mode, painting and a copy of the icon show what an
// icon holding the committed picture shows.
TEST(ProgramIcon, ModesPaintingAndCopiesShowThePictures) {
  testing::EnsureApplication();
  const QIcon icon = ProgramIcon();
  EXPECT_FALSE(icon.isNull());
  const QIcon copy = icon;  // shares the pictures once read
  const QIcon detached = QIcon(icon.pixmap(QSize(32, 32), 1.0));
  for (const int size : {16, 32, 48}) {
    SCOPED_TRACE(size);
    const QIcon reference(QPixmap::fromImage(QImage(PictureFile(size))));
    for (const QIcon::Mode mode : {QIcon::Normal, QIcon::Disabled, QIcon::Active, QIcon::Selected}) {
      SCOPED_TRACE(int(mode));
      EXPECT_EQ(icon.actualSize(QSize(size, size), mode), QSize(size, size));
      const QImage expected = Premultiplied(reference.pixmap(QSize(size, size), 1.0, mode).toImage());
      EXPECT_EQ(
          LargestDifference(Premultiplied(icon.pixmap(QSize(size, size), 1.0, mode).toImage()), expected), 0);
      EXPECT_EQ(
          LargestDifference(Premultiplied(copy.pixmap(QSize(size, size), 1.0, mode).toImage()), expected), 0);
    }
    QImage painted(size, size, QImage::Format_ARGB32_Premultiplied);
    painted.fill(Qt::transparent);
    {
      QPainter painter(&painted);
      icon.paint(&painter, QRect(0, 0, size, size));
    }
    EXPECT_EQ(LargestDifference(painted, Premultiplied(QImage(PictureFile(size)))), 0);
  }
  EXPECT_EQ(LargestDifference(Premultiplied(detached.pixmap(QSize(32, 32), 1.0).toImage()),
                              Premultiplied(QImage(PictureFile(32)))),
            0);
}

// The sizes and pixels that the window manager has for the title bar and the task list: the window's
// _NET_WM_ICON property (width, height, then the pixels as non-premultiplied ARGB, for each size), read
// back from the X server. Empty when the window has none.
QList<int> SizesTheWindowManagerHas(const QWidget& window) {
  QList<int> sizes;
  [&] {
    QProcess xprop;
    xprop.start(QStringLiteral("xprop"),
                {QStringLiteral("-id"), QString::number(window.winId()), QStringLiteral("-notype"),
                 QStringLiteral("-len"), QStringLiteral("100000000"), QStringLiteral("-f"),
                 QStringLiteral("_NET_WM_ICON"), QStringLiteral("32c"), QStringLiteral("_NET_WM_ICON")});
    ASSERT_TRUE(xprop.waitForFinished(20000));
    const QString text = QString::fromLatin1(xprop.readAllStandardOutput());
    // "_NET_WM_ICON:  not found." when the window has none.
    const qsizetype equals = text.indexOf(QLatin1Char('='));
    if (equals < 0) return;
    QList<quint32> values;
    for (const QString& part : text.mid(equals + 1).split(QLatin1Char(','))) {
      bool ok = false;
      values.append(part.trimmed().toUInt(&ok));
      ASSERT_TRUE(ok) << part.toStdString();
    }
    qsizetype at = 0;
    while (at + 2 <= values.size()) {
      const int width = static_cast<int>(values[at]), height = static_cast<int>(values[at + 1]);
      ASSERT_EQ(width, height);
      ASSERT_LE(at + 2 + qsizetype(width) * height, values.size());
      sizes.append(width);
      if (QFile::exists(PictureFile(width))) {
        QImage sent(width, height, QImage::Format_ARGB32);
        for (int y = 0; y < height; ++y)
          for (int x = 0; x < width; ++x) sent.setPixel(x, y, values[at + 2 + y * width + x]);
        // Qt sends its premultiplied pixmap unpremultiplied: a rounding step apart at most.
        EXPECT_LE(LargestDifference(Premultiplied(sent), Premultiplied(QImage(PictureFile(width)))), 1)
            << width;
      }
      at += 2 + qsizetype(width) * height;
    }
    EXPECT_EQ(at, values.size());
  }();
  return sizes;
}

// Until the main window's first paint the application's icon has no pictures, so a window made then
// hands the window manager none; from ShowProgramIcon on, every window without an icon of its own shows
// the program's, one already shown as well as a new one, in Qt and (on X11) at the window manager.
TEST(ProgramIcon, WindowsShowItFromShowProgramIconOn) {
  testing::EnsureApplication();
  const bool x11 = QGuiApplication::platformName() == QLatin1String("xcb");
  QWidget early;
  early.resize(200, 100);
  early.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&early, 30000));
  EXPECT_FALSE(early.windowIcon().isNull());
  EXPECT_TRUE(early.windowIcon().availableSizes().isEmpty());
  if (x11) {
    EXPECT_TRUE(SizesTheWindowManagerHas(early).isEmpty());
  }

  ShowProgramIcon();
  QWidget later;
  for (QWidget* window : {&early, &later}) {
    const QIcon icon = window->windowIcon();
    EXPECT_EQ(icon.availableSizes(), ProgramIcon().availableSizes());
    const QImage shown = Premultiplied(icon.pixmap(QSize(32, 32), 1.0).toImage());
    EXPECT_EQ(LargestDifference(shown, Premultiplied(QImage(PictureFile(32)))), 0);
  }
  if (x11) {
    QList<int> sizes;
    ASSERT_TRUE(QTest::qWaitFor([&] { return !(sizes = SizesTheWindowManagerHas(early)).isEmpty(); }, 30000));
    for (const int size : kProgramIconSizes) EXPECT_TRUE(sizes.contains(size)) << size;
    EXPECT_EQ(sizes.size(), qsizetype(kProgramIconSizes.size()));
  }
}

}  // namespace
}  // namespace zentrova::app
