#include "app/favourable/favourable_reminder.h"

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <optional>

namespace zentrova::app {

namespace {

using model::FavourableWindow;
using model::Moment;

// Longer than a late tick of the once-a-minute timer; a longer gap is a jump of the clock.
constexpr std::int64_t kJumpMs = 5 * 60'000;
// The day before and the day of `now`, with room for a change of choice.
constexpr std::size_t kCachedDays = 4;

// The choice as the search reads it, so that a change nobody can see is no change.
ReminderChoice AsRead(const ReminderChoice& choice) {
  ReminderChoice read;
  read.type = choice.type;
  read.view = choice.view;
  if (choice.view == model::vYour) read.birth = choice.birth.WithTimeOfDay(std::chrono::milliseconds(0));
  return read;
}

// Whether `later` is at most `ms` after `from`; past the end of the calendar counts as within.
bool Within(const Moment& from, std::int64_t ms, const Moment& later) {
  const std::optional<Moment> limit = from.AddMilliseconds(ms);
  return !limit || later <= *limit;
}

}  // namespace

FavourableReminder::FavourableReminder(const Moment& started) : silent_until_(started), last_(started) {}

std::vector<FavourableWindow> FavourableReminder::Due(const ReminderChoice& choice, const Moment& now) {
  const ReminderChoice read = AsRead(choice);
  if (has_choice_ && !(read == choice_)) {
    silent_until_ = std::max(silent_until_, now);
    std::erase_if(fired_, [&](const Fire& fire) { return fire.start <= silent_until_; });
  }
  has_choice_ = true;
  choice_ = read;

  std::vector<FavourableWindow> due;
  if (now <= last_) {
    // The clock was set back (or stands still): what lies ahead of it fires when the clock gets there.
    last_ = now;
    return due;
  }
  const bool jump = !Within(last_, kJumpMs, now);
  // A window opens on its own date, so one that began since the last tick opened today or, across
  // midnight, yesterday; after a jump only a window still open counts, and none is longer than a day.
  const Moment today = now.WithTimeOfDay(std::chrono::milliseconds(0));
  for (const std::optional<Moment>& day : {today.AddDays(-1), std::optional<Moment>(today)}) {
    if (!day) continue;
    for (const FavourableWindow& window : WindowsOn(choice_, *day)) {
      if (window.start <= last_ || window.start > now || window.start <= silent_until_) continue;
      if (Fired(window.start)) continue;
      if (jump && !(now < window.end || Within(window.start, kJumpMs, now))) continue;
      due.push_back(window);
    }
  }
  std::sort(due.begin(), due.end(),
            [](const FavourableWindow& a, const FavourableWindow& b) { return a.start < b.start; });
  if (jump && due.size() > 1) due.erase(due.begin(), due.end() - 1);
  for (const FavourableWindow& window : due) fired_.push_back(Fire{choice_, window.start});
  last_ = now;
  return due;
}

const std::vector<FavourableWindow>& FavourableReminder::WindowsOn(const ReminderChoice& choice,
                                                                   const Moment& day) {
  for (const DayCache& cached : days_)
    if (cached.day == day && cached.choice == choice) return cached.windows;
  if (days_.size() == kCachedDays) days_.erase(days_.begin());
  std::vector<model::DayWindows> found =
      model::ForecastWindows(choice.type, choice.view, choice.birth, day, 1);
  days_.push_back(DayCache{
      choice, day, found.empty() ? std::vector<FavourableWindow>{} : std::move(found.front().windows)});
  return days_.back().windows;
}

bool FavourableReminder::Fired(const Moment& start) const {
  return std::any_of(fired_.begin(), fired_.end(),
                     [&](const Fire& fire) { return fire.start == start && fire.choice == choice_; });
}

}  // namespace zentrova::app
