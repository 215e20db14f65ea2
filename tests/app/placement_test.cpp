// Where the main window comes back after a restart, on a real X display with a real window manager (run
// inside the desktop session wrapper): closed and started again ten times, the window stays where it
// was to the pixel; a stored position that would put part of it off the screen is moved inside.
#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <QGuiApplication>
#include <QScreen>
#include <QTest>
#include <QWindow>
#include <memory>

#include "app/main_window.h"
#include "app/startup.h"
#include "tests/support/app_support.h"
#include "tests/support/test_desktop.h"

// Rectangles in failure messages as x,y wxh.
inline void PrintTo(const QRect& r, std::ostream* os) {
  *os << r.x() << "," << r.y() << " " << r.width() << "x" << r.height();
}

namespace zentrova::app {
namespace {

using testing::At;

class PlacementTest : public ::testing::Test {
 protected:
  void SetUp() override {
    testing::EnsureApplication();
    ASSERT_EQ(QGuiApplication::platformName(), QStringLiteral("xcb"))
        << "needs an X display with a window manager (the desktop session wrapper)";
    std::filesystem::copy_file(testing::BinDir() / "Zentrova.dat", folder_ / "Zentrova.dat");
  }

  struct Placed {
    QRect client;
    QRect frame;
  };

  // One run: started, shown until the window manager has framed it and the window has settled, then
  // closed as the close button does, which writes the settings.
  Placed Run() {
    ProgramDeps deps{
        .clock = &clock_, .messages = &boxes_, .desktop = &desktop_, .program_path = folder_ / "Zentrova"};
    auto program = std::make_unique<ZentrovaProgram>(std::move(deps));
    EXPECT_TRUE(program->Create());
    TFormZentrova& w = *program->MainWindow();
    w.show();
    EXPECT_TRUE(QTest::qWaitForWindowExposed(&w, 30000));
    QWindow* window = w.windowHandle();
    QElapsedTimer waited;
    waited.start();
    static_cast<void>(QTest::qWaitFor([window] { return !window->frameMargins().isNull(); }, 3000));
    // Settled: the window manager may frame in steps and the window is fitted again after each, so the
    // place is taken once it has not changed for 600 ms (at most 8 s on a busy machine).
    Placed placed{window->geometry(), window->frameGeometry()};
    QElapsedTimer still;
    still.start();
    while (still.elapsed() < 600 && waited.elapsed() < 8000) {
      QTest::qWait(50);
      const Placed now{window->geometry(), window->frameGeometry()};
      if (now.client != placed.client || now.frame != placed.frame) {
        placed = now;
        still.restart();
      }
    }
    w.close();
    program.reset();
    return placed;
  }
  QRect Available() const { return QGuiApplication::primaryScreen()->availableGeometry(); }
  void StorePosition(int left, int top) {
    testing::WriteFile(folder_ / "Zentrova.ini",
                       "[Zentrova]\nLeft=" + std::to_string(left) + "\nTop=" + std::to_string(top) + "\n");
  }

  testing::TempFolder folder_;
  testing::FixedClock clock_{At(2024, 3, 10, 14, 30, 0)};
  testing::RecordingBoxes boxes_;
  testing::TestDesktop desktop_;
};

TEST_F(PlacementTest, TenRestartsComeBackToTheSamePlace) {
  const Placed first = Run();
  EXPECT_TRUE(Available().contains(first.frame)) << "first start, centred";
  for (int run = 2; run <= 10; ++run) {
    SCOPED_TRACE(run);
    const Placed again = Run();
    EXPECT_EQ(again.client, first.client);
    // Qt learns the frame from the window manager asynchronously; where it knows both, they agree too.
    if (again.frame != again.client && first.frame != first.client) {
      EXPECT_EQ(again.frame, first.frame);
    }
  }
}

TEST_F(PlacementTest, AStoredPositionOffTheScreenOpensFullyVisible) {
  const QRect area = Available();
  const struct {
    const char* name;
    QPoint stored;
  } cases[] = {
      {"from a 1920x1080 screen", QPoint(1000, 560)},
      {"past the right and bottom edges", QPoint(area.right() - 200, area.bottom() - 100)},
      {"title bar above the screen", QPoint(area.left() + 40, area.top() - 5)},
      {"left of the screen", QPoint(area.left() - 300, area.top() + 50)},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    StorePosition(c.stored.x(), c.stored.y());
    const Placed placed = Run();
    EXPECT_TRUE(area.contains(placed.frame))
        << placed.frame.x() << "," << placed.frame.y() << " " << placed.frame.width() << "x"
        << placed.frame.height() << " in " << area.width() << "x" << area.height();
    // A position that fits is kept as it was stored.
    const Placed again = Run();
    EXPECT_EQ(again.client, placed.client);
  }
}

}  // namespace
}  // namespace zentrova::app
