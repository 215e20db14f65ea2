/*
 * Checks the repair of broken UTF-8 and the cutting of text to a limit in octets. Repaired text is
 * passed back to FindInvalidUtf8, so both functions must agree on what is valid.
 */
#include "model/utf8_repair.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "model/utf8.h"

namespace zentrova::model {
namespace {

const std::string kFffd = "\xEF\xBF\xBD";

TEST(Utf8Repair, ReplacesEveryInvalidByteAndKeepsTheRest) {
  struct Case {
    const char* name;
    std::string in, out;
  };
  // The replacement is per byte, not per sequence: the three octets of an encoded surrogate become
  // three marks.
  const std::vector<Case> cases = {
      {"valid text stays", "Время 20:24 €", "Время 20:24 €"},
      {"stray continuation byte", "a\x80z", "a" + kFffd + "z"},
      {"lead byte without its tail", "a\xD0", "a" + kFffd},
      {"overlong slash", "\xC0\xAF", kFffd + kFffd},
      {"surrogate", "\xED\xA0\x80", kFffd + kFffd + kFffd},
      {"past U+10FFFF", "\xF4\x90\x80\x80", kFffd + kFffd + kFffd + kFffd},
      {"0xFF", "\xFF", kFffd},
  };
  for (const Case& c : cases) {
    const std::string repaired = RepairUtf8(c.in);
    EXPECT_EQ(repaired, c.out) << c.name;
    EXPECT_EQ(FindInvalidUtf8(repaired), std::nullopt) << c.name;
  }
}

TEST(Utf8Repair, PrefixEndsOnACharacterBoundary) {
  const std::string text = "aЖ€b";  // 1 + 2 + 3 + 1 octets
  const std::vector<std::pair<std::size_t, std::string>> cases = {
      {0, ""}, {1, "a"}, {2, "a"}, {3, "aЖ"}, {4, "aЖ"}, {5, "aЖ"}, {6, "aЖ€"}, {7, "aЖ€b"}, {99, "aЖ€b"}};
  // The euro sign fills octets 4 to 6, so limits 3, 4 and 5 all give the same three-octet prefix.
  for (const auto& [max, expected] : cases) EXPECT_EQ(Utf8Prefix(text, max), expected) << max;
  // Text that is no UTF-8 at all is still cut close to the limit.
  EXPECT_EQ(Utf8Prefix(std::string(10, '\x80'), 8).size(), 5u);
}

}  // namespace
}  // namespace zentrova::model
