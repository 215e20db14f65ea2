/*
 * Turns the text of the settings file into StoredSettings and back. ReadSettings takes one
 * snapshot of the file, fills the caller's settings and returns a SettingsReading; handing that
 * reading to WriteSettings later lets unchanged keys stay untouched in the file. Birth moments
 * pass through ParseMoment on the way in and FormatMoment on the way out. ParseMoment walks the
 * text with one Scanner: three numbers first, then an optional time, and only then the decision
 * which number is the day, the month and the year.
 */
#include "app/settings/settings_file.h"

#include <array>
#include <initializer_list>
#include <string_view>

namespace zentrova::app {

namespace {

// A message names at most this much of a bad text, so that a damaged file cannot fill the screen.
constexpr qsizetype kMaxQuotedChars = 100;

// A forward-only cursor over text it does not own, so the viewed text must outlive it. At the end
// Peek gives a null QChar, which equals no separator, so callers can compare without testing AtEnd
// first. Skip and Advance do not check the end; callers move only over characters they have seen.
class Scanner {
 public:
  explicit Scanner(QStringView text) : text_(text) {}

  bool AtEnd() const { return pos_ >= text_.size(); }
  QChar Peek() const { return AtEnd() ? QChar() : text_[pos_]; }
  void Skip() { ++pos_; }
  qsizetype Position() const { return pos_; }
  QStringView Rest() const { return text_.sliced(pos_); }
  void Advance(qsizetype n) { pos_ += n; }

  // The result tells whether at least one blank was passed, which callers use where a blank is
  // required and not merely allowed.
  bool SkipBlanks() {
    const qsizetype start = pos_;
    while (!AtEnd() && text_[pos_].isSpace()) ++pos_;
    return pos_ > start;
  }

  // Up to `max_digits` ASCII digits; their count goes to `digits` (0 when none are there).
  int Number(int max_digits, int& digits) {
    // Digits beyond the limit stay unread for the caller to trip over: with a limit of 4, "12345"
    // gives 1234 and leaves "5", which is no date separator. The callers' limits of 2 to 4 digits
    // also keep the value far from overflow.
    int value = 0;
    digits = 0;
    while (digits < max_digits && !AtEnd() && text_[pos_] >= u'0' && text_[pos_] <= u'9') {
      value = value * 10 + (text_[pos_].unicode() - u'0');
      ++pos_;
      ++digits;
    }
    return value;
  }

