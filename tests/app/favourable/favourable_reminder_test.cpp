#include "app/favourable/favourable_reminder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "model/forecast.h"
#include "tests/support/test_files.h"

namespace zentrova::app {
namespace {

using model::FavourableWindow;
using model::Moment;
using testing::At;

constexpr std::int64_t kMinute = 60'000;

Moment Add(const Moment& moment, std::int64_t ms) { return moment.AddMilliseconds(ms).value(); }

// Every window of `days` days from `first_day`, as the points panel shows them, oldest first.
std::vector<FavourableWindow> WindowsOf(const ReminderChoice& choice, const Moment& first_day, int days) {
  std::vector<FavourableWindow> all;
  for (const model::DayWindows& day :
       model::ForecastWindows(choice.type, choice.view, choice.birth, first_day, days))
    all.insert(all.end(), day.windows.begin(), day.windows.end());
  std::sort(all.begin(), all.end(), [](const auto& a, const auto& b) { return a.start < b.start; });
  return all;
}

// The one window of `windows` open at `at`.
FavourableWindow OpenAt(const std::vector<FavourableWindow>& windows, const Moment& at) {
  for (const FavourableWindow& w : windows)
    if (w.start <= at && at < w.end) return w;
  ADD_FAILURE() << "no window is open at " << at.ToIso();
  return {};
}

struct Fire {
  Moment at;
  FavourableWindow window;
  friend bool operator==(const Fire&, const Fire&) = default;
};

// Calls Due every `step` from `from` up to `to` (both included) and records what fires when.
std::vector<Fire> Tick(FavourableReminder& reminder, const ReminderChoice& choice, Moment from,
                       const Moment& to, std::int64_t step = kMinute) {
  std::vector<Fire> fired;
  for (Moment now = from; now <= to; now = Add(now, step))
    for (const FavourableWindow& w : reminder.Due(choice, now)) fired.push_back({now, w});
  return fired;
}

std::vector<FavourableWindow> Windows(const std::vector<Fire>& fired) {
  std::vector<FavourableWindow> windows;
  for (const Fire& fire : fired) windows.push_back(fire.window);
  return windows;
}

const ReminderChoice kSport{0, model::vAll, {}};                  // two windows a day, shown latest first
const ReminderChoice kOutlook{6, model::vAll, {}};                // one window a day, across midnight
const ReminderChoice kLoneTime{1, model::vYour, At(1990, 2, 6)};  // 6 Feb 2020: a time alone, then a window

TEST(FavourableReminder, EveryWindowFiresOnceAtTheFirstTickFromItsStart) {
  struct Case {
    const char* name;
    ReminderChoice choice;
    Moment first_day;
  };
  const Case cases[] = {
      {"two windows a day", kSport, At(2024, 3, 10)},
      {"across midnight", kOutlook, At(2024, 3, 10)},
      {"a time alone", kLoneTime, At(2020, 2, 5)},
      {"new year", kSport, At(2023, 12, 31)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    constexpr int kDays = 3;
    // Started 17 seconds into the first day, ticking on that second: the window of the day before that
    // runs across midnight is open at the start and must stay silent.
    const Moment started = Add(c.first_day, 17'000);
    const Moment last_tick = Add(started, (kDays * 1440 - 1) * kMinute);
    const std::vector<FavourableWindow> windows =
        WindowsOf(c.choice, c.first_day.AddDays(-1).value(), kDays + 1);
    ASSERT_FALSE(windows.empty());

    std::vector<Fire> expected;
    for (const FavourableWindow& w : windows) {
      if (w.start <= started || w.start > last_tick) continue;
      Moment tick = started;
      while (tick < w.start) tick = Add(tick, kMinute);
      expected.push_back({tick, w});
    }
    FavourableReminder reminder(started);
    EXPECT_EQ(Tick(reminder, c.choice, Add(started, kMinute), last_tick), expected);
    EXPECT_GE(expected.size(), static_cast<std::size_t>(kDays - 1));
  }
  // The table covers what it claims to.
  EXPECT_TRUE(std::ranges::any_of(WindowsOf(kOutlook, At(2024, 3, 10), 1),
                                  [](const FavourableWindow& w) { return w.end.Date() != w.start.Date(); }));
  EXPECT_TRUE(std::ranges::any_of(WindowsOf(kLoneTime, At(2020, 2, 6), 1),
                                  [](const FavourableWindow& w) { return w.lone; }));
}

TEST(FavourableReminder, FiresAtTheStartNotBeforeAndNotTwice) {
  const FavourableWindow w = WindowsOf(kSport, At(2024, 3, 10), 1).at(0);
  FavourableReminder reminder(Add(w.start, -30 * kMinute));

  EXPECT_TRUE(reminder.Due(kSport, Add(w.start, -1)).empty());
  EXPECT_EQ(reminder.Due(kSport, w.start), std::vector<FavourableWindow>{w});
  EXPECT_TRUE(reminder.Due(kSport, w.start).empty());
  EXPECT_TRUE(reminder.Due(kSport, Add(w.start, 20'000)).empty());
  EXPECT_TRUE(reminder.Due(kSport, Add(w.start, kMinute)).empty());
}

TEST(FavourableReminder, WindowOpenAtStartUpStaysSilent) {
  const FavourableWindow w = WindowsOf(kSport, At(2024, 3, 10), 1).at(0);
  for (const Moment started : {w.start, Add(w.start, kMinute)}) {
    SCOPED_TRACE(started.ToIso());
    FavourableReminder reminder(started);
    EXPECT_TRUE(Tick(reminder, kSport, started, w.end).empty());
    // Even when the first call comes late: the window still began before the start.
    FavourableReminder late(started);
    EXPECT_TRUE(late.Due(kSport, Add(started, 3 * kMinute)).empty());
  }
}

TEST(FavourableReminder, ChangeOfChoiceNeverFiresTheNewChoicesRunningWindow) {
  const std::vector<FavourableWindow> sport = WindowsOf(kSport, At(2024, 3, 10), 3);
  const std::vector<FavourableWindow> outlook = WindowsOf(kOutlook, At(2024, 3, 10), 3);
  const FavourableWindow running = outlook.at(0);  // 10 March, evening to morning
  const Moment change = Add(running.start, 10 * kMinute);
  ASSERT_TRUE(
      std::ranges::none_of(sport, [&](const auto& w) { return w.start <= change && change < w.end; }));

  FavourableReminder reminder(At(2024, 3, 10, 12, 0));
  EXPECT_TRUE(Tick(reminder, kSport, At(2024, 3, 10, 12, 1), change).empty());
  // The outlook window runs since before the change: never, not on this tick nor on later ones.
  EXPECT_TRUE(Tick(reminder, kOutlook, Add(change, kMinute), Add(running.start, 60 * kMinute)).empty());

  // A change first seen just after the new type's window began counts as made before it.
  FavourableReminder gap(At(2024, 3, 10, 12, 0));
  EXPECT_TRUE(gap.Due(kSport, Add(running.start, -kMinute)).empty());
  EXPECT_TRUE(gap.Due(kOutlook, Add(running.start, 30'000)).empty());

  // Back to the first type before its evening window: that one fires, it began after the change.
  const auto later =
      std::ranges::find_if(sport, [&](const auto& w) { return w.start > Add(running.start, 60 * kMinute); });
  ASSERT_NE(later, sport.end());
  const FavourableWindow evening = *later;
  const std::vector<Fire> fired = Tick(reminder, kSport, Add(running.start, 61 * kMinute), evening.start);
  EXPECT_EQ(Windows(fired), std::vector<FavourableWindow>{evening});

  // A birth date where the view reads none is no change: the window still fires at its start.
  const FavourableWindow next = sport.at(2);
  FavourableReminder other(Add(next.start, -2 * kMinute));
  EXPECT_TRUE(other.Due(kSport, Add(next.start, -kMinute)).empty());
  ReminderChoice reborn = kSport;
  reborn.birth = At(1970, 1, 1);
  EXPECT_EQ(other.Due(reborn, next.start), std::vector<FavourableWindow>{next});
  // In the view that reads it, the birth date is a change; its time of day is not.
  ReminderChoice yours = kLoneTime;
  const FavourableWindow lone = WindowsOf(yours, At(2020, 2, 6), 1).at(0);
  FavourableReminder own(Add(lone.start, -2 * kMinute));
  EXPECT_TRUE(own.Due(yours, Add(lone.start, -kMinute)).empty());
  yours.birth = At(1990, 2, 6, 13, 45);
  EXPECT_EQ(own.Due(yours, lone.start), std::vector<FavourableWindow>{lone});
  yours.birth = At(1990, 2, 7);
  EXPECT_TRUE(own.Due(yours, Add(lone.start, kMinute)).empty());
}

TEST(FavourableReminder, JumpForwardFiresOnlyTheLatestWindowStillOpen) {
  struct Case {
    const char* name;
    ReminderChoice choice;
    Moment started, woke;
  };
  const Case cases[] = {
      {"a night and a day asleep", kSport, At(2024, 3, 10, 6, 0), At(2024, 3, 11, 21, 0)},
      {"open since the day before", kOutlook, At(2024, 3, 9, 12, 0), At(2024, 3, 11, 3, 0)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::vector<FavourableWindow> windows = WindowsOf(c.choice, At(2024, 3, 8), 5);
    const FavourableWindow open = OpenAt(windows, c.woke);
    ASSERT_GT(std::ranges::count_if(windows,
                                    [&](const auto& w) { return w.start > c.started && w.start <= c.woke; }),
              1);
    FavourableReminder reminder(c.started);
    EXPECT_TRUE(reminder.Due(c.choice, Add(c.started, kMinute)).empty());
    EXPECT_EQ(reminder.Due(c.choice, c.woke), std::vector<FavourableWindow>{open});
    EXPECT_TRUE(reminder.Due(c.choice, Add(c.woke, kMinute)).empty());
  }

  // A time alone counts as open for a few minutes after its moment.
  const FavourableWindow lone = WindowsOf(kLoneTime, At(2020, 2, 6), 1).at(0);
  ASSERT_TRUE(lone.lone);
  FavourableReminder soon(At(2020, 2, 5, 20, 0));
  EXPECT_EQ(soon.Due(kLoneTime, Add(lone.start, 3 * kMinute)), std::vector<FavourableWindow>{lone});
  FavourableReminder late(At(2020, 2, 5, 20, 0));
  EXPECT_TRUE(late.Due(kLoneTime, Add(lone.start, 15 * kMinute)).empty());

  // Waking after every window of the gap has closed: nothing.
  const std::vector<FavourableWindow> sport = WindowsOf(kSport, At(2024, 3, 12), 1);
  const FavourableWindow morning = sport.at(0);
  FavourableReminder reminder(Add(morning.start, -60 * kMinute));
  EXPECT_TRUE(reminder.Due(kSport, Add(morning.end, 30 * kMinute)).empty());
}

// The bounds of a jump: a gap of five minutes exactly is no jump, a millisecond more is; after a jump a time
// alone fires up to five minutes after its moment and no later; of two windows that began in the gap and are
// both still open (the one across midnight and the next day's first), only the latest fires.
TEST(FavourableReminder, TheBoundsOfAJump) {
  // Type 0 for a person born on 26 April 1985: the window of the evening of 31 July 2020 is still open when
  // the first one of 1 August begins, three minutes after midnight.
  const ReminderChoice overnight{0, model::vYour, At(1985, 4, 26)};
  const std::vector<FavourableWindow> summer = WindowsOf(overnight, At(2020, 7, 31), 2);
  const FavourableWindow* first = nullptr;
  for (std::size_t i = 0; i + 1 < summer.size() && !first; ++i)
    if (summer[i + 1].start < summer[i].end) first = &summer[i];
  ASSERT_NE(first, nullptr) << "two windows open at once";
  const FavourableWindow evening = first[0], morning = first[1];
  ASSERT_LE(model::MillisecondsBetween(evening.start, morning.start), 5 * kMinute);
  const FavourableWindow lone = WindowsOf(kLoneTime, At(2020, 2, 6), 1).at(0);
  ASSERT_TRUE(lone.lone);

  struct Case {
    const char* name;
    ReminderChoice choice;
    Moment last, now;  // the previous call and this one
    std::vector<FavourableWindow> fired;
  };
  const Moment before = Add(evening.start, -kMinute);
  const Case cases[] = {
      {"five minutes: no jump, both fire, oldest first",
       overnight,
       before,
       Add(before, 5 * kMinute),
       {evening, morning}},
      {"a millisecond more: a jump, the latest fires",
       overnight,
       before,
       Add(before, 5 * kMinute + 1),
       {morning}},
      {"an hour asleep: the latest still open",
       overnight,
       Add(evening.start, -60 * kMinute),
       Add(morning.start, 30 * kMinute),
       {morning}},
      {"woken between the two starts",
       overnight,
       Add(evening.start, -60 * kMinute),
       Add(morning.start, -1),
       {evening}},
      {"a time alone, five minutes after it",
       kLoneTime,
       Add(lone.start, -60 * kMinute),
       Add(lone.start, 5 * kMinute),
       {lone}},
      {"a time alone, a millisecond later",
       kLoneTime,
       Add(lone.start, -60 * kMinute),
       Add(lone.start, 5 * kMinute + 1),
       {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    FavourableReminder reminder(c.last);
    EXPECT_EQ(reminder.Due(c.choice, c.now), c.fired);
    for (const FavourableWindow& again : reminder.Due(c.choice, Add(c.now, kMinute)))
      EXPECT_EQ(std::ranges::count(c.fired, again), 0) << "each once";
  }
}

TEST(FavourableReminder, ClockSetBackFiresNothingTwiceAndLosesNothing) {
  const std::vector<FavourableWindow> sport = WindowsOf(kSport, At(2024, 3, 10), 1);
  const FavourableWindow morning = sport.at(0), evening = sport.at(1);
  const Moment started = Add(morning.start, -60 * kMinute);

  FavourableReminder reminder(started);
  EXPECT_EQ(Windows(Tick(reminder, kSport, Add(started, kMinute), Add(morning.start, 30 * kMinute))),
            std::vector<FavourableWindow>{morning});
  // Set back before the morning window, then on through the evening one.
  EXPECT_EQ(Windows(Tick(reminder, kSport, Add(morning.start, -20 * kMinute), Add(evening.start, kMinute))),
            std::vector<FavourableWindow>{evening});

  // A window passed over by a jump forwards is still ahead once the clock is set back before it.
  FavourableReminder jumped(started);
  EXPECT_EQ(jumped.Due(kSport, Add(evening.start, 5 * kMinute)), std::vector<FavourableWindow>{evening});
  EXPECT_EQ(Windows(Tick(jumped, kSport, Add(morning.start, -5 * kMinute), Add(evening.start, 10 * kMinute))),
            std::vector<FavourableWindow>{morning});
  // Set back below the start: what began before the start stays silent even as it begins again.
  FavourableReminder early(Add(morning.start, kMinute));
  EXPECT_TRUE(
      Tick(early, kSport, Add(morning.start, -10 * kMinute), Add(morning.start, 10 * kMinute)).empty());
}

}  // namespace
}  // namespace zentrova::app
