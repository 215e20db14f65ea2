#include "saver/scene.h"

#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QImage>
#include <QLocale>
#include <QPainter>
#include <cmath>
#include <set>

#include "model/bands.h"
#include "model/rhythm.h"
#include "model/russian_typography.h"
#include "platform/fonts.h"
#include "saver/memory_tables.h"
#include "saver/scene_paint.h"

namespace zentrova::saver {
namespace {

model::Moment At(int year, int month, int day, int hour, int minute) {
  return model::Moment::FromFields(year, month, day, hour, minute).value();
}

// One QGuiApplication for the whole program (offscreen, 96 dpi), with the saver's fonts registered.
class SceneTest : public testing::Test {
 protected:
  static void SetUpTestSuite() {
    static int argc = 1;
    static char name[] = "saver_scene_test";
    static char* argv[] = {name, nullptr};
    if (QGuiApplication::instance() == nullptr) new QGuiApplication(argc, argv);
    platform::RegisterWindowFonts();
  }

  Scene Compute(int width, int height, const model::Moment& moment, bool preview = false,
                bool russian = false) {
    SceneInput input;
    input.width = width;
    input.height = height;
    input.moment = moment;
    input.preview = preview;
    input.russian = russian;
    input.key_ends_run = true;
    return ComputeScene(input, fonts_.Measurer());
  }

  QImage Render(const Scene& scene) {
    QImage image(scene.width, scene.height, QImage::Format_RGB32);
    image.fill(Qt::magenta);  // anything the scene leaves undrawn shows up
    QPainter painter(&image);
    DrawScene(painter, scene, fonts_);
    painter.end();
    return image;
  }

