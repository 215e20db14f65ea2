#pragma once
// Pure geometry of the rhythm dial: ring, hour dots and labels, the hand, the 1440 minute slots, the curve
// pixels of one memory type and the handle's slot scan. Paint code draws exactly what these return, so
// every coordinate here is tested without a window. Coordinates are pixels of the dial paint box.

#include <QPoint>
#include <QRect>
#include <array>
#include <cstdint>
#include <vector>

namespace zentrova::view {

inline constexpr int kDialWidth = 336;
inline constexpr int kDialHeight = 385;
inline constexpr int kDialSlots = 1440;
// The handle is 25 × 25; standing on a slot puts the slot's point under its pixel (12, 12).
inline constexpr int kHandleSize = 25;
inline constexpr int kHandleOffset = 12;

using DialPoints = std::array<QPoint, kDialSlots>;

// The ring and label circles of a paint box of a given client size.
struct DialGeometry {
  int a = 0;           // the smaller side
  int q = 0, r = 0;    // top-left of the ring's box
  int s = 0;           // ring radius
  int q2 = 0, r2 = 0;  // top-left of the label circle's box
  int s2 = 0;          // label circle radius
  int cx = 0, cy = 0;  // centre, shared by both circles

  static DialGeometry For(int width, int height);
  // The ring as a GDI ellipse box: left, top, right, bottom (right and bottom exclusive).
  int RingLeft() const { return q; }
  int RingTop() const { return r; }
  int RingRight() const { return q + a - 60; }
  int RingBottom() const { return r + a - 60; }
};

// Centre of hour mark i (1..24) on the ring (label_circle false) or on the label circle (true).
// Mark i carries the label 24 − i, so 00 is at the left and the hours run clockwise.
QPoint HourPoint(const DialGeometry& g, int i, bool label_circle);

// The hand's end for a minute of the day (seconds play no part): it points left at 00:00, up at 06:00.
QPoint HandEnd(const DialGeometry& g, int minute_of_day);

// Slot k holds the point of minute k + 1; slot 1439 is midnight.
DialPoints MakeDialPoints(const DialGeometry& g);

// The slot on which the handle stands for minute m (0..1439): m − 1, and 1439 for m = 0.
inline int SlotOfMinute(int minute) { return (minute + kDialSlots - 1) % kDialSlots; }
// The minute of the day that slot k stands for: (k + 1) mod 1440.
inline int MinuteOfSlot(int slot) { return (slot + 1) % kDialSlots; }
// The handle's top-left corner when it stands on `point`.
inline QPoint HandleCorner(QPoint point) { return point - QPoint(kHandleOffset, kHandleOffset); }

// The drag scan over the slots whose point lies strictly inside (nx + 7, nx + 20) × (ny + 7, ny + 20),
// where (nx, ny) is the handle's candidate corner. While `current` is among them the handle stays (a grab
// or a small move keeps the minute); otherwise it takes the one nearest to where the handle's point would
// stand, (nx + 12, ny + 12), the lower slot of equals. `current` when no slot lies in the window.
int FindDragSlot(const DialPoints& points, int nx, int ny, int current);

// The pixels of one memory type's curve, in drawing order: a cardioid with its cusp at the centre whose
// length is 2·(s / 4.1)·day_value. Float stores are kept where the dial's single storage keeps them.
std::vector<QPoint> CurvePixels(const DialGeometry& g, std::uint8_t memory, float day_value);
// The number of parameter steps of every curve (u = 0, 0.005, ... while u ≤ 2π in float).
int CurveStepCount();

// The curve of type `memory` in device pixels of a screen with `ratio` device pixels per logical pixel,
// on the same logical geometry: at ratio 1 exactly CurvePixels; above, the steps scaled and joined by
// straight runs, so that the curve is one device pixel wide and has no gaps.
std::vector<QPoint> CurveDevicePixels(const DialGeometry& g, std::uint8_t memory, float day_value,
                                      double ratio);

}  // namespace zentrova::view
