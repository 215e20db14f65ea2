#pragma once
// Where things go in the two list panels: row layout and scrolling, the text rows' measured height, the
// badge, the percent and the title of a title row, and the header lines. Pure functions; the painters
// only draw what these return.
//
// Cells are QRects in the grid's viewport. A cell's "right" and "bottom" below are the first pixel past it
// (x + width, y + height), so the positions read as the classic grid's cell rectangle does.

#include <QFont>
#include <QFontMetrics>
#include <QGlyphRun>
#include <QHash>
#include <QList>
#include <QPoint>
#include <QRect>
#include <QString>
#include <QStringList>
#include <QTextLayout>
#include <memory>
#include <optional>
#include <vector>

namespace zentrova::view {

inline constexpr int kListColumnWidth = 273;
inline constexpr int kListPanelWidth = 290;
inline constexpr int kHintTitleRowHeight = 50;   // also every advice row's height before its first paint
inline constexpr int kPointTitleRowHeight = 25;  // also every points row's height before its first paint
inline constexpr int kHintHeaderHeight = 25;
inline constexpr int kPointHeaderHeight = 80;
inline constexpr int kWordButtonSize = 25;
// The text row's height is its measured text height plus this.
inline constexpr int kTextRowExtra = 11;

// The lists' font: Tahoma at `point_size` (the system substitutes a look-alike when it is missing).
QFont ListFont(int point_size);

// The cell text with its line breaks (CR LF, LF CR, a lone CR or LF) made single line feeds, as the
// text is shown; the row model keeps the text exactly as filled.
QString DisplayText(const QString& cell_text);

// The text box of a text row: the cell inset 3 from the top and 5 from the left and the right.
QRect TextBox(const QRect& cell);
// The box that `cell_text`, wrapped at word boundaries to the width of `box`, takes from box's top-left.
QRect MeasureWrappedText(const QFontMetrics& metrics, const QRect& box, const QString& cell_text);
// Measured height of the text wrapped in a text row of a `column_width`-wide column, plus kTextRowExtra.
int TextRowHeight(const QFontMetrics& metrics, int column_width, const QString& cell_text);

// A text row's text laid out once, both to measure and to paint it: wrapped at word boundaries to the width
// of the text box of a `column_width`-wide column. Its height is what MeasureWrappedText measures, and its
// glyph runs are the glyphs, at the positions, that a static text (QStaticText) of the text with its line
// feeds made line separators draws. Move-only.
class RowTextLayout {
 public:
  // The layout of `cell_text` in `font`; nullopt where the measuring treats the text otherwise than a static
  // text does (it rewrites tabs and U+009C and ignores the direction of right-to-left text) and for an empty
  // text: such a row is measured and painted each its own way.
  static std::optional<RowTextLayout> Make(const QFont& font, int column_width, const QString& cell_text);

  // MeasureWrappedText's height of the text.
  int Height() const { return height_; }
  // Positions from the text box's top-left. Made at the first call, so that a row never painted costs only
  // its layout.
  const QList<QGlyphRun>& GlyphRuns();

 private:
  RowTextLayout(std::unique_ptr<QTextLayout> layout, int height);

  std::unique_ptr<QTextLayout> layout_;  // until the glyph runs are made
  QList<QGlyphRun> glyph_runs_;
  int height_ = 0;
};

// The badge's outline in a title row: the pixels from (left + right − 60, bottom − 20) up to, not
// including, (right − 10, bottom − 3). For the 273-wide column, x 213..262.
QRect BadgeOutline(const QRect& cell);
// Top-left of the percent text, centred on the badge: (left + right − 35 − text_width div 2, bottom − 20).
QPoint PercentTextPos(const QRect& cell, int text_width);
// Top-left of the mood picture and of the title in an advice title row, and of the title in a points one.
QPoint MoodPicturePos(const QRect& cell);
QPoint HintTitlePos(const QRect& cell);
QPoint PointTitlePos(const QRect& cell);

// Titles keep their size while they fit their room; a longer one is drawn smaller, down to this size, and
// below it cut with "…".
inline constexpr int kMinTitlePointSize = 8;
// A text made to fit its room: the largest size from the preferred one down to kMinTitlePointSize at which
// it fits whole, else kMinTitlePointSize and the text elided. `top_shift` moves the smaller text down so
// that it stands on the line of the preferred size.
struct FittedText {
  QString text;
  int point_size = 0;
  int top_shift = 0;
  int width = 0;  // of `text` at `point_size`
};
FittedText FitText(const QString& text, int point_size, int room);
// Remembers what FitText gave, so a text is measured once however often it is painted.
class FittedTextCache {
 public:
  const FittedText& Fit(const QString& text, int point_size, int room);

