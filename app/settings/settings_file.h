#pragma once
// The desktop program's settings file: one section, "Zentrova", read once when the main window is first
// shown and written once when it closes, key by key in a fixed order, through IniFile.
//
// Moments are written in one form that does not depend on the user's regional settings (see
// FormatMoment), so that a file reads back to the same moment after the locale has changed; the numeric
// regional forms that older copies wrote still read (see ParseMoment).

#include <QLocale>
#include <QString>
#include <QStringView>
#include <functional>
#include <optional>
#include <vector>

#include "app/settings/ini_file.h"
#include "app/settings/people_settings.h"
#include "app/settings/settings_error.h"
#include "model/moment.h"

namespace zentrova::app {

inline constexpr char kSettingsSection[] = "Zentrova";
inline constexpr char kKeyLeft[] = "Left";
inline constexpr char kKeyTop[] = "Top";
inline constexpr char kKeyShow[] = "Show";
inline constexpr char kKeyName[] = "Name";
inline constexpr char kKeyDate[] = "Date";
inline constexpr char kKeyBirth[] = "Birth";
inline constexpr char kKeyDescript[] = "Descript";
inline constexpr char kKeySound[] = "Sound";
inline constexpr char kKeyEnglish[] = "English";
// Ours, after the keys above: the check mark of "Remind me".
inline constexpr char kKeyRemind[] = "Remind";
// The tray companion's: "Start with the desktop", and whether the first close to the tray was told.
inline constexpr char kKeyAutostart[] = "Autostart";
inline constexpr char kKeyTrayTold[] = "TrayTold";
// Whether a person who turned reminders on without a tray was told that they need the program running.
inline constexpr char kKeyRemindTold[] = "RemindTold";

// What the file remembers, named after the main window's state that it comes from or goes to.
struct StoredSettings {
  int left = 0;              // the window's left edge on the screen
  int top = 0;               // the window's top edge on the screen
  bool show = true;          // FShow: the points panel is shown
  QString name;              // FName
  model::Moment date;        // FDate: written at close, never read
  model::Moment birth;       // FBirth
  bool your = false;         // FYour: a birth date is known; "Birth" is written only while it is true
  bool descript = true;      // check mark of ActionDescript
  bool sound = true;         // check mark of ActionSound
  bool english = true;       // check mark of ActionEnglish
  bool remind = false;       // check mark of ActionRemind: off until the user asks for reminders
  bool autostart = false;    // the program starts with the desktop, hidden in the tray
  bool tray_told = false;    // the person has been told once that a close keeps the program in the tray
  bool remind_told = false;  // told once that without a tray the reminders need the window left open
};

// The values that stand in for missing keys.
struct SettingsDefaults {
  int left = 0;  // the window's position centred on the screen
  int top = 0;
  model::Moment now;  // FBirth while no birth date is stored; its year also places two-digit years
  // True on a Russian, Belarusian or Ukrainian system; asked only when "English" is missing.
  std::function<bool()> detect_language;
};

// A value in the file that could not be used: its key and its text (at most 100 characters, then "…").
// The field keeps the value that stands for a missing key, and the file keeps the text.
struct SettingsProblem {
  const char* key;
  QString value;
};

// What one reading found besides the values.
struct SettingsReading {
  StoredSettings values;                  // as read, defaults standing in for missing or bad values
  std::vector<SettingsProblem> problems;  // in reading order
  std::vector<const char*> present;       // the keys the file holds with a value, good or bad
  PeopleReading people;                   // the section "People", with "Name" and "Birth" (ReadPeople)
};

// Reads the keys in this order, assigning each field of `out` as its key is read: "Left", "Top", "Name",
// "Birth" (into birth and your), "Show", "Descript", "Sound", "English", "Remind" (false when missing). A
// missing or empty key gives the default; a missing file gives all defaults. A value that does not convert
// (an integer or Boolean that is no number, a "Birth" that is no real moment) affects its key alone: the
// default stands in for it (no birth date for "Birth": the view for everybody), the reading goes on, and
// the key is listed among the problems. `locale` decides how older regional forms of "Birth" read
// (ParseMoment). The people are read last, from the same look at the file (ReadPeople).
SettingsReading ReadSettings(const IniFile& file, const SettingsDefaults& defaults, StoredSettings& out,
                             const QLocale& locale = QLocale());

// Writes "Left", "Top", "Show", "Name", "Date", "Birth" (only while `your`), "Descript", "Sound",
// "English", "Remind", and "Autostart" and "TrayTold" once set or held by the file, each to the file at once.
// With `since` (the reading at start), a key that the file held is written only when its value differs from
// what was read, so that a value the person did not change, a bad one included, stays in the file exactly as
// it was; "Date" is always written. The first write that fails throws its SettingsError ("Unable to write to
// <full path>"), and the keys after it are not written. A name is one line: line breaks in it are written as
// blanks.
void WriteSettings(IniFile& file, const StoredSettings& settings, const SettingsReading* since = nullptr);

// "dd.MM.yyyy", then, unless the time of day is 00:00:00.000, a blank and "HH:mm:ss" on the 24-hour
// clock, with ".zzz" when the milliseconds are not 0. The year has always four digits and the order is
// always day, month, year, whatever the locale: a file reads back to the same moment after the user has
// changed the regional settings, and a birth in 1950 stays in 1950. Day first is also the Russian
// regional form, so files that older copies wrote under Russian settings are already in this form.
QString FormatMoment(const model::Moment& moment);

// Reads, in this order of precedence:
//  - the form of FormatMoment. A date written as two digits, two digits and four digits with dots
//    ("03.04.2020") is read day first in every locale, because that is how this program writes; an
//    older file in which a month-first locale wrote such a date cannot be told apart and reads day first
//    too, unless day first is no date at all ("03.25.2020" reads as 25 March under a month-first locale);
//  - ISO 8601: "yyyy-MM-dd", then "T" or a blank and the time;
//  - the numeric regional forms older copies wrote: three numbers separated by ".", "/", "-" or blanks,
//    in the order of `locale`'s short date format ("3.4.20" is 4 March under en_US, 3 April under
//    ru_RU), with a year of four digits, or of one or two digits, which means the latest such year not
//    after `current_year` (birth dates lie in the past: "50" is 1950 in 2024, "24" is 2024).
// The time of day, optional, is "H:mm", "H:mm:ss" or "H:mm:ss.zzz", on the 24-hour clock or followed
// (or preceded) by `locale`'s AM/PM text or "AM"/"PM" in any case. Blanks around the text are ignored.
// nullopt when the text is none of these or names no real moment within years 1 to 9999.
std::optional<model::Moment> ParseMoment(QStringView text, const QLocale& locale, int current_year);

}  // namespace zentrova::app
