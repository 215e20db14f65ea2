// The placer on its own, with a window manager framing the window (inside the desktop session wrapper): a
// place that would put the frame off the screen is fitted once the frame is known, a place wholly on the
// screen is left alone, and the placer stops looking at the frame after its checks.
#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QScreen>
#include <QTest>
#include <QWidget>
#include <QWindow>
#include <memory>

#include "app/placement/window_placer.h"
#include "tests/support/app_support.h"

namespace zentrova::app {
namespace {

class WindowPlacerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    testing::EnsureApplication();
    ASSERT_EQ(QGuiApplication::platformName(), QStringLiteral("xcb"))
        << "needs an X display with a window manager (the desktop session wrapper)";
    window_ = std::make_unique<QWidget>();
    window_->setFixedSize(400, 300);
    placer_ = std::make_unique<WindowPlacer>(*window_);
  }
  QRect Available() const { return QGuiApplication::primaryScreen()->availableGeometry(); }
  // Shows the window and waits until the window manager has framed it.
  void ShowFramed() {
    window_->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window_.get(), 30000));
    ASSERT_TRUE(QTest::qWaitFor([this] { return !window_->windowHandle()->frameMargins().isNull(); }, 10000))
        << "the window manager framed no window";
  }

  std::unique_ptr<QWidget> window_;
  std::unique_ptr<WindowPlacer> placer_;
};

TEST_F(WindowPlacerTest, AFrameThatWouldLeaveTheScreenIsFittedOnceKnown) {
  const QRect area = Available();
  // The client area fits at the bottom-right corner; with its frame the window would not.
  placer_->Place(area.bottomRight() - QPoint(399, 299));
  ShowFramed();
  QWindow* window = window_->windowHandle();
  EXPECT_TRUE(QTest::qWaitFor([&] { return area.contains(window->frameGeometry()); }, 10000))
      << "frame " << window->frameGeometry().x() << "," << window->frameGeometry().y() << " "
      << window->frameGeometry().width() << "x" << window->frameGeometry().height();
  const QMargins frame = window->frameMargins();
  // As little moved as it takes: the frame's bottom-right corner on the area's.
  EXPECT_EQ(window->frameGeometry().bottomRight(), area.bottomRight());
  EXPECT_EQ(window->geometry().size(), QSize(400, 300));
  EXPECT_GT(frame.top() + frame.bottom(), 0);
}

TEST_F(WindowPlacerTest, APlaceWhollyOnTheScreenIsKeptAndTheChecksEnd) {
  const QPoint wanted = Available().topLeft() + QPoint(150, 120);
  placer_->Place(wanted);
  EXPECT_TRUE(placer_->Watching());
  ShowFramed();
  EXPECT_TRUE(QTest::qWaitFor([this] { return !placer_->Watching(); },
                              WindowPlacer::kFrameChecks * WindowPlacer::kFrameCheckIntervalMs * 4))
      << "the placer still looks at the frame";
  EXPECT_EQ(window_->windowHandle()->geometry().topLeft(), wanted);
}

}  // namespace
}  // namespace zentrova::app
