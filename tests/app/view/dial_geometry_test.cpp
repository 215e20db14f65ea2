#include "app/view/dial_geometry.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <numbers>
#include <string>
#include <vector>

#include "app/view/dial_tables.h"

namespace zentrova::view {
namespace {

const DialGeometry kDial = DialGeometry::For(kDialWidth, kDialHeight);

TEST(DialGeometryTest, RingAndLabelCirclesOfTheFixedLayout) {
  EXPECT_EQ(kDial.RingLeft(), 30);
  EXPECT_EQ(kDial.RingTop(), 54);
  EXPECT_EQ(kDial.RingRight(), 306);
  EXPECT_EQ(kDial.RingBottom(), 330);
  EXPECT_EQ(kDial.cx, 168);
  EXPECT_EQ(kDial.cy, 192);
  EXPECT_EQ(kDial.s, 138);
  EXPECT_EQ(kDial.s2, 153);
  EXPECT_EQ(kDial.q2 + kDial.s2, kDial.cx);
  EXPECT_EQ(kDial.r2 + kDial.s2, kDial.cy);
}

TEST(DialGeometryTest, DialSlotsAtTheQuarterHours) {
  const DialPoints points = MakeDialPoints(kDial);
  const struct {
    int slot;
    QPoint point;
  } cases[] = {
      {1439, {30, 192}},   // midnight
      {359, {168, 54}},    // 06:00
      {719, {306, 192}},   // 12:00
      {1079, {168, 330}},  // 18:00
      {0, {30, 191}},      // 00:01
      {89, {40, 139}},     // 01:30
  };
  for (const auto& c : cases) EXPECT_EQ(points[c.slot], c.point) << "slot " << c.slot;
}

TEST(DialGeometryTest, HandTruncatesItsOffsetWhileTheDialPointTruncatesTheCoordinate) {
  EXPECT_EQ(HandEnd(kDial, 1), QPoint(31, 192));    // the dial point of 00:01 is (30, 191)
  EXPECT_EQ(HandEnd(kDial, 90), QPoint(41, 140));   // the dial point of 01:30 is (40, 139)
  EXPECT_EQ(HandEnd(kDial, 0), QPoint(30, 192));    // left at midnight
  EXPECT_EQ(HandEnd(kDial, 360), QPoint(168, 54));  // up at 06:00
  EXPECT_EQ(HandEnd(kDial, 720).x(), 306);          // right at noon
  EXPECT_EQ(HandEnd(kDial, 1080).y(), 330);         // down at 18:00
}

TEST(DialGeometryTest, HandleSlotOfEveryEdgeMinute) {
  const struct { int minute, slot; } cases[] = {{0, 1439}, {1, 0}, {2, 1}, {360, 359}, {1439, 1438}};
  for (const auto& c : cases) {
    EXPECT_EQ(SlotOfMinute(c.minute), c.slot) << "minute " << c.minute;
    EXPECT_EQ(MinuteOfSlot(c.slot), c.minute) << "slot " << c.slot;
  }
}

TEST(DialGeometryTest, HourLabelsRunClockwiseFromMidnightAtTheLeft) {
  // Mark i carries the label 24 − i.
  EXPECT_EQ(HourPoint(kDial, 24, true), QPoint(15, 192));   // 00
  EXPECT_EQ(HourPoint(kDial, 18, true), QPoint(168, 39));   // 06
  EXPECT_EQ(HourPoint(kDial, 12, true), QPoint(321, 192));  // 12
  EXPECT_EQ(HourPoint(kDial, 6, true), QPoint(168, 345));   // 18
  EXPECT_EQ(HourPoint(kDial, 24, false), QPoint(30, 192));
  EXPECT_EQ(HourPoint(kDial, 18, false), QPoint(168, 54));
}

TEST(DialGeometryTest, DragScanKeepsTheCurrentSlotElseTakesTheNearest) {
  const DialPoints points = MakeDialPoints(kDial);
  // A handle corner at midnight: slots 1438, 1439 and the first minutes lie in the window; the handle's
  // point (30, 192) is midnight's, slot 1439. The old scan took the first minutes, a jump forward.
  const int nx = 30 - 12, ny = 192 - 12;
  const auto inside = [&](int k) {
    return nx + 7 < points[k].x() && points[k].x() < nx + 20 && ny + 7 < points[k].y() &&
           points[k].y() < ny + 20;
  };
  ASSERT_TRUE(inside(1439));
  ASSERT_TRUE(inside(1438));
  ASSERT_TRUE(inside(0));
  ASSERT_EQ(points[1439], QPoint(30, 192));
  // From far away the slot on that pixel is taken (23:59 and midnight share it: the lower one).
  EXPECT_EQ(points[static_cast<std::size_t>(FindDragSlot(points, nx, ny, 700))], QPoint(30, 192));
  EXPECT_EQ(FindDragSlot(points, nx, ny, 700), points[1438] == points[1439] ? 1438 : 1439);
  // A slot in the window is kept, whichever it is.
  for (const int current : {1438, 1439, 0, 1}) EXPECT_EQ(FindDragSlot(points, nx, ny, current), current);
  // Every slot with its handle's corner where it stands keeps itself: a grab without motion is no move.
  for (int k = 0; k < kDialSlots; ++k) {
    const QPoint corner = HandleCorner(points[k]);
    ASSERT_EQ(FindDragSlot(points, corner.x(), corner.y(), k), k);
    // Coming from far away, the slot whose point the handle's point lands on is taken (or one with the
    // very same point: on the ring neighbouring minutes may share a pixel).
    const int found = FindDragSlot(points, corner.x(), corner.y(), (k + 720) % kDialSlots);
    ASSERT_EQ(points[found], points[k]) << k;
  }
  // Far away from the ring nothing matches, and the handle keeps its slot.
  EXPECT_EQ(FindDragSlot(points, 156, 180, 700), 700);
  // The window's bounds are strict: the rightmost point (306, 192) is outside when it lies at nx + 7, and
  // the topmost (168, 54) when it lies at ny + 20.
  EXPECT_EQ(FindDragSlot(points, 306 - 7, 192 - 12, 5), 5);
  EXPECT_NE(FindDragSlot(points, 306 - 8, 192 - 12, 5), 5);
  EXPECT_EQ(FindDragSlot(points, 168 - 12, 54 - 20, 5), 5);
  EXPECT_NE(FindDragSlot(points, 168 - 12, 54 - 19, 5), 5);
}

TEST(DialGeometryTest, CurveHasTheStepCountOfItsFloatParameter) {
  EXPECT_EQ(CurveStepCount(), 1257);
  EXPECT_EQ(CurvePixels(kDial, 3, 1.0f).size(), 1257u);
}

// The bytes that hold a value: an extended value's 64 bits of significand and its sign and exponent (the
// rest is padding), a float's four.
bool SameBits(long double a, long double b) { return std::memcmp(&a, &b, 10) == 0; }
bool SameBits(float a, float b) { return std::memcmp(&a, &b, sizeof a) == 0; }

std::string Exact(long double value) {
  char text[64];
  std::snprintf(text, sizeof text, "%La", value);
  return text;
}

// Where two rows differ, as "name[i]: compiled vs computed", in index order.
template <class Row>
void CollectDifferences(const Row& compiled, const Row& computed, const std::string& where,
                        std::vector<std::string>& out) {
  for (std::size_t i = 0; i < compiled.size(); ++i) {
    if (!SameBits(compiled[i], computed[i])) {
      out.push_back(where + "[" + std::to_string(i) + "]: " + Exact(compiled[i]) + " compiled, " +
                    Exact(computed[i]) + " computed");
    }
  }
}

// The dial's tables compiled into the view were written when it was built; each entry must be what the
// dial's computation gives in this process, bit for bit.
TEST(DialTables, CompiledEntriesAreTheComputedOnesBitForBit) {
  const std::unique_ptr<DialTrig> computed = ComputeDialTables();
  ASSERT_NE(computed, nullptr) << "the curve's steps are not kCurveSteps";
  const DialTrig& compiled = DialTables();
  std::vector<std::string> differences;
  CollectDifferences(compiled.sin_u, computed->sin_u, "sin_u", differences);
  for (int p = 0; p < kCurveTypes; ++p) {
    CollectDifferences(compiled.sin_cu[p], computed->sin_cu[p], "sin_cu[" + std::to_string(p) + "]",
                       differences);
    CollectDifferences(compiled.cos_cu[p], computed->cos_cu[p], "cos_cu[" + std::to_string(p) + "]",
                       differences);
  }
  CollectDifferences(compiled.slot_sin, computed->slot_sin, "slot_sin", differences);
  CollectDifferences(compiled.slot_cos, computed->slot_cos, "slot_cos", differences);
  std::string first;
  for (std::size_t i = 0; i < differences.size() && i < 5; ++i) first += "\n  " + differences[i];
  EXPECT_TRUE(differences.empty()) << differences.size() << " entries differ:" << first;
}

TEST(DialGeometryTest, ZeroDayValueCollapsesToTheCentre) {
  for (const QPoint& p : CurvePixels(kDial, 2, 0.0f)) EXPECT_EQ(p, QPoint(168, 192));
}

// The lobe's tip lies 2·k·day value from the centre, in the direction of the hand at the time of day
// (p + 1)/7 of 24 hours, where the type's day cycle peaks.
TEST(DialGeometryTest, LobeLengthAndDirection) {
  for (int p = 0; p < 7; ++p) {
    const auto pixels = CurvePixels(kDial, static_cast<std::uint8_t>(p), 2.0f);
    double best = -1, sx = 0, sy = 0;
    for (const QPoint& px : pixels) {
      best = std::max(best, std::hypot(px.x() - 168, px.y() - 192));
      sx += px.x() - 168, sy += px.y() - 192;
    }
    EXPECT_GE(best, 133.5) << "type " << p;
    EXPECT_LE(best, 135.0) << "type " << p;
    // The cardioid is symmetric about its axis, so the mean of its pixels lies on it.
    const QPoint hand = HandEnd(kDial, (p + 1) * 1440 / 7);
    const double want = std::atan2(hand.y() - 192, hand.x() - 168);
    const double got = std::atan2(sy, sx);
    double diff = std::fabs(want - got);
    diff = std::min(diff, 2 * std::numbers::pi - diff);
    EXPECT_LT(diff, 0.02) << "type " << p;
  }
}

TEST(DialGeometryTest, EveryCurveStaysInsideTheRing) {
  for (int p = 0; p < 7; ++p) {
    for (const QPoint& px : CurvePixels(kDial, static_cast<std::uint8_t>(p), 2.0f)) {
      EXPECT_LT(std::hypot(px.x() - 168, px.y() - 192), 138.0);
    }
  }
}

}  // namespace
}  // namespace zentrova::view
