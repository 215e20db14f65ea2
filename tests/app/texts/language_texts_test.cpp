/*
 * Pins the wording helpers to exact strings in both languages, where the flag true means English
 * and false Russian. Two tables drive the number padding and the dial titles. Titles and messages
 * are read from the text set that TextsFor returns, while month names take the flag directly.
 */
#include "app/texts/language_texts.h"

#include <gtest/gtest.h>

#include <QRegularExpression>

namespace zentrova::app {
namespace {

// Values below ten gain a leading zero (5 gives "05"); from 10 to 99 the digits stand unchanged.
TEST(LanguageTextsTest, TwoDigits) {
  const struct {
    int value;
    const char* text;
  } cases[] = {{0, "00"}, {5, "05"}, {9, "09"}, {10, "10"}, {59, "59"}, {99, "99"}};
  for (const auto& c : cases) EXPECT_EQ(TwoDigits(c.value), QString::fromLatin1(c.text)) << c.value;
}

// Months count from 1, not 0: 1 is "Jan" and 12 is "Дек".
TEST(LanguageTextsTest, MonthNamesFollowTheLanguage) {
  EXPECT_EQ(MonthName(9, true), QStringLiteral("Sep"));
  EXPECT_EQ(MonthName(9, false), QStringLiteral("Сен"));
  EXPECT_EQ(MonthName(1, true), QStringLiteral("Jan"));
  EXPECT_EQ(MonthName(12, false), QStringLiteral("Дек"));
}

// The name is passed in every case, yet the vAll title must leave it out.
TEST(LanguageTextsTest, DialTitleNamesTheModeAndThePerson) {
  const struct {
    bool english;
    model::ViewList view;
    const char* title;
  } cases[] = {
      {true, model::vAll, "For Everybody!"},        {true, model::vYour, "For You! Anna"},
      {true, model::vBirth, "Your Birthday! Anna"}, {false, model::vAll, "Для всех!"},
      {false, model::vYour, "Для Вас! Anna"},       {false, model::vBirth, "Ваш день рождения! Anna"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(DialTitle(TextsFor(c.english), c.view, QStringLiteral("Anna")), QString::fromUtf8(c.title))
        << c.title;
  }
}

// Every message reads in the chosen language: the messages that were once Russian in both.
TEST(LanguageTextsTest, NoMessageKeepsRussianInEnglish) {
  const UiTexts en = TextsFor(true);
  const UiTexts ru = TextsFor(false);
  EXPECT_EQ(en.missing_database, QStringLiteral("The database file was not found!"));
  EXPECT_EQ(ru.missing_database, QStringLiteral("Файл базы данных не найден!"));
  EXPECT_EQ(en.database_error_caption, QStringLiteral("Error"));
  EXPECT_EQ(ru.database_error_caption, QStringLiteral("Ошибка"));
  // saver_administrator and settings_not_written are checked only for script, not for exact
  // wording; a single Cyrillic letter anywhere fails.
  for (const QString& text :
       {en.missing_database, en.database_error_caption, en.saver_administrator, en.settings_not_written}) {
    EXPECT_FALSE(text.contains(QRegularExpression(QStringLiteral("[\\x{0400}-\\x{04FF}]"))))
        << text.toStdString();
  }
}

}  // namespace
}  // namespace zentrova::app
