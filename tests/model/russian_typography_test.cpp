/*
 * Checks where RussianTypography turns an ordinary space into a no-break one: before a dash, after
 * a one-letter word and between a number and a following word. Other rows fix what must stay as it
 * was, such as line breaks, longer words and spaces before a percent sign.
 */
#include "model/russian_typography.h"

#include <gtest/gtest.h>

#include <string>

namespace zentrova::model {
namespace {

// "~" in the expected texts stands for the no-break space, so that the table stays readable.
std::string WithNoBreak(std::string text) {
  // The search resumes at the replaced position, which is fine because the inserted text holds no
  // tilde.
  for (std::size_t at = text.find('~'); at != std::string::npos; at = text.find('~', at)) {
    text.replace(at, 1, "\u00A0");
  }
  return text;
}

TEST(RussianTypographyTest, BindsWhereAnEditorWould) {
  // In "до 15 символов" only the second space binds: "до" has two letters, while 15 is a number
  // followed by a word.
  const struct {
    const char* name;
    const char* text;
    const char* expected;
  } cases[] = {
      {"dash", "Тело — не помеха", "Тело~— не помеха"},
      {"dash_after_comma", "тактика, — теннис", "тактика,~— теннис"},
      {"one_letter_words", "в доме и в саду", "в~доме и~в~саду"},
      {"capital_one_letter", "В этот час Вы", "В~этот час Вы"},
      {"one_letter_after_bracket", "(к тому же)", "(к~тому же)"},
      {"one_letter_before_quote", "и «Для всех» и (вот)", "и~«Для всех» и~(вот)"},
      {"number_before_quote", "7 «дней»", "7 «дней»"},
      {"number_and_unit", "до 15 символов, 7 или 30 дней", "до 15~символов, 7~или 30~дней"},
      {"year", "с 1900 года", "с~1900~года"},
      {"number_before_sign", "около 30 %", "около 30 %"},
      {"number_inside_word", "клавиша F1 открывает", "клавиша F1 открывает"},
      {"two_letter_word_stays", "на дом", "на дом"},
      {"line_break_kept", "в\nдоме", "в\nдоме"},
      {"at_the_ends", " в", " в"},
      {"already_bound", "в~доме~— да", "в~доме~— да"},
      {"latin_kept", "XScreenSaver и Kalvimo", "XScreenSaver и~Kalvimo"},
  };
  for (const auto& c : cases) {
    const std::string once = RussianTypography(WithNoBreak(c.text));
    EXPECT_EQ(once, WithNoBreak(c.expected)) << c.name;
    // The result must be a fixed point, so text that already has its no-break spaces can pass
    // through again unchanged.
    EXPECT_EQ(RussianTypography(once), once) << c.name << ": applying it twice changes the text";
  }
}

}  // namespace
}  // namespace zentrova::model
