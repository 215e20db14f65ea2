/*
 * Builds the program's interface strings in English and Russian and hands them out by language.
 * MakeTexts fills one UiTexts from paired literals, with nested parts for the Word export, the
 * help window and the modules, and takes the product's name and the view names from the glossary.
 * TextsFor keeps one finished table per language behind function-local statics, so callers need no
 * set-up call and get copies. The helpers after it either take a part of both tables at once or
 * shape a string for display: a dial title, a caption without its ampersand, a month name.
 */
#include "app/texts/language_texts.h"

#include "model/language.h"
#include "model/moment.h"
#include "model/russian_typography.h"

namespace zentrova::app {

// The glossary: one name for each thing a person reads about. Every text of this table, the content
// database, the saver, the help pages, the Word template and the desktop files use these forms and no other
// (tests/texts/drift_test.cpp lists the forms that once drifted from them).
const Glossary kGlossaryEn = {
    .product = "Solvanta",                 // the program, its windows, its documents and its help
    .saver = "Kalvimo",                    // the screen saver, one name in both languages
    .maker = "Zentrova team",              // "Zentrova" otherwise names only files and commands
    .view_all = "For Everybody!",          // the present moment for everybody
    .view_your = "For You!",               // the present moment for the user
    .view_birth = "Your Birthday!",        // the moment of birth
    .points_of_luck = "points of luck",    // a type's six meeting points with the others
    .date_of_birth = "date of birth",      // what the user dialog asks for ("birthday" only in the view)
    .favourable_time = "favourable time",  // the hours in which a type is in balance
    .memory_types = "memory types",        // never "kinds" of memory
};
// MakeTexts reads four of these names: the product and the three views. The rest of the table's
// texts spell such names out again, because a Russian sentence needs its own case ending
// ("Сольванту" in the reinstall texts, against "Сольванта" here). A name changed here therefore
// has to be changed in those sentences by hand.
const Glossary kGlossaryRu = {
    .product = "Сольванта",
    .saver = "Kalvimo",
    .maker = "команда Zentrova",
    .view_all = "Для всех!",
    .view_your = "Для Вас!",
    .view_birth = "Ваш день рождения!",
    .points_of_luck = "точки удачи",
    .date_of_birth = "дата рождения",
    .favourable_time = "благоприятное время",
    .memory_types = "типы памяти",  // never "виды памяти"
};

// Returns a reference to one of the two constants above, which live for the whole run, so the
// caller may keep it without copying.
const Glossary& GlossaryFor(bool english) { return english ? kGlossaryEn : kGlossaryRu; }

namespace {

// Makes the whole table for one language; TextsFor is its sole caller and runs it at most once per
// language. Both wordings of a text stand in the same call, so they must carry the same %-markers:
// a caller fills them without knowing which language it holds.
UiTexts MakeTexts(bool english) {
  // A string field added to UiTexts gets its words here. Without an assignment it keeps its
  // declared default in both languages, and nothing at compile time tells of it.
  UiTexts t;
  // Russian texts get the one rule of Russian typography here, as the database and the help get it when
  // they are built.
  const auto pick = [english](const char* en, const char* ru) {
    // The English literal is converted as it stands, while the Russian one passes through
    // RussianTypography first. The Russian result may thus differ from the literal typed here,
    // which matters to code that compares or searches for it.
    return english ? QString::fromUtf8(en) : QString::fromStdString(model::RussianTypography(ru));
  };
  // Glossary names in the requested language. They are converted with fromUtf8 directly and do not
  // go through pick, so a Russian name appears exactly as the glossary spells it.
  const Glossary& names = GlossaryFor(english);
  t.app_title = QString::fromUtf8(names.product);
  t.help_hint = pick("Help", "Помощь");
  // Qt takes the letter after "&" as the keyboard mnemonic, and each language chooses its own. The
  // nine captions outside the user dialog and the help window use different letters: U, D, S, A,
  // v, Q, c, R, E in English and П, О, З, г, Х, В, Б, Н, E in Russian. A new caption shown beside
  // them needs a letter still free in both.
  t.user_caption = pick("&User", "&Пользователь");
  t.descript_caption = pick("&Descriptions", "&Описания");
  t.show_hint = pick("Points of luck", "Точки удачи");
  t.sound_caption = pick("&Sound", "&Звуки");
  t.word_hint_hint = pick("Advice to Word", "Советы в Word");
  t.word_point_hint = pick("Points to Word", "Точки в Word");
  t.about_caption = pick("&About", "О про&грамме");
  t.time_stop = pick("Stop", "Стоп");
  t.time_start = pick("Start", "Старт");
  t.time_hint = pick("Stop or start the clock", "Остановить или запустить часы");
  t.menu_hint = pick("Menu", "Меню");
  t.now_hint = pick("Now for Everybody!", "Сейчас для всех!");
  t.birth_hint = QString::fromUtf8(names.view_birth);
  t.your_hint = pick("Now for You!", "Сейчас для Вас!");
  t.handle_hint = pick("Drag to choose a time", "Перетащите, чтобы выбрать время");
  t.step_day_next = pick("Next day", "Следующий день");
  t.step_day_previous = pick("Previous day", "Предыдущий день");
  t.step_month_next = pick("Next month", "Следующий месяц");
  t.step_month_previous = pick("Previous month", "Предыдущий месяц");
  t.step_year_next = pick("Next year", "Следующий год");
  t.step_year_previous = pick("Previous year", "Предыдущий год");
  t.step_hour_next = pick("An hour later", "На час позже");
  t.step_hour_previous = pick("An hour earlier", "На час раньше");
  t.step_minute_next = pick("A minute later", "На минуту позже");
  t.step_minute_previous = pick("A minute earlier", "На минуту раньше");
  // The "%" after %2 is a literal percent sign: QString::arg takes a "%" as a marker when a digit
  // follows it, and here a comma does. With the values A, 75 and B the text becomes "A: 75%, B".
  t.strip_button_reading = pick("%1: %2%, %3", "%1: %2%, %3");
  t.mood_good = pick("a good time", "хорошее время");
  t.mood_normal = pick("an ordinary time", "обычное время");
  t.mood_bad = pick("a poor time", "неудачное время");
  t.clock_day = pick("Day %1", "День %1");
  t.clock_month = pick("Month %1", "Месяц %1");
  t.clock_year = pick("Year %1", "Год %1");
  t.clock_hour = pick("Hour %1", "Час %1");
  t.clock_minute = pick("Minute %1", "Минута %1");
  // Unlike the other clock texts this one has no %1, so it must be used as it is: QString::arg
  // would insert nothing and log a warning.
  t.clock_second = pick("Seconds", "Секунды");
  t.dial_name = pick("Dial of the day", "Циферблат дня");
  t.handle_name = pick("Time of day on the dial", "Время суток на циферблате");
  t.hint_list_name = pick("Advice for each type", "Советы для каждого типа");
  t.point_list_name = pick("Points of luck of the chosen type", "Точки удачи выбранного типа");
  // A word to look up in the help, not a caption. Rewording it to read better would break the
  // lookup unless the help's own keywords change with it; the same holds for about_help_keyword
  // and user_help_keyword.
  t.main_help_keyword = pick("Description", "Описание");
  t.screen_caption = pick("Screen sa&ver", "&Хранитель экрана");
  t.quit_caption = pick("&Quit", "&Выход");
  t.calendar_caption = pick("Save favourable times to &calendar…", "&Благоприятное время в календарь…");
  t.remind_caption = pick("&Remind me", "&Напоминать");
  // The Russian wording puts %1 last, after a colon, where the inserted name can stay in its basic
  // form; inside the sentence it would need a case ending. Markers are numbered, so their place
  // may differ between the languages.
  t.calendar_question =
      pick("For how many days from today should the favourable times of %1 be saved to a calendar file?",
           "На сколько дней, начиная с сегодняшнего, сохранить в файл календаря благоприятное время: %1?");
  // The day counts of this choice and the next are plain words in the text. Whoever changes the
  // number of days behind a choice must change its wording here in both languages.
  t.calendar_week = pick("7 days", "7 дней");
  t.calendar_month = pick("30 days", "30 дней");
  t.calendar_cancel = pick("Cancel", "Отмена");
  t.calendar_file_name = pick("Favourable times", "Благоприятное время");
  t.calendar_saved = pick("The calendar file is saved, but no program opened it:\n%1",
                          "Файл календаря сохранён, но ни одна программа его не открыла:\n%1");
  t.calendar_not_saved =
      pick("The calendar file could not be saved:\n%1", "Файл календаря сохранить не удалось:\n%1");
  t.calendar_no_times = pick("%1 has no favourable time on these days: there is nothing to save.",
                             "%1: в эти дни благоприятного времени нет, сохранять нечего.");
  t.saver_installed = pick("The screen saver is already installed.", "Хранитель экрана уже установлен.");
  t.saver_question = pick("Install the Kalvimo screen saver?", "Установить хранитель экрана Kalvimo?");
  t.saver_administrator = pick(
      "The screen saver could not be copied to the folder of XScreenSaver's programs: you have no right "
      "to write there. Ask the administrator to install the program's package.",
      "Не удалось скопировать хранитель экрана в папку программ XScreenSaver: нет права записи. "
      "Попросите администратора установить пакет программы.");
  t.saver_no_settings_program =
      pick("The screen saver is installed. To choose it, install XScreenSaver.",
           "Хранитель экрана установлен. Чтобы выбрать его, установите XScreenSaver.");
  t.saver_settings_not_written =
      pick("The screen saver is installed, but the XScreenSaver settings could not be changed:\n%1",
           "Хранитель экрана установлен, но изменить настройки XScreenSaver не удалось:\n%1");
  t.saver_administrator_only = pick(
      "The screen saver is installed. XScreenSaver does not run for the administrator, so its settings "
      "were not opened.",
      "Хранитель экрана установлен. XScreenSaver не запускается от имени администратора, поэтому его "
      "настройки не были открыты.");
  t.remind_summary = pick("Favourable time begins", "Начинается благоприятное время");
  t.remind_body = pick("%1: %2", "%1: %2");
  t.about_window_caption = pick("About", "О программе");
  t.about_title = QString::fromUtf8(names.product);
  t.about_copyright = pick("© 2026 Zentrova team. MIT License.", "© 2026 Команда Zentrova. Лицензия MIT.");
  t.about_developer = pick("Development: Zentrova team", "Разработка: команда Zentrova");
  t.about_programmer = pick("Programming: Zentrova team", "Программирование: команда Zentrova");
  t.about_ware = pick("Free and open-source software", "Свободная программа");
  // Ends in a space so that the version can be appended directly.
  t.about_version = pick("Version ", "Версия ");
  // The box warns against medical use.
  t.about_use = pick(
      "For reflection and leisure only. This is not medical, psychological or other professional advice.",
      "Только для размышлений и досуга. Программа не даёт медицинских, психологических и иных "
      "профессиональных советов.");
  t.about_help_keyword = pick("Description", "Описание");
  t.about_link_page = pick("english/index.html", "");
  t.user_window_caption = pick("User", "Пользователь");
  t.user_name_label = pick("&Name:", "&Имя:");
  t.user_day_label = pick("&Date of birth:", "&Дата рождения:");
  t.user_time_label = pick("&Time of birth:", "&Время рождения:");
  t.user_help_keyword = pick("Work", "Работа");
  t.wait_caption = QString::fromUtf8(names.product);
  t.wait_label = pick("Please wait…", "Пожалуйста, подождите…");
  t.dial_title_all = QString::fromUtf8(names.view_all);
  // This title and the birth one end in a space because DialTitle appends the user's name to them:
  // "For You! " and "N" give "For You! N". The title for everybody gets no name and so has no
  // space.
  t.dial_title_your = QString::fromUtf8(names.view_your) + u' ';
  t.dial_title_birth = QString::fromUtf8(names.view_birth) + u' ';
  t.hint_header_title = pick("Advice", "Советы");
  // In the birth view the advice speaks of the moment of birth, and its heading says so.
  t.hint_header_title_birth = pick("At the moment of birth", "В момент рождения");
  t.point_header_second_line = pick("and its points of luck", "и его точки удачи");
  t.point_header_favourable_label = pick("Favourable time:", "Благоприятное время:");
  t.attention_caption = pick("Attention!", "Внимание!");
  t.database_error_caption = pick("Error", "Ошибка");
  t.error_caption = pick("Error", "Ошибка");
  // ZentrovaProgram::Create shows this text and then returns false, which ends the program. It
  // picks the language from the system, because the settings have not been read at that point.
  t.missing_database = pick("The database file was not found!", "Файл базы данных не найден!");
  t.user_name_prompt = pick("Please enter your name.", "Пожалуйста, введите Ваше имя.");
  // %1: the date the pickers show, "dd.MM.yyyy".
  t.user_no_such_date = pick("There is no date %1. Please correct the day.",
                             "Даты %1 не существует. Пожалуйста, исправьте день.");
  // %1: the earliest year the dialog takes.
  t.user_year_too_early =
      pick("Please enter a year of birth from %1 on.", "Пожалуйста, введите год рождения не раньше %1.");
  t.birthday_prompt = pick("Please enter your date of birth.", "Пожалуйста, введите Вашу дату рождения.");
  t.date_out_of_range = pick("The date must stay between the years 1 and 9999.",
                             "Дата должна оставаться в пределах с 1 по 9999 год.");
  // %1: the settings file's path.
  t.settings_not_written = pick("Could not write %1.\nThe settings of this session have not been saved.",
                                "Не удалось записать файл %1.\nНастройки этого сеанса не сохранены.");
  t.settings_not_saved_at_end = pick(
      "The settings of the last session have not been saved: when it ended (at a logout, for example), %1 "
      "could not be written. Please check that it is an ordinary file that you may change.",
      "Настройки прошлого сеанса не сохранены: когда он завершался (например, при выходе из системы), не "
      "удалось записать файл %1. Проверьте, что это обычный файл, который Вы можете изменять.");
  // The texts from here to db_unreadable each tell one cause of failure and the remedy for it,
  // with %1 as the file. The remedies differ on purpose: replace the file, ask the administrator,
  // reinstall, or close the other program. After a failed opening Create still returns true, so
  // the program goes on once the box is closed.
  t.db_not_regular_file = pick(
      "The content database \"%1\" is not a regular file (it is a folder, a device or a pipe). Put the "
      "content database from the program's installation package in its place.",
      "База данных «%1» — не обычный файл (это папка, устройство или канал). Положите на её место файл "
      "базы данных из установочного пакета программы.");
  t.db_not_readable = pick(
      "The content database \"%1\" cannot be read by this user: its access rights do not allow it. Ask "
      "the computer's administrator to make the file readable for all users.",
      "Файл базы данных «%1» недоступен для чтения: права доступа не позволяют его прочитать. "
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
  // %2 is the subject of a plural verb here and in db_part_unreadable, in both languages. With
  // db_part_hint the sentence reads "is incomplete: the advice texts are missing".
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
  // The db_part texts are phrases to set into the two sentences above, so they are plural, start
  // with a small letter and have no full stop. A singular phrase would disagree with "are missing"
  // and "не читаются".
  t.db_part_memory = pick("the names and colours of the memory types (the built-in ones are shown)",
                          "названия и цвета типов памяти (показаны встроенные)");
  t.db_part_hint = pick("the advice texts", "тексты советов");
  t.db_part_point = pick("the texts of the points of luck", "тексты точек удачи");
  t.db_part_other = pick("some of its texts", "некоторые её тексты");
  t.db_detail = pick("Details: %1", "Подробности: %1");
  t.list_texts_unreadable = pick("The advice texts cannot be read.", "Тексты советов прочитать не удалось.");
  t.settings_bad_heading =
      pick("Some settings in %1 cannot be used:", "Некоторые настройки в %1 непригодны:");
  // %3 stands between two finished sentences, so its value must be a whole sentence with its own
  // full stop, as in settings_bad_birth, settings_bad_place and settings_bad_switch. The quoted
  // value comes from a file and may itself contain "%1" or "%3": chained QString::arg calls would
  // treat that as a marker, whereas one call with all three values does not rescan what it
  // inserts.
  t.settings_bad_value = pick(
      "%1 has the value \"%2\", which cannot be used. %3 The file keeps the value until you change "
      "this setting.",
      "%1 имеет значение «%2», которое нельзя использовать. %3 Файл сохраняет это значение, пока Вы не "
      "измените эту настройку.");
  t.settings_bad_birth = pick("No birth date is used: the view for everybody is shown.",
                              "Дата рождения не используется: показан вид для всех.");
  t.settings_bad_place =
      pick("The window is placed in the middle of the screen.", "Окно помещено в центр экрана.");
  // Composed in two steps: %1 takes settings_switch_on or settings_switch_off, giving "The usual
  // choice is used: on.", and that sentence can then fill %3 of settings_bad_value.
  t.settings_bad_switch = pick("The usual choice is used: %1.", "Используется значение по умолчанию: %1.");
  t.settings_switch_on = pick("on", "включено");
  t.settings_switch_off = pick("off", "выключено");
  // %2 fits settings_person_named or settings_person_unnamed, and %3 one of the reasons below,
  // which start with a small letter and end with a full stop for this place. For entry 3 without a
  // name: "Entry 3 of the list of people (without a name) cannot be used: the name is missing.
  // This person is left out of the list."
  t.settings_bad_person = pick(
      "Entry %1 of the list of people (%2) cannot be used: %3 This person is left out of the list. The file "
      "keeps the entry as it is until you next add, change or remove someone in the list.",
      "Запись %1 списка людей (%2) нельзя использовать: %3 Этого человека нет в списке. Файл сохраняет "
      "запись как есть, пока Вы не добавите, не измените или не удалите кого-нибудь в списке.");
  t.settings_person_named = pick("\"%1\"", "«%1»");
  t.settings_person_unnamed = pick("without a name", "без имени");
  t.settings_person_not_text =
      pick("it holds characters that are no text.", "в ней есть знаки, которые не являются текстом.");
  t.settings_person_no_id = pick("its identity code is missing.", "в ней нет кода человека.");
  t.settings_person_bad_id = pick("its identity code \"%1\" is damaged.", "код человека «%1» повреждён.");
  // %1 is the number of the other entry that has the same code. It must be counted the way %1 of
  // settings_bad_person is, since both numbers end up in one message.
  t.settings_person_same_id =
      pick("it has the same identity code as entry %1.", "у неё тот же код человека, что у записи %1.");
  t.settings_person_no_name = pick("the name is missing.", "в ней нет имени.");
  t.settings_person_no_birth = pick("the date of birth is missing.", "в ней нет даты рождения.");
  // The earliest year is part of the wording here, while user_year_too_early receives it as %1. If
  // that limit moves, this text has to be edited in both languages.
  t.settings_person_bad_birth =
      pick("the date of birth \"%1\" cannot be used: a real date from 1900 on, in whole minutes, is needed.",
           "дату рождения «%1» нельзя использовать: нужна настоящая дата не ранее 1900 года, с точностью до "
           "минуты.");
  t.settings_person_no_room = pick("the list already holds %1 people with the chosen person.",
                                   "в списке уже %1 человек вместе с выбранным.");
  // %1 occurs twice. QString::arg replaces each occurrence of a marker, so a single value fills
  // both places; a second value would find no marker left.
  t.settings_people_beyond = pick(
      "The list of people goes on after entry %1: only the first %1 entries are read. The file keeps the "
      "others as they are.",
      "Список людей продолжается после записи %1: читаются только первые %1 записей. Остальные файл "
      "сохраняет как есть.");
  // The size limit is written into the sentence and must agree with the one the settings reader
  // applies.
  t.settings_too_large = pick(
      "The settings file %1 is larger than 4 MiB, so it is neither read nor changed: the usual settings "
      "are used, and the settings of this session are not saved.",
      "Файл настроек %1 больше 4 МиБ, поэтому он не читается и не изменяется: используются обычные "
      "настройки, а настройки этого сеанса не сохраняются.");

  // The Word export. The document names start the saved files' names, so they are taken as written.
  const auto name = [english](const char* en, const char* ru) {
    return QString::fromUtf8(english ? en : ru);
  };
  // A reference into t, as h and m are further down: the assignments through it fill the table
  // being returned. A copy would be filled and then lost.
  word::ExportTexts& w = t.word;
  w.title_all = pick("For Everybody", "Для всех");
  w.title_your = pick("For You", "Для Вас");
  w.points_title = pick("Points of luck", "Точки удачи");
  w.favourable_label = pick("Favourable time:", "Благоприятное время:");
  w.hint_document_name = name("Solvanta advice", "Сольванта — советы");
  w.point_document_name = name("Solvanta points of luck", "Сольванта — точки удачи");
  w.word_not_found = pick("No word processor could be started.", "Не удалось запустить текстовый редактор.");
  w.template_not_found = pick("The document template was not found.", "Шаблон документа не найден.");
  w.template_damaged = pick("The document template is damaged or is not a Word template.",
                            "Шаблон документа повреждён или не является шаблоном Word.");
  // The row and cell counts describe what the export demands of a template, so a change of that
  // layout must be repeated in this sentence.
  w.template_unfit = pick(
      "The document template does not fit the export: its first table must have 14 rows, with two cells in "
      "every odd row.",
      "Шаблон документа не подходит для экспорта: в его первой таблице должно быть 14 строк, в каждой "
      "нечётной строке по две ячейки.");
  w.not_made = pick("The document could not be made.", "Документ не удалось создать.");
  w.not_saved = pick("The document could not be saved.", "Документ не удалось сохранить.");
  w.saved_not_opened = pick("The document is saved, but no program opened it:\n%1",
                            "Документ сохранён, но ни одна программа его не открыла:\n%1");
  w.no_documents_folder = pick("The system names no documents folder (see xdg-user-dirs).",
                               "В системе не указана папка документов (см. xdg-user-dirs).");

  // The help window.
  HelpWindowTexts& h = t.help;
  h.caption = pick("Help — Solvanta", "Справка — Сольванта");
  h.back = pick("Back", "Назад");
  h.back_tip = pick("Back (Alt+Left)", "Назад (Alt+←)");
  h.forward = pick("Forward", "Вперёд");
  h.forward_tip = pick("Forward (Alt+Right)", "Вперёд (Alt+→)");
  h.index_label = pick("&Index", "&Указатель");
  h.filter_placeholder = pick("Type a keyword", "Введите ключевое слово");
  h.no_topic_heading = pick("No help topic", "Раздел не найден");
  h.no_topic_text =
      pick("The help has no topic for the keyword “%1”.", "В справке нет раздела с ключевым словом «%1».");
  h.no_topic_hint =
      pick("Choose a keyword from the index on the left.", "Выберите ключевое слово в указателе слева.");
  h.unavailable_heading = pick("Help is not available", "Справка недоступна");
  h.file_missing = pick("The help file %1 was not found.", "Файл справки %1 не найден.");
  // No space stands before %2, so the value brings its own: " (reason)" gives "cannot be read
  // (reason)." and an empty value gives "cannot be read." with nothing left over.
  h.file_damaged = pick("The help file %1 cannot be read%2.", "Файл справки %1 не удаётся прочитать%2.");
  h.reinstall =
      pick("Reinstall Solvanta to restore it.", "Переустановите Сольванту, чтобы восстановить его.");
  h.page_heading = pick("Page not found", "Страница не найдена");
  h.page_not_readable = pick("The help page %1 cannot be read from the help file %2.",
                             "Страницу справки %1 не удаётся прочитать из файла справки %2.");
  // The English equals h.reinstall but the Russian does not. There "его" refers to the help file,
  // a masculine noun; after a message about a page, which is feminine, the pronoun would not
  // agree, so this text names the help itself. The two fields cannot be merged.
  h.page_reinstall =
      pick("Reinstall Solvanta to restore it.", "Переустановите Сольванту, чтобы восстановить справку.");
  // Reads the same in both tables, so someone who knows no Russian can still find it while the
  // Russian texts are shown.
  t.menu_english = pick("&English", "&English");

  // A module that cannot be used.
  modules::ModuleTexts& m = t.modules;
  m.no_sound = pick("no sound", "без звука");
  m.not_absolute = pick("The module folder %1 is not a full path, so no module is loaded from it.",
                        "Папка модулей %1 задана не полным путём, поэтому модули из неё не загружаются.");
  m.missing = pick("The file %1 was not found.", "Файл %1 не найден.");
  m.not_regular_file = pick("%1 is not a regular file: it is a folder, a device or a pipe.",
                            "%1 — не обычный файл: это папка, устройство или канал.");
  m.unreadable = pick("The file %1 cannot be read: %2.", "Файл %1 не удаётся прочитать: %2.");
  m.not_library = pick("The file %1 is not a module of this program for this computer.",
                       "Файл %1 — не модуль этой программы для этого компьютера.");
  m.truncated = pick("The file %1 is incomplete: it has %2 bytes, but its own headers need at least %3.",
                     "Файл %1 неполон: в нём %2 байт, а его собственные заголовки требуют не меньше %3.");
  // Ends with %2 and has no full stop of its own, so the inserted reason closes the sentence.
  // m.unreadable above supplies the stop itself, and its reason should come without one.
  m.not_loaded = pick("The file %1 could not be loaded: %2", "Файл %1 не удалось загрузить: %2");
  m.no_entry = pick("The file %1 is not a module of this program: it has no entry point %2.",
                    "Файл %1 — не модуль этой программы: в нём нет точки входа %2.");
  m.reinstall =
      pick("Reinstall Solvanta to restore it.", "Переустановите Сольванту, чтобы восстановить его.");

  // The tray companion.
  t.tray_tooltip = pick("%1: %2%, %3", "%1: %2%, %3");
  t.tray_next_time = pick("Next favourable time: %1", "Следующее благоприятное время: %1");
  t.tray_no_time_left = pick("No favourable time left today", "Сегодня благоприятного времени больше нет");
  t.tray_show_window = pick("Show the window", "Показать окно");
  t.tray_hide_window = pick("Hide the window", "Скрыть окно");
  t.tray_autostart = pick("Start with the desktop", "Запускать при входе в систему");
  t.tray_quit = pick("Quit", "Выход");
  t.tray_kept_summary = pick("%1 stays in the tray", "%1 остаётся в области уведомлений");
  t.remind_without_tray = pick(
      "Reminders come only while %1 is running. This desktop has no system tray to keep it in, so "
      "closing the window ends the program: to go on being reminded, minimise the window instead.",
      "Напоминания приходят, только пока %1 работает. На этом рабочем столе нет области уведомлений, "
      "поэтому закрытие окна завершает программу: чтобы получать напоминания, сверните окно.");
  // Refers to the menu item by its words, "Quit" and «Выход», which must stay equal to tray_quit
  // in each language; otherwise the text sends the person to an item that is not there.
  t.tray_kept_body =
      pick("It goes on showing the rhythm and reminding you. Choose Quit in its menu to end it.",
           "Программа продолжает показывать ритм и напоминать о благоприятном времени. Чтобы завершить её, "
           "выберите "
           "«Выход» в её меню.");
  t.tray_autostart_failed =
      pick("The autostart entry %1 could not be changed: %2", "Не удалось изменить файл автозапуска %1: %2");
  // Meant for a terminal, hence the line break at the end. The option names stay the same in both
  // languages because they are typed literally, and the spaces after them line up the
  // explanations.
  t.command_usage = pick(
      "Usage: %1 [--tray]\n\n"
      "Shows on a 24-hour dial how active seven types of memory are.\n\n"
      "  --tray   start hidden in the tray; the tray icon opens the window\n"
      "  --help   print this text and end\n",
      "Запуск: %1 [--tray]\n\n"
      "Показывает на 24-часовом циферблате, насколько активны семь типов памяти.\n\n"
      "  --tray   запустить программу скрытой в области уведомлений; окно открывается значком\n"
      "  --help   вывести этот текст и завершиться\n");
  // %1 is the program's name and appears twice, filled by one value: with "prog" and "--x" the
  // line is "prog: unknown option --x (see prog --help)".
  t.command_unknown =
      pick("%1: unknown option %2 (see %1 --help)\n", "%1: неизвестный параметр %2 (см. %1 --help)\n");
  t.tray_autostart_not_utf8 = pick(
      "The program cannot start with the desktop from where it is: the name of %1 is not in UTF-8, and an "
      "autostart entry can only name a program whose path is. Give it a name in UTF-8, or move the "
      "program to a folder whose name is in UTF-8.",
      "Программа не может запускаться вместе с рабочим столом из этого места: имя %1 не в кодировке UTF-8, "
      "а файл автозапуска может указывать только на программу, путь к которой записан в UTF-8. Дайте ему "
      "имя в UTF-8 или переместите программу в папку с именем в UTF-8.");
  return t;
}

}  // namespace

// Each language's table is made once, when it is first asked for, and shared (the strings are implicitly
// shared copies).
UiTexts TextsFor(bool english) {
  // Each language has its own static in its own branch. A single static initialised from `english`
  // would keep the language of the first call for good. The initialisation of a local static is
  // thread-safe, so the first requests may come from several threads, and a language that is never
  // asked for is never built.
  if (english) {
    static const UiTexts texts = MakeTexts(true);
    return texts;
  }
  static const UiTexts texts = MakeTexts(false);
  return texts;
}

// English comes first, Russian second. Both members have the same type, so swapped values would
// still compile and show each language in place of the other. The call builds both tables if they
// do not exist yet.
HelpWindowLanguages HelpTexts() { return {TextsFor(true).help, TextsFor(false).help}; }

// Keeps the same order as HelpTexts, English and then Russian, for the same reason.
modules::ModuleTextLanguages ModuleMessageTexts() {
  return {TextsFor(true).modules, TextsFor(false).modules};
}

// Joins the view's title and the name; the separating space is already part of the title. For the
// view for everybody `name` is ignored, so it may be empty or left over from another view.
QString DialTitle(const UiTexts& texts, model::ViewList view, const QString& name) {
  switch (view) {
    case model::vBirth:
      return texts.dial_title_birth + name;
    case model::vYour:
      return texts.dial_title_your + name;
    // Leaves the switch for the common return below, which also covers a value outside the three
    // enumerators. Without a default label the compiler can still warn when a view is added to the
    // enumeration and not handled here.
    case model::vAll:
      break;
  }
  return texts.dial_title_all;
}

// Gives the caption as a person reads it, for places where Qt would not interpret the ampersand.
// "&User" becomes "User", "О про&грамме" becomes "О программе", and a doubled "&&" becomes a
// single "&".
QString WithoutMnemonic(const QString& text) {
  QString out;
  // The result is never longer than the input, so this one allocation is enough.
  out.reserve(text.size());
  for (qsizetype i = 0; i < text.size(); ++i) {
    // Skips the ampersand and lets the next line copy the character after it without looking at
    // it, which is how the second "&" of a pair survives. The bounds test keeps a lone "&" at the
    // very end as ordinary text and stops the index from running past the string.
    if (text[i] == u'&' && i + 1 < text.size()) ++i;
    out += text[i];
  }
  return out;
}

// The model:: qualifier selects the function that returns a std::string; the unqualified name
// would mean this wrapper.
QString TwoDigits(int value) { return QString::fromStdString(model::TwoDigits(value)); }

// `month` counts from 1, so January is index 0 and December index 11.
QString MonthName(int month, bool english) {
  const auto& table = english ? model::MonthNamesEn : model::MonthNamesRu;
  // at() checks the index. Month 0 gives -1, which the cast turns into a huge unsigned number, so
  // it throws std::out_of_range like any other month beyond the table and does not read outside
  // it.
  const auto name = table.at(static_cast<std::size_t>(month - 1));
  // The length is passed explicitly, so the conversion does not depend on a terminating zero after
  // the name.
  return QString::fromUtf8(name.data(), static_cast<qsizetype>(name.size()));
}

}  // namespace zentrova::app
