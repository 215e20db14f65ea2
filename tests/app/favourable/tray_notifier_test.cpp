#include "app/favourable/tray_notifier.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <QPainter>
#include <QPixmap>
#include <QProcess>
#include <QRegularExpression>
#include <QScreen>
#include <QSystemTrayIcon>
#include <QTest>
#include <QWidget>
#include <functional>

#include "app/program_icon/program_icon.h"
#include "tests/support/app_support.h"
#include "tests/support/test_desktop.h"
#include "tests/support/tray_windows.h"

namespace zentrova::app {
namespace {

// A window manager on a busy machine may take its time to dock an icon.
constexpr int kPatienceMs = 30000;

// The desktops the suite runs this in: offscreen (no tray), and fluxbox, whose toolbar holds a tray.
bool DesktopHasATray() { return qEnvironmentVariable("ZENTROVA_DESKTOP_WM") == QLatin1String("fluxbox"); }

// The share of the icon's fully opaque pixels, drawn as the tray draws it into `size`, that the screen
// shows unchanged at `area`.
double OpaquePixelsShown(const QIcon& icon, const QRect& area) {
  QImage drawn(area.size(), QImage::Format_ARGB32_Premultiplied);
  drawn.fill(Qt::transparent);
  {
    QPainter painter(&drawn);
    icon.paint(&painter, QRect(QPoint(0, 0), area.size()));
  }
  const QImage screen = QGuiApplication::primaryScreen()
                            ->grabWindow(0, area.x(), area.y(), area.width(), area.height())
                            .toImage();
  if (screen.size() != area.size()) return 0;
  int opaque = 0, shown = 0;
  for (int y = 0; y < drawn.height(); ++y) {
    for (int x = 0; x < drawn.width(); ++x) {
      const QRgb want = drawn.pixel(x, y);
      if (qAlpha(want) != 255) continue;
      ++opaque;
      if ((screen.pixel(x, y) & 0xffffff) == (want & 0xffffff)) ++shown;
    }
  }
  return opaque == 0 ? 0 : static_cast<double>(shown) / opaque;
}

// With a system tray, a notification is the program's icon in the tray with its message beside it; where
// the desktop has none (as offscreen) the tray cannot stand in, and says so, so that the caller knows
// nothing was shown.
TEST(TrayNotifier, ShowsTheProgramsIconInTheTrayWhereThereIsOne) {
  testing::EnsureApplication();
  const bool tray = DesktopHasATray();
  if (tray) {
    ASSERT_TRUE(QTest::qWaitFor([] { return QSystemTrayIcon::isSystemTrayAvailable(); }, kPatienceMs))
        << "fluxbox shows no tray";
  }
  ASSERT_EQ(QSystemTrayIcon::isSystemTrayAvailable(), tray);
  // The icon the main window hands over: its own window icon, the application's since its first paint.
  ShowProgramIcon();
  const QIcon icon = QWidget().windowIcon();
  ASSERT_FALSE(icon.isNull());
  const testing::TestDesktop desktop;
  const auto notifier = MakeTrayNotifier(desktop, icon);
  EXPECT_EQ(
      notifier->Notify(QStringLiteral("Favourable time begins"), QStringLiteral("Motorical Type (SPORT)")),
      tray);
  if (!tray) return;

  QWidget* docked = nullptr;
  ASSERT_TRUE(QTest::qWaitFor(
      [&] { return (docked = testing::VisibleTopLevel("QSystemTrayIconSys")) != nullptr; }, kPatienceMs))
      << "no tray icon window";
  QRect area;
  ASSERT_TRUE(QTest::qWaitFor(
      [&] {
        area = testing::ScreenRect(docked->winId());
        return area.width() > 0 && area.height() > 0 && OpaquePixelsShown(icon, area) == 1.0;
      },
      kPatienceMs))
      << "the tray at " << area.x() << "," << area.y() << " " << area.width() << "x" << area.height()
      << " shows " << OpaquePixelsShown(icon, area) * 100 << "% of the icon's pixels";
  // In fluxbox's toolbar along the bottom edge, not at the screen's corner.
  const QRect screen = QGuiApplication::primaryScreen()->geometry();
  EXPECT_GE(area.top(), screen.height() - 40);
  EXPECT_GT(area.left(), screen.width() / 2);
  // The message points at the icon: its balloon stands above it, the tip of its arrow on the icon.
  QWidget* balloon = nullptr;
  ASSERT_TRUE(QTest::qWaitFor([&] { return (balloon = testing::VisibleTopLevel("QBalloonTip")) != nullptr; },
                              kPatienceMs));
  const QRect bubble = balloon->frameGeometry();
  EXPECT_LT(bubble.top(), area.top());
  EXPECT_TRUE(bubble.adjusted(-4, -4, 4, 4).contains(area.center()))
      << "the balloon at " << bubble.x() << "," << bubble.y() << " " << bubble.width() << "x"
      << bubble.height();
}

// A desktop that says it has no tray gets no tray message, also where the display has one (fluxbox's
// toolbar): nothing is shown and Notify says so.
TEST(TrayNotifier, ADesktopWithoutATrayShowsNoMessage) {
  testing::EnsureApplication();
  if (DesktopHasATray()) {
    ASSERT_TRUE(QTest::qWaitFor([] { return QSystemTrayIcon::isSystemTrayAvailable(); }, kPatienceMs))
        << "fluxbox shows no tray";
  }
  testing::TestDesktop desktop;
  desktop.system_tray = false;
  QPixmap picture(16, 16);
  picture.fill(Qt::darkGreen);
  const auto notifier = MakeTrayNotifier(desktop, QIcon(picture));
  EXPECT_FALSE(
      notifier->Notify(QStringLiteral("Favourable time begins"), QStringLiteral("Motorical Type (SPORT)")));
  EXPECT_EQ(testing::VisibleTopLevel("QSystemTrayIconSys"), nullptr);
}

}  // namespace
}  // namespace zentrova::app