  SaverFonts fonts_;
};

QRgb Pixel(const QImage& image, QPoint p) { return image.pixel(p) | 0xFF000000u; }

// Counts the pixels of `colour` inside `rect` (clipped to the image).
int CountColour(const QImage& image, QRect rect, QRgb colour) {
  rect &= image.rect();
  int count = 0;
  for (int y = rect.top(); y <= rect.bottom(); ++y)
    for (int x = rect.left(); x <= rect.right(); ++x) count += Pixel(image, {x, y}) == colour;
  return count;
}

TEST_F(SceneTest, FullHdGeometry) {
  const Scene scene = Compute(1920, 1080, At(2024, 6, 15, 12, 0));
  EXPECT_EQ(scene.side, 1080);
  EXPECT_EQ(scene.off_x, 420);
  EXPECT_EQ(scene.off_y, 0);
  EXPECT_EQ(scene.radius, 310);
  EXPECT_EQ(scene.centre, QPoint(960, 540));
  EXPECT_EQ(scene.badge_radius, 390);
  EXPECT_EQ(scene.badge_centre, QPoint(960, 540));
  EXPECT_EQ(scene.label_radius, 325);
  EXPECT_EQ(scene.label_centre, QPoint(960, 540));
  EXPECT_EQ(scene.circle, (GdiRect{650, 230, 1270, 850}));
  EXPECT_EQ(scene.hour_dots.size(), 24u);
  EXPECT_EQ(scene.hour_labels.size(), 24u);
  EXPECT_EQ(scene.badges.size(), 7u);
}

TEST_F(SceneTest, SmallWindowAppliesTheFormulasUnchanged) {
  // The display control panel's preview: 152 x 112, shorter side under 460.
  const Scene scene = Compute(152, 112, At(2024, 6, 15, 9, 0), /*preview=*/true);
  EXPECT_EQ(scene.side, 112);
  EXPECT_EQ(scene.off_x, 20);
  EXPECT_EQ(scene.radius, -174);
  EXPECT_EQ(scene.centre, QPoint(76, 56));
  EXPECT_EQ(scene.circle, (GdiRect{250, 230, -98, -118}));  // corners in reverse order
  EXPECT_LT(scene.curve_scale, 0.0);
}

// The mean offset of a type's curve pixels from the dial centre, against the direction of its badge.
double CurveTowardBadge(const Scene& scene, int type) {
  const int k = 6 - type;
  const double a = 2.0 * k * M_PI / 7.0 - M_PI / 2.0;
  double sum = 0;
  for (const QPoint& p : scene.curves[type]) {
    sum += (p.x() - scene.centre.x()) * std::sin(a) + (p.y() - scene.centre.y()) * std::cos(a);
  }
  return sum / static_cast<double>(scene.curves[type].size());
}

TEST_F(SceneTest, CurvesPointTowardTheirBadgesAndReflectInSmallWindows) {
  const model::Moment moment = At(2024, 3, 1, 10, 0);
  const Scene large = Compute(1920, 1080, moment);
  const Scene small = Compute(152, 112, moment, true);
  for (int type = 0; type < model::kMemoryCount; ++type) {
    if (large.rhythms.day[type] < 0.2) continue;  // a curve shrunk to the centre has no direction
    EXPECT_GT(CurveTowardBadge(large, type), 10.0) << "type " << type;
    EXPECT_LT(CurveTowardBadge(small, type), -2.0) << "type " << type;
  }
}

TEST_F(SceneTest, CurveSizeFollowsTheDayValue) {
  const Scene scene = Compute(1920, 1080, At(2024, 3, 1, 10, 0));
  int biggest = 0;
  for (int type = 1; type < model::kMemoryCount; ++type)
    if (scene.rhythms.day[type] > scene.rhythms.day[biggest]) biggest = type;
  // The widest point lies R / 4.1 * 2 * Y away from the centre, toward the badge.
  const double reach = 2.0 * scene.curve_scale * scene.rhythms.day[biggest];
  double farthest = 0;
  for (const QPoint& p : scene.curves[biggest])
    farthest = std::max(farthest, std::hypot(p.x() - scene.centre.x(), p.y() - scene.centre.y()));
  EXPECT_NEAR(farthest, reach, 2.0);
}

TEST_F(SceneTest, HourDotsAndLabelsRunFromMidnightAtTheLeft) {
  const Scene scene = Compute(1920, 1080, At(2024, 6, 15, 12, 0));
  // Dot j = 24 (index 23) at the left, j = 18 at the top.
  EXPECT_EQ(scene.hour_dots[23], (GdiRect{647, 537, 653, 543}));
  EXPECT_EQ(scene.hour_dots[17], (GdiRect{957, 227, 963, 233}));
  struct Label {
    int index;
    const char* text;
    QPoint ring_point;
  };
  const Label labels[] = {{23, "00", {960 - 325, 540}},
                          {17, "06", {960, 540 - 325}},
                          {11, "12", {960 + 325, 540}},
                          {5, "18", {960, 540 + 325}},
                          {0, "23", RingPoint({960, 540}, 325, 2.0L * model::kPi / 24 - model::kPi / 2)}};
  for (const Label& label : labels) {
    const SceneText& item = scene.hour_labels[label.index];
    EXPECT_EQ(item.text, QString::fromLatin1(label.text));
    EXPECT_EQ(item.font_height, 14);
    const QFontMetrics metrics(fonts_.Font(14));
    EXPECT_EQ(item.size.width(), metrics.horizontalAdvance(item.text));
    EXPECT_EQ(item.top_left.x(), label.ring_point.x() - item.size.width() / 2) << label.text;
    EXPECT_EQ(item.top_left.y(), label.ring_point.y() - item.size.height() / 2) << label.text;
  }
}

TEST_F(SceneTest, HandPointsAtTheMinute) {
  struct Case {
    int hour;
    int minute;
    QPoint end;
  };
  const Case cases[] = {{0, 0, {650, 540}},  {6, 0, {960, 230}}, {12, 0, {1270, 540}},
                        {18, 0, {960, 850}}, {3, 0, {741, 321}}, {23, 59, {651, 541}}};
  for (const Case& c : cases) {
    const Scene scene = Compute(1920, 1080, At(2024, 6, 15, c.hour, c.minute));
    // 03:00 lies halfway between the left and the top: 310 * sin(45°) = 219.2 truncates to 219.
    EXPECT_EQ(scene.hand_end, c.end) << c.hour << ":" << c.minute;
    EXPECT_EQ(scene.hand_dot, (GdiRect{c.end.x() - 5, c.end.y() - 5, c.end.x() + 5, c.end.y() + 5}));
  }
}

TEST_F(SceneTest, BadgesStandOnTheirSides) {
  const Scene scene = Compute(1920, 1080, At(2024, 6, 15, 12, 0));
  for (const SceneBadge& badge : scene.badges) {
    const bool expect_left = badge.type == 0 || badge.type == 5 || badge.type == 6;
    EXPECT_EQ(badge.left_side, expect_left) << "type " << badge.type;
    const QFontMetrics title_metrics(fonts_.Font(24));
    EXPECT_EQ(badge.title.size.width(), title_metrics.horizontalAdvance(badge.title.text));
    EXPECT_EQ(badge.title.top_left.y(), badge.point.y() - badge.title.size.height() - 18);
    std::vector<const SceneText*> texts = {&badge.title};
    for (const SceneText& line : badge.lines) texts.push_back(&line);
    for (const SceneText* text : texts) {
      if (expect_left) {
        EXPECT_EQ(text->top_left.x() + text->size.width(), badge.point.x() - 30) << text->text.toStdString();
      } else {
        EXPECT_EQ(text->top_left.x(), badge.point.x() + 30) << text->text.toStdString();
      }
    }
    EXPECT_EQ(badge.title.colour, MemoryColour(badge.type));
  }
  // Position k shows type 6 - k, starting at the left of the ring and turning clockwise.
  EXPECT_EQ(scene.badges[0].type, 6);
  EXPECT_EQ(scene.badges[0].point, QPoint(960 - 390, 540));
  EXPECT_EQ(scene.badges[6].type, 0);
}

TEST_F(SceneTest, DescriptionLinesFollowTheBandText) {
  const Scene scene = Compute(1920, 1080, At(2019, 1, 1, 0, 0));
  for (const SceneBadge& badge : scene.badges) {
    const std::string_view text = MemoryTextsEn[badge.type][model::PercentBand(badge.percent)];
    const std::vector<QString> lines = SplitDescription(QString::fromUtf8(text.data(), text.size()));
    ASSERT_EQ(badge.lines.size(), lines.size());
    // The label names the band's range, "low–high%:", and the badge's exact percent lies inside it.
    const QString label = badge.lines[0].text;
    ASSERT_TRUE(label.endsWith(QStringLiteral("%:"))) << label.toStdString();
    const QStringList range = label.chopped(2).split(QChar(u'–'));
    ASSERT_EQ(range.size(), 2) << label.toStdString();
    EXPECT_LE(range[0].toInt(), badge.percent) << label.toStdString();
    EXPECT_GE(range[1].toInt(), badge.percent) << label.toStdString();
    const int h = badge.lines[0].size.height();
    for (std::size_t n = 0; n < lines.size(); ++n) {
      EXPECT_EQ(badge.lines[n].text, lines[n]);
      EXPECT_EQ(badge.lines[n].top_left.y(), badge.point.y() - 33 + static_cast<int>(n + 1) * h);
      EXPECT_EQ(badge.lines[n].font_height, 14);
    }
  }
}

// The saver's Russian lines go through the one rule of Russian typography as they are laid out: a dash or a
// one-letter word never starts or ends a wrapped line.
TEST_F(SceneTest, RussianLinesAreSetByTheTypographyRule) {
  bool bound = false;
  for (int hour = 0; hour < 24; hour += 3) {
    const Scene ru = Compute(1920, 1080, At(2024, 9, 5, hour, 0), false, true);
    for (const SceneBadge& badge : ru.badges) {
      for (const auto& line : badge.lines) {
        const std::string text = line.text.toStdString();
        EXPECT_EQ(model::RussianTypography(text), text) << text;
        bound = bound || line.text.contains(QChar(0x00A0));
      }
    }
  }
  EXPECT_TRUE(bound) << "no Russian line of the day holds a no-break space";
}

TEST(SplitDescriptionTest, EndsALineAtCrLfOrCrLf) {
  struct Case {
    QString text;
    std::vector<QString> lines;
  };
  const Case cases[] = {
      {QStringLiteral("0–5%:\rOne\rTwo"), {"0–5%:", "One", "Two"}},
      {QStringLiteral("a\nb"), {"a", "b"}},
      {QStringLiteral("a\r\nb"), {"a", "b"}},
      {QStringLiteral("a\n\rb"), {"a", "", "b"}},
      {QStringLiteral("single"), {"single"}},
  };
  for (const Case& c : cases) EXPECT_EQ(SplitDescription(c.text), c.lines) << c.text.toStdString();
}

TEST(CaptionTest, DateAndTimeTexts) {
  const model::Moment september = At(2024, 9, 5, 7, 3);
  EXPECT_EQ(DateCaption(september, false), QStringLiteral("05 Sep 2024"));
  EXPECT_EQ(DateCaption(september, true), QStringLiteral("05 Сен 2024"));
  EXPECT_EQ(DateCaption(At(5, 12, 31, 0, 0), false), QStringLiteral("31 Dec 0005"));
  EXPECT_EQ(ClockText(september, QStringLiteral(":")), QStringLiteral("07:03"));
  EXPECT_EQ(ClockText(At(2024, 9, 5, 23, 59), QStringLiteral(".")), QStringLiteral("23.59"));
  EXPECT_EQ(RegionalTimeSeparator(QLocale(QLocale::English, QLocale::UnitedStates)), QStringLiteral(":"));
  EXPECT_EQ(RegionalTimeSeparator(QLocale(QLocale::Finnish, QLocale::Finland)), QStringLiteral("."));
}

TEST_F(SceneTest, TextsInBothLanguages) {
  const model::Moment moment = At(2024, 9, 5, 7, 3);
  const Scene en = Compute(1920, 1080, moment, false, false);
  const Scene ru = Compute(1920, 1080, moment, false, true);
  EXPECT_EQ(en.close_hint.text, QStringLiteral("Press any key to close"));
  EXPECT_EQ(ru.close_hint.text, QStringLiteral("Нажмите любую клавишу, чтобы закрыть"));
  EXPECT_EQ(en.close_hint.top_left, QPoint(10, 10));
  EXPECT_EQ(en.subtitle.text, QStringLiteral("HUMAN MEMORY ACTIVITY THIS HOUR"));
  EXPECT_EQ(ru.subtitle.text, QStringLiteral("АКТИВНОСТЬ ПАМЯТИ ЧЕЛОВЕКА В ЭТОТ ЧАС"));
  EXPECT_TRUE(en.title_line.text.startsWith(QStringLiteral("SOLVANTA — HTTP")));
  EXPECT_TRUE(ru.title_line.text.startsWith(QStringLiteral("СОЛЬВАНТА — HTTP")));
  EXPECT_EQ(en.title_line.text, en.title_line.text.toUpper());
  EXPECT_EQ(en.date.text, QStringLiteral("05 Sep 2024"));
  EXPECT_EQ(en.time.text, QStringLiteral("07:03"));
  EXPECT_EQ(ru.badges[0].title.text, QStringLiteral("Мировоззренческий Тип (РЕЛИГИЯ)"));
  EXPECT_EQ(en.badges[0].title.text, QStringLiteral("Worldoutlooking Type (RELIGION)"));
  EXPECT_EQ(ru.badges[0].lines[0].text, en.badges[0].lines[0].text) << "one label, the band's range, in both";
  // Centred texts: the date just above the window's middle, the time just below.
  EXPECT_EQ(en.date.top_left.y() + en.date.size.height(), 540 - 10);
  EXPECT_EQ(en.time.top_left.y(), 540 + 10);
  EXPECT_LE(std::abs(2 * en.time.top_left.x() + en.time.size.width() - 1920), 1);
}

// "Press any key to close" is painted only when a key ends the run; a locked screen shows no such text and
// paints nothing where it would stand.
TEST_F(SceneTest, TheCloseHintOnlyWhenAKeyEndsTheRun) {
  const struct {
    bool key_ends_run;
    bool russian;
    const char* hint;
  } cases[] = {
      {true, false, "Press any key to close"},
      {true, true, "Нажмите любую клавишу, чтобы закрыть"},
      {false, false, ""},
      {false, true, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.russian ? "ru " : "en ") + (c.key_ends_run ? "key ends the run" : "locked"));
    SceneInput input;
    input.width = 1280;
    input.height = 1024;
    input.moment = At(2024, 9, 5, 7, 3);
    input.russian = c.russian;
    input.key_ends_run = c.key_ends_run;
    const Scene scene = ComputeScene(input, fonts_.Measurer());
    EXPECT_EQ(scene.close_hint.text, QString::fromUtf8(c.hint));
    // Nothing but the frame and the background in the hint's corner, left of the centred title.
    const int grey = CountColour(Render(scene), QRect(1, 1, 250, 33), kSceneGrey);
    if (c.key_ends_run) {
      EXPECT_GT(grey, 10);
    } else {
      EXPECT_EQ(grey, 0);
    }
    for (const SceneText* text : {&scene.subtitle, &scene.title_line, &scene.date, &scene.time})
      EXPECT_FALSE(text->text.isEmpty()) << "the rest of the scene is there";
  }
}

TEST_F(SceneTest, FontCellsMatchTheirHeights) {
  for (int height : {14, 15, 20, 24, 25, 35, 40, 70}) {
    const QFontMetrics metrics(fonts_.Font(height));
    EXPECT_LE(metrics.ascent() + metrics.descent(), height);
    EXPECT_GE(metrics.ascent() + metrics.descent(), height - 3) << height;
  }
}

// Finds a moment on 15 June 2024 at which some type has `percent`; nullopt when none does.
std::optional<std::pair<model::Moment, int>> FindPercent(std::uint8_t percent) {
  for (int day = 1; day <= 28; ++day) {
    for (int minute = 0; minute < 1440; ++minute) {
      const model::Moment moment = At(2024, 6, day, minute / 60, minute % 60);
      const auto rhythms = model::CalcRhythms<double>(moment, moment, model::vAll);
      for (int type = 0; type < model::kMemoryCount; ++type)
        if (rhythms.percent[type] == percent) return std::make_pair(moment, type);
    }
  }
  return std::nullopt;
}

TEST_F(SceneTest, PicturesFollowTheMoodClassAtTheBandEdges) {
  struct Case {
    std::uint8_t percent;
    model::MoodClass mood;
  };
  const Case cases[] = {{29, model::kMoodNormal}, {30, model::kMoodGood}, {70, model::kMoodGood},
                        {71, model::kMoodNormal}, {9, model::kMoodBad},   {91, model::kMoodBad}};
  const std::array<QImage, 3> pictures = {SaverPicture(model::kMoodGood), SaverPicture(model::kMoodNormal),
                                          SaverPicture(model::kMoodBad)};
  for (const QImage& picture : pictures) ASSERT_EQ(picture.size(), QSize(48, 48));
  // The three pictures differ where the test looks: low in the square, clear of the percent text.
  const QPoint probe(8, 40);
  ASSERT_NE(pictures[0].pixel(probe), pictures[1].pixel(probe));
  ASSERT_NE(pictures[1].pixel(probe), pictures[2].pixel(probe));
  for (const Case& c : cases) {
    const auto found = FindPercent(c.percent);
    ASSERT_TRUE(found.has_value()) << int(c.percent);
    const Scene scene = Compute(1920, 1080, found->first);
    const SceneBadge& badge = scene.badges[6 - found->second];
    ASSERT_EQ(badge.percent, c.percent);
    EXPECT_EQ(badge.picture, c.mood) << int(c.percent);
    EXPECT_EQ(badge.percent_text.text, QString::number(c.percent) + QLatin1Char('%'));
    EXPECT_EQ(badge.picture_top_left, badge.point - QPoint(24, 24));
    const QImage image = Render(scene);
    EXPECT_EQ(Pixel(image, badge.picture_top_left + probe), pictures[c.mood].pixel(probe) | 0xFF000000u)
        << int(c.percent);
  }
}

TEST_F(SceneTest, FullRenderDrawsTheDial) {
  const Scene scene = Compute(1920, 1080, At(2024, 6, 15, 3, 0));
  const QImage image = Render(scene);
  EXPECT_EQ(Pixel(image, {0, 0}), kSceneBlack);        // frame
  EXPECT_EQ(Pixel(image, {1919, 1079}), kSceneBlack);  // frame
  EXPECT_EQ(Pixel(image, {5, 500}), kSceneBackground);
  EXPECT_EQ(CountColour(image, image.rect(), qRgb(255, 0, 255)), 0);  // nothing left undrawn
  // Circle outline at its extremes (under the hour dots) and the leftmost column of the outline
  // off the dots.
  for (QPoint p : {QPoint(650, 540), QPoint(1269, 540), QPoint(960, 230), QPoint(960, 849)})
    EXPECT_EQ(Pixel(image, p), kSceneWhite) << p.x() << "," << p.y();
  // The hand at 03:00 runs from the centre up and to the left; its middle is grey.
  EXPECT_EQ(Pixel(image, {(960 + 741) / 2, (540 + 321) / 2}), kSceneGrey);
  // Each curve is there in its colour.
  for (int type = 0; type < model::kMemoryCount; ++type)
    EXPECT_GT(CountColour(image, image.rect(), MemoryColour(type)), 0) << type;
  // Texts: grey close hint at (10, 10), white time under the middle.
  EXPECT_GT(CountColour(image, QRect(scene.close_hint.top_left, scene.close_hint.size), kSceneGrey), 10);
  EXPECT_GT(CountColour(image, QRect(scene.time.top_left, scene.time.size), kSceneWhite), 50);
  EXPECT_GT(CountColour(image, QRect(scene.date.top_left, scene.date.size), kSceneWhite), 30);
}

TEST_F(SceneTest, PreviewDrawsOnlyBackgroundCircleAndCurves) {
  for (QSize size : {QSize(152, 112), QSize(800, 600)}) {
    const Scene scene = Compute(size.width(), size.height(), At(2024, 6, 15, 3, 0), true);
    EXPECT_TRUE(scene.close_hint.text.isEmpty());
    EXPECT_TRUE(scene.hour_dots.empty());
    EXPECT_TRUE(scene.badges.empty());
    EXPECT_TRUE(scene.hour_labels.empty());
    EXPECT_TRUE(scene.time.text.isEmpty());
    const QImage image = Render(scene);
    std::set<QRgb> allowed = {kSceneBackground, kSceneBlack, kSceneWhite};
    for (int type = 0; type < model::kMemoryCount; ++type) allowed.insert(MemoryColour(type));
    std::set<QRgb> seen;
    for (int y = 0; y < image.height(); ++y)
      for (int x = 0; x < image.width(); ++x) seen.insert(Pixel(image, {x, y}));
    for (QRgb colour : seen)
      EXPECT_TRUE(allowed.count(colour)) << std::hex << colour << " at " << size.width();
    // In the small window the reflected circle lies wholly outside the window.
    if (scene.radius > 0) {
      EXPECT_TRUE(seen.count(kSceneWhite)) << "the circle";
    }
  }
}

// Every text of a scene with its place, for the fitting tests.
std::vector<const SceneText*> AllTexts(const Scene& scene) {
  std::vector<const SceneText*> texts = {&scene.close_hint, &scene.subtitle, &scene.title_line, &scene.date,
                                         &scene.time};
  for (const SceneText& label : scene.hour_labels) texts.push_back(&label);
  for (const SceneBadge& badge : scene.badges) {
    texts.push_back(&badge.percent_text);
    texts.push_back(&badge.title);
    for (const SceneText& line : badge.lines) texts.push_back(&line);
  }
  return texts;
}

// Blanks, the no-break ones the Russian lines are set with included.
QString WithoutBlanks(QString text) { return text.remove(QLatin1Char(' ')).remove(QChar(0x00A0)); }

// All 154 description texts (each type at every band, both languages) at the common screen sizes: every
// drawn text lies inside the window, both as measured and as painted (a scene drawn into a larger image
// leaves everything around the window untouched), and no word of a text is lost to wrapping.
TEST_F(SceneTest, EveryTextStaysInsideTheWindowAtCommonSizes) {
  const QSize sizes[] = {{800, 600}, {1024, 768}, {1280, 800}, {1366, 768}, {1920, 1080}};
  constexpr int kMargin = 300;
  for (const QSize size : sizes) {
    for (const bool russian : {false, true}) {
      for (std::uint8_t band = 0; band <= 10; ++band) {
        model::Rhythms<double> rhythms{};
        const std::uint8_t percent = model::BandNominalPercent(band);
        ASSERT_EQ(model::PercentBand(percent), band);
        for (int type = 0; type < model::kMemoryCount; ++type) {
          rhythms.day[type] = 0.3 * type;
          rhythms.percent[type] = percent;
        }
        SceneInput input;
        input.width = size.width();
        input.height = size.height();
        input.moment = At(2024, 9, 5, 7, 3);
        input.russian = russian;
        input.key_ends_run = true;
        const Scene scene = ComputeScene(input, rhythms, fonts_.Measurer());
        const std::string where = std::to_string(size.width()) + "x" + std::to_string(size.height()) +
                                  (russian ? " ru" : " en") + " band " + std::to_string(band);
        ASSERT_FALSE(scene.preview) << where;
        ASSERT_EQ(scene.badges.size(), 7u);
        for (const SceneText* text : AllTexts(scene)) {
          const QRect rect(text->top_left, text->size);
          EXPECT_TRUE(QRect(0, 0, size.width(), size.height()).contains(rect))
              << where << ": \"" << text->text.toStdString() << "\" at " << rect.x() << "," << rect.y() << " "
              << rect.width() << "x" << rect.height();
        }
        for (const SceneBadge& badge : scene.badges) {
          const auto& table = russian ? MemoryTextsRu : MemoryTextsEn;
          const std::string_view text = table[badge.type][band];
          QString expected;
          for (const QString& line : SplitDescription(QString::fromUtf8(text.data(), text.size())))
            expected += line;
          QString drawn;
          for (const SceneText& line : badge.lines) drawn += line.text;
          EXPECT_EQ(WithoutBlanks(drawn), WithoutBlanks(expected)) << where << " type " << badge.type;
          EXPECT_GE(badge.lines.back().font_height, 10) << where;
        }

        QImage image(size.width() + 2 * kMargin, size.height() + 2 * kMargin, QImage::Format_RGB32);
        image.fill(Qt::magenta);
        QPainter painter(&image);
        painter.translate(kMargin, kMargin);
        DrawScene(painter, scene, fonts_);
        painter.end();
        const QRgb magenta = qRgb(255, 0, 255);
        const int outside = image.width() * image.height() - size.width() * size.height() -
                            CountColour(image, image.rect(), magenta);
        EXPECT_EQ(outside, 0) << where << ": pixels drawn outside the window";
        for (int y = 0; y < image.height() && outside > 0; ++y)
          for (int x = 0; x < image.width(); ++x)
            if (!QRect(kMargin, kMargin, size.width(), size.height()).contains(x, y) &&
                Pixel(image, {x, y}) != magenta)
              ADD_FAILURE() << "at " << x - kMargin << "," << y - kMargin;
      }
    }
  }
}

TEST_F(SceneTest, NaturalLayoutKeptWhereItFits) {
  // Short texts on a large screen: the badges' fonts and offsets are those of the classic layout.
  model::Rhythms<double> rhythms{};
  for (int type = 0; type < model::kMemoryCount; ++type) rhythms.percent[type] = 50;
  SceneInput input;
  input.width = 2560;
  input.height = 1440;
  input.moment = At(2024, 9, 5, 7, 3);
  const Scene scene = ComputeScene(input, rhythms, fonts_.Measurer());
  for (const SceneBadge& badge : scene.badges) {
    EXPECT_EQ(badge.scale, 1.0) << badge.type;
    EXPECT_EQ(badge.title.font_height, 24);
    const int x = badge.left_side ? badge.point.x() - 30 - badge.title.size.width() : badge.point.x() + 30;
    EXPECT_EQ(badge.title.top_left.x(), x);
  }
}

TEST_F(SceneTest, WindowsBelowTheFullSceneShowThePreviewScene) {
  struct Case {
    QSize size;
    bool preview;
  };
  const Case cases[] = {{{640, 480}, true},  {{799, 600}, true},    {{800, 599}, true},
                        {{800, 600}, false}, {{1920, 1080}, false}, {{600, 800}, true}};
  for (const Case& c : cases) {
    const Scene scene = Compute(c.size.width(), c.size.height(), At(2024, 6, 15, 3, 0));
    EXPECT_EQ(scene.preview, c.preview) << c.size.width() << "x" << c.size.height();
    EXPECT_EQ(scene.badges.empty(), c.preview);
    EXPECT_EQ(scene.time.text.isEmpty(), c.preview);
  }
}

// A hosted window too small for the full scene shows the dial filling it, not the full scene's ring shrunk to
// a dot; the display control panel's own preview keeps the full scene's formulas.
TEST_F(SceneTest, SmallHostedWindowsShowADialThatFillsThem) {
  for (const QSize size : {QSize(640, 480), QSize(320, 240), QSize(799, 600), QSize(200, 300)}) {
    SCOPED_TRACE(std::to_string(size.width()) + "x" + std::to_string(size.height()));
    const Scene scene = Compute(size.width(), size.height(), At(2024, 6, 15, 3, 0));
    ASSERT_TRUE(scene.preview);
    const int side = std::min(size.width(), size.height());
    EXPECT_EQ(scene.centre, QPoint(size.width() / 2, size.height() / 2));
    EXPECT_EQ(scene.circle.right - scene.circle.left, 2 * (side * 2 / 5));
    EXPECT_GE(scene.circle.left, 0);
    EXPECT_LE(scene.circle.right, size.width());
    EXPECT_GE(scene.circle.top, 0);
    EXPECT_LE(scene.circle.bottom, size.height());
    // Every curve pixel lies inside the window and some reach well out from the centre.
    int farthest = 0;
    for (const auto& curve : scene.curves) {
      for (const QPoint& p : curve) {
        ASSERT_TRUE(p.x() >= 0 && p.x() < size.width() && p.y() >= 0 && p.y() < size.height());
        farthest = std::max(farthest,
                            std::max(std::abs(p.x() - scene.centre.x()), std::abs(p.y() - scene.centre.y())));
      }
    }
    EXPECT_GT(farthest, side / 10);
  }
  // The explicit preview keeps the full scene's formulas: a 152 x 112 panel gets the reflected ring.
  const Scene panel = Compute(152, 112, At(2024, 6, 15, 9, 0), /*preview=*/true);
  EXPECT_EQ(panel.radius, (112 - 460) / 2);
}

TEST_F(SceneTest, WrapLineBreaksAtBlanksAndInsideOverlongWords) {
  const TextMeasure measure = fonts_.Measurer();
  const QString text = QStringLiteral("one two three four five six seven eight");
  const int room = measure(14, QStringLiteral("three four")).width();
  const std::vector<QString> lines = WrapLine(text, 14, room, measure);
  EXPECT_GT(lines.size(), 2u);
  QStringList joined;
  for (const QString& line : lines) {
    EXPECT_LE(measure(14, line).width(), room) << line.toStdString();
    EXPECT_FALSE(line.isEmpty());
    joined << line;
  }
  EXPECT_EQ(joined.join(QLatin1Char(' ')), text);
  EXPECT_EQ(WrapLine(text, 14, 10000, measure), std::vector<QString>{text});
  const std::vector<QString> split = WrapLine(QStringLiteral("Worldoutlooking"), 14, 30, measure);
  EXPECT_GT(split.size(), 1u);
  EXPECT_EQ(QStringList(split.begin(), split.end()).join(QString()), QStringLiteral("Worldoutlooking"));
}

}  // namespace
}  // namespace zentrova::saver

