#include "saver/lock_texts.h"

namespace zentrova::saver {

const LockTexts LockTextsEn = {
    "The screen stays locked: the key file %1 cannot be read (it must be a regular file of at most 64 KiB, "
    "in folders this user may open), so the password is asked for.",
    "The screen stays locked: the key file %1 is not understood (it must be UTF-8 or UTF-16 text of "
    "name=value lines, [section] lines and comments, with ScreenSaveUsePassword a whole number), so the "
    "password is asked for.",
    "The screen stays locked: the key file cannot be found, because no home folder is known (neither HOME "
    "nor XDG_CONFIG_HOME names an absolute folder, and the user database names none), so the password is "
    "asked for.",
    "The screen stays locked: the password is asked for, but the password component %1 is in neither %2 "
    "nor %3.",
    "The screen stays locked: the password is asked for, but the password component %1 in %2 or %3 cannot "
    "be used.",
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

const LockTexts LockTextsRu = {
    "Экран остаётся заблокированным: файл ключей %1 не читается (это должен быть обычный файл не больше "
    "64 КиБ в папках, которые этот пользователь может открыть), поэтому запрашивается пароль.",
    "Экран остаётся заблокированным: файл ключей %1 не удаётся разобрать (это должен быть текст UTF-8 или "
    "UTF-16 из строк «имя=значение», строк [раздел] и комментариев, где ScreenSaveUsePassword — целое "
    "число), поэтому запрашивается пароль.",
    "Экран остаётся заблокированным: файл ключей невозможно найти, потому что домашняя папка неизвестна (ни "
    "HOME, ни XDG_CONFIG_HOME не задают абсолютный путь, а в базе пользователей её нет), поэтому "
    "запрашивается пароль.",
    "Экран остаётся заблокированным: нужен пароль, но компонента паролей %1 нет ни в %2, ни в %3.",
    "Экран остаётся заблокированным: нужен пароль, но компонент паролей %1 в %2 или %3 непригоден.",
    "Нажмите клавишу, чтобы ввести пароль.",
    "Администратор может снять блокировку с другой консоли или по сети, завершив заставку: kill %1",
    "Хранитель экрана Kalvimo",
    "Циферблат дня для всех, %1, %2: кривые семи типов памяти вокруг часов и каждый тип с картинкой, "
    "процентом и советом: %3.",
    "%1 %2%",
    ", ",
    "Уменьшенный циферблат дня для всех с кривыми семи типов памяти.",
};

}  // namespace zentrova::saver
