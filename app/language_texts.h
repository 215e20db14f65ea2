#pragma once
// The fixed texts of the desktop program's windows in English and Russian, chosen by the language switch
// at the moment they are set. Texts drawn later (dial title, panel headings, messages) are chosen by the
// code that draws them.

#include <QString>

namespace zentrova::app {

struct UiTexts {
  QString app_title;  // also the main window's caption
  QString help_hint, user_caption, descript_caption, show_hint, sound_caption;
  QString word_hint_hint, word_point_hint, about_caption;
  QString time_hint, menu_hint, now_hint, birth_hint, your_hint, handle_hint;
  QString main_help_keyword, screen_caption;
  QString about_window_caption, about_title, about_copyright, about_developer, about_programmer;
  QString about_ware, about_use, about_help_keyword;
  QString about_link_page;  // appended to the maker's address by the About box's link
  QString user_window_caption, user_name_label, user_day_label, user_time_label, user_help_keyword;
  QString wait_caption, wait_label;
};

UiTexts TextsFor(bool english);

// The time action names what a click does next: "Stop" while the clock runs, "Start" while it stands.
QString TimeCaption(bool running, bool english);

// A number 0..99 as two digits: a leading "0" below 10.
QString TwoDigits(int value);

// The month abbreviation of month 1..12 in the chosen language.
QString MonthName(int month, bool english);

}  // namespace zentrova::app
