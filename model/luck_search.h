#pragma once
// The favourable-time search: for one memory type and one date, the minute of its maximum, the 30 and 70
// crossings on either side, the favourable-time text, and for each other type the time in the following
// half day at which it comes within five points of the chosen one.
//
// A compared type that never comes within five points during those 720 minutes gets the minute at which it
// comes closest (the first such minute after the maximum, in the walk's order) and its own percent there, so
// that what the list shows is true of that minute. It sorts by that minute like any other point.
// Pure: the same inputs give the same result; safe to call from any thread.

#include <array>
#include <cstdint>
#include <string>

#include "model/moment.h"
#include "model/rhythm.h"

namespace zentrova::model {

struct TLuckPoint {
  std::uint8_t BMemory = 0;   // memory index of the compared type
  std::uint8_t BPercent = 0;  // its percent at IMinute
  std::int32_t IMinute = 0;   // minute of the day, 0..1439
  // True when the type came within five points; false for a closest-approach point.
  bool BMatched = false;
  friend bool operator==(const TLuckPoint&, const TLuckPoint&) = default;
};

struct TLuckResult {
  std::int32_t IBest = 0;      // minute of the maximum, 1..1440; 0 when no value exceeds 0.0001
  std::int32_t IBefore30 = 0;  // 0 means none, as for the three below
  std::int32_t IBefore70 = 0;
  std::int32_t IAfter70 = 0;
  std::int32_t IAfter30 = 0;
  std::string SCaption;  // "b30 ~ b70, a70 ~ a30", one window, or empty
  std::array<TLuckPoint, 6> Points{};
  friend bool operator==(const TLuckResult&, const TLuckResult&) = default;
};

// REQUIRES: selected <= 6. Only the dates of `moment` and `birth` are read; `birth` only in view vYour.
TLuckResult FindLuckPoints(const Moment& moment, const Moment& birth, ViewList view, std::uint8_t selected);

// "HH:mm" of a minute of the day (1440 writes as "00:00").
std::string FormatHourMinute(int minute);

}  // namespace zentrova::model
