#pragma once
// The rhythm dial `PaintBoxZentrova`: starry background, ring, hour dots, hand, seven curves, mode title
// and hour labels. It only draws the scene it was given; the main window sets the scene and repaints.

#include <QImage>
#include <QString>
#include <QWidget>
#include <array>
#include <vector>

#include "app/view/dial_geometry.h"
#include "app/view/paint_primitives.h"
#include "model/rhythm.h"

namespace zentrova::view {

// Everything the dial reads from the main window's state.
struct DialScene {
  int minute_of_day = 0;             // of the shown moment; seconds play no part
  QString title;                     // the mode title, centred at the top
  std::array<float, 7> bio_day{};    // day values 0..2
  std::array<WinColor, 7> colors{};  // CColor of each memory type
};

// What a screen reader reads on the dial besides its name: each type's title and percent.
struct DialReadoutItem {
  QString title;
  int percent = 0;
  friend bool operator==(const DialReadoutItem&, const DialReadoutItem&) = default;
};
using DialReadout = std::array<DialReadoutItem, 7>;

class DialWidget : public QWidget {
 public:
  explicit DialWidget(QWidget* parent = nullptr);

  void SetBackground(const QImage& back) {
    back_ = back;
    base_ = QImage();
  }
  // Stores the scene and repaints.
  void SetScene(const DialScene& scene);
  const DialScene& Scene() const { return scene_; }
  // Stores the readout, which a screen reader reads when it asks (a change is not announced).
  void SetReadout(const DialReadout& readout);
  const DialReadout& Readout() const { return readout_; }
  DialGeometry Geometry() const { return DialGeometry::For(width(), height()); }
  // The dial as painted on a screen with `ratio` device pixels per logical pixel: an image of the
  // widget's size times `ratio` (its device pixel ratio set), with the same logical geometry at every
  // ratio; curves and hand are one device pixel wide.
  const QImage& Render(qreal ratio);

 protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  // The parts that never change (picture, ring, hour dots and labels) drawn once. None of them overlaps
  // the hand, the curves or the title, so painting them first keeps the drawing order's result.
  const QImage& Base(qreal ratio);
  // The curve pixels of type p, recomputed only when its day value changes (once a day in practice).
  const std::vector<QPoint>& Curve(int p, qreal ratio);

  QImage back_;
  QImage base_;
  QImage frame_;
  DialScene scene_;
  DialReadout readout_{};
  std::array<std::vector<QPoint>, 7> curves_;
  std::array<float, 7> curve_day_{};
  std::array<qreal, 7> curve_ratio_{};
  std::array<bool, 7> curve_valid_{};
};

}  // namespace zentrova::view
