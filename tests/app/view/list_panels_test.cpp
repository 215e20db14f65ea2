// The painted panels, rendered offscreen: badges, percents, row heights, hover marks, selection by a
// button release, the points header with and without a favourable time, and the scroll bar.
#include <gtest/gtest.h>

#include <QEnterEvent>
#include <QFontMetrics>
#include <QImage>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QSignalSpy>

#include "app/content/list_refill.h"
#include "app/view/hint_panel.h"
#include "app/view/list_geometry.h"
#include "app/view/mood_icons.h"
#include "app/view/paint_primitives.h"
#include "app/view/point_panel.h"
#include "model/bands.h"
#include "model/luck_search.h"
#include "model/memory_titles.h"
#include "model/moment.h"
#include "tests/support/app_support.h"
#include "tests/support/content_fixture.h"

namespace zentrova::view {
namespace {

using app::ListRefiller;
using app::MakeHintRows;
using app::MakePointRows;
using testing::FixtureDatabase;
using testing::FixtureOptions;
using testing::MakeMemory;

constexpr std::array<int, 7> kPercents = {50, 20, 95, 30, 70, 9, 91};

const QColor kGreen(0, 128, 0), kYellow(255, 255, 0), kRed(255, 0, 0), kCream(255, 251, 240);

model::Moment April9() { return *model::Moment::FromFields(2020, 4, 9, 12, 0); }

QImage Render(QWidget& widget) { return widget.grab().toImage().convertToFormat(QImage::Format_RGB32); }

bool IsDark(QRgb c) { return qRed(c) < 90 && qGreen(c) < 90 && qBlue(c) < 90; }
bool IsLight(QRgb c) { return qRed(c) > 200 && qGreen(c) > 200 && qBlue(c) > 200; }
bool IsPurplish(QRgb c) { return qRed(c) > 90 && qBlue(c) > 90 && qGreen(c) < 60; }

// Counts the pixels of `area` that satisfy `test`.
template <class Test>
int Count(const QImage& image, const QRect& area, Test test) {
  int n = 0;
  for (int y = area.top(); y <= area.bottom(); ++y)
    for (int x = area.left(); x <= area.right(); ++x) n += test(image.pixel(x, y)) ? 1 : 0;
  return n;
}

// Sends a mouse event to the grid's viewport at `pos`.
void Mouse(ListGrid& grid, QEvent::Type type, QPoint pos, Qt::MouseButton button = Qt::NoButton) {
  const Qt::MouseButtons buttons = type == QEvent::MouseButtonPress ? Qt::MouseButtons(button) : Qt::NoButton;
  QMouseEvent event(type, QPointF(pos), grid.viewport()->mapToGlobal(QPointF(pos)), button, buttons,
                    Qt::NoModifier);
  QCoreApplication::sendEvent(grid.viewport(), &event);
}

class ListPanelsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    testing::EnsureApplication();
    dm_ = db_.OpenModule(&english_);
  }
  bool english_ = true;
  FixtureDatabase db_{testing::WithHintRepeat(1)};
  std::unique_ptr<data::TDataModuleDM> dm_;
};

