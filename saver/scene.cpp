/*
 * Builds the geometry of one saver paint without drawing anything: window size, moment, language
 * and rhythms go in, and a filled Scene comes out. ComputeScene fixes the ring sizes and centres
 * first, plots the curves from them, and returns there for a preview; otherwise it goes on to
 * place the texts, dots, hand and badges. Text sizes come from the caller's TextMeasure, so the
 * layout holds only if painting uses the same fonts. Centred texts are fitted by lowering the
 * font, badge texts by scaling, wrapping and finally shifting.
 */
#include "saver/scene.h"

#include <QLocale>
#include <algorithm>
#include <cmath>
#include <unordered_map>

#include "model/language.h"
#include "model/russian_typography.h"
#include "product_info.h"
#include "saver/memory_tables.h"

namespace zentrova::saver {

namespace {

using model::kPi;

constexpr int kCloseHintFont = 15;
constexpr int kSubtitleFont = 25;
constexpr int kTitleFont = 40;
constexpr int kPercentFont = 20;
constexpr int kTypeTitleFont = 24;
constexpr int kSmallFont = 14;  // description lines and hour labels
constexpr int kDateFont = 35;
constexpr int kTimeFont = 70;

// The length is passed explicitly because a string_view need not end in a null character.
QString Utf8(std::string_view text) {
  return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

QString TwoDigitText(int value) { return QString::fromStdString(model::TwoDigits(value)); }

// Leaves top_left at the origin: the size has to be known before a text can be centred or
// right-aligned, so the caller positions it afterwards.
SceneText MakeText(const TextMeasure& measure, QString text, int font_height, QRgb colour) {
  SceneText item;
  // Must come before the move on the next line, which empties the source string.
  item.size = measure(font_height, text);
  item.text = std::move(text);
  item.font_height = font_height;
  item.colour = colour;
  return item;
}

// Right and bottom are exclusive, so half 3 covers 6 x 6 pixels, from p - 3 to p + 2.
GdiRect Around(QPoint p, int half) { return {p.x() - half, p.y() - half, p.x() + half, p.y() + half}; }

// The seven cardioids, plotted as the saver always has: t from 0 by 0.005 up to 2π, all seven types per
// step, each pixel taking the colour of the last type that sets it.
void PlotCurves(Scene& scene) {
  // Phases do not depend on t, so they are looked up once rather than at each of the curve's
  // steps.
  std::array<double, model::kMemoryCount> phase{};
  for (int i = 0; i < model::kMemoryCount; ++i) {
    phase[i] = static_cast<double>(model::RhythmPhase(static_cast<std::uint8_t>(i)));
  }
  std::unordered_map<std::uint64_t, int> owner;
  // 1257 values of t times 7 types make 8799 plots at most, so the table does not rehash while it
  // fills.
  owner.reserve(9000);
  // Packs x into the high and y into the low 32 bits. The casts to uint32 keep a negative y from
  // spreading its sign bits over x: (-1, 2) becomes 0xFFFFFFFF00000002, and the int32 casts below
  // restore both.
  const auto key = [](int x, int y) {
    return static_cast<std::uint64_t>(static_cast<std::uint32_t>(x)) << 32 | static_cast<std::uint32_t>(y);
  };
  // t is a running sum, so its rounding accumulates. Computing it as index times 0.005 could move
  // single pixels.
  for (double t = 0; static_cast<long double>(t) <= 2.0L * kPi; t += 0.005) {
    // Runs from 0, the cusp at the centre, to twice curve_scale. With a radius of 410 the scale is
    // 100, so s spans 0 to 200 before the day value multiplies it.
    const double s = static_cast<double>((std::sin(static_cast<long double>(t)) + 1.0L) * scene.curve_scale);
    for (int i = 0; i < model::kMemoryCount; ++i) {
      const long double angle = static_cast<long double>(phase[i]) + t;
      const long double size = static_cast<long double>(scene.rhythms.day[i]) * s;
      const double x = static_cast<double>(std::sin(angle) * size);
      const double y = static_cast<double>(std::cos(angle) * size);
      // The offset is truncated before it is subtracted, so rounding goes toward the centre on
      // both sides: x = -3.7 gives centre + 3. RingPoint adds its offset where this subtracts, so
      // equal angles lie on opposite sides of the centre.
      const int px = scene.centre.x() - static_cast<int>(std::trunc(x));
      const int py = scene.centre.y() - static_cast<int>(std::trunc(y));
      // Plain assignment lets a later type take over the pixel; emplace would keep the first one
      // instead.
      owner[key(px, py)] = i;
    }
  }
  // The map's iteration order is unspecified, so the points of a curve come in no useful order.
  // Compare them as sets, and do not join them with lines.
  for (const auto& [packed, type] : owner) {
    scene.curves[type].emplace_back(static_cast<std::int32_t>(packed >> 32),
                                    static_cast<std::int32_t>(packed & 0xFFFFFFFFu));
  }
}

// Fitted texts keep this far from the window's edges: glyphs may reach a pixel or so beyond their advance,
// and a line that touches the screen's edge reads as cut off.
constexpr int kEdge = 8;

// The kEdge margin applies to left and right only; top and bottom may touch the window's edge. At
// width 800 a text may end at 792 but not at 793.
bool Inside(const SceneText& item, int width, int height) {
  return item.top_left.x() >= kEdge && item.top_left.y() >= 0 &&
         item.top_left.x() + item.size.width() <= width - kEdge &&
         item.top_left.y() + item.size.height() <= height;
}

bool BadgeInside(const SceneBadge& badge, int width, int height) {
  if (!Inside(badge.title, width, height)) return false;
  for (const SceneText& line : badge.lines)
    if (!Inside(line, width, height)) return false;
  return true;
}

// The smallest shrink of a badge's fonts and offsets: descriptions stay readable at 10 or 11 pixels and
// wrap instead of shrinking further.
constexpr double kMinBadgeScale = 0.75;

int Scaled(int value, double scale) { return std::max(1, static_cast<int>(std::lround(value * scale))); }

// Places the title and description of `badge` at `scale` of the natural fonts and offsets: the title's
// top h + 18 above the badge point, line n's top 33 above it plus (n + 1) line heights, each text ending
// the offset left of the point or starting the offset right of it. Below scale 1, lines wider than the
// room to the window's edge are wrapped and a title wider than it gets a smaller font.
void PlaceBadgeTexts(SceneBadge& badge, const QString& title, const std::vector<QString>& lines, double scale,
                     int width, const TextMeasure& measure) {
  // Reads the badge's type, point and left_side, so those must be set before the call.
  badge.scale = scale;
  const bool natural = scale >= 1.0;
  const int offset = natural ? 30 : Scaled(30, scale);
  // Kept at 1 or more so that wrapping gets a positive width even when the badge point lies at or
  // beyond the edge. A left-side point at x = 150 with offset 23 leaves 150 - 23 - 8 = 119 pixels.
  const int room =
      std::max(1, (badge.left_side ? badge.point.x() - offset : width - badge.point.x() - offset) - kEdge);
  const QRgb colour = MemoryColour(badge.type);
  // Uses the measured width to right-align left-side texts, so call it only once the item has its
  // final font.
  const auto at_side = [&](SceneText& item) {
    const int x = badge.left_side ? badge.point.x() - offset - item.size.width() : badge.point.x() + offset;
    item.top_left.setX(x);
  };
  const int y = badge.point.y();

  int title_font = natural ? kTypeTitleFont : Scaled(kTypeTitleFont, scale);
  badge.title = MakeText(measure, title, title_font, colour);
  // Titles are not wrapped, so the font drops a pixel at a time and stops at 6, even if the title
  // is still too wide.
  while (!natural && badge.title.size.width() > room && title_font > 6) {
    badge.title = MakeText(measure, title, --title_font, colour);
  }
  at_side(badge.title);
  badge.title.top_left.setY(y - badge.title.size.height() - (natural ? 18 : Scaled(18, scale)));

  const int line_font = natural ? kSmallFont : Scaled(kSmallFont, scale);
  const int lift = natural ? 33 : Scaled(33, scale);
  // LayoutBadgeTexts calls this repeatedly; leftover lines would stay in the badge and push the
  // new ones down, since the line count sets each top.
  badge.lines.clear();
  for (const QString& text : lines) {
    const std::vector<QString> parts =
        natural ? std::vector<QString>{text} : WrapLine(text, line_font, room, measure);
    for (const QString& part : parts) {
      SceneText item = MakeText(measure, part, line_font, colour);
      at_side(item);
      item.top_left.setY(y - lift + static_cast<int>(badge.lines.size() + 1) * item.size.height());
      badge.lines.push_back(std::move(item));
    }
  }
}

// The badge's texts as drawn at their natural size, or shrunk (and wrapped) just enough to stay inside
// the window; as a last resort the block moves up or down into the window.
void LayoutBadgeTexts(SceneBadge& badge, const QString& title, const std::vector<QString>& lines, int width,
                      int height, const TextMeasure& measure) {
  PlaceBadgeTexts(badge, title, lines, 1.0, width, measure);
  if (BadgeInside(badge, width, height)) return;
  // Taken from the natural, unwrapped layout, as the first guess at the scale needs the full
  // widths.
  int widest = badge.title.size.width();
  for (const SceneText& line : badge.lines) widest = std::max(widest, line.size.width());
  const int room = (badge.left_side ? badge.point.x() : width - badge.point.x()) - kEdge;
  // The offset shrinks with the text, hence 30 + widest in the divisor: room 142 and widest 140
  // give 142 / 170, about 0.84. The upper limit 0.99 matters when only the height fails: a scale
  // of 1 would select the natural layout again.
  double scale = std::clamp(static_cast<double>(room) / (30.0 + widest), kMinBadgeScale, 0.99);
  // The guess can still fail through rounding or height, so it steps down, for example 0.84, 0.79,
  // 0.75. Clamping to the floor makes the exit test below certain to be met.
  for (;; scale = std::max(kMinBadgeScale, scale - 0.05)) {
    PlaceBadgeTexts(badge, title, lines, scale, width, measure);
    if (BadgeInside(badge, width, height) || scale <= kMinBadgeScale) break;
  }
  if (BadgeInside(badge, width, height)) return;
  int top = badge.title.top_left.y();
  int bottom = badge.title.top_left.y() + badge.title.size.height();
  for (const SceneText& line : badge.lines) bottom = std::max(bottom, line.top_left.y() + line.size.height());
  // A block above the window moves down to 0, otherwise one below it moves up: height 600 and
  // bottom 612 give -12. If it overflows both ways the top wins, keeping the title visible. The
  // badge point and picture stay where they are.
  const int shift = top < 0 ? -top : std::min(0, height - bottom);
  badge.title.top_left.ry() += shift;
  for (SceneText& line : badge.lines) line.top_left.ry() += shift;
}

// A text centred across the window, in a smaller font when its own is wider than the window.
SceneText CentredText(const TextMeasure& measure, const QString& text, int font_height, QRgb colour,
                      int width) {
  SceneText item = MakeText(measure, text, font_height, colour);
  while (item.size.width() > width - 2 * kEdge && font_height > 6)
    item = MakeText(measure, text, --font_height, colour);
  item.top_left.setX((width - item.size.width()) / 2);
  return item;
}

}  // namespace

// The type is used as an index unchecked, so it must be 0..6. qRgb makes the colour opaque.
QRgb MemoryColour(int type) {
  const model::WinColor colour = MemoryColors[static_cast<std::size_t>(type)];
  return qRgb(model::RedOf(colour), model::GreenOf(colour), model::BlueOf(colour));
}

// Angle 0 points down, π/2 right and -π/2 left, so growing angles run counterclockwise on the
// screen.
QPoint RingPoint(QPoint centre, int radius, long double angle) {
  return QPoint(centre.x() + static_cast<int>(std::trunc(std::sin(angle) * radius)),
                centre.y() + static_cast<int>(std::trunc(std::cos(angle) * radius)));
}

QString DateCaption(const model::Moment& moment, bool russian) {
  const auto& months = russian ? MonthNamesRu : MonthNamesEn;
  // The year is padded with zeros to four digits: 987 shows as 0987.
  return QStringLiteral("%1 %2 %3")
      .arg(TwoDigitText(moment.Day()))
      .arg(Utf8(months[static_cast<std::size_t>(moment.Month() - 1)]))
      .arg(moment.Year(), 4, 10, QLatin1Char('0'));
}

QString ClockText(const model::Moment& moment, const QString& separator) {
  return TwoDigitText(moment.Hour()) + separator + TwoDigitText(moment.Minute());
}

// Skips to the first run of h or H, passes it, and collects what stands before the m. "HH.mm"
// gives "." and "HH 'h' mm" gives " h ", because the quotes that mark literal text are dropped. A
// format without hours reaches its end and falls back to ":".
QString RegionalTimeSeparator(const QLocale& locale) {
  const QString format = locale.timeFormat(QLocale::ShortFormat);
  qsizetype i = 0;
  while (i < format.size() && format[i] != QLatin1Char('h') && format[i] != QLatin1Char('H')) ++i;
  while (i < format.size() && (format[i] == QLatin1Char('h') || format[i] == QLatin1Char('H'))) ++i;
  QString separator;
  for (; i < format.size() && format[i] != QLatin1Char('m'); ++i) {
    if (format[i] != QLatin1Char('\'')) separator += format[i];
  }
  return separator.isEmpty() ? QStringLiteral(":") : separator;
}

std::vector<QString> SplitDescription(const QString& text) {
  std::vector<QString> lines;
  QString line;
  for (qsizetype i = 0; i < text.size(); ++i) {
    const QChar c = text[i];
    if (c == QLatin1Char('\r') || c == QLatin1Char('\n')) {
      lines.push_back(line);
      line.clear();
      // Steps over the LF of a CR LF pair, which would otherwise add an empty line.
      if (c == QLatin1Char('\r') && i + 1 < text.size() && text[i + 1] == QLatin1Char('\n')) ++i;
    } else {
      line += c;
    }
  }
  // Runs even when the line is empty, so the result has at least one entry; "a\n" gives "a" and an
  // empty line.
  lines.push_back(line);
  return lines;
}

QString TitleLine(bool russian) {
  const QString title = russian ? QStringLiteral("СОЛЬВАНТА") : QStringLiteral("SOLVANTA");
  return title + QStringLiteral(" — ") + Utf8(kWebAddress).toUpper();
}

// Both limits are inclusive: 800 x 600 is full, 799 x 600 is not.
bool FullSceneFits(int width, int height) {
  return width >= kFullSceneMinWidth && height >= kFullSceneMinHeight;
}

std::vector<QString> WrapLine(const QString& text, int cell_height, int max_width,
                              const TextMeasure& measure) {
  const auto fits = [&](const QString& part) { return measure(cell_height, part).width() <= max_width; };
  // A text that fits keeps its runs of blanks; one that gets wrapped has them reduced to single
  // blanks by the split below.
  if (fits(text)) return {text};
  std::vector<QString> lines;
  QString line;
  const auto flush = [&] {
    if (!line.isEmpty()) lines.push_back(line);
    line.clear();
  };
  // Fills lines greedily. With 10-pixel characters and max_width 50, "ab cdefgh i" becomes "ab",
  // "cdefg" and "h i": the tail of a broken word stays in the line, and the next word may join it.
  for (const QString& word : text.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
    const QString joined = line.isEmpty() ? word : line + QLatin1Char(' ') + word;
    if (fits(joined)) {
      line = joined;
      continue;
    }
    flush();
    if (fits(word)) {
      line = word;
      continue;
    }
    for (const QChar c : word) {  // a word wider than the room on its own
      // A character goes into an empty line unmeasured, so even a width below one character still
      // makes progress.
      if (!line.isEmpty() && !fits(line + c)) flush();
      line += c;
    }
  }
  flush();
  // Reached by a too wide text made of blanks alone, which splits into no words.
  if (lines.empty()) lines.push_back(text);
  return lines;
}

Scene ComputeScene(const SceneInput& input, const TextMeasure& measure) {
  return ComputeScene(input, model::CalcRhythms<double>(input.moment, input.moment, model::vAll), measure);
}

// The hand, date and clock still follow input.moment, whatever moment the given rhythms belong to.
Scene ComputeScene(const SceneInput& input, const model::Rhythms<double>& rhythms,
                   const TextMeasure& measure) {
  Scene scene;
  const int w = input.width;
  const int h = input.height;
  scene.width = w;
  scene.height = h;
  scene.preview = input.preview || !FullSceneFits(w, h);
  scene.rhythms = rhythms;

  scene.side = std::min(w, h);
  scene.off_x = (w - scene.side) / 2;
  scene.off_y = (h - scene.side) / 2;
  // The margins go in pairs: 460 is twice the 230 used for the centre and circle, as 300 is of 150
  // and 430 of 215. At 1920 x 1080 the radii are 310, 390 and 325, and the three centres meet at
  // (960, 540). Changing one number of a pair pulls the rings apart.
  scene.radius = (scene.side - 460) / 2;
  scene.centre = QPoint(scene.off_x + 230 + scene.radius, scene.off_y + 230 + scene.radius);
  scene.curve_scale = static_cast<double>(static_cast<long double>(scene.radius) / 4.1L);
  scene.badge_radius = (scene.side - 300) / 2;
  scene.badge_centre = QPoint(scene.off_x + 150 + scene.badge_radius, scene.off_y + 150 + scene.badge_radius);
  scene.label_radius = (scene.side - 430) / 2;
  scene.label_centre = QPoint(scene.off_x + 215 + scene.label_radius, scene.off_y + 215 + scene.label_radius);

  scene.background = {0, 0, w, h};
  scene.circle = {scene.off_x + 230, scene.off_y + 230, scene.off_x + scene.side - 230,
                  scene.off_y + scene.side - 230};
  // A preview that the input asks for keeps the formulas above; this branch is for windows that
  // are too small without such a request.
  if (scene.preview && !input.preview && scene.side > 0) {
    // A hosted window too small for the full scene (XScreenSaver's preview, a small window of its own):
    // the full scene's ring would shrink to a dot of (side − 460) / 2 pixels, so the dial fills the window
    // instead, with the curves in the full scene's proportion to the ring.
    scene.radius = scene.side * 2 / 5;
    // For 320 x 240 the radius is 96, the centre (160, 120), and the circle runs from (64, 24) to
    // (256, 216).
    scene.centre = QPoint(w / 2, h / 2);
    scene.curve_scale = static_cast<double>(static_cast<long double>(scene.radius) / 4.1L);
    scene.circle = {scene.centre.x() - scene.radius, scene.centre.y() - scene.radius,
                    scene.centre.x() + scene.radius, scene.centre.y() + scene.radius};
  }
  // Needs the rhythms and the final centre and curve_scale, so it has to follow the small-window
  // branch.
  PlotCurves(scene);
  if (scene.preview) return scene;

  const bool ru = input.russian;
  if (input.key_ends_run) {
    scene.close_hint = MakeText(measure,
                                ru ? QStringLiteral("Нажмите любую клавишу, чтобы закрыть")
                                   : QStringLiteral("Press any key to close"),
                                kCloseHintFont, kSceneGrey);
    scene.close_hint.top_left = QPoint(10, 10);
  }

  scene.subtitle = CentredText(measure,
                               ru ? QStringLiteral("АКТИВНОСТЬ ПАМЯТИ ЧЕЛОВЕКА В ЭТОТ ЧАС")
                                  : QStringLiteral("HUMAN MEMORY ACTIVITY THIS HOUR"),
                               kSubtitleFont, kSceneGrey, w);
  scene.subtitle.top_left.setY(h - scene.subtitle.size.height() - 30);

  scene.title_line = CentredText(measure, TitleLine(ru), kTitleFont, kSceneGrey, w);
  scene.title_line.top_left.setY(35);

  // j = 6 is the bottom, 12 the right, 18 the top and 24 the left. The hour labels below use the
  // same angles, so each label lines up with its dot.
  for (int j = 1; j <= 24; ++j) {
    const QPoint p = RingPoint(scene.centre, scene.radius, 2.0L * j * kPi / 24.0L - kPi / 2.0L);
    scene.hour_dots.push_back(Around(p, 3));
  }

  const int minute = input.moment.Hour() * 60 + input.moment.Minute();
  // Subtracting makes the hand run clockwise from midnight at the left: 06:00 is at the top, 12:00
  // at the right and 18:00 at the bottom, matching the labels. 14:30 is minute 870, or 217.5
  // degrees past the left, which is the lower right.
  scene.hand_end = RingPoint(scene.centre, scene.radius, -kPi / 2.0L - minute * 2.0L * kPi / 1440.0L);
  scene.hand_dot = Around(scene.hand_end, 5);

  for (int k = 0; k < model::kMemoryCount; ++k) {
    SceneBadge badge;
    badge.type = 6 - k;
    badge.percent = scene.rhythms.percent[badge.type];
    badge.picture = static_cast<model::MoodClass>(model::SmileImage(badge.percent));
    badge.point = RingPoint(scene.badge_centre, scene.badge_radius, 2.0L * k * kPi / 7.0L - kPi / 2.0L);
    badge.picture_top_left = badge.point - QPoint(kPictureSize / 2, kPictureSize / 2);

    badge.percent_text =
        MakeText(measure, QString::number(badge.percent) + QLatin1Char('%'), kPercentFont, kSceneBlack);
    badge.percent_text.top_left = QPoint(badge.point.x() - badge.percent_text.size.width() / 2,
                                         badge.point.y() - badge.percent_text.size.height() / 2);

    // These are the positions left of the centre: k = 0 is straight left, 1 lower left and 6 upper
    // left. Positions 2 and 5 lie slightly to the right of it, so their texts run right. A change
    // to the angle formula above must be carried over here.
    badge.left_side = k == 0 || k == 1 || k == 6;
    const QString title = Utf8((ru ? MemoryTitlesRu : MemoryTitlesEn)[badge.type]);
    const auto& texts = ru ? MemoryTextsRu : MemoryTextsEn;
    const std::string_view row = texts[badge.type][model::PercentBand(badge.percent)];
    // Typography is applied before splitting and measuring, so the fitted widths are those of the
    // final text.
    const std::vector<QString> lines = SplitDescription(ru ? Utf8(model::RussianTypography(row)) : Utf8(row));
    LayoutBadgeTexts(badge, title, lines, w, h, measure);
    scene.badges.push_back(std::move(badge));
  }

  for (int j = 1; j <= 24; ++j) {
    const QPoint p = RingPoint(scene.label_centre, scene.label_radius, 2.0L * j * kPi / 24.0L - kPi / 2.0L);
    // 24 - j counts down as the angle grows, which makes the hours run clockwise, from "23" at j =
    // 1 to "00" at j = 24.
    SceneText label = MakeText(measure, TwoDigitText(24 - j), kSmallFont, kSceneWhite);
    label.top_left = QPoint(p.x() - label.size.width() / 2, p.y() - label.size.height() / 2);
    scene.hour_labels.push_back(std::move(label));
  }

  scene.date = CentredText(measure, DateCaption(input.moment, ru), kDateFont, kSceneWhite, w);
  // The date ends 10 pixels above the window's middle and the time starts 10 below it, leaving a
  // gap of 20 whatever fonts the fitting chose.
  scene.date.top_left.setY(h / 2 - scene.date.size.height() - 10);
  scene.time = CentredText(measure, ClockText(input.moment, input.time_separator), kTimeFont, kSceneWhite, w);
  scene.time.top_left.setY(h / 2 + 10);
  return scene;
}

}  // namespace zentrova::saver
