#include "app/view/dial_geometry.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <memory>
#include <mutex>

#include "app/view/dial_tables.h"
#include "model/rhythm.h"

namespace zentrova::view {
namespace {

constexpr long double kTwoPi = 2.0L * model::kPi;
constexpr long double kHalfPi = model::kPi / 2.0L;

// Truncation toward zero, as every screen coordinate derived from a float is.
int Trunc(long double v) { return static_cast<int>(v); }

// Truncation of a coordinate summed from the centre and a sine or cosine. At the quarter points the exact
// value is a whole number, but the sine of the rounded multiple of π lands a few units of the last place
// on either side of it, so plain truncation would give 167 where the point is 168. A value that close
// to a whole number is that whole number.
int TruncCoordinate(long double v) {
  const long double nearest = std::round(v);
  if (std::fabs(v - nearest) < 1e-9L) return static_cast<int>(nearest);
  return static_cast<int>(v);
}

}  // namespace

DialGeometry DialGeometry::For(int width, int height) {
  DialGeometry g;
  g.a = width > height ? height : width;
  g.q = (width - g.a) / 2 + 30;
  g.r = (height - g.a) / 2 + 30;
  g.s = (g.a - 60) / 2;
  g.q2 = (width - g.a) / 2 + 15;
  g.r2 = (height - g.a) / 2 + 15;
  g.s2 = (g.a - 30) / 2;
  g.cx = g.q + g.s;
  g.cy = g.r + g.s;
  return g;
}

QPoint HourPoint(const DialGeometry& g, int i, bool label_circle) {
  const long double theta = kTwoPi * i / 24.0L - kHalfPi;
  const int radius = label_circle ? g.s2 : g.s;
  const int cx = label_circle ? g.q2 + g.s2 : g.cx;
  const int cy = label_circle ? g.r2 + g.s2 : g.cy;
  return {cx + TruncCoordinate(radius * std::sin(theta)), cy + TruncCoordinate(radius * std::cos(theta))};
}

QPoint HandEnd(const DialGeometry& g, int minute_of_day) {
  const float t = static_cast<float>(static_cast<long double>(minute_of_day) / 1440.0L);
  const long double phi = -kHalfPi - kTwoPi * t;
  const float dx = static_cast<float>(g.s * std::sin(phi));
  const float dy = static_cast<float>(g.s * std::cos(phi));
  return {g.cx + Trunc(dx), g.cy + Trunc(dy)};
}

static_assert(kSlotSteps == kDialSlots);

DialPoints MakeDialPoints(const DialGeometry& g) {
  // sin θ and cos θ of θ = SlotAngle(i), from the compiled tables.
  const DialTrig& trig = DialTables();
  DialPoints points{};
  for (int i = 0; i < kDialSlots; ++i) {
    // The sum is formed in floating point before truncation: the absolute coordinate is truncated.
    const int x = TruncCoordinate(g.cx + g.s * trig.slot_sin[static_cast<std::size_t>(i)]);
    const int y = TruncCoordinate(g.cy + g.s * trig.slot_cos[static_cast<std::size_t>(i)]);
    points[kDialSlots - 1 - i] = QPoint(x, y);
  }
  return points;
}

int FindDragSlot(const DialPoints& points, int nx, int ny, int current) {
  const auto in_window = [&](QPoint p) {
    return nx + 7 < p.x() && p.x() < nx + 20 && ny + 7 < p.y() && p.y() < ny + 20;
  };
  if (current >= 0 && current < kDialSlots && in_window(points[static_cast<std::size_t>(current)]))
    return current;
  const QPoint aim(nx + kHandleOffset, ny + kHandleOffset);
  int best = current;
  int best_distance = std::numeric_limits<int>::max();
  for (int k = 0; k < kDialSlots; ++k) {
    const QPoint p = points[static_cast<std::size_t>(k)];
    if (!in_window(p)) continue;
    const QPoint d = p - aim;
    const int distance = d.x() * d.x() + d.y() * d.y();
    if (distance < best_distance) best = k, best_distance = distance;
  }
  return best;
}

namespace {

// Everything of a curve that does not depend on the day value: the radius factor A(u) = (sin u + 1)·k as
// stored floats, and the shared trigonometry. Made once per ring radius, so a new day value costs two
// float products per step and axis.
struct CurveBasis {
  int s = -1;
  std::vector<float> a;
  const DialTrig* trig = nullptr;
};

// The basis of the last radius asked for; each caller keeps its own reference, so another thread asking
// for another radius meanwhile changes nothing under it.
std::shared_ptr<const CurveBasis> BasisFor(int s) {
  static std::mutex mutex;
  static std::shared_ptr<const CurveBasis> last;
  const DialTrig& trig = DialTables();
  std::lock_guard lock(mutex);
  if (last && last->s == s) return last;
  auto basis = std::make_shared<CurveBasis>();
  basis->s = s;
  basis->trig = &trig;
  const float k = static_cast<float>(s / 4.1L);
  basis->a.reserve(trig.sin_u.size());
  for (const long double sin_u : trig.sin_u) basis->a.push_back(static_cast<float>((sin_u + 1.0L) * k));
  last = basis;
  return basis;
}

}  // namespace

std::vector<QPoint> CurvePixels(const DialGeometry& g, std::uint8_t memory, float day_value) {
  const std::shared_ptr<const CurveBasis> held = BasisFor(g.s);
  const CurveBasis& basis = *held;
  const auto& sin_cu = basis.trig->sin_cu[memory];
  const auto& cos_cu = basis.trig->cos_cu[memory];
  std::vector<QPoint> pixels;
  pixels.reserve(basis.a.size());
  for (std::size_t j = 0; j < basis.a.size(); ++j) {
    const long double a = basis.a[j];
    float sx = static_cast<float>(static_cast<long double>(sin_cu[j]) * day_value);
    sx = static_cast<float>(static_cast<long double>(sx) * a);
    float sy = static_cast<float>(static_cast<long double>(cos_cu[j]) * day_value);
    sy = static_cast<float>(static_cast<long double>(sy) * a);
    pixels.emplace_back(g.cx - Trunc(sx), g.cy - Trunc(sy));
  }
  return pixels;
}

namespace {

// The pixels from `from` (left out) to `to` (included), one per step along the longer axis.
void AppendRun(std::vector<QPoint>& pixels, QPoint from, QPoint to) {
  const int dx = to.x() - from.x(), dy = to.y() - from.y();
  const int n = std::max(std::abs(dx), std::abs(dy));
  for (int i = 1; i <= n; ++i) {
    pixels.emplace_back(from.x() + static_cast<int>(std::lround(static_cast<double>(dx) * i / n)),
                        from.y() + static_cast<int>(std::lround(static_cast<double>(dy) * i / n)));
  }
}

}  // namespace

std::vector<QPoint> CurveDevicePixels(const DialGeometry& g, std::uint8_t memory, float day_value,
                                      double ratio) {
  if (ratio <= 1.0) return CurvePixels(g, memory, day_value);
  const std::shared_ptr<const CurveBasis> held = BasisFor(g.s);
  const CurveBasis& basis = *held;
  const auto& sin_cu = basis.trig->sin_cu[memory];
  const auto& cos_cu = basis.trig->cos_cu[memory];
  std::vector<QPoint> pixels;
  pixels.reserve(basis.a.size() * static_cast<std::size_t>(std::ceil(ratio)));
  for (std::size_t j = 0; j < basis.a.size(); ++j) {
    const double sx = static_cast<double>(sin_cu[j]) * day_value * basis.a[j];
    const double sy = static_cast<double>(cos_cu[j]) * day_value * basis.a[j];
    // The logical pixel's centre stands where the 1x curve puts the pixel.
    const QPoint p(static_cast<int>(std::floor((g.cx + 0.5 - sx) * ratio)),
                   static_cast<int>(std::floor((g.cy + 0.5 - sy) * ratio)));
    if (pixels.empty()) {
      pixels.push_back(p);
    } else if (p != pixels.back()) {
      AppendRun(pixels, pixels.back(), p);
    }
  }
  return pixels;
}

int CurveStepCount() {
  int n = 0;
  ForEachCurveStep([&](float) { ++n; });
  return n;
}

}  // namespace zentrova::view
