#pragma once
// When to remind of a favourable window: the windows of the chosen type that have just begun, each once.
// Pure logic: the caller reads the clock and shows the reminders. One thread.

#include <cstdint>
#include <vector>

#include "model/forecast.h"
#include "model/moment.h"
#include "model/rhythm.h"

namespace zentrova::app {

struct ReminderChoice {
  std::uint8_t type = 0;  // memory type 0..6, the points panel's chosen type
  model::ViewList view = model::vAll;
  model::Moment birth;  // read only in the views that use it
  friend bool operator==(const ReminderChoice&, const ReminderChoice&) = default;
};

class FavourableReminder {
 public:
  // `started`: the program's start, read from the real clock. A window that began at or before it never
  // fires.
  explicit FavourableReminder(const model::Moment& started);

  // The windows of `choice` that began after the previous call (or after `started`) and at or before
  // `now`, each window once, oldest first; a time shown alone fires at its moment. Meant to be called with
  // the real clock's time once a minute, and may be called more often.
  //
  // A gap of more than five minutes since the previous call is a jump (the machine slept, or the clock
  // was set forwards): the windows that began in it are not replayed, only the latest one that is still
  // open at `now` (or began within the last five minutes) fires. When the clock is set back, nothing
  // fires again that has fired, and windows still to come fire once the clock reaches them; a window
  // that began at or before the start (or the last change of choice) stays silent even then.
  //
  // A change of choice (type, view, or in vYour the birth date) counts as made at the call that first
  // sees it, so call this at once when the choice changes: the windows of the new choice that began
  // before then never fire.
  // REQUIRES: choice.type <= 6.
  std::vector<model::FavourableWindow> Due(const ReminderChoice& choice, const model::Moment& now);

 private:
  struct Fire {
    ReminderChoice choice;
    model::Moment start;
  };
  struct DayCache {
    ReminderChoice choice;
    model::Moment day;
    std::vector<model::FavourableWindow> windows;
  };
  const std::vector<model::FavourableWindow>& WindowsOn(const ReminderChoice& choice,
                                                        const model::Moment& day);
  bool Fired(const model::Moment& start) const;

  model::Moment silent_until_;  // windows that began at or before it never fire
  model::Moment last_;          // the previous call's `now`
  bool has_choice_ = false;
  ReminderChoice choice_;       // as read: the birth only in vYour, and only its date
  std::vector<Fire> fired_;     // a few a day; those at or before `silent_until_` are dropped
  std::vector<DayCache> days_;  // the last few days' windows, newest last
};

}  // namespace zentrova::app
