/*
 * Paints a finished Scene with QPainter and supplies the fonts, mood pictures and GDI-style
 * rectangles for it. SaverFonts can serve both layout and painting: its Measurer reports text
 * sizes from the same cached fonts that DrawText uses. DrawScene works from back to front, and its
 * shapes take the pen and brush set last, so the order of state changes matters as much as the
 * order of drawing. DrawLockNotice stands apart, with its own font and a restored painter.
 */
#include "saver/scene_paint.h"

#include <QFile>
#include <QFontDatabase>
#include <QFontMetrics>
#include <QPainter>
#include <algorithm>
#include <array>

namespace zentrova::saver {

namespace {

// Leaves its font and pen on the painter, so shapes drawn afterwards must set their pen again.
void DrawText(QPainter& painter, SaverFonts& fonts, const SceneText& item) {
  if (item.text.isEmpty()) return;
  painter.setFont(fonts.Font(item.font_height));
  painter.setPen(QColor::fromRgb(item.colour));
  // The scene gives the cell's top-left corner; QPainter places the baseline.
  painter.drawText(item.top_left.x(), item.top_left.y() + fonts.Ascent(item.font_height), item.text);
}

void DrawShape(QPainter& painter, const GdiRect& rect, bool ellipse) {
  const QRect shape = GdiShapeRect(rect);
  // A width of 0 is still drawn, as it stands for a shape one pixel across; equal corners give -1
  // and are skipped.
  if (shape.width() < 0 || shape.height() < 0) return;
  if (ellipse) {
    painter.drawEllipse(shape);
  } else {
    painter.drawRect(shape);
  }
}

}  // namespace

const QFont& SaverFonts::Font(int cell_height) {
  auto found = fonts_.find(cell_height);
  if (found != fonts_.end()) return found->second;
  QFont font(QStringLiteral("Tahoma"));
  font.setWeight(QFont::Normal);
  const int wanted = std::max(1, cell_height);
  const auto cell = [&font](int pixel_size) {
    font.setPixelSize(pixel_size);
    const QFontMetrics metrics(font);
    return metrics.ascent() + metrics.descent();
  };
  int size = wanted;
  const int first = cell(size);
  if (first > wanted) {
    // Scales the size by how far the first try overshot. Wanted 20 with a measured cell of 24
    // gives 400 / 24 + 1 = 17, and the loop steps down from there until the cell is 20 or less, or
    // the size is 1.
    size = std::max(1, wanted * wanted / first + 1);
    while (size > 1 && cell(size) > wanted) --size;
  }
  // Needed because the lambda leaves the last tried size in the font, and the loop stops at size 1
  // without trying it.
  font.setPixelSize(size);
  return fonts_.emplace(cell_height, font).first->second;
}

QSize SaverFonts::Measure(int cell_height, const QString& text) {
  const QFontMetrics metrics(Font(cell_height));
  return QSize(metrics.horizontalAdvance(text), metrics.ascent() + metrics.descent());
}

int SaverFonts::Ascent(int cell_height) { return QFontMetrics(Font(cell_height)).ascent(); }

TextMeasure SaverFonts::Measurer() {
  return [this](int cell_height, const QString& text) { return Measure(cell_height, text); };
}

QImage SaverPicture(model::MoodClass mood) {
  static constexpr std::array<const char*, 3> kNames = {":/saver/good.bmp", ":/saver/normal.bmp",
                                                        ":/saver/bad.bmp"};
  const std::size_t index = std::min<std::size_t>(mood, kNames.size() - 1);
  return QImage(QString::fromLatin1(kNames[index]));
}

// Corners 10 and 14, in either order, give left 10 and width 3, so the outline covers pixels 10 to
// 13.
QRect GdiShapeRect(const GdiRect& rect) {
  const int left = std::min(rect.left, rect.right);
  const int right = std::max(rect.left, rect.right);
  const int top = std::min(rect.top, rect.bottom);
  const int bottom = std::max(rect.top, rect.bottom);
  // A 1-pixel outline of QRect(l, t, w, h) covers l..l + w; GDI's covers left..right - 1.
  return QRect(left, top, right - left - 1, bottom - top - 1);
}

void DrawLockNotice(QPainter& painter, const QRect& area, const QString& notice) {
  // Below 40 pixels the two margins would make the panel's size negative.
  if (notice.isEmpty() || area.width() < 40 || area.height() < 40) return;
  constexpr int kMargin = 20;
  constexpr int kPadding = 12;
  QFont font(QStringLiteral("Tahoma"));
  font.setPixelSize(16);
  painter.save();
  painter.setFont(font);
  const int width = std::min(area.width() - 2 * kMargin, 900);
  const int flags = Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap;
  // Measured at the width the text is later drawn in, so the line breaks match: an area 1000 wide
  // gives a panel of 900 with 876 for text.
  const QRect text_bounds = painter.boundingRect(QRect(0, 0, width - 2 * kPadding, area.height()), flags, notice);
  const int height = std::min(text_bounds.height() + 2 * kPadding, area.height() - 2 * kMargin);
  const QRect panel(area.left() + (area.width() - width) / 2, area.top() + kMargin, width, height);
  painter.setPen(QPen(QColor::fromRgb(kSceneBlack), 1));
  painter.setBrush(QColor::fromRgb(kLockNoticeFill));
  painter.drawRect(panel.adjusted(0, 0, -1, -1));
  painter.drawText(panel.adjusted(kPadding, kPadding, -kPadding, -kPadding), flags, notice);
  painter.restore();
}

void DrawScene(QPainter& painter, const Scene& scene, SaverFonts& fonts) {
  painter.setRenderHint(QPainter::Antialiasing, false);
  painter.setBackgroundMode(Qt::TransparentMode);

  painter.setPen(QPen(QColor::fromRgb(kSceneBlack), 1));
  painter.setBrush(QColor::fromRgb(kSceneBackground));
  DrawShape(painter, scene.background, false);

  // Only the pen changes: the background brush still fills the circle, so the curves must come
  // after it.
  painter.setPen(QPen(QColor::fromRgb(kSceneWhite), 1));
  DrawShape(painter, scene.circle, true);

  for (std::size_t type = 0; type < scene.curves.size(); ++type) {
    const auto& pixels = scene.curves[type];
    if (pixels.empty()) continue;
    painter.setPen(QPen(QColor::fromRgb(MemoryColour(static_cast<int>(type))), 1));
    painter.drawPoints(pixels.data(), static_cast<int>(pixels.size()));
  }
  // Without this return the default hand_end of (0, 0) would draw a grey line from the centre to
  // the corner.
  if (scene.preview) return;

  DrawText(painter, fonts, scene.close_hint);
  DrawText(painter, fonts, scene.subtitle);
  DrawText(painter, fonts, scene.title_line);

  painter.setPen(QPen(QColor::fromRgb(kSceneWhite), 1));
  painter.setBrush(QColor::fromRgb(kSceneWhite));
  for (const GdiRect& dot : scene.hour_dots) DrawShape(painter, dot, true);

  painter.setPen(QPen(QColor::fromRgb(kSceneGrey), 1));
  painter.setBrush(QColor::fromRgb(kSceneGrey));
  painter.drawLine(scene.centre, scene.hand_end);
  DrawShape(painter, scene.hand_dot, true);

  const std::array<QImage, 3> pictures = {SaverPicture(model::kMoodGood), SaverPicture(model::kMoodNormal),
                                          SaverPicture(model::kMoodBad)};
  for (const SceneBadge& badge : scene.badges) {
    const QImage& picture = pictures[std::min<std::size_t>(badge.picture, 2)];
    // A picture that failed to load is left out, and the badge's texts still appear.
    if (!picture.isNull()) painter.drawImage(badge.picture_top_left, picture);
    DrawText(painter, fonts, badge.percent_text);
    DrawText(painter, fonts, badge.title);
    for (const SceneText& line : badge.lines) DrawText(painter, fonts, line);
  }

  for (const SceneText& label : scene.hour_labels) DrawText(painter, fonts, label);
  DrawText(painter, fonts, scene.date);
  DrawText(painter, fonts, scene.time);
}

}  // namespace zentrova::saver
