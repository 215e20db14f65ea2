/*
 * Checks the arithmetic that keeps a window, frame included, within a screen area. PlaceClient
 * takes and returns the client's top-left corner, so the expected points leave room for the
 * frame's margins. No window is created.
 */
#include "app/window_placement.h"

#include <gtest/gtest.h>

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
  // With its frame the window is 920x621, too big for 800x570 both ways. The area's corner (0, 30)
  // then decides, and the margins 1 and 20 give (1, 50).
  const QRect area(0, 30, 800, 570);
  EXPECT_EQ(PlaceClient(QPoint(50, 100), QSize(918, 600), QMargins(1, 20, 1, 1), area), QPoint(1, 50));
  EXPECT_EQ(FitInside(QRect(-10, -10, 100, 100), QRect(100, 100, 50, 50)), QPoint(100, 100));
}

}  // namespace
}  // namespace zentrova::app
