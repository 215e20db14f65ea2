#pragma once
// Favourable times ahead: the favourable windows of one memory type over a run of days, each day from the
// very search that the points panel runs for it, so a day's text is the panel's favourable-time text.
// Pure: no clock, no state; safe to call from any thread.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "model/luck_search.h"
#include "model/moment.h"
#include "model/rhythm.h"

namespace zentrova::model {

// One stretch of the favourable-time text: "from ~ to", or a time shown alone.
//
// The day's curve repeats every day, so the search treats minutes as a circle and a window may close
// before it opens on the clock ("20:24 ~ 00:19"). Such a window is placed as it is lived on its day: it
// opens on the evening of the day and closes after midnight, on the next day. Every window therefore
// opens on its own day.
struct FavourableWindow {
  int from = 0;       // minute of the day, 0..1439
  int to = 0;         // minute of the day; before `from` when the window runs past midnight
  bool lone = false;  // the text shows `from` alone, with no closing time; `to` equals `from`
  Moment start;       // local wall time at which it opens
  Moment end;         // local wall time at which it closes; equals `start` for a lone time
  friend bool operator==(const FavourableWindow&, const FavourableWindow&) = default;
};

struct DayWindows {
  Moment day;        // the date, at 00:00
  std::string text;  // the favourable-time text exactly as the points panel shows it; empty when none
  std::vector<FavourableWindow> windows;  // in the order of the text
  friend bool operator==(const DayWindows&, const DayWindows&) = default;
};

// The stretches of a search result's favourable-time text, placed on `day`. Follows the text's own
// rules: the backward part "b30 ~ b70" or a lone "b30", the forward part "a70 ~ a30", and a lone b30
// followed by " ~ a30" is the one window b30 ~ a30. Nothing when the text is empty. A window of
// 31 December 9999 that would run past midnight closes at 23:59:59.999.
std::vector<FavourableWindow> FavourableWindowsOf(const TLuckResult& luck, const Moment& day);

// The text of the stretches, "HH:mm ~ HH:mm" joined by ", " (a lone time without " ~ "): for every day
// the same as the search's SCaption.
std::string FavourableTimeText(const std::vector<FavourableWindow>& windows);

// The windows of `type` on `days` consecutive days from the date of `first_day`, in view `view` (the
// birth date is read only in vYour). Day i is exactly what FindLuckPoints gives for that date. Days past
// 31 December 9999 are left out. REQUIRES: type <= 6.
std::vector<DayWindows> ForecastWindows(std::uint8_t type, ViewList view, const Moment& birth,
                                        const Moment& first_day, int days);

// The summary of a calendar entry for a type: "Favourable time: " or "Благоприятное время: " and the
// type's title.
std::string FavourableSummary(std::string_view type_title, bool russian);

}  // namespace zentrova::model