TEST_F(ListPanelsTest, AdviceTitleRowsShowBadgeInMoodColourAndCentredPercent) {
  HintPanel panel;
  const view::MemoryArray memory = MakeMemory(kPercents);
  panel.SetRows(MakeHintRows(memory, false, *dm_).rows, memory);
  panel.show();
  const QImage image = Render(panel);
  const QColor expected[] = {kGreen, kYellow, kRed, kGreen, kGreen, kRed, kRed};
  for (int k = 0; k < 4; ++k) {  // the first rows that are on screen whole
    SCOPED_TRACE(k);
    const QRect cell = panel.Grid()->CellRect(2 * k).translated(0, kHintHeaderHeight);
    ASSERT_LE(cell.bottom(), image.height());
    // The badge's fill, left of the percent; its grey outline at x = 213 and 262.
    EXPECT_EQ(QColor(image.pixel(217, cell.bottom() - 11)), expected[k]);
    EXPECT_EQ(QColor(image.pixel(213, cell.bottom() - 11)), QColor(128, 128, 128));
    EXPECT_EQ(QColor(image.pixel(262, cell.bottom() - 11)), QColor(128, 128, 128));
    EXPECT_NE(QColor(image.pixel(264, cell.bottom() - 11)), QColor(128, 128, 128));
    // The percent's ink is centred on x = 238: dark on the yellow and red badges, light on the green one,
    // where black would not reach 4.5:1.
    const QRect text_band(214, cell.bottom() - 19, 48, 15);
    const auto ink = expected[k] == kGreen ? IsLight : IsDark;
    int left = 10000, right = -1;
    for (int y = text_band.top(); y <= text_band.bottom(); ++y)
      for (int x = text_band.left(); x <= text_band.right(); ++x)
        if (ink(image.pixel(x, y))) left = std::min(left, x), right = std::max(right, x);
    ASSERT_GE(right, left);
    const QString percent = QString::number(kPercents[static_cast<std::size_t>(k)]) + '%';
    const int width = QFontMetrics(ListFont(10)).horizontalAdvance(percent);
    EXPECT_NEAR((left + right) / 2.0, 238.0, 3.0);
    EXPECT_LE(right - left + 1, width);
    // The title row starts with the gradient's white row and the mood picture sits at x 5..52.
    EXPECT_EQ(QColor(image.pixel(270, cell.top())), QColor(Qt::white));
    EXPECT_NE(QColor(image.pixel(29, cell.top() + 24)), QColor(image.pixel(56, cell.top() + 24)));
  }
}

TEST_F(ListPanelsTest, TextRowHeightFollowsTheTextWithAndWithoutDescriptions) {
  const view::MemoryArray memory = MakeMemory(kPercents);
  const QFontMetrics metrics(ListFont(10));
  int previous_height = 0;
  for (const bool descript : {false, true}) {
    SCOPED_TRACE(descript ? "descriptions on" : "descriptions off");
    HintPanel panel;
    panel.SetRows(MakeHintRows(memory, descript, *dm_).rows, memory);
    panel.show();
    const QImage image = Render(panel);
    const QString shown =
        descript ? testing::Description(0) + "\n" + testing::HintText(0, 5) : testing::HintText(0, 5);
    const int measured =
        metrics.boundingRect(QRect(0, 0, 263, 100000), Qt::AlignLeft | Qt::TextWordWrap, shown).height();
    // Row 2 (the next title row) starts where the gradient's white first row appears below row 1.
    int next_title_top = -1;
    for (int y = kHintHeaderHeight + 50; y < image.height(); ++y) {
      if (QColor(image.pixel(270, y)) == QColor(Qt::white)) {
        next_title_top = y - kHintHeaderHeight;
        break;
      }
    }
    EXPECT_EQ(next_title_top, 50 + measured + 11);
    EXPECT_EQ(QColor(image.pixel(270, kHintHeaderHeight + 55)), kCream);
    EXPECT_GT(next_title_top, previous_height);  // switching descriptions on makes the row grow
    previous_height = next_title_top;
  }
}

