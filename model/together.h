#pragma once
// Two people together on one date. Each person's percent of type k at minute m is computed exactly as the
// favourable-time search computes it in view vYour with that person's birth date; from the two curves come,
// for each type, the share of the day in which both are in the same mood class ("in step") and the shared
// windows, the runs of minutes in which both lie in the good class (30..70). Minutes run 0..1439 of the
// date and do not wrap over midnight: a run that reaches 23:59 ends there. Pure: no clock, no state; safe
// to call from any thread.

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "model/icalendar.h"
#include "model/moment.h"
#include "model/rhythm.h"

namespace zentrova::model {

// Where the day and combined values are stored: float as the desktop program's search does (the
// default), or double as the screen saver does.
enum class StorageWidth : std::uint8_t { kSingle, kDouble };

// One person's percent of every type at every minute 0..1439 of a date.
using DayPercents = std::array<std::array<std::uint8_t, kMinutesPerDay>, kMemoryCount>;

// A shared window: its first and last minute, both 0..1439, from <= to.
struct SharedWindow {
  int from = 0;
  int to = 0;
  friend bool operator==(const SharedWindow&, const SharedWindow&) = default;
};

struct TogetherType {
  std::uint8_t index = 0;
  int in_step = 0;                    // minutes in the same mood class × 100 / 1440, truncated: 0..100
  std::vector<SharedWindow> windows;  // maximal runs in which both percents are 30..70, in time order
  friend bool operator==(const TogetherType&, const TogetherType&) = default;
};

struct TogetherDay {
  DayPercents first{};   // person A
  DayPercents second{};  // person B
  std::array<TogetherType, kMemoryCount> types{};
};

// The percents of `birth`'s person on the date of `date`, as the favourable-time search computes them in
// view vYour. Only the dates of both moments are read.
DayPercents PersonDayPercents(const Moment& date, const Moment& birth,
                              StorageWidth storage = StorageWidth::kSingle);

// In step and the shared windows of type `type` from two people's percents. REQUIRES: type <= 6.
TogetherType TogetherOfType(const DayPercents& first, const DayPercents& second, std::uint8_t type);

// Both people's percents and every type's in-step share and windows on the date of `date`.
TogetherDay Together(const Moment& date, const Moment& first_birth, const Moment& second_birth,
                     StorageWidth storage = StorageWidth::kSingle);

// "HH:mm ~ HH:mm" of each window (a window of one minute writes its minute twice), joined by ", "; `none`
// (the caller's words, in its language) when there is no window.
std::string SharedWindowsText(const std::vector<SharedWindow>& windows, std::string_view none);

// The shared windows of one type on each of `days` consecutive days from the date of `first_day`, in
// single storage as the favourable-time search. Days past 31 December 9999 are left out.
// REQUIRES: type <= 6.
struct SharedDay {
  Moment day;  // the date, at 00:00
  std::vector<SharedWindow> windows;
  friend bool operator==(const SharedDay&, const SharedDay&) = default;
};
std::vector<SharedDay> SharedForecast(std::uint8_t type, const Moment& first_birth,
                                      const Moment& second_birth, const Moment& first_day, int days);

// The summary of a calendar entry of a pair: "Shared favourable time: " or "Общее благоприятное время: ",
// the type's title, and the two people as the caller names them, "(A and B)" or "(A и B)".
std::string SharedSummary(std::string_view type_title, std::string_view first_person,
                          std::string_view second_person, bool russian);

// One event per shared window, from its first minute to its last (a window of one minute is an instant),
// each with `summary`. The UID is stable across runs and names the pair, the type, the date and the
// window's place in its day: "together-<type>-<YYYYMMDD>-<n>-<birth>-<birth>@zentrova" with n counted
// from 1 and the two births (YYYYMMDDTHHMMSS) in ascending order, so the same pair gives the same UID
// whichever of them is named first.
std::vector<CalendarEvent> SharedEvents(const std::vector<SharedDay>& days, std::uint8_t type,
                                        const Moment& first_birth, const Moment& second_birth,
                                        std::string_view summary);

}  // namespace zentrova::model
