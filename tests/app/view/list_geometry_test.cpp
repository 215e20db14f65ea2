// Row layout, scrolling, text measurement and the fixed positions of the lists' title rows and headers.
#include <gtest/gtest.h>

#include <QFontMetrics>
#include <QImage>
#include <QPainter>
#include <QStaticText>

#include <sqlite3.h>

#include "app/view/list_geometry.h"
#include "model/memory_titles.h"
#include "tests/support/app_support.h"
#include "tests/support/content_fixture.h"

namespace zentrova::view {
namespace {

class ListGeometryTest : public ::testing::Test {
 protected:
  void SetUp() override { testing::EnsureApplication(); }
};

TEST_F(ListGeometryTest, DisplayTextMakesEachKindOfBreakOneLineFeed) {
  const struct {
    const char* name;
    QString cell;
    QString shown;
  } cases[] = {
      {"lf_cr_after_description", QStringLiteral("Desc\n\rAdvice"), QStringLiteral("Desc\nAdvice")},
      {"lone_cr_before_level", QStringLiteral("04:17 - About\rLevel"),
       QStringLiteral("04:17 - About\nLevel")},
      {"cr_lf", QStringLiteral("a\r\nb"), QStringLiteral("a\nb")},
      {"two_line_feeds_stay_two", QStringLiteral("a\n\nb"), QStringLiteral("a\n\nb")},
      {"no_break", QStringLiteral("plain"), QStringLiteral("plain")},
  };
  for (const auto& c : cases) EXPECT_EQ(DisplayText(c.cell), c.shown) << c.name;
}

TEST_F(ListGeometryTest, TextRowHeightIsWrappedHeightPlusEleven) {
  const QFontMetrics metrics(ListFont(10));
  const QString long_text = QString(QStringLiteral("word ")).repeated(60);
  const struct {
    const char* name;
    QString cell;
    QString shown;
  } cases[] = {
      {"one_line", QStringLiteral("short"), QStringLiteral("short")},
      {"wrapped", long_text, long_text},
      {"description_and_advice", QStringLiteral("Desc\n\rAdvice"), QStringLiteral("Desc\nAdvice")},
  };
  for (const auto& c : cases) {
    // The text box is the 273-wide column less 5 on either side.
    const int measured =
        metrics.boundingRect(QRect(0, 0, 263, 100000), Qt::AlignLeft | Qt::TextWordWrap, c.shown).height();
    EXPECT_EQ(TextRowHeight(metrics, kListColumnWidth, c.cell), measured + 11) << c.name;
  }
  EXPECT_GT(TextRowHeight(metrics, kListColumnWidth, long_text), 3 * metrics.lineSpacing());
}

// What a text row painted before its one layout: its text prepared as a static text in the text box.
QImage PaintedAsStaticText(const QFont& font, const QString& cell_text, int height) {
  QImage image(kListColumnWidth, height, QImage::Format_RGB32);
  image.fill(Qt::white);
  QStaticText prepared(DisplayText(cell_text).replace(u'\n', QChar::LineSeparator));
  prepared.setTextFormat(Qt::PlainText);
  prepared.setTextWidth(TextBox(QRect(0, 0, kListColumnWidth, height)).width());
  prepared.prepare(QTransform(), font);
  QPainter painter(&image);
  painter.setFont(font);
  painter.setPen(Qt::black);
  painter.drawStaticText(TextBox(image.rect()).topLeft(), prepared);
  return image;
}

QImage PaintedFromLayout(const QFont& font, RowTextLayout& layout, int height) {
  QImage image(kListColumnWidth, height, QImage::Format_RGB32);
  image.fill(Qt::white);
  QPainter painter(&image);
  painter.setFont(font);
  painter.setPen(Qt::black);
  for (const QGlyphRun& run : layout.GlyphRuns()) painter.drawGlyphRun(TextBox(image.rect()).topLeft(), run);
  return image;
}

// Every advice and level text of the built database, in both languages, as the lists fill their rows.
QStringList DatabaseRowTexts() {
  QStringList texts;
  sqlite3* db = nullptr;
  const std::string path = (testing::BinDir() / "Zentrova.dat").string();
  if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) {
    sqlite3_close(db);
    return texts;
  }
  const auto column = [](sqlite3_stmt* row, int i) {
    return QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(row, i)));
  };
  for (const char* sql : {"SELECT m.descript, h.hint FROM hint h JOIN memory m ON m._id = h.memory",
                          "SELECT m.descript_eng, h.hint_eng FROM hint h JOIN memory m ON m._id = h.memory",
                          "SELECT m.point3, p.hint FROM point p JOIN memory m ON m._id = p.memory",
                          "SELECT m.point5_eng, p.hint_eng FROM point p JOIN memory m ON m._id = p.memory"}) {
    sqlite3_stmt* row = nullptr;
    if (sqlite3_prepare_v2(db, sql, -1, &row, nullptr) != SQLITE_OK) continue;
    const bool advice = std::string_view(sql).find("FROM hint") != std::string_view::npos;
    while (sqlite3_step(row) == SQLITE_ROW) {
      if (advice) {
        texts << column(row, 1) << column(row, 0) + QStringLiteral("\n\r") + column(row, 1);
      } else {
        texts << QStringLiteral("≈ 04:17 - ") + column(row, 0) + u'\r' + column(row, 1);
      }
    }
    sqlite3_finalize(row);
  }
  sqlite3_close(db);
  return texts;
}

