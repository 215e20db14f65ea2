#pragma once
// Every interface text of the desktop program in English and Russian, in one table, chosen by the
// language switch. The widgets below app/ are handed their texts; they hold none of their own.

#include <QString>

#include "app/export/word_export.h"
#include "app/help/help_viewer.h"
#include "app/modules/module_texts.h"
#include "model/rhythm.h"

namespace zentrova::app {

// The glossary's names, UTF-8, per language: see the table in language_texts.cpp.
struct Glossary {
  const char* product;
  const char* saver;
  const char* maker;
  const char* view_all;
  const char* view_your;
  const char* view_birth;
  const char* points_of_luck;
  const char* date_of_birth;
  const char* favourable_time;
  const char* memory_types;
};

const Glossary& GlossaryFor(bool english);

struct UiTexts {
  QString app_title;  // also the main window's caption
  QString help_hint, user_caption, descript_caption, show_hint, sound_caption;
  QString word_hint_hint, word_point_hint, about_caption;
  // The clock's button names what a click does next: time_stop while the clock runs, time_start while
  // it stands.
  QString time_stop, time_start;
  QString time_hint, menu_hint, now_hint, birth_hint, your_hint, handle_hint;
  QString main_help_keyword, screen_caption;
  // The menu's last item: ends the program, also while it has an icon in the tray.
  QString quit_caption;
  // Favourable times ahead: the two menu items, the calendar's question, choices and results ("%1": the
  // type's title, or the file's path, or the reason), the reminder's notification ("%1" the type's title,
  // "%2" the window).
  QString calendar_caption, remind_caption;
  QString calendar_question, calendar_week, calendar_month, calendar_cancel, calendar_file_name;
  QString calendar_saved, calendar_not_saved, calendar_no_times;
  QString remind_summary, remind_body;
  // Installing the screen saver: the notices and the question ("%1": why the settings were not changed).
  QString saver_installed, saver_question, saver_administrator, saver_no_settings_program,
      saver_settings_not_written, saver_administrator_only;
  QString about_window_caption, about_title, about_copyright, about_developer, about_programmer;
  QString about_ware, about_version, about_use, about_help_keyword;
  QString about_link_page;  // appended to the maker's address by the About box's link
  QString user_window_caption, user_name_label, user_day_label, user_time_label, user_help_keyword;
  QString wait_caption, wait_label;
  // Drawn texts: the dial's mode titles (the personal ones are followed by the name) and the list headings.
  QString dial_title_all, dial_title_your, dial_title_birth;
  QString hint_header_title, hint_header_title_birth, point_header_second_line, point_header_favourable_label;
  // Message boxes: captions, and the messages that read the same in both languages.
  QString attention_caption, database_error_caption, error_caption;
  QString missing_database;
  // Prompts and refusals.
  QString user_name_prompt, user_no_such_date, user_year_too_early, birthday_prompt, date_out_of_range,
      settings_not_written;
  // Told at the start after a session whose end could not write the settings ("%1": the file's path).
  QString settings_not_saved_at_end;
  // A content database that cannot be read: what is wrong and what to do, "%1" standing for the file's
  // path; the parts of the file named in db_incomplete and db_part_unreadable ("%2"); the detail line
  // ("%1": SQLite's or the system's own wording); and the text a list shows in place of what it cannot read.
  QString db_not_regular_file, db_not_readable, db_empty, db_not_database, db_damaged, db_locked,
      db_unreadable;
  QString db_incomplete, db_part_unreadable;
  QString db_part_memory, db_part_hint, db_part_point, db_part_other;
  QString db_detail, list_texts_unreadable;
  // Settings that cannot be used, told at start: the heading ("%1": the file's path), one paragraph per
  // bad value ("%1": the key, "%2": its text, "%3": what was done instead), what was done for a birth
  // date, a window position and a switch ("%1": settings_switch_on or _off); a file too large to read.
  QString settings_bad_heading, settings_bad_value, settings_bad_birth, settings_bad_place,
      settings_bad_switch, settings_switch_on, settings_switch_off, settings_too_large;
  // A person of the list of people who cannot be used, told with the settings above: the paragraph ("%1":
  // the entry's number, "%2": the person, settings_person_named with the name or settings_person_unnamed,
  // "%3": what is wrong, one of the texts after them, "%1" in those the text that cannot be used, the
  // earlier entry or the largest number of people); and a list that goes on beyond its largest number.
  QString settings_bad_person, settings_person_named, settings_person_unnamed, settings_person_not_text,
      settings_person_no_id, settings_person_bad_id, settings_person_same_id, settings_person_no_name,
      settings_person_no_birth, settings_person_bad_birth, settings_person_no_room, settings_people_beyond;
  // What a screen reader reads besides the visible texts: each stepping button's step, a strip button
  // ("%1": the type's title, "%2": its percent, "%3": the mood), the moods, the clock's labels ("%1": the
  // shown value; the seconds are named without it, so that no tick is announced), the dial, the handle
  // and the two lists.
  QString step_day_next, step_day_previous, step_month_next, step_month_previous, step_year_next,
      step_year_previous, step_hour_next, step_hour_previous, step_minute_next, step_minute_previous;
  QString strip_button_reading, mood_good, mood_normal, mood_bad;
  QString clock_day, clock_month, clock_year, clock_hour, clock_minute, clock_second;
  QString dial_name, handle_name, hint_list_name, point_list_name;
  // The Word export's titles, document names and messages, the help window's own texts, and what is said
  // of a module that cannot be used.
  word::ExportTexts word;
  HelpWindowTexts help;
  modules::ModuleTexts modules;
  // The menu item that switches the language: its text, with its mnemonic, in both languages. (The menu's
  // other items carry theirs in their own texts above; WithoutMnemonic gives such a text for a caption.)
  QString menu_english;
  // The tray companion: its tooltip ("%1": the type's title, "%2": its percent, "%3": the mood; then the
  // next favourable time, "%1": its span, or that none is left today), its menu, and the notification of
  // the first close that keeps the program in the tray ("%1": the program's name).
  QString tray_tooltip, tray_next_time, tray_no_time_left;
  QString tray_show_window, tray_hide_window, tray_autostart, tray_quit;
  QString tray_kept_summary, tray_kept_body;
  // "Remind me" turned on where the desktop has no tray ("%1": the program's name).
  QString remind_without_tray;
  QString tray_autostart_failed;  // "%1": the entry's path, "%2": the reason
  // The program's path is not UTF-8, so no entry can name it ("%1": the path up to the name that is not).
  QString tray_autostart_not_utf8;
  // The command line, printed in the system's language: how the program is started ("%1": its name),
  // and a switch it does not know ("%1": its name, "%2": the switch).
  QString command_usage, command_unknown;
};

UiTexts TextsFor(bool english);

// The help window's texts in both languages.
HelpWindowLanguages HelpTexts();

// The texts about modules that cannot be used, in both languages.
modules::ModuleTextLanguages ModuleMessageTexts();

// The dial's title for a view mode: "For Everybody!", or "For You! " / "Your Birthday! " and the name.
QString DialTitle(const UiTexts& texts, model::ViewList view, const QString& name);

// `text` without its mnemonic mark: a menu item's text used as a caption ("&&" stays a single "&").
QString WithoutMnemonic(const QString& text);

// A number 0..99 as two digits: a leading "0" below 10.
QString TwoDigits(int value);

// The month abbreviation of month 1..12 in the chosen language.
QString MonthName(int month, bool english);

}  // namespace zentrova::app
