/*
 * Decodes UTF-8 into code points, swaps qualifying blanks for no-break spaces in place, and
 * encodes the result again. Working on code points lets one index step reach a whole Cyrillic
 * letter or dash on either side of a blank.
 */
#include "model/russian_typography.h"

#include <cstdint>

#include "model/utf8.h"

namespace zentrova::model {
namespace {

constexpr char32_t kNoBreakSpace = 0x00A0;

std::u32string Decode(std::string_view text) {
  std::u32string out;
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size();) {
    const auto b = static_cast<std::uint8_t>(text[i]);
    // The lead byte's high bits give the sequence length. A stray continuation byte gives 0; it
    // and a sequence cut off by the end are replaced one byte at a time.
    const int length = b < 0x80 ? 1 : (b >> 5) == 0x6 ? 2 : (b >> 4) == 0xE ? 3 : (b >> 3) == 0x1E ? 4 : 0;
    if (length == 0 || i + static_cast<std::size_t>(length) > text.size()) {
      out.push_back(0xFFFD);  // the texts are checked elsewhere; never read past the end here
      ++i;
      continue;
    }
    // The shift leaves the lead byte's payload bits, and each later byte adds six: E2 80 94 goes
    // 0x2, 0x80, 0x2014, the long dash.
    char32_t c = length == 1 ? b : b & (0x7F >> length);
    for (int k = 1; k < length; ++k) c = (c << 6) | (static_cast<std::uint8_t>(text[i + k]) & 0x3F);
    out.push_back(c);
    i += static_cast<std::size_t>(length);
  }
  return out;
}

bool IsLetter(char32_t c) {
  return (c >= U'a' && c <= U'z') || (c >= U'A' && c <= U'Z') || (c >= 0x0400 && c <= 0x04FF);
}
bool IsDigit(char32_t c) { return c >= U'0' && c <= U'9'; }
bool IsWordChar(char32_t c) { return IsLetter(c) || IsDigit(c); }
bool IsDash(char32_t c) { return c == U'—' || c == U'–'; }

// The word that ends just before position `end`: [start, end).
std::size_t WordStart(const std::u32string& s, std::size_t end) {
  std::size_t start = end;
  while (start > 0 && IsWordChar(s[start - 1])) --start;
  return start;
}

}  // namespace

std::string RussianTypography(std::string_view text) {
  std::u32string s = Decode(text);
  // Both neighbours must exist, so a blank at either end of the text stays as it is; writing i + 1
  // on the left keeps an empty text from wrapping below zero.
  for (std::size_t i = 1; i + 1 < s.size(); ++i) {
    if (s[i] != U' ') continue;
    if (IsDash(s[i + 1])) {
      s[i] = kNoBreakSpace;
      continue;
    }
    // What follows may open with a quote or a bracket: "и «Для всех»", "в (скобках)".
    const bool opens_word = IsWordChar(s[i + 1]) || s[i + 1] == U'«' || s[i + 1] == U'(';
    if (!IsWordChar(s[i - 1]) || !opens_word) continue;
    const std::size_t start = WordStart(s, i);
    const std::u32string_view word(s.data() + start, i - start);
    const bool one_letter = word.size() == 1 && IsLetter(word[0]);
    bool number = !word.empty();
    for (const char32_t c : word) number = number && IsDigit(c);
    // "15 символов" is joined, while "15 20" and the blank after "A4" are not.
    if (one_letter || (number && IsLetter(s[i + 1]))) s[i] = kNoBreakSpace;
  }
  std::string out;
  out.reserve(text.size() + 16);
  for (const char32_t c : s) AppendUtf8(out, c);
  return out;
}

}  // namespace zentrova::model