// A text row is laid out once, to measure it and to paint it: its height must be the measured one and its
// pixels those of the static text the row was painted with, or the rows would move or change. Texts the
// measuring treats otherwise are left to the two ways.
TEST_F(ListGeometryTest, OneLayoutMeasuresAsTheMeasuringAndPaintsAsAStaticText) {
  const QFont font = ListFont(10);
  const QFontMetrics metrics(font);
  const QString long_text = QString(QStringLiteral("word ")).repeated(60);
  const struct {
    const char* name;
    QString cell;
    bool one_layout;
  } cases[] = {
      {"one_line", QStringLiteral("short"), true},
      {"wrapped", long_text, true},
      {"description_and_advice", QStringLiteral("Desc\n\rAdvice that wraps ") + long_text, true},
      {"two_line_feeds", QStringLiteral("a\n\nb"), true},
      {"trailing_break", QStringLiteral("level\r"), true},
      {"only_a_break", QStringLiteral("\r"), true},
      {"cyrillic",
       QStringLiteral("Управленческая память сводит в одну картину людей, задачи, сроки и средства."), true},
      {"approach_mark", QStringLiteral("≈ 04:17 - Движение\rУровень"), true},
      {"word_longer_than_the_box", QString(120, u'x') + QStringLiteral(" end"), true},
      // Characters of other scripts come from fallback fonts, with line metrics of their own.
      {"fallback_fonts", QStringLiteral("नमस्ते 漢字 ქართული ✓✗ 😀 and text ") + long_text, true},
      {"empty", QString(), false},
      {"tab", QStringLiteral("a\tb"), false},
      {"length_variant_mark", QStringLiteral("long") + QChar(0x9c) + QStringLiteral("short"), false},
      {"hebrew", QStringLiteral("שלום עולם"), false},
      {"arabic", QStringLiteral("مرحبا"), false},
      {"right_to_left_mark", QStringLiteral("a") + QChar(0x200f) + QStringLiteral("b"), false},
  };
  const auto check = [&](const QString& cell, const std::string& name) {
    std::optional<RowTextLayout> layout = RowTextLayout::Make(font, kListColumnWidth, cell);
    if (!layout) return false;
    const int measured =
        MeasureWrappedText(metrics, TextBox(QRect(0, 0, kListColumnWidth, kHintTitleRowHeight)), cell)
            .height();
    EXPECT_EQ(layout->Height(), measured) << name;
    const int height = measured + 2 * metrics.lineSpacing();
    EXPECT_EQ(PaintedFromLayout(font, *layout, height), PaintedAsStaticText(font, cell, height)) << name;
    return true;
  };
  for (const auto& c : cases) EXPECT_EQ(check(c.cell, c.name), c.one_layout) << c.name;
  const QStringList database = DatabaseRowTexts();
  ASSERT_GT(database.size(), 100) << "the content database is built beside the programs";
  for (qsizetype i = 0; i < database.size(); ++i)
    EXPECT_TRUE(check(database[i], "database text " + std::to_string(i))) << database[i].toStdString();
}