 private:
  QStringView text_;
  qsizetype pos_ = 0;
};

enum class Field { kDay, kMonth, kYear };
using FieldOrder = std::array<Field, 3>;

constexpr FieldOrder kDayFirst = {Field::kDay, Field::kMonth, Field::kYear};
constexpr FieldOrder kYearFirst = {Field::kYear, Field::kMonth, Field::kDay};

// The order of day, month and year in the locale's short date format; day first when it names no order.
FieldOrder LocaleOrder(const QLocale& locale) {
  const QString format = locale.dateFormat(QLocale::ShortFormat);
  FieldOrder order{};
  int found = 0;
  // Letters between apostrophes are literal words of the format, so a "d" in there must not count
  // as the day.
  bool quoted = false;
  for (const QChar c : format) {
    if (c == u'\'') quoted = !quoted;
    if (quoted) continue;
    Field field;
    if (c == u'd')
      field = Field::kDay;
    else if (c == u'M')
      field = Field::kMonth;
    else if (c == u'y')
      field = Field::kYear;
    else
      continue;
    bool seen = false;
    // A repeated letter counts once, at its first place: "M/d/yy" gives month, day, year.
    for (int i = 0; i < found; ++i) seen = seen || order[static_cast<std::size_t>(i)] == field;
    if (!seen && found < 3) order[static_cast<std::size_t>(found++)] = field;
  }
  // A partly filled order is dropped as a whole, because its unfilled places would read as kDay.
  return found == 3 ? order : kDayFirst;
}

// The latest year not after `current_year` whose last two digits are `two_digits`.
int FullYear(int two_digits, int current_year) {
  // The distance back to the wanted year, forced into 0..99: for 50 in 2024, 1974 % 100 is 74,
  // giving 1950; for 24 it is 0, giving 2024. Adding 100 before the second remainder keeps it from
  // being negative when two_digits exceeds current_year.
  int year = current_year - ((current_year - two_digits) % 100 + 100) % 100;
  // Only a very early current year gets here; the result then lies after current_year.
  if (year < model::kMinYear) year += 100;
  return year;
}

bool IsDateSeparator(QChar c) { return c == u'.' || c == u'/' || c == u'-' || c.isSpace(); }

enum class HalfDay { kNone, kAm, kPm };

// Matches an AM/PM text at the scanner's position and steps over it.
HalfDay ReadHalfDay(Scanner& scanner, const QLocale& locale) {
  // The longest matching text wins, and of equally long ones the first offered, so the locale's
  // own texts go before the plain "AM" and "PM". Without a match the length stays 0 and the
  // scanner does not move.
  const QStringView rest = scanner.Rest();
  HalfDay result = HalfDay::kNone;
  qsizetype length = 0;
  const auto offer = [&](const QString& text, HalfDay half) {
    if (!text.isEmpty() && text.size() > length && rest.startsWith(text, Qt::CaseInsensitive)) {
      result = half;
      length = text.size();
    }
  };
  offer(locale.amText(), HalfDay::kAm);
  offer(locale.pmText(), HalfDay::kPm);
  offer(QStringLiteral("AM"), HalfDay::kAm);
  offer(QStringLiteral("PM"), HalfDay::kPm);
  scanner.Advance(length);
  return result;
}

// Parts the text leaves out stay 0: "15:30" has no seconds, and a date alone means midnight.
struct TimeOfDay {
  int hour = 0;
  int minute = 0;
  int second = 0;
  int millisecond = 0;
};

// "H:mm[:ss[.zzz]]" with an optional AM/PM text before or after it, up to the end of the text.
std::optional<TimeOfDay> ReadTime(Scanner& scanner, const QLocale& locale) {
  TimeOfDay time;
  HalfDay half = ReadHalfDay(scanner, locale);
  if (half != HalfDay::kNone) scanner.SkipBlanks();
  int digits = 0;
  time.hour = scanner.Number(2, digits);
  if (digits == 0 || scanner.Peek() != u':') return std::nullopt;
  scanner.Skip();
  time.minute = scanner.Number(2, digits);
  if (digits != 2) return std::nullopt;
  if (scanner.Peek() == u':') {
    scanner.Skip();
    time.second = scanner.Number(2, digits);
    if (digits != 2) return std::nullopt;
    if (scanner.Peek() == u'.' || scanner.Peek() == u',') {
      scanner.Skip();
      const int fraction = scanner.Number(3, digits);
      if (digits == 0) return std::nullopt;
      // The digits are a decimal fraction, not a count of milliseconds: ".5" is 500, ".05" is 50
      // and ".050" is 50. A fourth digit stays unread and fails the end check below.
      time.millisecond = fraction * (digits == 1 ? 100 : digits == 2 ? 10 : 1);
    }
  }
  // A trailing AM/PM text needs a blank before it, so "3:04PM" is refused, and it is not looked
  // for when one already stood in front.
  if (scanner.SkipBlanks() && half == HalfDay::kNone) {
    half = ReadHalfDay(scanner, locale);
    scanner.SkipBlanks();
  }
  if (!scanner.AtEnd()) return std::nullopt;
  if (half != HalfDay::kNone) {
    // The 12-hour clock has no hour 0 or 13. The remainder makes 12 AM hour 0 and 12 PM hour 12,
    // while 3 PM becomes 15. Without AM/PM the hour is passed on unchecked, for Moment::FromFields
    // to judge with the other fields.
    if (time.hour < 1 || time.hour > 12) return std::nullopt;
    time.hour = time.hour % 12 + (half == HalfDay::kPm ? 12 : 0);
  }
  return time;
}

QString Quoted(QStringView text) {
  if (text.size() <= kMaxQuotedChars) return text.toString();
  return text.first(kMaxQuotedChars).toString() + QChar(0x2026);
}

QString OneLine(QString text) {
  // The pair goes first, so that a Windows line break becomes one blank instead of two.
  text.replace(QStringLiteral("\r\n"), QStringLiteral(" "));
  text.replace(u'\r', u' ');
  text.replace(u'\n', u' ');
  return text;
}

}  // namespace

QString FormatMoment(const model::Moment& moment) {
  QString text = QString::asprintf("%02d.%02d.%04d", moment.Day(), moment.Month(), moment.Year());
  // The whole time of day is tested, so half a second past midnight is still written, as
  // "00:00:00.500".
  if (moment.TimeOfDay().count() != 0) {
    text += QString::asprintf(" %02d:%02d:%02d", moment.Hour(), moment.Minute(), moment.Second());
    if (moment.Millisecond() != 0) text += QString::asprintf(".%03d", moment.Millisecond());
  }
  return text;
}

std::optional<model::Moment> ParseMoment(QStringView text, const QLocale& locale, int current_year) {
  Scanner scanner(text.trimmed());

  // The numbers are collected without a meaning; their digit counts and the separators between
  // them decide the order further down.
  std::array<int, 3> value{};
  std::array<int, 3> digits{};
  bool dots_only = true;
  for (std::size_t k = 0; k < 3; ++k) {
    if (k > 0) {
      const qsizetype start = scanner.Position();
      while (!scanner.AtEnd() && IsDateSeparator(scanner.Peek())) {
        dots_only = dots_only && scanner.Peek() == u'.';
        scanner.Skip();
      }
      const qsizetype length = scanner.Position() - start;
      if (length == 0) return std::nullopt;
      // A run such as ". " or ".." separates the numbers but is not how FormatMoment writes, so it
      // rules out the program's own form.
      dots_only = dots_only && length == 1;
    }
    value[k] = scanner.Number(4, digits[k]);
    if (digits[k] == 0) return std::nullopt;
  }
  // A day or month has at most two digits, so a longer first number can only be the year.
  const bool year_first = digits[0] >= 3;
  // Some regional forms end the date with a dot ("1950. 03. 04.").
  if (scanner.Peek() == u'.') scanner.Skip();

  TimeOfDay time;
  if (!scanner.AtEnd()) {
    const bool iso_t = year_first && scanner.Peek() == u'T';
    if (iso_t) scanner.Skip();
    // Something must part date and time: a blank, or the "T" that is accepted only after a
    // year-first date. An unreadable time then rejects the whole text instead of falling back to
    // the date alone.
    if (!scanner.SkipBlanks() && !iso_t) return std::nullopt;
    const std::optional<TimeOfDay> read = ReadTime(scanner, locale);
    if (!read) return std::nullopt;
    time = *read;
  }

  // Tries one order on the collected numbers. A day or month of more than two digits rules the
  // order out: "3/4/2020" under a year-first locale would make 2020 the day, and gives nullopt.
  const auto moment_in = [&](const FieldOrder& order) -> std::optional<model::Moment> {
    int day = 0;
    int month = 0;
    int year = 0;
    for (std::size_t k = 0; k < 3; ++k) {
      switch (order[k]) {
        case Field::kDay:
          if (digits[k] > 2) return std::nullopt;
          day = value[k];
          break;
        case Field::kMonth:
          if (digits[k] > 2) return std::nullopt;
          month = value[k];
          break;
        case Field::kYear:
          year = digits[k] <= 2 ? FullYear(value[k], current_year) : value[k];
          break;
      }
    }
    return model::Moment::FromFields(year, month, day, time.hour, time.minute, time.second, time.millisecond);
  };

  if (year_first) return moment_in(kYearFirst);
  const bool own_form = dots_only && digits[0] == 2 && digits[1] == 2 && digits[2] == 4;
  if (own_form) {
    // A failed day-first attempt is not final; the locale's order gets its turn below.
    if (const std::optional<model::Moment> moment = moment_in(kDayFirst)) return moment;
  }
  return moment_in(LocaleOrder(locale));
}

SettingsReading ReadSettings(const IniFile& file, const SettingsDefaults& defaults, StoredSettings& out,
                             const QLocale& locale) {
  // One look at the file; the keys are then taken from it in the order the window applies them.
  const IniValues values = file.Read();
  SettingsReading reading;
  // The text of `key`, trimmed; nullopt when it is missing or empty (the default then, without a word).
  const auto text_of = [&](const char* key) -> std::optional<QString> {
    std::optional<QString> text = values.ReadString(kSettingsSection, key);
    if (!text || text->isEmpty()) return std::nullopt;
    // The key is noted before its value is converted, so a bad value counts as present and
    // WriteSettings leaves its text alone until the setting changes. The list stores the pointer
    // itself, so keys must be constants that outlive the reading.
    reading.present.push_back(key);
    return text;
  };
  const auto bad = [&](const char* key, const QString& text) {
    reading.problems.push_back({key, Quoted(text)});
  };
  const auto integer = [&](const char* key, int fallback) {
    const std::optional<QString> text = text_of(key);
    if (!text) return fallback;
    const std::optional<int> value = ParseIniInteger(*text);
    if (!value) bad(key, *text);
    return value.value_or(fallback);
  };
  // Any integer other than 0 is true.
  const auto boolean = [&](const char* key, bool fallback) { return integer(key, fallback ? 1 : 0) != 0; };

  out.left = integer(kKeyLeft, defaults.left);
  out.top = integer(kKeyTop, defaults.top);
  // Read without text_of because an empty name is a value too: the key then counts as present and
  // is not rewritten while the name stays empty.
  out.name = values.ReadString(kSettingsSection, kKeyName).value_or(QString());
  if (values.ReadString(kSettingsSection, kKeyName)) reading.present.push_back(kKeyName);

  // Set before parsing, so that a missing or unusable birth leaves the current moment and no known
  // birth.
  out.birth = defaults.now;
  out.your = false;
  if (const std::optional<QString> birth = text_of(kKeyBirth)) {
    if (const std::optional<model::Moment> moment = ParseMoment(*birth, locale, defaults.now.Year())) {
      out.birth = *moment;
      out.your = true;
    } else {
      bad(kKeyBirth, *birth);
    }
  }

  out.show = boolean(kKeyShow, true);
  out.descript = boolean(kKeyDescript, true);
  out.sound = boolean(kKeySound, true);
  // The system's language is asked only when the file does not tell.
  const std::optional<QString> english_text = values.ReadString(kSettingsSection, kKeyEnglish);
  const std::optional<int> english =
      english_text && !english_text->isEmpty() ? ParseIniInteger(*english_text) : std::nullopt;
  // Text that is no number also leads to asking the system. Without a detect_language function the
  // answer is English.
  out.english = english ? *english != 0 : !(defaults.detect_language && defaults.detect_language());
  if (english_text && !english_text->isEmpty()) {
    reading.present.push_back(kKeyEnglish);
    if (!english) bad(kKeyEnglish, *english_text);
  }
  out.remind = boolean(kKeyRemind, false);
  out.autostart = boolean(kKeyAutostart, false);
  out.tray_told = boolean(kKeyTrayTold, false);
  out.remind_told = boolean(kKeyRemindTold, false);
  // This copy is what WriteSettings compares with later, so it is taken once all the fields above
  // are set. ReadPeople comes after because it needs the name, birth and your just read.
  reading.values = out;
  reading.people = ReadPeople(values, out, locale, defaults.now.Year());
  return reading;
}

void WriteSettings(IniFile& file, const StoredSettings& settings, const SettingsReading* since) {
  // True when `key` must be written: no reading to compare with, a key the file did not hold, or a value
  // that the person changed.
  const auto needed = [since](const char* key, bool changed) {
    // A changed value is written even if the key was present, and an unchanged default is written
    // if the key was missing.
    if (since == nullptr || changed) return true;
    for (const char* present : since->present)
      if (std::string_view(present) == key) return false;
    return true;
  };
  const StoredSettings* read = since != nullptr ? &since->values : nullptr;
  const auto changed = [read](auto member, const StoredSettings& now) {
    return read == nullptr || now.*member != read->*member;
  };
  if (needed(kKeyLeft, changed(&StoredSettings::left, settings)))
    file.WriteInteger(kSettingsSection, kKeyLeft, settings.left);
  if (needed(kKeyTop, changed(&StoredSettings::top, settings)))
    file.WriteInteger(kSettingsSection, kKeyTop, settings.top);
  if (needed(kKeyShow, changed(&StoredSettings::show, settings)))
    file.WriteBool(kSettingsSection, kKeyShow, settings.show);
  // The comparison uses the name before its line breaks are replaced, so a name that still holds
  // one differs from the single line read and is written again.
  if (needed(kKeyName, changed(&StoredSettings::name, settings)))
    file.WriteString(kSettingsSection, kKeyName, OneLine(settings.name));
  file.WriteString(kSettingsSection, kKeyDate, FormatMoment(settings.date));
  const bool birth_changed = changed(&StoredSettings::your, settings) ||
                             (settings.your && changed(&StoredSettings::birth, settings));
  if (settings.your && needed(kKeyBirth, birth_changed))
    file.WriteString(kSettingsSection, kKeyBirth, FormatMoment(settings.birth));
  if (needed(kKeyDescript, changed(&StoredSettings::descript, settings)))
    file.WriteBool(kSettingsSection, kKeyDescript, settings.descript);
  if (needed(kKeySound, changed(&StoredSettings::sound, settings)))
    file.WriteBool(kSettingsSection, kKeySound, settings.sound);
  if (needed(kKeyEnglish, changed(&StoredSettings::english, settings)))
    file.WriteBool(kSettingsSection, kKeyEnglish, settings.english);
  if (needed(kKeyRemind, changed(&StoredSettings::remind, settings)))
    file.WriteBool(kSettingsSection, kKeyRemind, settings.remind);
  // The tray's keys appear once they are set: a file of a program that never had a tray stays as it was.
  const auto held = [since](const char* key) {
    if (since == nullptr) return false;
    for (const char* present : since->present)
      if (std::string_view(present) == key) return true;
    return false;
  };
  // Switching it off must reach a file that holds the key, hence the test of held: false is
  // written over a stored 1, but is not added to a file without the key. The two keys below follow
  // the same rule.
  if ((settings.autostart || held(kKeyAutostart)) &&
      needed(kKeyAutostart, changed(&StoredSettings::autostart, settings)))
    file.WriteBool(kSettingsSection, kKeyAutostart, settings.autostart);
  if ((settings.tray_told || held(kKeyTrayTold)) &&
      needed(kKeyTrayTold, changed(&StoredSettings::tray_told, settings)))
    file.WriteBool(kSettingsSection, kKeyTrayTold, settings.tray_told);
  if ((settings.remind_told || held(kKeyRemindTold)) &&
      needed(kKeyRemindTold, changed(&StoredSettings::remind_told, settings)))
    file.WriteBool(kSettingsSection, kKeyRemindTold, settings.remind_told);
}

}  // namespace zentrova::app
