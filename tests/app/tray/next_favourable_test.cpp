// The next favourable time today, as the tray's tooltip names it, and the tooltip itself.
#include "app/tray/next_favourable.h"

#include <gtest/gtest.h>

#include <chrono>

#include "app/texts/language_texts.h"
#include "app/tray/tray_companion.h"
#include "tests/support/app_support.h"

namespace zentrova::app {
namespace {

using testing::At;

// The result is dereferenced unchecked, so use this only for small steps around valid moments. A
// negative step goes back in time.
model::Moment Plus(const model::Moment& m, std::int64_t ms) { return *m.AddMilliseconds(ms); }

// Today's windows of type 0 for everybody on 10 March 2024, earliest first.
std::vector<model::FavourableWindow> Today() {
  // One day is asked for; at(0) throws if none comes back, where [0] would read past the end.
  std::vector<model::FavourableWindow> windows =
      model::ForecastWindows(0, model::vAll, model::Moment(), At(2024, 3, 10), 1).at(0).windows;
  // The test below takes front() as the day's first window and back() as its last, which holds
  // only in this order.
  std::sort(windows.begin(), windows.end(), [](const auto& a, const auto& b) { return a.start < b.start; });
  return windows;
}

TEST(NextFavourableToday, TheFirstWindowNotYetClosedOrNoneWhenAllArePast) {
  const std::vector<model::FavourableWindow> today = Today();
  // The cases read today[1], so a day with fewer windows has to stop the test here.
  ASSERT_GE(today.size(), 2u) << "the fixture needs a day with two windows";
  const model::FavourableWindow& first = today.front();
  const model::FavourableWindow& last = today.back();
  struct Case {
    const char* name;
    model::Moment now;
    std::optional<model::FavourableWindow> want;
  };
  // A window that lasts is still the answer while it runs. A lone one is a single time, already
  // past once it has begun: a minute into a lone first window the answer is today[1], and 1 ms
  // into a lone last one there is none.
  const Case cases[] = {
      {"midnight", At(2024, 3, 10), first},
      {"a minute before the first", Plus(first.start, -60'000), first},
      {"inside the first", Plus(first.start, 60'000), first.lone ? today[1] : first},
      {"just after the first closed", Plus(first.end, 1), today[1]},
      {"inside the last", Plus(last.start, 1), last.lone ? std::optional<model::FavourableWindow>() : last},
      {"after the last closed", Plus(last.end, 1), std::nullopt},
  };
  for (const Case& c : cases)
    EXPECT_EQ(NextFavourableToday(0, model::vAll, model::Moment(), c.now), c.want) << c.name;
}

TEST(WindowSpan, HoursAndMinutesWrittenAsEverywhereElse) {
  model::FavourableWindow w;
  // Times are minutes since midnight: 14 * 60 + 20 = 860 is written 14:20.
  w.from = 14 * 60 + 20;
  w.to = 15 * 60 + 5;
  EXPECT_EQ(WindowSpan(w), QStringLiteral("14:20 ~ 15:05"));
  w.from = 20 * 60 + 24;
  // An end smaller than its start lies on the next day: 1224 to 19 is written 20:24 ~ 00:19, with
  // no mark for the change of day.
  w.to = 19;
  EXPECT_EQ(WindowSpan(w), QStringLiteral("20:24 ~ 00:19")) << "past midnight";
  w.from = 7 * 60 + 3;
  w.to = w.from;
  w.lone = true;
  EXPECT_EQ(WindowSpan(w), QStringLiteral("07:03")) << "a time shown alone";
}

TEST(TrayToolTip, TypePercentMoodAndTheNextTimeInEitherLanguage) {
  TrayView view;
  // Only the title at index 1 may appear; the single letters around it would show up a wrong
  // index.
  view.titles = {QStringLiteral("A"), QStringLiteral("Short-term"), QStringLiteral("C"), QStringLiteral("D"),
                 QStringLiteral("E"), QStringLiteral("F"),          QStringLiteral("G")};
  view.chosen = 1;
  view.percent = 64;
  model::FavourableWindow w;
  w.from = 14 * 60 + 20;
  w.to = 15 * 60 + 5;
  struct Case {
    bool english;
    bool next;
    const char* want;
  };
  const Case cases[] = {
      {true, true, "Short-term: 64%, a good time\nNext favourable time: 14:20 ~ 15:05"},
      {true, false, "Short-term: 64%, a good time\nNo favourable time left today"},
      {false, true, "Short-term: 64%, хорошее время\nСледующее благоприятное время: 14:20 ~ 15:05"},
      {false, false, "Short-term: 64%, хорошее время\nСегодня благоприятного времени больше нет"},
  };
  for (const Case& c : cases) {
    const UiTexts texts = TextsFor(c.english);
    // The mood reaches the tooltip as finished text, so it has to follow the language of each
    // case. The title comes from the view too and stays as given, also in the Russian lines.
    view.mood = texts.mood_good;
    // Wrapping w in an optional gives both branches a common type with nullopt.
    view.next = c.next ? std::optional(w) : std::nullopt;
    EXPECT_EQ(TrayToolTip(texts, view), QString::fromUtf8(c.want));
  }
}

}  // namespace
}  // namespace zentrova::app
