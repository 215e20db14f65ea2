#include "model/forecast.h"

#include <chrono>
#include <optional>

namespace zentrova::model {

namespace {

Moment OnDay(const Moment& day, int minute) { return day.WithTimeOfDay(std::chrono::minutes(minute)); }

FavourableWindow Window(const Moment& day, int from, int to) {
  FavourableWindow w;
  w.from = from;
  w.to = to;
  w.start = OnDay(day, from);
  if (to >= from) {
    w.end = OnDay(day, to);
  } else if (const std::optional<Moment> next = day.AddDays(1)) {
    w.end = OnDay(*next, to);
  } else {
    // 31 December 9999 has no next day: the window closes with the calendar.
    w.end = day.WithTimeOfDay(std::chrono::milliseconds(kMsPerDay - 1));
  }
  return w;
}

FavourableWindow Lone(const Moment& day, int at) {
  FavourableWindow w = Window(day, at, at);
  w.lone = true;
  return w;
}

}  // namespace

std::vector<FavourableWindow> FavourableWindowsOf(const TLuckResult& luck, const Moment& day) {
  // 0 means "none" for every crossing, exactly as in the text.
  const bool b30 = luck.IBefore30 > 0, b70 = luck.IBefore70 > 0;
  const bool a30 = luck.IAfter30 > 0, a70 = luck.IAfter70 > 0;
  std::vector<FavourableWindow> windows;
  if (!b30) return windows;
  const Moment date = day.WithTimeOfDay(std::chrono::milliseconds(0));
  if (b70) {
    // "b30 ~ b70" followed by " ~ a30" cannot arise (the percent moves less than a point a minute, so a
    // forward 70 crossing is never lost at 00:00 alone); were it to, the chain runs from b30 to a30.
    if (a30 && !a70) {
      windows.push_back(Window(date, luck.IBefore30, luck.IAfter30));
      return windows;
    }
    windows.push_back(Window(date, luck.IBefore30, luck.IBefore70));
  } else if (a30 && !a70) {
    windows.push_back(Window(date, luck.IBefore30, luck.IAfter30));
    return windows;
  } else {
    windows.push_back(Lone(date, luck.IBefore30));
  }
  if (a30 && a70) windows.push_back(Window(date, luck.IAfter70, luck.IAfter30));
  return windows;
}

std::string FavourableTimeText(const std::vector<FavourableWindow>& windows) {
  std::string text;
  for (const FavourableWindow& w : windows) {
    if (!text.empty()) text += ", ";
    text += FormatHourMinute(w.from);
    if (!w.lone) text += " ~ " + FormatHourMinute(w.to);
  }
  return text;
}

std::vector<DayWindows> ForecastWindows(std::uint8_t type, ViewList view, const Moment& birth,
                                        const Moment& first_day, int days) {
  std::vector<DayWindows> out;
  if (days <= 0) return out;
  out.reserve(static_cast<std::size_t>(days));
  Moment day = first_day.WithTimeOfDay(std::chrono::milliseconds(0));
  for (int i = 0;;) {
    // The panel's own search: nothing else may decide a day's text.
    const TLuckResult luck = FindLuckPoints(day, birth, view, type);
    out.push_back(DayWindows{day, luck.SCaption, FavourableWindowsOf(luck, day)});
    if (++i == days) break;
    const std::optional<Moment> next = day.AddDays(1);
    if (!next) break;
    day = *next;
  }
  return out;
}

std::string FavourableSummary(std::string_view type_title, bool russian) {
  std::string summary = russian ? "Благоприятное время: " : "Favourable time: ";
  summary += type_title;
  return summary;
}

}  // namespace zentrova::model