 private:
  struct Key {
    QString text;
    int point_size;
    int room;
    friend bool operator==(const Key&, const Key&) = default;
    friend size_t qHash(const Key& key, size_t seed) noexcept {
      return ::qHash(key.text, seed) ^ ::qHash(key.point_size * 65599 + key.room, seed);
    }
  };
  QHash<Key, FittedText> fitted_;
};
// The width a title row's title may take. An advice title sits above the badge and may reach 5 pixels
// short of the cell's right; a points title shares the badge's line and stops 4 pixels before it.
int HintTitleRoom(const QRect& cell);
int PointTitleRoom(const QRect& cell);

// One row placed in the viewport.
struct RowPlacement {
  int row = 0;
  QRect cell;
};
// The rows shown from `top_row` down, laid one under the other from y = 0 in a column `column_width`
// wide, as far as `viewport_height` reaches (the last one may be cut).
std::vector<RowPlacement> PlaceRows(const std::vector<int>& heights, int top_row, int column_width,
                                    int viewport_height);
// The largest first row the scroll bar can reach: the first row from which all the remaining rows fit.
// 0 means everything fits and no scroll bar is shown.
int MaxTopRow(const std::vector<int>& heights, int viewport_height);
// The row under `pos` in the viewport, or −1 outside the cells (right of the column or below the rows).
int RowAt(const std::vector<int>& heights, int top_row, int column_width, QPoint pos);

// Left edge of a text centred in `width` (may be negative for a text wider than that).
int CenteredLeft(int width, int text_width);
// Left edge of the advice header's title: centred in the width left of the Word button.
int HintHeaderTitleLeft(int width, int text_width);

// One text of a header, drawn with its top-left corner at `pos`.
struct HeaderLine {
  QString text;
  int point_size = 0;
  QPoint pos;
};
// The advice header: its title in 13 points at the top, centred left of the Word button and made to fit
// between the left edge and the button.
HeaderLine HintHeaderLine(const QString& title, int width);
// The points header: the chosen type's title and `second_line` in 12 points at tops 4 and 24; when
// `caption` (the favourable time) is not empty, `favourable_label` and `caption` in 11 points at 42 and 59.
// Each line is centred; the title, which shares its line with the Word button at the top-left, moves right
// of the button when centring would put it under it, and every line is made to fit the panel.
std::vector<HeaderLine> PointHeaderLines(const QString& title, const QString& second_line,
                                         const QString& favourable_label, const QString& caption, int width);
// Remembers the lines a header last measured, so that a header is measured once per set of texts and width
// however often it is painted.
class HeaderLinesCache {
 public:
  // The lines of `texts` at `width`: what `measure()` returns when either differs from the last call, else
  // the lines kept from it.
  template <class Measure>
  const std::vector<HeaderLine>& Lines(const QStringList& texts, int width, Measure measure) {
    if (!measured_ || width != width_ || texts != texts_) {
      lines_ = measure();
      texts_ = texts;
      width_ = width;
      measured_ = true;
    }
    return lines_;
  }

 private:
  bool measured_ = false;
  QStringList texts_;
  int width_ = 0;
  std::vector<HeaderLine> lines_;
};

}  // namespace zentrova::view