TEST_F(ListGeometryTest, TitleRowPositions) {
  const QRect advice_row(0, 100, kListColumnWidth, kHintTitleRowHeight);
  // The badge spans x 213..262 and the row's bottom 20 to 3 pixels: y 130..146 for a row ending at 150.
  EXPECT_EQ(BadgeOutline(advice_row), QRect(QPoint(213, 130), QPoint(262, 146)));
  // The percent is centred on x = 238.
  EXPECT_EQ(PercentTextPos(advice_row, 20), QPoint(228, 130));
  EXPECT_EQ(PercentTextPos(advice_row, 21), QPoint(228, 130));
  EXPECT_EQ(MoodPicturePos(advice_row), QPoint(5, 100));
  EXPECT_EQ(HintTitlePos(advice_row), QPoint(60, 108));
  const QRect point_row(0, 25, kListColumnWidth, kPointTitleRowHeight);
  EXPECT_EQ(BadgeOutline(point_row), QRect(QPoint(213, 30), QPoint(262, 46)));
  EXPECT_EQ(PointTitlePos(point_row), QPoint(5, 28));
  EXPECT_EQ(TextBox(QRect(0, 50, 273, 40)), QRect(QPoint(5, 53), QPoint(267, 89)));
}

TEST_F(ListGeometryTest, RowsScrollByWholeRows) {
  const std::vector<int> heights = {50, 30, 50, 40, 50, 60};  // 280 in all
  const struct {
    const char* name;
    int viewport;
    int max_top;
  } cases[] = {
      {"all_fit", 280, 0},
      {"one_pixel_short", 279, 1},
      {"last_two_fit", 110, 4},
      {"last_row_taller_than_view", 40, 5},
  };
  for (const auto& c : cases) EXPECT_EQ(MaxTopRow(heights, c.viewport), c.max_top) << c.name;

  const auto placed = PlaceRows(heights, 2, kListColumnWidth, 100);
  ASSERT_EQ(placed.size(), 3u);  // rows 2 and 3 fill 90 pixels, row 4 is cut
  EXPECT_EQ(placed[0].row, 2);
  EXPECT_EQ(placed[0].cell, QRect(0, 0, 273, 50));
  EXPECT_EQ(placed[2].cell, QRect(0, 90, 273, 50));

  const struct {
    const char* name;
    int top_row;
    QPoint pos;
    int row;
  } hits[] = {
      {"first_row", 0, QPoint(10, 0), 0},
      {"last_pixel_of_first_row", 0, QPoint(10, 49), 0},
      {"second_row", 0, QPoint(10, 50), 1},
      {"scrolled", 3, QPoint(10, 45), 4},
      {"right_of_the_column", 0, QPoint(273, 10), -1},
      {"below_the_rows", 0, QPoint(10, 280), -1},
  };
  for (const auto& h : hits) EXPECT_EQ(RowAt(heights, h.top_row, kListColumnWidth, h.pos), h.row) << h.name;
}

