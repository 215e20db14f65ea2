#include "saver/scene.h"

#include <QLocale>
#include <cmath>
#include <unordered_map>

#include "model/language.h"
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

QRgb WindowsColour(std::uint32_t colour) {
  return qRgb(static_cast<int>(colour & 0xFF), static_cast<int>(colour >> 8 & 0xFF),
              static_cast<int>(colour >> 16 & 0xFF));
}

QString Utf8(std::string_view text) {
  return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

SceneText MakeText(const TextMeasure& measure, QString text, int font_height, QRgb colour) {
  SceneText item;
  item.size = measure(font_height, text);
  item.text = std::move(text);
  item.font_height = font_height;
  item.colour = colour;
  return item;
}

GdiRect Around(QPoint p, int half) { return {p.x() - half, p.y() - half, p.x() + half, p.y() + half}; }

// The seven cardioids, plotted as the saver always has: t from 0 by 0.005 up to 2π, all seven types per
// step, each pixel taking the colour of the last type that sets it.
void PlotCurves(Scene& scene) {
  std::array<double, model::kMemoryCount> phase{};
  for (int i = 0; i < model::kMemoryCount; ++i) {
    phase[i] = static_cast<double>(2.0L * (6 - i) * kPi / 7.0L);
  }
  std::unordered_map<std::uint64_t, int> owner;
  owner.reserve(9000);
  const auto key = [](int x, int y) {
    return static_cast<std::uint64_t>(static_cast<std::uint32_t>(x)) << 32 | static_cast<std::uint32_t>(y);
  };
  for (double t = 0; static_cast<long double>(t) <= 2.0L * kPi; t += 0.005) {
    const double s = static_cast<double>((std::sin(static_cast<long double>(t)) + 1.0L) * scene.curve_scale);
    for (int i = 0; i < model::kMemoryCount; ++i) {
      const long double angle = static_cast<long double>(phase[i]) + t;
      const long double size = static_cast<long double>(scene.rhythms.day[i]) * s;
      const double x = static_cast<double>(std::sin(angle) * size);
      const double y = static_cast<double>(std::cos(angle) * size);
      const int px = scene.centre.x() - static_cast<int>(std::trunc(x));
      const int py = scene.centre.y() - static_cast<int>(std::trunc(y));
      owner[key(px, py)] = i;
    }
  }
  for (const auto& [packed, type] : owner) {
    scene.curves[type].emplace_back(static_cast<std::int32_t>(packed >> 32),
                                    static_cast<std::int32_t>(packed & 0xFFFFFFFFu));
  }
}

// A badge text at the badge's side: ending 30 pixels left of the point, or starting 30 pixels right of it.
// `top_from_height` places the text's top from its measured height.
template <class Top>
SceneText SideText(const TextMeasure& measure, QString text, int font_height, QRgb colour,
                   const SceneBadge& badge, Top top_from_height) {
  SceneText item = MakeText(measure, std::move(text), font_height, colour);
  const int x = badge.left_side ? badge.point.x() - 30 - item.size.width() : badge.point.x() + 30;
  item.top_left = QPoint(x, top_from_height(item.size.height()));
  return item;
}

}  // namespace

QRgb MemoryColour(int type) { return WindowsColour(MemoryColors[static_cast<std::size_t>(type)]); }

QPoint RingPoint(QPoint centre, int radius, long double angle) {
  return QPoint(centre.x() + static_cast<int>(std::trunc(std::sin(angle) * radius)),
                centre.y() + static_cast<int>(std::trunc(std::cos(angle) * radius)));
}

QString DateCaption(const model::Moment& moment, bool russian) {
  const auto& months = russian ? MonthNamesRu : MonthNamesEn;
  return QStringLiteral("%1 %2 %3")
      .arg(moment.Day(), 2, 10, QLatin1Char('0'))
      .arg(Utf8(months[static_cast<std::size_t>(moment.Month() - 1)]))
      .arg(moment.Year(), 4, 10, QLatin1Char('0'));
}

QString TimeCaption(const model::Moment& moment, const QString& separator) {
  return QStringLiteral("%1%2%3")
      .arg(moment.Hour(), 2, 10, QLatin1Char('0'))
      .arg(separator)
      .arg(moment.Minute(), 2, 10, QLatin1Char('0'));
}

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
      if (c == QLatin1Char('\r') && i + 1 < text.size() && text[i + 1] == QLatin1Char('\n')) ++i;
    } else {
      line += c;
    }
  }
  lines.push_back(line);
  return lines;
}