namespace zentrova::saver {
namespace {

// The lock notice: a pale panel with a frame near the top, holding the text in black; nothing when empty.
TEST_F(SceneTest, LockNoticeIsAFramedPanelWithItsText) {
  QImage image(1280, 1024, QImage::Format_RGB32);
  image.fill(kSceneBackground);
  {
    QPainter painter(&image);
    DrawLockNotice(painter, image.rect(), QString());
  }
  EXPECT_EQ(image.pixel(640, 40), kSceneBackground);
  {
    QPainter painter(&image);
    DrawLockNotice(
        painter, image.rect(),
        QStringLiteral("The screen stays locked: some reason that takes more than one line of the panel "
                       "to say, so that it wraps.\nAn administrator can unlock it: kill 1234"));
  }
  int fill = 0, ink = 0, frame = 0;
  for (int y = 0; y < 300; ++y)
    for (int x = 0; x < 1280; ++x) {
      const QRgb p = image.pixel(x, y);
      fill += p == kLockNoticeFill;
      // The first line of text, inside the frame.
      if (y >= 30 && y < 60 && x >= 200 && x < 1080) ink += p == kSceneBlack;
    }
  for (int x = 200; x < 1080; ++x) frame += image.pixel(x, 20) == kSceneBlack;
  EXPECT_GT(fill, 900 * 40);
  EXPECT_GT(ink, 300);                                 // the text
  EXPECT_EQ(frame, 880);                               // the top edge of the frame at y = 20
  EXPECT_EQ(image.pixel(640, 600), kSceneBackground);  // the scene below stays in view
}

}  // namespace
}  // namespace zentrova::saver
