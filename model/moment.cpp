/*
 * Builds, steps and converts civil moments held as a date plus milliseconds since midnight. The
 * constructor checks nothing; separate fields are validated in FromFields, where ParseIso also
 * ends. AddDays is a bounded multiplication in front of AddMilliseconds, while AddMonths counts in
 * whole months because their lengths differ. ToIso's text reads back through ParseIso, less the
 * milliseconds.
 */
#include "model/moment.h"

#include <cstdio>

namespace zentrova::model {

using namespace std::chrono;

namespace {

bool YearInRange(const year_month_day& d) {
  const int y = static_cast<int>(d.year());
  return y >= kMinYear && y <= kMaxYear;
}

// Reads exactly `n` digits at `pos`; -1 when they are not all digits.
int ReadDigits(std::string_view text, std::size_t pos, std::size_t n) {
  if (pos + n > text.size()) return -1;
  int value = 0;
  for (std::size_t i = pos; i < pos + n; ++i) {
    if (text[i] < '0' || text[i] > '9') return -1;
    value = value * 10 + (text[i] - '0');
  }
  return value;
}

}  // namespace

bool IsLeapYear(int y) { return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0; }

int DaysInYear(int y) { return IsLeapYear(y) ? 366 : 365; }

Moment::Moment(year_month_day date, milliseconds ms_of_day) : date_(date), time_(ms_of_day) {}

std::optional<Moment> Moment::FromFields(int y, int mo, int d, int h, int mi, int s, int ms) {
  // Ranges are tested before the chrono types are built: those hold narrow values, so a month of
  // 257 could otherwise turn into a valid one.
  if (y < kMinYear || y > kMaxYear || mo < 1 || mo > 12 || d < 1 || d > 31) return std::nullopt;
  const year_month_day date{year{y}, month{static_cast<unsigned>(mo)}, day{static_cast<unsigned>(d)}};
  // Catches days the month does not have, such as 31 April or 29 February 2023.
  if (!date.ok()) return std::nullopt;
  if (h < 0 || h > 23 || mi < 0 || mi > 59 || s < 0 || s > 59 || ms < 0 || ms > 999) return std::nullopt;
  return Moment(date, milliseconds{((h * 60LL + mi) * 60 + s) * 1000 + ms});
}

int Moment::DayOfYear() const {
  // 1 March 2024 lies 60 days after 1 January, so the result is 61.
  const sys_days first{date_.year() / January / 1};
  return static_cast<int>((sys_days{date_} - first).count()) + 1;
}

std::optional<Moment> Moment::AddMilliseconds(std::int64_t ms) const {
  const std::int64_t day_count = sys_days{date_}.time_since_epoch().count();
  // Days and milliseconds apart, so that even a step of thousands of years cannot overflow.
  std::int64_t total = time_.count() + ms % kMsPerDay;
  std::int64_t days = day_count + ms / kMsPerDay + total / kMsPerDay;
  total %= kMsPerDay;
  // Division truncates toward zero, so a backward step can leave a negative remainder: midnight
  // minus 1 ms gives -1, which becomes 86'399'999 on the day before.
  if (total < 0) {
    total += kMsPerDay;
    --days;
  }
  if (days < -1'000'000'000 || days > 1'000'000'000) return std::nullopt;
  const year_month_day date{sys_days{sys_days::duration{days}}};
  if (!YearInRange(date)) return std::nullopt;
  return Moment(date, milliseconds{total});
}

std::optional<Moment> Moment::AddDays(std::int64_t days) const {
  // Years 1..9999 span about 3.65 million days, so a larger step must leave them; the bound also
  // keeps the multiplication from overflowing.
  if (days > 4'000'000 || days < -4'000'000) return std::nullopt;
  return AddMilliseconds(days * kMsPerDay);
}

std::optional<Moment> Moment::AddMonths(std::int64_t months) const {
  if (months > 200'000 || months < -200'000) return std::nullopt;
  // Months are counted from zero: January 2024 less one month is 24287, which splits into year
  // 2023 and m 11, December.
  const std::int64_t index = static_cast<std::int64_t>(Year()) * 12 + (Month() - 1) + months;
  std::int64_t y = index / 12;
  std::int64_t m = index % 12;
  if (m < 0) {
    m += 12;
    --y;
  }
  if (y < kMinYear || y > kMaxYear) return std::nullopt;
  const year_month_day last{
      year_month_day_last{year{static_cast<int>(y)}, month_day_last{month{static_cast<unsigned>(m + 1)}}}};
  // The clamped day is not remembered: 31 January 2024 plus one month is 29 February, and one more
  // is 29 March.
  const unsigned d = std::min(static_cast<unsigned>(Day()), static_cast<unsigned>(last.day()));
  return Moment(year_month_day{last.year(), last.month(), day{d}}, time_);
}

std::string TwoDigits(int value) {
  char buffer[16];
  std::snprintf(buffer, sizeof buffer, "%02d", value);
  return buffer;
}

std::string Moment::ToIso() const {
  char buffer[32];
  std::snprintf(buffer, sizeof buffer, "%04d-%02d-%02dT%02d:%02d:%02d", Year(), Month(), Day(), Hour(),
                Minute(), Second());
  return buffer;
}

std::optional<Moment> Moment::ParseIso(std::string_view t) {
  // The length selects the form and keeps the fixed indices below within the text.
  if (t.size() != 10 && t.size() != 16 && t.size() != 19) return std::nullopt;
  if (t[4] != '-' || t[7] != '-') return std::nullopt;
  const int y = ReadDigits(t, 0, 4), mo = ReadDigits(t, 5, 2), d = ReadDigits(t, 8, 2);
  int h = 0, mi = 0, s = 0;
  if (t.size() >= 16) {
    if ((t[10] != 'T' && t[10] != ' ') || t[13] != ':') return std::nullopt;
    h = ReadDigits(t, 11, 2);
    mi = ReadDigits(t, 14, 2);
  }
  if (t.size() == 19) {
    if (t[16] != ':') return std::nullopt;
    s = ReadDigits(t, 17, 2);
  }
  if (y < 0 || mo < 0 || d < 0 || h < 0 || mi < 0 || s < 0) return std::nullopt;
  return FromFields(y, mo, d, h, mi, s, 0);
}

}  // namespace zentrova::model
