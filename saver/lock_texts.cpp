/*
 * Holds the screen saver's user-visible wording as two constant tables, one English and one
 * Russian, with no logic of its own. Both fill the same struct type by position, so an entry means
 * the same thing in either table only while the two keep the same order. The numbered markers %1,
 * %2 and %3 stand for values put in later, which lets a translation move them within a sentence
 * without changing which value each one receives.
 */
#include "saver/lock_texts.h"

namespace zentrova::saver {

// Adjacent string literals join into one, so only a comma ends an entry: dropping one merges two
// messages and moves each later text into the wrong field. A new text must go at the same position
// in both tables. The lower-case phrases without a full stop, such as "it is not a regular file",
// are fragments worded to sit inside a longer message. In "%1 %2%" the last percent sign has no
// digit after it and is plain text, so a name and 75 read as "name 75%".
const LockTexts LockTextsEn = {
    "The screen stays locked: the key file %1 cannot be read (it must be a regular file of at most 64 KiB, "
    "in folders this user may open), so the password is asked for.",
    "The screen stays locked: the key file %1 is not understood (it must be UTF-8 or UTF-16 text of "
    "name=value lines, [section] lines and comments, with ScreenSaveUsePassword a whole number), so the "
    "password is asked for.",
    "The screen stays locked: the key file cannot be found, because no home folder is known (neither HOME "
    "nor XDG_CONFIG_HOME names an absolute folder, and the user database names none), so the password is "
    "asked for.",
    "The screen stays locked: the password is asked for, but the password component %1 is not in %2.",
    "The screen stays locked: the password is asked for, but the password component %1 in %2 cannot be "
    "used.",
    "The screen stays locked: the password is asked for, but the password component %1 in %2 is damaged "
    "(%3).",
    "The screen stays locked: the password cannot be checked, because the password component %1 in %2 "
    "gave no answer (%3).",
    "the file has %1 bytes, but its own headers need at least %2",
    "it is not a regular file",
    "it is not a library for this computer",
    "the loader refused it: %1",
    "it ended by the signal %1",
    "no answer within %1 s",
    "%1 cannot be started: %2",
    "it ended with the exit status %1",
    "Press a key to enter the password.",
    "An administrator can unlock it from another console or over the network by ending the saver: "
    "kill %1",
    "The Kalvimo screen saver",
    "The dial of the day for everybody on %1 at %2: the curves of the seven memory types around the clock, "
    "and each type with its picture, percent and advice: %3.",
    "%1 %2%",
    ", ",
    "A small dial of the day for everybody with the curves of the seven memory types.",
};

// Entry by entry this matches the English table, including the marker numbers used in each text.
// ScreenSaveUsePassword, HOME, XDG_CONFIG_HOME and the kill command stay untranslated because they
// are literal names the reader has to type or look up. The Cyrillic letters need the source to be
// read in the encoding it was saved in.
const LockTexts LockTextsRu = {
    "Экран остаётся заблокированным: файл ключей %1 не читается (это должен быть обычный файл не больше "
    "64 КиБ в папках, которые этот пользователь может открыть), поэтому запрашивается пароль.",
    "Экран остаётся заблокированным: файл ключей %1 не удаётся разобрать (это должен быть текст UTF-8 или "
    "UTF-16 из строк «имя=значение», строк [раздел] и комментариев, где ScreenSaveUsePassword — целое "
    "число), поэтому запрашивается пароль.",
    "Экран остаётся заблокированным: файл ключей невозможно найти, потому что домашняя папка неизвестна (ни "
    "HOME, ни XDG_CONFIG_HOME не задают абсолютный путь, а в базе пользователей её нет), поэтому "
    "запрашивается пароль.",
    "Экран остаётся заблокированным: нужен пароль, но компонента паролей %1 нет в %2.",
    "Экран остаётся заблокированным: нужен пароль, но компонент паролей %1 в %2 непригоден.",
    "Экран остаётся заблокированным: нужен пароль, но компонент паролей %1 в %2 повреждён (%3).",
    "Экран остаётся заблокированным: пароль невозможно проверить, потому что компонент паролей %1 в %2 "
    "не дал ответа (%3).",
    "в файле %1 байт, а по его собственным заголовкам нужно не меньше %2",
    "это не обычный файл",
    "это не библиотека для этого компьютера",
    "загрузчик отказался его загрузить: %1",
    "он завершился по сигналу %1",
    "нет ответа за %1 с",
    "%1 не удаётся запустить: %2",
    "он завершился с кодом %1",
    "Нажмите клавишу, чтобы ввести пароль.",
    "Администратор может снять блокировку с другой консоли или по сети, завершив хранитель экрана: kill %1",
    "Хранитель экрана Kalvimo",
    "Циферблат дня для всех, %1, %2: кривые семи типов памяти вокруг часов и каждый тип с картинкой, "
    "процентом и советом: %3.",
    "%1 %2%",
    ", ",
    "Уменьшенный циферблат дня для всех с кривыми семи типов памяти.",
};

}  // namespace zentrova::saver