// The break between the description and the advice (line feed, carriage return) and the one before the
// level text (a lone carriage return) start a new line on screen, as the row's measured height expects.
TEST_F(ListPanelsTest, TextRowsBreakTheirLinesWhereTheTextDoes) {
  const view::MemoryArray memory = MakeMemory(kPercents);
  HintPanel hints;
  hints.SetRows(MakeHintRows(memory, true, *dm_).rows, memory);
  PointPanel points;
  points.SetRows(MakePointRows({April9(), April9(), model::vAll, 0, true}, *dm_).rows, QString(), memory);
  FixtureDatabase long_db{testing::WithHintRepeat(6)};
  const auto long_dm = long_db.OpenModule(&english_);
  HintPanel wrapped;
  wrapped.SetRows(MakeHintRows(memory, true, *long_dm).rows, memory);
  const struct {
    const char* name;
    QWidget* panel;
    ListGrid* grid;
    int header_height;
    bool two_short_parts;
  } cases[] = {{"advice_description_then_advice", &hints, hints.Grid(), kHintHeaderHeight, true},
               {"points_about_then_level", &points, points.Grid(), kPointHeaderHeight, true},
               {"advice_wrapped_after_the_break", &wrapped, wrapped.Grid(), kHintHeaderHeight, false}};
  const QFontMetrics metrics(ListFont(10));
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const QString text = c.grid->Rows().Text(1);
    c.panel->show();
    const QImage image = Render(*c.panel);
    const QRect cell = c.grid->CellRect(1).translated(0, c.header_height);
    if (c.two_short_parts) {
      // On one line both parts would fit the column, so only the break makes two lines.
      ASSERT_LT(metrics.horizontalAdvance(QString(text).remove('\r').remove('\n')), 263);
      ASSERT_EQ(c.grid->RowHeight(1), 2 * metrics.lineSpacing() + 11);
      const QRect second_line(5, cell.top() + 3 + metrics.lineSpacing(), 263, metrics.lineSpacing());
      EXPECT_GT(Count(image, second_line, IsDark), 0) << "the second part is not on a line of its own";
    }
    // Line for line, the row shows what the wrapped text drawing of its text in the text box shows.
    QImage want(cell.size(), QImage::Format_RGB32);
    want.fill(kCream);
    {
      QPainter p(&want);
      p.setFont(ListFont(10));
      p.setPen(Qt::black);
      p.drawText(TextBox(QRect(QPoint(0, 0), cell.size())), Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap,
                 DisplayText(text));
    }
    EXPECT_EQ(image.copy(cell), want);
  }
}

TEST_F(ListPanelsTest, HoverMarksFollowTheMouseAndTurnTheTitlePurple) {
  HintPanel panel;
  const view::MemoryArray memory = MakeMemory(kPercents);
  panel.SetRows(MakeHintRows(memory, false, *dm_).rows, memory);
  panel.show();
  HintGrid& grid = *panel.Grid();
  QSignalSpy changes(&panel, &HintPanel::markChanged);

  const QPoint on_title0 = grid.CellRect(0).center();
  const QPoint on_title1 = grid.CellRect(2).center();
  Mouse(grid, QEvent::MouseMove, on_title0);
  EXPECT_EQ(grid.viewport()->cursor().shape(), Qt::PointingHandCursor);
  Mouse(grid, QEvent::MouseMove, on_title1);  // quickly, without touching the text row between
  EXPECT_TRUE(panel.Marks()[0]);
  EXPECT_TRUE(panel.Marks()[1]);
  ASSERT_EQ(changes.count(), 2);

  const QImage image = Render(panel);
  for (int k : {0, 1, 2}) {
    const QRect title_area =
        QRect(60, grid.CellRect(2 * k).top() + 8, 150, 22).translated(0, kHintHeaderHeight);
    EXPECT_EQ(Count(image, title_area, IsPurplish) > 0, k < 2) << k;
  }

  QEvent leave(QEvent::Leave);
  QCoreApplication::sendEvent(&grid, &leave);
  EXPECT_FALSE(panel.Marks()[0]);  // only the lower index is cleared
  EXPECT_TRUE(panel.Marks()[1]);
  EXPECT_EQ(grid.viewport()->cursor().shape(), Qt::ArrowCursor);

  Mouse(grid, QEvent::MouseMove, grid.CellRect(1).center());  // a text row clears the next one
  EXPECT_FALSE(panel.Marks()[1]);
  EXPECT_EQ(changes.count(), 4);
  EXPECT_EQ(changes.at(3).at(0).toInt(), 1);
  EXPECT_FALSE(changes.at(3).at(1).toBool());
}

