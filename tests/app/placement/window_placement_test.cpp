#include "app/placement/window_placement.h"

#include <gtest/gtest.h>

#include <optional>
#include <vector>

namespace zentrova::app {
namespace {

TEST(WindowPlacementTest, TheFramedWindowIsMovedOntoTheArea) {
  const QRect area(0, 0, 1366, 740);  // a 1366x768 screen less a 28-pixel panel
  const QSize client(918, 510);
  const QMargins frame(1, 20, 1, 1);
  const struct {
    const char* name;
    QPoint wanted;
    QPoint placed;
  } cases[] = {
      {"fits: unchanged", QPoint(224, 129), QPoint(224, 129)},
      {"from a 1920x1080 screen", QPoint(1000, 560), QPoint(1366 - 1 - 918, 740 - 1 - 510)},
      {"title bar above the screen", QPoint(100, 5), QPoint(100, 20)},
      {"left of the screen", QPoint(-300, 100), QPoint(1, 100)},
      {"at the very corner", QPoint(0, 0), QPoint(1, 20)},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const QPoint placed = PlaceClient(c.wanted, client, frame, area);
    EXPECT_EQ(placed, c.placed);
    EXPECT_TRUE(area.contains(QRect(placed, client).marginsAdded(frame)));
  }
}

TEST(WindowPlacementTest, AWindowLargerThanTheAreaKeepsItsTitleBarAndLeftEdgeOn) {
  const QRect area(0, 30, 800, 570);
  EXPECT_EQ(PlaceClient(QPoint(50, 100), QSize(918, 600), QMargins(1, 20, 1, 1), area), QPoint(1, 50));
  EXPECT_EQ(FitInside(QRect(-10, -10, 100, 100), QRect(100, 100, 50, 50)), QPoint(100, 100));
}

// The window manager frames in steps, and a frame read in the middle of one may be larger than the last;
// each step gives the frame then known and, where the window was moved by someone else just before it,
// where it was moved to.
TEST(WindowPlacementTest, FitsFollowTheFrameAsItComesAndEndWhereTheLastFrameSays) {
  const QRect area(0, 0, 1366, 748);  // fluxbox's toolbar at the bottom of a 1366x768 screen
  const QSize client(918, 510);
  const QMargins none;
  const QMargins final_frame(1, 20, 1, 1);
  struct Step {
    QMargins frame;
    std::optional<QPoint> moved_to;
    QPoint placed;
  };
  const struct {
    const char* name;
    QPoint wanted;
    std::vector<Step> steps;
  } cases[] = {
      {"a passing frame one pixel deeper than the last",
       QPoint(447, 237),
       {{QMargins(1, 20, 1, 2), {}, QPoint(447, 236)}, {final_frame, {}, QPoint(447, 237)}}},
      {"title bar first, border later",
       QPoint(1000, 560),
       {{QMargins(0, 20, 0, 0), {}, QPoint(448, 238)}, {final_frame, {}, QPoint(447, 237)}}},
      {"no frame yet, then the frame",
       QPoint(447, 237),
       {{none, {}, QPoint(447, 237)}, {final_frame, {}, QPoint(447, 237)}}},
      {"moved by the person between two frames",
       QPoint(447, 237),
       {{QMargins(1, 20, 1, 2), {}, QPoint(447, 236)}, {final_frame, QPoint(100, 100), QPoint(100, 100)}}},
      {"moved past the edge by the window manager",
       QPoint(200, 200),
       {{final_frame, QPoint(600, 300), QPoint(447, 237)}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    FrameFitter fitter;
    QPoint at = PlaceClient(c.wanted, client, none, area);
    fitter.Start(c.wanted, at);
    for (const Step& step : c.steps) {
      if (step.moved_to) at = *step.moved_to;
      at = fitter.Fit(at, client, step.frame, area);
      EXPECT_EQ(at, step.placed);
    }
  }
}

}  // namespace
}  // namespace zentrova::app
