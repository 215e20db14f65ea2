#pragma once
// The screen saver's scene as pure geometry: every rectangle, pixel, text, font height and colour that
// one paint draws, in drawing order, computed from the window size, the moment and the language. The
// paint code (scene_paint.h) only draws what this returns, so tests check the scene here.
//
// Conventions: rectangles are GDI corner pairs (right and bottom one past the last pixel); colours are
// QRgb; text positions are the top-left corner of the text's cell; font heights are cell heights in
// pixels (ascent plus descent). Integer division truncates toward zero, as do the conversions of the
// sine and cosine products to pixels. Windows whose shorter side is under 460 pixels get a negative
// dial radius and the same formulas, unchanged.
//
// Fitting: every text stays inside the window. A badge's title and description keep their natural fonts
// and offsets where they fit; otherwise the badge's fonts and offsets shrink together, down to a floor,
// and lines still too wide are wrapped at blanks. Centred texts wider than the window get a smaller font.
// A window smaller than kFullSceneMinWidth x kFullSceneMinHeight (in either direction) shows the preview
// scene: there the full scene's texts would pile on each other.

#include <QPoint>
#include <QRgb>
#include <QSize>
#include <QString>
#include <array>
#include <cstdint>
#include <functional>
#include <vector>

#include "model/bands.h"
#include "model/moment.h"
#include "model/rhythm.h"

class QLocale;

namespace zentrova::saver {

// Width and height of `text` in the saver's font of `cell_height` pixels.
using TextMeasure = std::function<QSize(int cell_height, const QString& text)>;

struct GdiRect {
  int left = 0;
  int top = 0;
  int right = 0;
  int bottom = 0;
  friend bool operator==(const GdiRect&, const GdiRect&) = default;
};

struct SceneText {
  QString text;
  int font_height = 0;  // cell height, pixels
  QRgb colour = 0;
  QPoint top_left;
  QSize size;  // as measured, for tests and for the paint's baseline
};

// One badge of the ring: the memory type shown at ring position k is 6 - k.
struct SceneBadge {
  int type = 0;
  std::uint8_t percent = 0;
  model::MoodClass picture = model::kMoodBad;  // GOOD, NORMAL or BAD
  QPoint point;                                // the badge point on the badge ring
  QPoint picture_top_left;                     // 48 x 48 pixels from here
  SceneText percent_text;
  bool left_side = false;  // texts end 30 pixels left of the point, else start 30 pixels right
  double scale = 1.0;      // 1: natural fonts and offsets; below 1 when shrunk to fit the window
  SceneText title;
  std::vector<SceneText> lines;  // the description, one entry per drawn line (wrapped lines count apart)
};

struct SceneInput {
  int width = 0;   // SaverWidth
  int height = 0;  // SaverHeight
  model::Moment moment;
  bool preview = false;
  bool russian = false;
  QString time_separator = QStringLiteral(":");
  // True when a key ends the run without a password: only then does the scene say so. A locked screen
  // says nothing of the kind.
  bool key_ends_run = false;
};

inline constexpr QRgb kSceneBackground = 0xFF00001E;  // 0, 0, 30
inline constexpr QRgb kSceneWhite = 0xFFFFFFFF;
inline constexpr QRgb kSceneGrey = 0xFF808080;
inline constexpr QRgb kSceneBlack = 0xFF000000;
inline constexpr int kPictureSize = 48;
inline constexpr int kFullSceneMinWidth = 800;
inline constexpr int kFullSceneMinHeight = 600;

struct Scene {
  int width = 0;
  int height = 0;
  bool preview = false;            // the preview scene: asked for, or a window too small for the full scene
  model::Rhythms<double> rhythms;  // double storage, everybody's view

  int side = 0;
  int off_x = 0;
  int off_y = 0;
  int radius = 0;        // R, the dial
  int badge_radius = 0;  // Rb
  int label_radius = 0;  // Rl
  QPoint centre;         // also the centre of the hand
  QPoint badge_centre;
  QPoint label_centre;
  double curve_scale = 0;

  GdiRect background;  // filled with the background colour, framed black
  GdiRect circle;      // white outline, background fill; reversed corners when R < 0
  // The curve pixels, each once, under the type that sets it last in the plotting order
  // (t outer, type 0..6 inner); index = memory type.
  std::array<std::vector<QPoint>, model::kMemoryCount> curves;

  // Everything below stays empty in preview mode.
  SceneText close_hint;  // empty unless input.key_ends_run
  SceneText subtitle;
  SceneText title_line;
  std::vector<GdiRect> hour_dots;  // j = 1..24 at index j - 1
  QPoint hand_end;
  GdiRect hand_dot;
  std::vector<SceneBadge> badges;      // ring position k = 0..6
  std::vector<SceneText> hour_labels;  // j = 1..24 at index j - 1: "23" down to "00"
  SceneText date;
  SceneText time;
};

// The whole scene for one paint, with the rhythms of input.moment.
Scene ComputeScene(const SceneInput& input, const TextMeasure& measure);
// The same with the given rhythms (day values and percents) in place of the moment's.
Scene ComputeScene(const SceneInput& input, const model::Rhythms<double>& rhythms,
                   const TextMeasure& measure);

// True when a window of this size shows the full scene, false when it shows the preview scene.
bool FullSceneFits(int width, int height);

// `text` broken at blanks into lines no wider than `max_width` in the font of `cell_height`; a word wider
// than that on its own is broken between characters. Always at least one line; never an empty one
// unless `text` is empty.
std::vector<QString> WrapLine(const QString& text, int cell_height, int max_width,
                              const TextMeasure& measure);

// The colour of memory type 0..6 (curve, title and description lines).
QRgb MemoryColour(int type);

// The point at `angle` (radians) on the ring of `radius` around `centre`: x by the sine, y by the cosine.
QPoint RingPoint(QPoint centre, int radius, long double angle);

// "dd Mmm yyyy" with the month from MonthNamesRu or MonthNamesEn.
QString DateCaption(const model::Moment& moment, bool russian);
// "HH" separator "mm", hours 00..23.
QString ClockText(const model::Moment& moment, const QString& separator);
// The separator between hours and minutes in `locale`'s short time format; ":" when it shows none.
QString RegionalTimeSeparator(const QLocale& locale);
// A description split at every CR, LF or CR LF.
std::vector<QString> SplitDescription(const QString& text);
// "SOLVANTA - " or "СОЛЬВАНТА - " and the maker's web address in capitals.
QString TitleLine(bool russian);

}  // namespace zentrova::saver
