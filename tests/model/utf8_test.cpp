/*
 * Checks UTF-8 handling in both directions: FindInvalidUtf8 must report where the first bad
 * sequence starts, and AppendUtf8 must write bytes that Utf8SequenceLength measures at their full
 * length.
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
    // Counts bytes, not characters, to the start of the bad sequence; nullopt means the text is
    // valid. In cut_short two Cyrillic letters take 4 bytes, so the lone lead byte is at 4.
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
  for (const Case& c : cases) EXPECT_EQ(FindInvalidUtf8(c.text), c.offset) << c.name;
}

// The encoder writes each scalar value as the one sequence the strict decoder takes back, at every
// length boundary.
TEST(Utf8, EncodedScalarsAreTheSequencesTheDecoderReads) {
  const struct {
    char32_t code;
    // The entry for code 0 needs an explicit length, because a view built from the bare literal
    // would stop at the zero byte and be empty.
    std::string_view bytes;
  } cases[] = {
      {0x0000, std::string_view("\0", 1)}, {0x007F, "\x7F"},          {0x0080, "\xC2\x80"},
      {0x07FF, "\xDF\xBF"},               {0x0800, "\xE0\xA0\x80"},  {0xD7FF, "\xED\x9F\xBF"},
      {0xE000, "\xEE\x80\x80"},          {0xFFFF, "\xEF\xBF\xBF"},  {0x10000, "\xF0\x90\x80\x80"},
      {0x10FFFF, "\xF4\x8F\xBF\xBF"},   {0x0451, "\xD1\x91"},
  };
  for (const auto& c : cases) {
    // The leading byte shows that the encoder appends instead of overwriting, and makes the length
    // check start at offset 1.
    std::string out = "x";
    AppendUtf8(out, c.code);
    EXPECT_EQ(out.substr(1), c.bytes) << std::hex << static_cast<unsigned>(c.code);
    EXPECT_EQ(Utf8SequenceLength(out, 1), c.bytes.size()) << std::hex << static_cast<unsigned>(c.code);
  }
}

}  // namespace
}  // namespace zentrova::model