QString TitleLine(bool russian) {
  const QString title = russian ? QStringLiteral("СОЛЬВАНТА") : QStringLiteral("SOLVANTA");
  return title + QStringLiteral(" - ") + Utf8(kWebAddress).toUpper();
}

Scene ComputeScene(const SceneInput& input, const TextMeasure& measure) {
  Scene scene;
  const int w = input.width;
  const int h = input.height;
  scene.width = w;
  scene.height = h;
  scene.preview = input.preview;
  scene.rhythms = model::CalcRhythms<double>(input.moment, input.moment, model::vAll);

  scene.side = std::min(w, h);
  scene.off_x = (w - scene.side) / 2;
  scene.off_y = (h - scene.side) / 2;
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
  PlotCurves(scene);
  if (input.preview) return scene;

  const bool ru = input.russian;
  scene.close_hint =
      MakeText(measure, ru ? QStringLiteral("Закрыть - любая клавиша") : QStringLiteral("Close - any key"),
               kCloseHintFont, kSceneGrey);
  scene.close_hint.top_left = QPoint(10, 10);

  scene.subtitle = MakeText(measure,
                            ru ? QStringLiteral("ТЕКУЩАЯ АКТИВНОСТЬ ПАМЯТИ ЧЕЛОВЕКА")
                               : QStringLiteral("THE CURRENT ACTIVENESS OF HUMAN MEMORY"),
                            kSubtitleFont, kSceneGrey);
  scene.subtitle.top_left =
      QPoint((w - scene.subtitle.size.width()) / 2, h - scene.subtitle.size.height() - 30);

  scene.title_line = MakeText(measure, TitleLine(ru), kTitleFont, kSceneGrey);
  scene.title_line.top_left = QPoint((w - scene.title_line.size.width()) / 2, 35);

  for (int j = 1; j <= 24; ++j) {
    const QPoint p = RingPoint(scene.centre, scene.radius, 2.0L * j * kPi / 24.0L - kPi / 2.0L);
    scene.hour_dots.push_back(Around(p, 3));
  }

  const int minute = input.moment.Hour() * 60 + input.moment.Minute();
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

    badge.left_side = k == 0 || k == 1 || k == 6;
    const QRgb colour = MemoryColour(badge.type);
    const QString title = Utf8((ru ? MemoryTitlesRu : MemoryTitlesEn)[badge.type]);
    const int y = badge.point.y();
    badge.title = SideText(measure, title, kTypeTitleFont, colour, badge,
                           [y](int text_height) { return y - text_height - 18; });

    const auto& texts = ru ? MemoryTextsRu : MemoryTextsEn;
    const std::vector<QString> lines =
        SplitDescription(Utf8(texts[badge.type][model::PercentBand(badge.percent)]));
    for (std::size_t n = 0; n < lines.size(); ++n) {
      const int line = static_cast<int>(n);
      badge.lines.push_back(
          SideText(measure, lines[n], kSmallFont, colour, badge,
                   [y, line](int text_height) { return y - 33 + (line + 1) * text_height; }));
    }
    scene.badges.push_back(std::move(badge));
  }

  for (int j = 1; j <= 24; ++j) {
    const QPoint p = RingPoint(scene.label_centre, scene.label_radius, 2.0L * j * kPi / 24.0L - kPi / 2.0L);
    SceneText label =
        MakeText(measure, QStringLiteral("%1").arg(24 - j, 2, 10, QLatin1Char('0')), kSmallFont, kSceneWhite);
    label.top_left = QPoint(p.x() - label.size.width() / 2, p.y() - label.size.height() / 2);
    scene.hour_labels.push_back(std::move(label));
  }

  scene.date = MakeText(measure, DateCaption(input.moment, ru), kDateFont, kSceneWhite);
  scene.date.top_left = QPoint((w - scene.date.size.width()) / 2, h / 2 - scene.date.size.height() - 10);
  scene.time = MakeText(measure, TimeCaption(input.moment, input.time_separator), kTimeFont, kSceneWhite);
  scene.time.top_left = QPoint((w - scene.time.size.width()) / 2, h / 2 + 10);
  return scene;
}

}  // namespace zentrova::saver