TEST_F(ListGeometryTest, HeaderLines) {
  const QFontMetrics m13(ListFont(13));
  const HeaderLine hint = HintHeaderLine(QStringLiteral("General Info"), 290);
  EXPECT_EQ(hint.pos, QPoint((290 - m13.horizontalAdvance(QStringLiteral("General Info")) - 25) / 2, 1));

  const QString caption = QStringLiteral("20:24 ~ 00:19, 06:32 ~ 10:27");
  const auto full = PointHeaderLines(QStringLiteral("Title 0"), QStringLiteral("and its lucky Points"),
                                     QStringLiteral("Favourable time:"), caption, 290);
  ASSERT_EQ(full.size(), 4u);
  const int tops[] = {4, 24, 42, 59};
  const int sizes[] = {12, 12, 11, 11};
  for (std::size_t i = 0; i < 4; ++i) {
    EXPECT_EQ(full[i].pos.y(), tops[i]) << i;
    EXPECT_EQ(full[i].point_size, sizes[i]) << i;
    const int width = QFontMetrics(ListFont(sizes[i])).horizontalAdvance(full[i].text);
    EXPECT_EQ(full[i].pos.x(), (290 - width) / 2) << i;
  }
  EXPECT_EQ(full[3].text, caption);

  const auto no_time = PointHeaderLines(QStringLiteral("Title 0"), QStringLiteral("and its lucky Points"),
                                        QStringLiteral("Favourable time:"), QString(), 290);
  ASSERT_EQ(no_time.size(), 2u);
}

// Every title of both languages keeps its full text in its room, in the largest size that fits and never
// below the readable minimum; only a title longer than any type's is cut, and then with "…".
TEST_F(ListGeometryTest, TitlesFitTheirRoomByShrinkingThenEliding) {
  const QRect advice_row(0, 0, kListColumnWidth, kHintTitleRowHeight);
  const QRect points_row(0, 0, kListColumnWidth, kPointTitleRowHeight);
  EXPECT_EQ(HintTitleRoom(advice_row), 273 - 5 - 60);
  EXPECT_EQ(PointTitleRoom(points_row), 213 - 4 - 5);
  QStringList titles;
  for (const auto* table : {&model::MemoryTitlesEn, &model::MemoryTitlesRu})
    for (std::string_view title : *table) titles << QString::fromUtf8(title.data(), qsizetype(title.size()));
  for (const int room : {HintTitleRoom(advice_row), PointTitleRoom(points_row)}) {
    for (const QString& title : titles) {
      SCOPED_TRACE(title.toStdString() + " in " + std::to_string(room));
      const FittedText fit = FitText(title, 13, room);
      EXPECT_EQ(fit.text, title);
      EXPECT_GE(fit.point_size, kMinTitlePointSize);
      EXPECT_LE(fit.width, room);
      EXPECT_EQ(fit.width, QFontMetrics(ListFont(fit.point_size)).horizontalAdvance(title));
      // The largest size that fits: one point more would not.
      if (fit.point_size < 13) {
        EXPECT_GT(QFontMetrics(ListFont(fit.point_size + 1)).horizontalAdvance(title), room);
      }
      // A smaller title stands on the full-size title's line.
      EXPECT_EQ(fit.top_shift,
                QFontMetrics(ListFont(13)).ascent() - QFontMetrics(ListFont(fit.point_size)).ascent());
    }
  }
  // The shortest title keeps 13 points in the advice list's room.
  EXPECT_EQ(FitText(QStringLiteral("Body"), 13, 208).point_size, 13);
  EXPECT_EQ(FitText(QStringLiteral("Body"), 13, 208).top_shift, 0);

  const QString overlong = QStringLiteral("Мировоззренческий Тип (РЕЛИГИЯ) и ещё много слов после него");
  const FittedText cut = FitText(overlong, 13, 204);
  EXPECT_EQ(cut.point_size, kMinTitlePointSize);
  EXPECT_TRUE(cut.text.endsWith(QChar(0x2026))) << cut.text.toStdString();
  EXPECT_TRUE(overlong.startsWith(cut.text.chopped(1)));
  EXPECT_LE(cut.width, 204);
  // No room at all gives an empty text rather than a negative width.
  EXPECT_LE(FitText(overlong, 13, 0).width, 0);
}

