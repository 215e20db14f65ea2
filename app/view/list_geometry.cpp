/*
 * Computes positions and sizes for the two list panels and their headers, without drawing
 * anything. Heights of text rows come from RowTextLayout::Make, or from TextRowHeight for texts it
 * declines; PlaceRows, MaxTopRow and RowAt then work on the same list of heights, so painting,
 * scrolling and hit testing agree only while they are given the same heights and top row. Titles
 * and header lines go through FitText, whose results carry the downward shift that keeps a
 * shrunken text on its old baseline. The only state kept is in RowTextLayout and FittedTextCache.
 */
#include "app/view/list_geometry.h"

#include <QtMath>
#include <algorithm>
#include <limits>

namespace zentrova::view {

namespace {
// QRect::right() and bottom() name the last pixel inside, one less than these two, so mixing them
// shifts a position by a pixel.
int Right(const QRect& r) { return r.x() + r.width(); }
int Bottom(const QRect& r) { return r.y() + r.height(); }
}  // namespace

QFont ListFont(int point_size) {
  QFont font(QStringLiteral("Tahoma"), point_size);
  return font;
}

QString DisplayText(const QString& cell_text) {
  QString out;
  out.reserve(cell_text.size());
  for (qsizetype i = 0; i < cell_text.size(); ++i) {
    const QChar c = cell_text.at(i);
    if (c == u'\r' || c == u'\n') {
      // A CR LF or LF CR pair is one break.
      if (i + 1 < cell_text.size()) {
        const QChar next = cell_text.at(i + 1);
        // Only two different characters make a pair: CR LF CR LF gives two breaks, and LF LF stays
        // two, so blank lines survive.
        if ((next == u'\r' || next == u'\n') && next != c) ++i;
      }
      out += u'\n';
    } else {
      out += c;
    }
  }
  return out;
}

QRect TextBox(const QRect& cell) {
  // A QRect made from two points includes the second one, hence the − 1. A 273-wide cell at x 0
  // gives x 5..267, a text width of 263.
  return QRect(QPoint(cell.x() + 5, cell.y() + 3), QPoint(Right(cell) - 5 - 1, Bottom(cell) - 1));
}

QRect MeasureWrappedText(const QFontMetrics& metrics, const QRect& box, const QString& cell_text) {
  // The height must not limit the wrapped text; a quarter of the int range still leaves room to
  // add the box's y without overflow.
  const QRect tall(box.x(), box.y(), box.width(), std::numeric_limits<int>::max() / 4);
  const QRect bounds =
      metrics.boundingRect(tall, Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap, DisplayText(cell_text));
  return QRect(box.topLeft(), QSize(bounds.width(), bounds.height()));
}

int TextRowHeight(const QFontMetrics& metrics, int column_width, const QString& cell_text) {
  // Only the box's width counts here, since the measuring replaces its height; any row height
  // would do.
  const QRect box = TextBox(QRect(0, 0, column_width, kHintTitleRowHeight));
  return MeasureWrappedText(metrics, box, cell_text).height() + kTextRowExtra;
}

std::optional<RowTextLayout> RowTextLayout::Make(const QFont& font, int column_width,
                                                 const QString& cell_text) {
  // A static text breaks its lines only at line separators, not at line feeds.
  const QString text = DisplayText(cell_text).replace(u'\n', QChar::LineSeparator);
  if (text.isEmpty()) return std::nullopt;
  for (const QChar c : text) {
    // One such character anywhere rejects the whole text, so the caller must be ready to measure
    // and paint the row without a layout.
    if (c == u'\t' || c.unicode() == 0x9c) return std::nullopt;
    switch (c.direction()) {
      case QChar::DirR:
      case QChar::DirAL:
      case QChar::DirAN:
      case QChar::DirRLE:
      case QChar::DirRLO:
      case QChar::DirRLI:
      case QChar::DirLRE:
      case QChar::DirLRO:
      case QChar::DirPDF:
      case QChar::DirLRI:
      case QChar::DirFSI:
      case QChar::DirPDI:
        return std::nullopt;
      default:
        break;
    }
  }
  const QRect box = TextBox(QRect(0, 0, column_width, kHintTitleRowHeight));
  auto layout = std::make_unique<QTextLayout>(text, font);
  // Keeps the shaped glyphs after endLayout, so that GlyphRuns need not shape the text again.
  layout->setCacheEnabled(true);
  // Lines placed as a static text places them: each a line's height below the last, its leading included.
  // The measuring puts the font's leading between lines instead, and counts a line without its own.
  const qreal font_leading = QFontMetricsF(font).leading();
  qreal y = 0;
  // Starting one leading below zero cancels the leading that the first line adds. With a leading
  // of 2 and three lines of 15 the sum is −2 + 3 × 17 = 49, which is three lines and two gaps.
  qreal measured = -font_leading;
  layout->beginLayout();
  for (QTextLine line = layout->createLine(); line.isValid(); line = layout->createLine()) {
    line.setLeadingIncluded(true);
    line.setLineWidth(box.width());
    line.setPosition(QPointF(0, y));
    y += line.height();
    // A negative leading pulls the next line up, rounded towards zero: −1.5 moves it by 1.
    if (line.leading() < 0) y += qCeil(line.leading());
    measured += font_leading + qCeil(line.ascent() + line.descent());
  }
  layout->endLayout();
  // Rounds outwards to whole pixels. The top is already whole, so only the bottom grows: a
  // measured 48.2 gives 49.
  const int height = QRectF(box.x(), box.y(), box.width(), measured).toAlignedRect().height();
  return RowTextLayout(std::move(layout), height);
}

RowTextLayout::RowTextLayout(std::unique_ptr<QTextLayout> layout, int height)
    : layout_(std::move(layout)), height_(height) {}

const QList<QGlyphRun>& RowTextLayout::GlyphRuns() {
  // The layout's presence marks that the runs are not made yet. Dropping it frees its memory, and
  // Height still works because the height was stored apart.
  if (layout_) {
    glyph_runs_ = layout_->glyphRuns();
    layout_.reset();
  }
  return glyph_runs_;
}

// A 273 × 50 cell at the origin gives x 213, y 30 and a size of 50 × 17.
QRect BadgeOutline(const QRect& cell) {
  const int left = cell.x() + Right(cell) - 60;
  const int top = Bottom(cell) - 20;
  const int right = Right(cell) - 10;
  const int bottom = Bottom(cell) - 3;
  return QRect(left, top, right - left, bottom - top);
}

// In that cell the badge's middle is x 238, so a text 30 wide starts at 223.
QPoint PercentTextPos(const QRect& cell, int text_width) {
  return QPoint(cell.x() + Right(cell) - 35 - text_width / 2, Bottom(cell) - 20);
}

QPoint MoodPicturePos(const QRect& cell) { return QPoint(cell.x() + 5, cell.y()); }
QPoint HintTitlePos(const QRect& cell) { return QPoint(cell.x() + 60, cell.y() + 8); }
QPoint PointTitlePos(const QRect& cell) { return QPoint(cell.x() + 5, cell.y() + 3); }

// Tries each size from the preferred one down by whole points and stops at the first that fits.
// The smallest size is not tested in the loop: elidedText returns the text whole if it fits there
// and cuts it otherwise.
FittedText FitText(const QString& text, int point_size, int room) {
  const int ascent = QFontMetrics(ListFont(point_size)).ascent();
  const auto fitted = [&](const QString& shown, int size, const QFontMetrics& metrics) {
    // Texts are placed by their top, so a smaller font would stand higher. If the ascent falls
    // from 21 to 16, the shift of 5 brings the baseline back.
    return FittedText{shown, size, ascent - metrics.ascent(), metrics.horizontalAdvance(shown)};
  };
  for (int size = point_size; size > kMinTitlePointSize; --size) {
    const QFontMetrics metrics(ListFont(size));
    if (metrics.horizontalAdvance(text) <= room) return fitted(text, size, metrics);
  }
  // A preferred size already below the minimum is kept, not enlarged.
  const int smallest = std::min(point_size, kMinTitlePointSize);
  const QFontMetrics metrics(ListFont(smallest));
  return fitted(metrics.elidedText(text, Qt::ElideRight, std::max(room, 0)), smallest, metrics);
}

// The returned reference lasts only until a later call adds an entry, which may move or clear the
// table; copy the result to hold it longer.
const FittedText& FittedTextCache::Fit(const QString& text, int point_size, int room) {
  Key key{text, point_size, room};
  auto found = fitted_.constFind(key);
  if (found != fitted_.constEnd()) return *found;
  // Titles are few; captions change once a day at most. Start afresh rather than grow without end.
  if (fitted_.size() >= 256) fitted_.clear();
  return *fitted_.insert(std::move(key), FitText(text, point_size, room));
}

// For the 273-wide column this is 273 − 5 − 60 = 208, and the points title below gets 213 − 4 − 5
// = 204.
int HintTitleRoom(const QRect& cell) { return Right(cell) - 5 - HintTitlePos(cell).x(); }
int PointTitleRoom(const QRect& cell) { return BadgeOutline(cell).x() - 4 - PointTitlePos(cell).x(); }

// Heights of 50, 61 and 50 in a viewport of 100 place two rows, at y 0 and 50; the second keeps
// its full height of 61 although it is cut at the bottom.
std::vector<RowPlacement> PlaceRows(const std::vector<int>& heights, int top_row, int column_width,
                                    int viewport_height) {
  std::vector<RowPlacement> placed;
  int y = 0;
  for (int row = std::max(top_row, 0); row < static_cast<int>(heights.size()) && y < viewport_height; ++row) {
    const int h = heights[static_cast<std::size_t>(row)];
    placed.push_back({row, QRect(0, y, column_width, h)});
    y += h;
  }
  return placed;
}

// Adds heights from the last row upwards until they overflow, then answers the row after that one.
// With 50, 60, 50, 60 and a viewport of 120, rows 3 and 2 take 110 and row 1 overflows, so the
// result is 2. The min matters when the last row alone is too tall: it still must be reachable.
int MaxTopRow(const std::vector<int>& heights, int viewport_height) {
  int below = 0;  // height of the rows from `row` to the end
  for (int row = static_cast<int>(heights.size()) - 1; row >= 0; --row) {
    below += heights[static_cast<std::size_t>(row)];
    if (below > viewport_height) return std::min(row + 1, static_cast<int>(heights.size()) - 1);
  }
  return 0;
}

// A row's lower edge belongs to the next row. The viewport's height is not checked, so a position
// below it can still name a row.
int RowAt(const std::vector<int>& heights, int top_row, int column_width, QPoint pos) {
  if (pos.x() < 0 || pos.x() >= column_width || pos.y() < 0) return -1;
  int y = 0;
  for (int row = std::max(top_row, 0); row < static_cast<int>(heights.size()); ++row) {
    y += heights[static_cast<std::size_t>(row)];
    if (pos.y() < y) return row;
  }
  return -1;
}

int CenteredLeft(int width, int text_width) { return (width - text_width) / 2; }
int HintHeaderTitleLeft(int width, int text_width) { return (width - text_width - kWordButtonSize) / 2; }

namespace {
// Space kept between a header's text and the panel's edge or the Word button.
constexpr int kHeaderMargin = 2;
}  // namespace

// The room left is 290 − 25 − 4 = 261 in a 290-wide panel. A title that fills it lands exactly at
// the left margin of 2.
HeaderLine HintHeaderLine(const QString& title, int width) {
  const FittedText fit = FitText(title, 13, width - kWordButtonSize - 2 * kHeaderMargin);
  return {fit.text, fit.point_size,
          QPoint(std::max(kHeaderMargin, HintHeaderTitleLeft(width, fit.width)), 1 + fit.top_shift)};
}

std::vector<HeaderLine> PointHeaderLines(const QString& title, const QString& second_line,
                                         const QString& favourable_label, const QString& caption, int width) {
  std::vector<HeaderLine> lines;
  // The room is counted from the leftmost place allowed, so a line pushed right still ends before
  // the right margin. A title 261 wide in 290 would centre at 14, is moved to 27 and ends at 288.
  const auto add = [&](const QString& text, int point_size, int top, int min_left) {
    const FittedText fit = FitText(text, point_size, width - min_left - kHeaderMargin);
    const int left = std::max(min_left, CenteredLeft(width, fit.width));
    lines.push_back({fit.text, fit.point_size, QPoint(left, top + fit.top_shift)});
  };
  add(title, 12, 4, kWordButtonSize + kHeaderMargin);
  add(second_line, 12, 24, kHeaderMargin);
  // The label is dropped along with an empty caption, so the result has either two lines or four.
  if (!caption.isEmpty()) {
    add(favourable_label, 11, 42, kHeaderMargin);
    add(caption, 11, 59, kHeaderMargin);
  }
  return lines;
}

}  // namespace zentrova::view
