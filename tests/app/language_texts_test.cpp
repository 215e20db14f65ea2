#include "app/language_texts.h"

#include <gtest/gtest.h>

namespace zentrova::app {
namespace {

TEST(LanguageTextsTest, TwoDigits) {
  const struct {
    int value;
    const char* text;
  } cases[] = {{0, "00"}, {5, "05"}, {9, "09"}, {10, "10"}, {59, "59"}, {99, "99"}};
  for (const auto& c : cases) EXPECT_EQ(TwoDigits(c.value), QString::fromLatin1(c.text)) << c.value;
}

TEST(LanguageTextsTest, MonthNamesFollowTheLanguage) {
  EXPECT_EQ(MonthName(9, true), QStringLiteral("Sen"));
  EXPECT_EQ(MonthName(9, false), QStringLiteral("Сен"));
  EXPECT_EQ(MonthName(1, true), QStringLiteral("Jan"));
  EXPECT_EQ(MonthName(12, false), QStringLiteral("Дек"));
}

}  // namespace
}  // namespace zentrova::app