TEST_F(ListPanelsTest, MarksSetByTheStripArePainted) {
  HintPanel panel;
  const view::MemoryArray memory = MakeMemory(kPercents);
  panel.SetRows(MakeHintRows(memory, false, *dm_).rows, memory);
  panel.show();
  MemoryMarks marks{};
  marks[2] = true;
  panel.SetMarks(marks);
  const QImage image = Render(panel);
  const QRect title2 =
      QRect(60, panel.Grid()->CellRect(4).top() + 8, 150, 22).translated(0, kHintHeaderHeight);
  const QRect title0 =
      QRect(60, panel.Grid()->CellRect(0).top() + 8, 150, 22).translated(0, kHintHeaderHeight);
  EXPECT_GT(Count(image, title2, IsPurplish), 0);
  EXPECT_EQ(Count(image, title0, IsPurplish), 0);
  EXPECT_GT(Count(image, title0, IsDark), 0);
}

TEST_F(ListPanelsTest, ButtonReleaseOnATitleRowChoosesItsType) {
  const struct {
    const char* name;
    Qt::MouseButton button;
    int row;
    int chosen;  // −1: nothing chosen
  } cases[] = {{"left_on_title", Qt::LeftButton, 2, 1},
               {"right_on_title", Qt::RightButton, 4, 2},
               {"middle_on_title", Qt::MiddleButton, 0, 0},
               {"left_on_text_row", Qt::LeftButton, 3, -1}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    HintPanel panel;
    const view::MemoryArray memory = MakeMemory(kPercents);
    panel.SetRows(MakeHintRows(memory, false, *dm_).rows, memory);
    panel.show();
    QSignalSpy chosen(&panel, &HintPanel::typeChosen);
    const QPoint pos = panel.Grid()->CellRect(c.row).center();
    Mouse(*panel.Grid(), QEvent::MouseButtonPress, pos, c.button);
    Mouse(*panel.Grid(), QEvent::MouseButtonRelease, pos, c.button);
    if (c.chosen < 0) {
      EXPECT_EQ(chosen.count(), 0);
    } else {
      ASSERT_EQ(chosen.count(), 1);
      EXPECT_EQ(chosen.at(0).at(0).toInt(), c.chosen);
    }
  }
}

TEST_F(ListPanelsTest, PointsPanelOnNinthApril2020) {
  HintPanel hints;
  PointPanel points;
  points.SetHeaderTexts(QStringLiteral("and its lucky Points"), QStringLiteral("Favourable time:"));
  ListRefiller refiller(*dm_, hints, points);
  const view::MemoryArray memory = MakeMemory(kPercents);
  refiller.ShowPoints(memory, April9(), April9(), model::vAll, true);
  points.show();
  const QImage image = Render(points);

  // Header: the gradient towards type 0's colour, dark text on all four lines.
  EXPECT_EQ(QColor(image.pixel(289, 0)), QColor(Qt::white));
  for (const int top : {4, 24, 42, 59})
    EXPECT_GT(Count(image, QRect(30, top, 230, 14), IsDark), 0) << "line at " << top;

  // Title rows: each badge in the mood colour of its point's percent.
  const model::TLuckResult luck = model::FindLuckPoints(April9(), April9(), model::vAll, 0);
  for (int k = 0; k < 6; ++k) {
    const QRect cell = points.Grid()->CellRect(2 * k).translated(0, kPointHeaderHeight);
    if (cell.bottom() >= image.height()) break;
    EXPECT_EQ(cell.height(), 25) << k;
    const std::uint8_t mood = model::SmileImage(luck.Points[static_cast<std::size_t>(k)].BPercent);
    EXPECT_EQ(QColor(image.pixel(217, cell.bottom() - 11)), MoodColor(mood)) << k;
  }
  // Text rows grow to their text.
  const QFontMetrics metrics(ListFont(10));
  const QString shown = QString(points.Rows().Text(1)).replace('\r', '\n');
  EXPECT_EQ(
      points.Grid()->RowHeight(1),
      metrics.boundingRect(QRect(0, 0, 263, 100000), Qt::AlignLeft | Qt::TextWordWrap, shown).height() + 11);
}