TEST_F(ListGeometryTest, FittedTextCacheAnswersLikeFitText) {
  FittedTextCache cache;
  const QString title = QStringLiteral("Worldoutlooking Type (RELIGION)");
  const FittedText& first = cache.Fit(title, 13, 204);
  const FittedText direct = FitText(title, 13, 204);
  EXPECT_EQ(first.text, direct.text);
  EXPECT_EQ(first.point_size, direct.point_size);
  // Another room is another answer, not the remembered one.
  EXPECT_EQ(cache.Fit(title, 13, 1000).point_size, 13);
  EXPECT_EQ(cache.Fit(title, 13, 204).point_size, direct.point_size);
  // Many different texts (a caption a day) never stop it answering right.
  for (int i = 0; i < 600; ++i) {
    const QString text = QStringLiteral("%1:00 ~ %1:30").arg(i);
    EXPECT_EQ(cache.Fit(text, 11, 260).text, text);
  }
}

// The points header's title shares its line with the Word button in the top-left corner: it moves right
// of it, and shrinks when even that is too narrow.
TEST_F(ListGeometryTest, PointHeaderTitleKeepsClearOfTheWordButton) {
  const struct {
    const char* name;
    QString title;
  } cases[] = {
      {"short", QStringLiteral("Body")},
      {"longest_russian", QStringLiteral("Мировоззренческий Тип (РЕЛИГИЯ)")},
      {"longer_than_the_panel", QStringLiteral("Мировоззренческий Тип (РЕЛИГИЯ) и его точки Удачи")},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const auto lines =
        PointHeaderLines(c.title, QStringLiteral("and its lucky Points"), QString(), QString(), 290);
    ASSERT_EQ(lines.size(), 2u);
    const HeaderLine& title = lines[0];
    const int width = QFontMetrics(ListFont(title.point_size)).horizontalAdvance(title.text);
    EXPECT_GE(title.pos.x(), kWordButtonSize + 2);
    EXPECT_LE(title.pos.x() + width, 290 - 2);
    EXPECT_GE(title.point_size, kMinTitlePointSize);
  }
}

// A header is measured again only when one of its texts or its width changed since the last paint.
TEST(HeaderLinesCacheTest, MeasuresAgainOnlyWhenATextOrTheWidthChanges) {
  HeaderLinesCache cache;
  int measured = 0;
  const auto measure = [&] {
    return std::vector<HeaderLine>{{QStringLiteral("line"), ++measured, QPoint()}};
  };
  const struct {
    const char* what;
    QStringList texts;
    int width;
    int measured_after;
  } steps[] = {
      {"first paint", {QStringLiteral("Title"), QStringLiteral("Second")}, 290, 1},
      {"same again", {QStringLiteral("Title"), QStringLiteral("Second")}, 290, 1},
      {"second text", {QStringLiteral("Title"), QStringLiteral("Other")}, 290, 2},
      {"width", {QStringLiteral("Title"), QStringLiteral("Other")}, 300, 3},
      {"one text fewer", {QStringLiteral("Title")}, 300, 4},
      {"empty text", {QString()}, 300, 5},
      {"same again at the end", {QString()}, 300, 5},
  };
  for (const auto& step : steps) {
    const std::vector<HeaderLine>& lines = cache.Lines(step.texts, step.width, measure);
    EXPECT_EQ(measured, step.measured_after) << step.what;
    ASSERT_EQ(lines.size(), 1u) << step.what;
    EXPECT_EQ(lines[0].point_size, step.measured_after) << step.what;  // the latest measurement is shown
  }
}

}  // namespace
}  // namespace zentrova::view
