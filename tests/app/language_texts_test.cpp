/*
 * Checks the interface's fixed texts: numbers padded to two digits, short month names, the dial's
 * title for each view, and the messages that stay Russian in both languages.
 */
#include "app/language_texts.h"

#include <gtest/gtest.h>

namespace zentrova::app {
namespace {

TEST(LanguageTextsTest, TwoDigits) {
  const struct {
    int value;
    const char* text;
  } cases[] = {{0, "00"}, {5, "05"}, {9, "09"}, {10, "10"}, {59, "59"}, {99, "99"}};
  // Zero and 99 are the ends of the tried range: 5 gains a leading zero, 10 stays as it is.
  for (const auto& c : cases) EXPECT_EQ(TwoDigits(c.value), QString::fromLatin1(c.text)) << c.value;
}

TEST(LanguageTextsTest, MonthNamesFollowTheLanguage) {
  // Months count from 1, so 1 is January and 12 December.
  EXPECT_EQ(MonthName(9, true), QStringLiteral("Sep"));
  EXPECT_EQ(MonthName(9, false), QStringLiteral("Сен"));
  EXPECT_EQ(MonthName(1, true), QStringLiteral("Jan"));
  EXPECT_EQ(MonthName(12, false), QStringLiteral("Дек"));
}

TEST(LanguageTextsTest, DialTitleNamesTheModeAndThePerson) {
  const struct {
    bool english;
    model::ViewList view;
    const char* title;
  } cases[] = {
      {true, model::vAll, "For Everybody!"},        {true, model::vYour, "For You! Anna"},
      {true, model::vBirth, "Your Birthday! Anna"}, {false, model::vAll, "Для Всех!"},
      {false, model::vYour, "Для Вас! Anna"},       {false, model::vBirth, "Ваш День Рождения! Anna"},
  };
  for (const auto& c : cases) {
    // The name is passed for every view, yet the vAll titles must leave it out. The Cyrillic
    // titles need decoding as UTF-8.
    EXPECT_EQ(DialTitle(TextsFor(c.english), c.view, QStringLiteral("Anna")), QString::fromUtf8(c.title))
        << c.title;
  }
}

// A few messages are Russian whatever the language.
TEST(LanguageTextsTest, RussianInBothLanguages) {
  for (const bool english : {true, false}) {
    const UiTexts t = TextsFor(english);
    EXPECT_EQ(t.missing_database, QStringLiteral("Файл базы данных не найден!"));
    EXPECT_EQ(t.database_error_caption, QStringLiteral("Ошибка!"));
  }
}

}  // namespace
}  // namespace zentrova::app