// The longest titles of both languages in both lists: the badge and its percent stay whole, nothing
// runs past the row's right edge, and the header's title keeps clear of the Word button.
TEST_F(ListPanelsTest, LongTitlesLeaveBadgeAndPercentWhole) {
  for (const bool russian : {false, true}) {
    SCOPED_TRACE(russian ? "ru" : "en");
    view::MemoryArray memory = MakeMemory(kPercents);
    for (std::uint8_t k = 0; k < 7; ++k) {
      const std::string_view title = model::MemoryTitle(k, russian);
      memory[k].STitle = QString::fromUtf8(title.data(), qsizetype(title.size()));
    }
    HintPanel hints;
    PointPanel points;
    points.SetHeaderTexts(QStringLiteral("and its lucky Points"), QStringLiteral("Favourable time:"));
    ListRefiller refiller(*dm_, hints, points);
    hints.SetRows(MakeHintRows(memory, false, *dm_).rows, memory);
    hints.resize(kListPanelWidth, 2000);  // every row on screen
    points.resize(kListPanelWidth, 2000);
    hints.show();
    points.show();
    for (int chosen = 0; chosen < 7; ++chosen) {
      SCOPED_TRACE(chosen);
      points.SetChosen(chosen);
      refiller.ShowPoints(memory, April9(), April9(), model::vAll, true);
      const QImage image = Render(points);
      for (int k = 0; k < 6; ++k) {
        const QRect cell = points.Grid()->CellRect(2 * k).translated(0, kPointHeaderHeight);
        // The gap before the badge and the badge left of the percent hold no ink of the title.
        EXPECT_EQ(Count(image, QRect(209, cell.top(), 16, cell.height()), IsDark), 0) << k;
        // The badge's outline is whole on both sides.
        for (int y = cell.bottom() - 13; y <= cell.bottom() - 9; ++y) {  // between the rounded corners
          EXPECT_EQ(QColor(image.pixel(213, y)), QColor(128, 128, 128)) << k << " y " << y;
          EXPECT_EQ(QColor(image.pixel(262, y)), QColor(128, 128, 128)) << k << " y " << y;
        }
      }
      // The header's title: nothing under the Word button's corner, nothing at the right edge.
      const QImage header = points.Header()->grab().toImage().convertToFormat(QImage::Format_RGB32);
      EXPECT_EQ(Count(header, QRect(0, 0, kWordButtonSize + 1, 24), IsDark), 0);
      EXPECT_EQ(Count(header, QRect(288, 0, 2, 24), IsDark), 0);
      EXPECT_GT(Count(header, QRect(27, 4, 260, 20), IsDark), 0);
    }
    const QImage image = Render(hints);
    for (int k = 0; k < 7; ++k) {
      const QRect cell = hints.Grid()->CellRect(2 * k).translated(0, kHintHeaderHeight);
      // The title ends 5 pixels short of the row's right edge and stays above the badge.
      EXPECT_EQ(Count(image, QRect(268, cell.top(), 5, cell.height()), IsDark), 0) << k;
      EXPECT_EQ(Count(image, QRect(209, cell.bottom() - 20, 16, 18), IsDark), 0) << k;
      EXPECT_GT(Count(image, QRect(60, cell.top() + 8, 150, 20), IsDark), 0) << k;
    }
  }
}

