/*
 * Builds the full set of window and message texts for one language, and formats the short texts
 * that change while the program runs. TextsFor computes its result anew on each call and keeps no
 * state, so a language switch means calling it again and handing the new set to the windows.
 * DialTitle joins one of those texts with the user's name, while TimeCaption, TwoDigits and
 * MonthName need nothing but their arguments. Placeholders such as %1 stay in the returned texts
 * for the code that shows them, except in saver_not_installed, which is filled here.
 */
#include "app/language_texts.h"

#include "model/language.h"

namespace zentrova::app {

// Returns a complete set by value, so the caller can keep it or replace it as a whole. The two
// wordings of one text must carry the same placeholders, because the caller fills whichever it
// gets with the same arguments. In db_incomplete, for example, both languages have %1 for the file
// and %2 for the part that is missing.
UiTexts TextsFor(bool english) {
  UiTexts t;
  // Chooses the literal first and decodes that one alone. The literals are narrow strings read as
  // UTF-8, so the compiler has to store them as UTF-8 too, or the Russian texts come out garbled.
  const auto pick = [english](const char* en, const char* ru) {
    return QString::fromUtf8(english ? en : ru);
  };
  t.app_title = pick("Solvanta", "Сольванта");
  t.help_hint = pick("Help", "Помощь");
  t.user_caption = pick("User", "Пользователь");
  t.descript_caption = pick("Description", "Описания");
  t.show_hint = pick("Points Of Luck", "Точки Удачи");
  t.sound_caption = pick("Sound", "Звуки");
  t.word_hint_hint = pick("Advice to Word", "Советы в Word");
  t.word_point_hint = pick("Points to Word", "Точки в Word");
  t.about_caption = pick("About", "О программе");
  // Covers both directions in one text, because the tooltip stays the same while the action's
  // caption changes between stopping and starting.
  t.time_hint = pick("Stop and Start Time", "Остановка и Включение Времени");
  t.menu_hint = pick("Menu", "Меню");
  t.now_hint = pick("Now for Everybody!", "Сейчас для Всех!");
  t.birth_hint = pick("Your Birthday!", "Ваш День Рождения!");
  t.your_hint = pick("Now for You!", "Сейчас для Вас!");
  t.handle_hint = pick("Change Time?", "Меняем Время?");
  // A search key and not a caption: the main window stores it and passes it to the help viewer
  // when F1 is pressed. The Russian word differs from descript_caption in its last letter, so the
  // two cannot stand in for each other.
  t.main_help_keyword = pick("Description", "Описание");
  t.screen_caption = pick("Screen saver", "Хранитель экрана");
  t.calendar_caption = pick("Favourable times to calendar…", "Благоприятное время в календарь…");
  t.remind_caption = pick("Remind me", "Напоминать");
  t.calendar_question =
      pick("For how many days from today should the favourable times of %1 go to a calendar file?",
           "На сколько дней вперёд, начиная с сегодняшнего, сохранить в файл календаря "
           "благоприятное время типа «%1»?");
  t.calendar_week = pick("7 days", "7 дней");
  t.calendar_month = pick("30 days", "30 дней");
  t.calendar_cancel = pick("Cancel", "Отмена");
  t.calendar_file_name = pick("Favourable times", "Благоприятное время");
  t.calendar_saved = pick("The calendar file is saved, but no program opened it:\n%1",
                          "Файл календаря сохранён, но ни одна программа его не открыла:\n%1");
  t.calendar_not_saved =
      pick("The calendar file could not be saved:\n%1", "Файл календаря сохранить не удалось:\n%1");
  t.calendar_no_times = pick("%1 has no favourable time in these days: there is nothing to save.",
                             "У типа «%1» в эти дни нет благоприятного времени: сохранять нечего.");
  t.saver_installed = pick("Screen saver is already installed!", "Хранитель экрана уже установлен!");
  t.saver_question = pick("Install screen saver \"Solvanta\"?", "Установить хранитель экрана \"Сольванта\"?");
  t.saver_administrator = QStringLiteral("Ошибка!\nЗапустите программу от имени Администратора.");
  // %1: the menu item that installs the saver.
  t.saver_not_installed = pick(
      "The screen saver could not be installed: neither the system's screen-saver folder nor a folder of "
      "your own can be written. An administrator can install it for all users by starting this program "
      "with sudo and choosing \"%1\" in its menu.",
      "Хранитель экрана установить не удалось: нельзя записать ни в системную папку хранителей экрана, ни "
      "в Вашу собственную папку. Администратор может установить его для всех пользователей, запустив эту "
      "программу через sudo и выбрав в её меню пункт «%1».")
                              .arg(t.screen_caption);
  t.saver_no_settings_program =
      pick("The screen saver is installed. To choose it, install XScreenSaver.",
           "Хранитель экрана установлен. Чтобы выбрать его, установите XScreenSaver.");
  t.saver_settings_not_written =
      pick("The screen saver is installed, but the XScreenSaver settings could not be changed:\n%1",
           "Хранитель экрана установлен, но изменить настройки XScreenSaver не удалось:\n%1");
  t.saver_administrator_only = pick(
      "The screen saver is installed. XScreenSaver does not run for the administrator, so its settings "
      "were not opened.",
      "Хранитель экрана установлен. XScreenSaver не работает у администратора, поэтому его настройки не "
      "открыты.");
  t.remind_summary = pick("Favourable time begins", "Начинается благоприятное время");
  t.remind_body = pick("%1: %2", "%1: %2");
  t.about_window_caption = pick("About", "О программе");
  t.about_title = pick("Solvanta", "Сольванта");
  t.about_copyright =
      pick("© 2026 Zentrova team. All rights reserved.", "© 2026 Команда Zentrova. Все права защищены.");
  t.about_developer = pick("Creator: Zentrova team", "Разработка: команда Zentrova");
  t.about_programmer = pick("Programmer: Zentrova team", "Программист: команда Zentrova");
  t.about_ware = pick("Freeware", "Бесплатная программа");
  // The box warns against medical use.
  t.about_use = pick(
      "For reflection and leisure only. This is not medical, psychological or other professional advice.",
      "Только для размышлений и досуга. Программа не даёт медицинских, психологических и иных "
      "профессиональных советов.");
  t.about_help_keyword = pick("Description", "Описание");
  t.about_link_page = pick("english/index.html", "");
  t.user_window_caption = pick("User", "Пользователь");
  t.user_name_label = pick("Name:", "Имя:");
  t.user_day_label = pick("Birth day:", "Дата рождения:");
  t.user_time_label = pick("Birth time:", "Время рождения:");
  // Has the same words as wait_caption in both languages, but it is a help keyword and the other
  // is a window caption. Rewording the caption must not change this one along with it.
  t.user_help_keyword = pick("Work", "Работа");
  t.wait_caption = pick("Work", "Работа");
  t.wait_label = pick("Please wait...", "Пожалуйста, подождите...");
  t.dial_title_all = pick("For Everybody!", "Для Всех!");
  // The space at the end separates the title from the name that DialTitle appends directly: "For
  // You! " and "Anna" give "For You! Anna". The title for everybody has no such space, since
  // nothing follows it.
  t.dial_title_your = pick("For You! ", "Для Вас! ");
  t.dial_title_birth = pick("Your Birthday! ", "Ваш День Рождения! ");
  t.hint_header_title = pick("General Info", "Основные Советы");
  // Written as the continuation of a line above it, so it begins with a small letter in both
  // languages.
  t.point_header_second_line = pick("and its lucky Points", "и его точки Удачи");
  t.point_header_favourable_label = pick("Favourable time:", "Благоприятное время:");
  t.attention_caption = pick("Attention!", "Внимание!");
  t.database_error_caption = QStringLiteral("Ошибка!");
  t.error_caption = pick("Error", "Ошибка");
  t.missing_database = QStringLiteral("Файл базы данных не найден!");
  t.user_name_prompt = pick("Please enter your Name.", "Пожалуйста введите Ваше Имя.");
  // %1: the date the pickers show, "dd.MM.yyyy".
  t.user_no_such_date = pick("There is no date %1. Please correct the day.",
                             "Даты %1 не существует. Пожалуйста, исправьте день.");
  // %1: the earliest year the dialog takes.
  t.user_year_too_early = pick("Please enter a year of birth from %1 on.",
                               "Пожалуйста введите год рождения не раньше %1.");
  t.birthday_prompt = pick("Please enter your Birthday.", "Пожалуйста введите Вашу Дату Рождения.");
  // Becomes the text of the exception that the main window throws when a stepping button would
  // leave the range of dates.
  t.date_out_of_range = pick("The shown date cannot leave the years 1 to 9999.",
                             "Дата не может выйти за пределы лет с 1 по 9999.");
  // %1: the reason, "Unable to write to <path>".
  t.settings_not_written =
      pick("%1\nYour settings of this session are not saved.", "%1\nНастройки этого сеанса не сохранены.");
  // In this group, down to db_part_unreadable, %1 is the database file. The remedy follows the
  // cause: wrong access rights and a lock are solved without touching the file's content, the
  // other cases ask for a new copy or a new installation.
  t.db_not_regular_file = pick(
      "The content database \"%1\" is not a regular file (it is a folder, a device or a pipe). Put the "
      "content database from the program's installation package in its place.",
      "База данных «%1» — не обычный файл (это папка, устройство или канал). Положите на её место файл "
      "базы данных из установочного пакета программы.");
  t.db_not_readable = pick(
      "The content database \"%1\" cannot be read by this user: its access rights do not allow it. Ask "
      "the computer's administrator to make the file readable for all users.",
      "Файл базы данных «%1» недоступен для чтения этому пользователю: права доступа к нему не позволяют. "
      "Попросите администратора компьютера разрешить всем пользователям чтение этого файла.");
  t.db_empty = pick(
      "The content database \"%1\" is empty. Reinstall the program, or copy the file from its "
      "installation package again.",
      "Файл базы данных «%1» пуст. Переустановите программу или заново скопируйте файл из установочного "
      "пакета.");
  t.db_not_database = pick(
      "The file \"%1\" is not the program's content database. Reinstall the program, or copy the right "
      "file from its installation package.",
      "Файл «%1» — не база данных программы. Переустановите программу или скопируйте нужный файл из "
      "установочного пакета.");
  t.db_damaged = pick(
      "The content database \"%1\" is damaged. Reinstall the program, or copy the file from its "
      "installation package again.",
      "Файл базы данных «%1» повреждён. Переустановите программу или заново скопируйте файл из "
      "установочного пакета.");
  t.db_locked = pick(
      "The content database \"%1\" is locked by another program. Close that program and start this one "
      "again.",
      "Файл базы данных «%1» занят другой программой. Закройте её и запустите эту программу снова.");
  t.db_unreadable = pick(
      "The content database \"%1\" cannot be read. Reinstall the program, or copy the file from its "
      "installation package again.",
      "Не удаётся прочитать файл базы данных «%1». Переустановите программу или заново скопируйте файл из "
      "установочного пакета.");
  // Here and in db_part_unreadable %2 takes one of the db_part texts below. The verbs around it
  // are plural in both languages, so whatever is inserted has to be plural as well.
  t.db_incomplete = pick(
      "The content database \"%1\" is incomplete: %2 are missing. The program shows everything else; "
      "reinstall it to restore the file.",
      "В базе данных «%1» не хватает части: отсутствуют %2. Программа показывает всё остальное; "
      "переустановите её, чтобы восстановить файл.");
  t.db_part_unreadable = pick(
      "The content database \"%1\" is damaged: %2 cannot be read. The program shows everything else; "
      "reinstall it to restore the file.",
      "База данных «%1» повреждена: не читаются %2. Программа показывает всё остальное; переустановите "
      "её, чтобы восстановить файл.");
  // These four phrases go into the middle of a sentence, so they start with a small letter and
  // have no full stop. With db_part_hint, db_part_unreadable reads: is damaged: the advice texts
  // cannot be read.
  t.db_part_memory = pick("the names and colours of the memory types (the built-in ones are shown)",
                          "названия и цвета типов памяти (показаны встроенные)");
  t.db_part_hint = pick("the advice texts", "тексты советов");
  t.db_part_point = pick("the texts of the points of luck", "тексты точек удачи");
  t.db_part_other = pick("some of its texts", "некоторые её тексты");
  t.db_detail = pick("Details: %1", "Подробности: %1");
  t.list_texts_unreadable = pick("The advice texts cannot be read.", "Тексты советов прочитать не удалось.");
  return t;
}

// The switch has no default, so a compiler can warn when a view is added and not handled here. The
// general title ignores the name, and it is also the result for a value outside the listed views.
QString DialTitle(const UiTexts& texts, model::ViewList view, const QString& name) {
  switch (view) {
    case model::vBirth:
      return texts.dial_title_birth + name;
    case model::vYour:
      return texts.dial_title_your + name;
    case model::vAll:
      break;
  }
  return texts.dial_title_all;
}

QString TimeCaption(bool running, bool english) {
  if (running) return english ? QStringLiteral("Stop") : QStringLiteral("Стоп");
  return english ? QStringLiteral("Start") : QStringLiteral("Старт");
}

// 7 gives "07" and 10 gives "10". Nothing is cut or checked outside 0 to 99: 123 stays "123", and
// -5 would become "0-5".
QString TwoDigits(int value) {
  return value < 10 ? QStringLiteral("0") + QString::number(value) : QString::number(value);
}

QString MonthName(int month, bool english) {
  // Both tables need the same type: only then does the conditional yield a reference to one of
  // them without copying a table.
  const auto& table = english ? model::MonthNamesEn : model::MonthNamesRu;
  // Months count from 1 and the table from 0, so January, month 1, is entry 0. Month 0 would turn
  // into a huge index through the cast, which at() rejects with an exception instead of reading
  // outside the table.
  const auto name = table.at(static_cast<std::size_t>(month - 1));
  // The length is passed because the name need not end with a null character. It counts bytes and
  // not letters: a Cyrillic letter takes two bytes in UTF-8.
  return QString::fromUtf8(name.data(), static_cast<qsizetype>(name.size()));
}

}  // namespace zentrova::app
