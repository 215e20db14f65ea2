/*
 * Checks that FindInvalidUtf8 returns the octet offset where the first bad sequence starts, or
 * nullopt for valid text.
 */
#include "model/utf8.h"

#include <gtest/gtest.h>

#include <string>

namespace zentrova::model {
namespace {

TEST(Utf8, FindsTheFirstInvalidSequence) {
  struct Case {
    const char* name;
    std::string text;
    std::optional<std::size_t> offset;
  };
  const Case cases[] = {
      {"empty", "", std::nullopt},
      {"ascii", "About 45% :", std::nullopt},
      {"cyrillic", "Около 45% :", std::nullopt},
      {"four_bytes", "\xF0\x9F\x98\x80", std::nullopt},
      {"lone_continuation", "ab\x80", 2},
      {"cut_short", "Ок\xD0", 4},
      {"overlong_slash", "x\xC0\xAF", 1},
      {"surrogate", "\xED\xA0\x80", 0},
      {"above_max", "\xF4\x90\x80\x80", 0},
      {"bad_lead", "\xFF", 0},
      {"bad_continuation", "\xE2\x28\xA1", 0},
  };
  // Offsets count octets, not letters: two Cyrillic letters put the cut-off lead byte at 4. A bad
  // continuation is reported at its lead byte, hence 0.
  for (const Case& c : cases) EXPECT_EQ(FindInvalidUtf8(c.text), c.offset) << c.name;
}

}  // namespace
}  // namespace zentrova::model
