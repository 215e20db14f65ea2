#pragma once
// A naive civil moment: a calendar date and a time of day to the millisecond, no time zone.
// Years run from 1 to 9999. Stepping is calendar arithmetic, so a daylight-saving change never makes a
// shown moment jump. Values are plain and freely copyable; nothing here reads a clock.

#include <chrono>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace zentrova::model {

inline constexpr int kMinYear = 1;
inline constexpr int kMaxYear = 9999;
inline constexpr std::int64_t kMsPerDay = 86'400'000;

class Moment {
 public:
  // 2000-01-01 00:00:00.000.
  Moment() = default;

  // nullopt for an impossible date or time, or a year outside 1..9999.
  static std::optional<Moment> FromFields(int year, int month, int day, int hour = 0, int minute = 0,
                                          int second = 0, int millisecond = 0);
  // REQUIRES: date.ok() and a year within 1..9999; ms_of_day within 0..86'399'999.
  Moment(std::chrono::year_month_day date, std::chrono::milliseconds ms_of_day);

  std::chrono::year_month_day Date() const { return date_; }
  std::chrono::milliseconds TimeOfDay() const { return time_; }

  int Year() const { return static_cast<int>(date_.year()); }
  int Month() const { return static_cast<int>(static_cast<unsigned>(date_.month())); }
  int Day() const { return static_cast<int>(static_cast<unsigned>(date_.day())); }
  int Hour() const { return static_cast<int>(time_.count() / 3'600'000); }
  int Minute() const { return static_cast<int>(time_.count() / 60'000 % 60); }
  int Second() const { return static_cast<int>(time_.count() / 1000 % 60); }
  int Millisecond() const { return static_cast<int>(time_.count() % 1000); }
  // Minute of the day, 0..1439.
  int MinuteOfDay() const { return static_cast<int>(time_.count() / 60'000); }
  // Day of the year, 1 for 1 January up to 365 or 366.
  int DayOfYear() const;

  // The same date with another time of day. REQUIRES: ms_of_day within 0..86'399'999.
  Moment WithTimeOfDay(std::chrono::milliseconds ms_of_day) const { return Moment(date_, ms_of_day); }

  // Calendar steps; nullopt when the result would leave years 1..9999.
  std::optional<Moment> AddMilliseconds(std::int64_t ms) const;
  std::optional<Moment> AddDays(std::int64_t days) const;
  // Month and year steps keep the time of day and clamp the day to the target month's length
  // (31 March plus one month is 30 April).
  std::optional<Moment> AddMonths(std::int64_t months) const;
  std::optional<Moment> AddYears(std::int64_t years) const { return AddMonths(years * 12); }

  // "YYYY-MM-DDTHH:MM:SS" (milliseconds are not written).
  std::string ToIso() const;
  // Reads "YYYY-MM-DD", "YYYY-MM-DDTHH:MM" or "YYYY-MM-DDTHH:MM:SS" (a blank may stand for the T).
  static std::optional<Moment> ParseIso(std::string_view text);

  friend bool operator==(const Moment&, const Moment&) = default;
  friend auto operator<=>(const Moment& a, const Moment& b) {
    if (auto c = a.date_ <=> b.date_; c != 0) return c;
    return a.time_ <=> b.time_;
  }

 private:
  std::chrono::year_month_day date_{std::chrono::year{2000}, std::chrono::January, std::chrono::day{1}};
  std::chrono::milliseconds time_{0};
};

// The milliseconds from `from` to `to`; negative when `to` is the earlier.
inline std::int64_t MillisecondsBetween(const Moment& from, const Moment& to) {
  const auto days = std::chrono::sys_days(to.Date()) - std::chrono::sys_days(from.Date());
  return std::chrono::duration_cast<std::chrono::milliseconds>(days).count() +
         (to.TimeOfDay() - from.TimeOfDay()).count();
}

bool IsLeapYear(int year);
// 365 or 366.
int DaysInYear(int year);

// A number 0..99 as two digits, a leading "0" below 10: every day, hour, minute and second field that the
// programs show. Other values are written as they are ("-5", "100").
std::string TwoDigits(int value);

}  // namespace zentrova::model