TEST_F(ListPanelsTest, EmptyFavourableTimeLeavesTwoHeaderLines) {
  const struct {
    const char* name;
    QString caption;
    bool lower_lines;
  } cases[] = {{"with_time", QStringLiteral("20:24 ~ 00:19, 06:32 ~ 10:27"), true},
               {"without_time", QString(), false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    PointPanel panel;
    panel.SetHeaderTexts(QStringLiteral("and its lucky Points"), QStringLiteral("Favourable time:"));
    panel.SetRows(ListRows(kPointRowCount), c.caption, MakeMemory(kPercents));
    panel.show();
    const QImage image = Render(panel);
    EXPECT_GT(Count(image, QRect(30, 4, 230, 36), IsDark), 0);
    EXPECT_EQ(Count(image, QRect(30, 42, 230, 36), IsDark) > 0, c.lower_lines);
    // Empty cells are not painted: the list below is plain cream.
    EXPECT_EQ(QColor(image.pixel(100, kPointHeaderHeight + 10)), kCream);
  }
}

TEST_F(ListPanelsTest, ScrollBarAppearsWhenRowsOverflow) {
  const view::MemoryArray memory = MakeMemory(kPercents);
  // The points list of two-line texts fits its 430 pixels; the advice list with descriptions does not
  // fit its 485.
  PointPanel points;
  points.SetRows(MakePointRows({April9(), April9(), model::vAll, 0, true}, *dm_).rows, QString(), memory);
  HintPanel hints;
  hints.SetRows(MakeHintRows(memory, true, *dm_).rows, memory);
  const struct {
    const char* name;
    QWidget* panel;
    ListGrid* grid;
    int view_height;
    bool scroll_bar;
  } cases[] = {{"points_fit", &points, points.Grid(), 430, false},
               {"advice_overflows", &hints, hints.Grid(), 485, true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    c.panel->show();
    QCoreApplication::processEvents();  // the scroll area shows or hides its bar from the event loop
    EXPECT_EQ(c.grid->viewport()->height(), c.view_height);
    int total = 0;
    for (int h : c.grid->RowHeights()) total += h;
    EXPECT_EQ(total > c.view_height, c.scroll_bar);
    EXPECT_EQ(c.grid->verticalScrollBar()->isVisible(), c.scroll_bar)
        << c.grid->verticalScrollBar()->maximum() << " " << c.grid->viewport()->height() << " " << total;
    if (c.scroll_bar) {
      // Scrolled to the end, the last row ends inside the view.
      c.grid->SetTopRow(c.grid->verticalScrollBar()->maximum());
      EXPECT_GT(c.grid->TopRow(), 0);
      const int last = c.grid->Rows().Count() - 1;
      EXPECT_LE(c.grid->CellRect(last).bottom(), c.grid->viewport()->height());
      const QImage image = Render(*c.panel);
      // The row on top is painted first: a title row starts with the gradient's white, a text row is cream.
      EXPECT_EQ(QColor(image.pixel(270, kHintHeaderHeight)),
                ListRows::IsTitleRow(c.grid->TopRow()) ? QColor(Qt::white) : kCream);
    }
  }
}

// A list scrolled and hit-tested, with nothing reading all its heights first, agrees with each row's text
// measured on its own: the scroll range, the row under a point and each cell, also after a refill with
// other texts (descriptions on, then off: every text row changes).
TEST_F(ListPanelsTest, ScrollRangeHitsAndCellsFollowEachRowsText) {
  const view::MemoryArray memory = MakeMemory(kPercents);
  const QFontMetrics metrics(ListFont(10));
  HintPanel panel;
  panel.show();
  for (const bool descript : {true, false}) {
    SCOPED_TRACE(descript ? "descriptions on" : "descriptions off");
    panel.SetRows(MakeHintRows(memory, descript, *dm_).rows, memory);
    QCoreApplication::processEvents();
    ListGrid& grid = *panel.Grid();
    std::vector<int> expected;
    for (int row = 0; row < grid.Rows().Count(); ++row) {
      expected.push_back(ListRows::IsTitleRow(row)
                             ? kHintTitleRowHeight
                             : TextRowHeight(metrics, kListColumnWidth, grid.Rows().Text(row)));
    }
    const int view_height = grid.viewport()->height();
    ASSERT_EQ(grid.verticalScrollBar()->maximum(), MaxTopRow(expected, view_height));
    for (const int top : {grid.verticalScrollBar()->maximum(), 0}) {
      grid.SetTopRow(top);
      Render(panel);
      int y = 0;
      for (int row = top; row < grid.Rows().Count() && y < view_height; ++row) {
        EXPECT_EQ(grid.RowAtPos(QPoint(10, y + expected[static_cast<std::size_t>(row)] / 2)), row)
            << "top " << top;
        EXPECT_EQ(grid.CellRect(row), QRect(0, y, kListColumnWidth, expected[static_cast<std::size_t>(row)]))
            << "top " << top;
        y += expected[static_cast<std::size_t>(row)];
      }
    }
    EXPECT_EQ(grid.RowHeights(), expected);
  }
}

TEST_F(ListPanelsTest, MouseEnterTakesFocusSoTheWheelScrolls) {
  FixtureDatabase db{testing::WithHintRepeat(12)};
  auto dm = db.OpenModule(&english_);
  HintPanel panel;
  const view::MemoryArray memory = MakeMemory(kPercents);
  panel.SetRows(MakeHintRows(memory, true, *dm).rows, memory);
  panel.show();
  panel.activateWindow();
  QEnterEvent enter(QPointF(10, 10), QPointF(10, 10), QPointF(10, 10));
  QCoreApplication::sendEvent(panel.Grid(), &enter);
  EXPECT_EQ(panel.Grid()->focusPolicy(), Qt::StrongFocus);
  QWheelEvent wheel(QPointF(10, 10), QPointF(10, 10), QPoint(), QPoint(0, -120), Qt::NoButton, Qt::NoModifier,
                    Qt::NoScrollPhase, false);
  QCoreApplication::sendEvent(panel.Grid()->viewport(), &wheel);
  EXPECT_EQ(panel.Grid()->TopRow(), 1);
}

TEST_F(ListPanelsTest, MoodPicturesAreDistinctFacesWithTransparentCorners) {
  QImage faces[3];
  for (std::uint8_t m = 0; m < 3; ++m) {
    SCOPED_TRACE(m);
    faces[m] = MoodPicture(m).toImage().convertToFormat(QImage::Format_ARGB32);
    ASSERT_EQ(faces[m].size(), QSize(kMoodPictureSize, kMoodPictureSize));
    EXPECT_EQ(qAlpha(faces[m].pixel(0, 0)), 0);
    EXPECT_EQ(qAlpha(faces[m].pixel(47, 47)), 0);
    EXPECT_EQ(qAlpha(faces[m].pixel(24, 24)), 255);
  }
  EXPECT_NE(faces[0], faces[1]);
  EXPECT_NE(faces[1], faces[2]);
  // A class outside 0..2 shows the bad face, as its badge is red.
  EXPECT_EQ(MoodPicture(7).toImage().convertToFormat(QImage::Format_ARGB32), faces[2]);
  EXPECT_EQ(WordButtonGlyph().size(), QSize(16, 16));
}

TEST_F(ListPanelsTest, HeadersShowTheTextsTheyAreHanded) {
  HintPanel hints;
  PointPanel points;
  hints.SetTitle(QStringLiteral("Основные Советы"));
  EXPECT_EQ(hints.Header()->Title(), QStringLiteral("Основные Советы"));
  hints.SetTitle(QStringLiteral("General Info"));
  EXPECT_EQ(hints.Header()->Title(), QStringLiteral("General Info"));
  hints.show();
  const QImage image = Render(hints);
  // The grey gradient ends at (207, 207, 207); the Word button's place is at the right.
  EXPECT_EQ(QColor(image.pixel(2, 24)), QColor(207, 207, 207));
  EXPECT_EQ(hints.WordButton()->geometry(), QRect(265, 0, 25, 25));
  EXPECT_EQ(points.WordButton()->geometry(), QRect(0, 0, 25, 25));
  QSignalSpy word(&hints, &HintPanel::wordRequested);
  hints.WordButton()->click();
  EXPECT_EQ(word.count(), 1);
}

}  // namespace
}  // namespace zentrova::view
