/*
 * Checks the saver's built-in English and Russian description texts, titles, colours and month
 * names against line rules and literal values. Small helpers cut a text into lines and decode its
 * UTF-8, and the table tests rest on them, so the helpers get a test of their own. One list of
 * languages drives two sweeps over seven types and eleven bands, the first for the form of each
 * text and the second for repeated lines. The remaining tests compare selected rows, titles,
 * colours and names with expected values.
 */
#include "saver/memory_tables.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "model/bands.h"

namespace zentrova::saver {
namespace {

// Splits at every carriage return, keeping empty pieces so that a doubled or trailing break shows up.
std::vector<std::string_view> SplitLines(std::string_view text) {
  std::vector<std::string_view> lines;
  std::size_t start = 0;
  for (;;) {
    const std::size_t end = text.find('\r', start);
    lines.push_back(text.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start));
    // The last piece is stored before this return, so "a\r" gives "a" and "", and an empty text
    // gives one empty piece, not an empty list.
    if (end == std::string_view::npos) return lines;
    start = end + 1;
  }
}

// The code points of well-formed UTF-8 (shortest forms, no surrogates); nullopt for anything else.
std::optional<std::vector<char32_t>> DecodeUtf8(std::string_view text) {
  std::vector<char32_t> out;
  for (std::size_t i = 0; i < text.size();) {
    const auto lead = static_cast<unsigned char>(text[i]);
    int extra = 0;
    char32_t cp = 0;
    if (lead < 0x80) {
      cp = lead;
    } else if (lead >= 0xC2 && lead <= 0xDF) {
      // Leads 0x80 to 0xC1 match no branch and end in nullopt: they are continuation bytes, or
      // could only start an overlong two-byte form.
      extra = 1, cp = lead & 0x1F;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
      extra = 2, cp = lead & 0x0F;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
      extra = 3, cp = lead & 0x07;
    } else {
      return std::nullopt;
    }
    for (int k = 1; k <= extra; ++k) {
      // Checked before the read below, so a sequence cut off by the end of the text is refused
      // instead of being read past the view.
      if (i + k >= text.size()) return std::nullopt;
      const auto cont = static_cast<unsigned char>(text[i + k]);
      if ((cont & 0xC0) != 0x80) return std::nullopt;
      // Each continuation byte adds six low bits. For D0 9E the lead leaves 0x10, which shifts to
      // 0x400, and 0x1E makes it 0x41E, the letter "О".
      cp = cp << 6 | (cont & 0x3F);
    }
    // Indexed by the number of continuation bytes. E0 80 80 passes the byte checks but decodes to
    // 0, below 0x800, so it is refused as overlong.
    const char32_t min_for_length[] = {0, 0x80, 0x800, 0x10000};
    if (cp < min_for_length[extra] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return std::nullopt;
    out.push_back(cp);
    i += extra + 1;
  }
  return out;
}

// Covers the basic Cyrillic block, which includes "Ё" (0x401) and "ё" (0x451), both outside the
// run from "А" to "я".
bool IsCyrillic(char32_t cp) { return cp >= 0x0400 && cp <= 0x04FF; }

bool HasCyrillic(std::string_view text) {
  const auto cps = DecodeUtf8(text);
  // Text that does not decode counts as having no Cyrillic, so a caller that needs to tell the two
  // apart must decode it itself.
  if (!cps) return false;
  for (char32_t cp : *cps)
    if (IsCyrillic(cp)) return true;
  return false;
}

// The checks below rest on these helpers, so they are checked first.
TEST(MemoryTextsHelpersTest, CountCodePointsAndSplitKeepsEmptyPieces) {
  EXPECT_EQ(DecodeUtf8("Около 5% :")->size(), 10u);  // 15 bytes
  // One character each of one, two and three bytes, so the count of 3 shows that the decoder steps
  // by whole sequences.
  EXPECT_EQ(DecodeUtf8("A\xD0\x9E\xE2\x82\xAC")->size(), 3u);
  EXPECT_FALSE(DecodeUtf8("\xD0").has_value());      // cut off
  EXPECT_FALSE(DecodeUtf8("\xC0\xAF").has_value());  // overlong
  EXPECT_FALSE(DecodeUtf8("\xD0\x41").has_value());  // bad continuation
  EXPECT_TRUE(HasCyrillic("abc Ж"));
  EXPECT_FALSE(HasCyrillic("abc C"));
  EXPECT_EQ(SplitLines("a\rb"), (std::vector<std::string_view>{"a", "b"}));
  EXPECT_EQ(SplitLines("a\r\rb\r"), (std::vector<std::string_view>{"a", "", "b", ""}));
}

// Lets one loop body serve both tables. The flag permits Cyrillic letters and also requires at
// least one in each description line.
struct Language {
  const char* name;
  const MemoryTextTable* texts;
  bool cyrillic;
};
const Language kLanguages[] = {
    {"English", &MemoryTextsEn, false},
    {"Russian", &MemoryTextsRu, true},
};

// The label names the band's range of percents, found from the model's own band lookup, so that the exact
// percent on the badge beside it always lies inside it: "0–5%:", "11–30%:", "96–100%:".
std::string ExpectedLabel(int band) {
  // Walks up to the first percent in the band, then on to the last one before the band changes.
  // The band must occur among the percents, since the first loop has no other stop.
  int low = 0;
  while (model::PercentBand(static_cast<std::uint8_t>(low)) != band) ++low;
  // The limit of 100 is tested first, so the lookup is not asked about 101 and the top band ends
  // at "100%:".
  int high = low;
  while (high < 100 && model::PercentBand(static_cast<std::uint8_t>(high + 1)) == band) ++high;
  return std::to_string(low) + "–" + std::to_string(high) + "%:";
}

TEST(MemoryTextsTest, EveryTextFollowsTheLineFormat) {
  for (const Language& lang : kLanguages) {
    for (int type = 0; type < 7; ++type) {
      for (int band = 0; band < 11; ++band) {
        SCOPED_TRACE(std::string(lang.name) + " type " + std::to_string(type) + " band " +
                     std::to_string(band));
        const std::string_view text = (*lang.texts)[type][band];
        // Fatal, because back() below has no meaning on an empty view.
        ASSERT_FALSE(text.empty());
        EXPECT_EQ(text.find('\n'), std::string_view::npos) << "line feed in the text";
        EXPECT_NE(text.back(), '\r') << "break after the last line";

        const std::vector<std::string_view> lines = SplitLines(text);
        EXPECT_GE(lines.size(), 2u) << "a label with no description";
        // Seven pieces are the label plus six description lines.
        EXPECT_LE(lines.size(), 7u) << "more than six description lines";
        EXPECT_EQ(lines.front(), ExpectedLabel(band));

        for (std::size_t n = 0; n < lines.size(); ++n) {
          SCOPED_TRACE("line " + std::to_string(n) + ": " + std::string(lines[n]));
          EXPECT_FALSE(lines[n].empty());
          const auto cps = DecodeUtf8(lines[n]);
          // Fatal, because the code below dereferences the decoded result. It ends the whole test,
          // so later rows go unchecked until this one is mended.
          ASSERT_TRUE(cps.has_value()) << "not well-formed UTF-8";
          // Counts code points, not bytes: a Russian letter takes two bytes and would otherwise
          // use up the limit twice as fast.
          EXPECT_LE(cps->size(), 83u) << "characters in the line";
          for (char32_t cp : *cps) {
            EXPECT_GE(cp, U' ') << "control character";
            EXPECT_FALSE(IsCyrillic(cp) && !lang.cyrillic) << "Cyrillic in English";
          }
          // The label holds digits and signs but no letters, so the Cyrillic rule cannot apply to
          // it. An empty line has already failed above, and front() and back() need a character.
          if (n == 0 || lines[n].empty()) continue;
          EXPECT_NE(lines[n].front(), ' ') << "leading blank";
          EXPECT_NE(lines[n].back(), ' ') << "trailing blank";
          if (lang.cyrillic) {
            EXPECT_TRUE(HasCyrillic(lines[n])) << "Russian line without Cyrillic";
          }
        }
      }
    }
  }
}

// A row copied into another place, or a line pasted twice, reads as a slip on screen.
TEST(MemoryTextsTest, NoTextOrDescriptionLineRepeats) {
  for (const Language& lang : kLanguages) {
    SCOPED_TRACE(lang.name);
    // Made anew for each language, so repeats are looked for within one table. The keys view the
    // table's own text and stay valid after the vector of lines is gone.
    std::map<std::string_view, std::string> seen;
    for (int type = 0; type < 7; ++type) {
      for (int band = 0; band < 11; ++band) {
        const std::vector<std::string_view> lines = SplitLines((*lang.texts)[type][band]);
        const std::string where = std::to_string(type) + "/" + std::to_string(band);
        // Starts after the label, which is rightly the same for all seven types of a band.
        for (std::size_t n = 1; n < lines.size(); ++n) {
          // emplace leaves an existing entry alone, so on a repeat it->second still names the
          // place where the line was first met.
          const auto [it, inserted] = seen.emplace(lines[n], where);
          EXPECT_TRUE(inserted) << "\"" << lines[n] << "\" in " << where << " and " << it->second;
        }
      }
    }
  }
}

// The rows once issued with fixed wording, now corrected: each is checked whole.
TEST(MemoryTextsTest, OnceQuotedRowsReadAsCorrected) {
  struct Case {
    const char* name;
    std::string_view text;
    std::vector<std::string_view> lines;
  };
  const Case cases[] = {
      {"English type 0 band 0",
       MemoryTextsEn[0][0],
       {"0–5%:", "This hour you are probably very sluggish and lazy.",
        "Any sport will be very hard to learn now.", "Hard physical labour is not for you at this hour."}},
      {"Russian type 0 band 0",
       MemoryTextsRu[0][0],
       {"0–5%:", "В этот час Вы, вероятно, очень медлительны и ленивы.",
        "Физкультура даётся Вам сейчас с большим трудом.", "Тяжёлая физическая работа сейчас не для Вас."}},
      {"English type 4 band 10",
       MemoryTextsEn[4][10],
       {"96–100%:", "Surely you are not going to sacrifice yourself to your own ambitions?"}},
      {"Russian type 4 band 10",
       MemoryTextsRu[4][10],
       {"96–100%:", "Неужели Вы собираетесь стать жертвой своей целеустремлённости?"}},
      {"English type 6 band 10",
       MemoryTextsEn[6][10],
       {"96–100%:", "I hope you are not going to proclaim yourself a prophet!"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Compares the whole list, so a missing, extra or reordered line fails just as a changed word
    // does.
    EXPECT_EQ(SplitLines(c.text), c.lines);
  }
}

TEST(MemoryTitlesTest, TitlesAndColoursPerType) {
  struct Case {
    std::uint32_t red, green, blue;
    std::string_view english, russian;
  };
  const Case cases[7] = {
      {255, 6, 6, "Motorical Type (SPORT)", "Моторный Тип (СПОРТ)"},
      {255, 128, 64, "Sensual Type (MUSIC)", "Чувственный Тип (МУЗЫКА)"},
      {249, 249, 0, "Imaging Type (ART)", "Образный Тип (ИСКУССТВО)"},
      {0, 121, 0, "Logical Type (SCIENCE)", "Логический Тип (НАУКА)"},
      {0, 249, 249, "Aiming Type (ADVERTISING)", "Целевой Тип (РЕКЛАМА)"},
      {45, 45, 255, "Managing Type (BUSINESS)", "Управленческий Тип (БИЗНЕС)"},
      {251, 0, 251, "Worldoutlooking Type (RELIGION)", "Мировоззренческий Тип (РЕЛИГИЯ)"},
  };
  for (int type = 0; type < 7; ++type) {
    SCOPED_TRACE("type " + std::to_string(type));
    const Case& c = cases[type];
    // Red sits in the lowest byte, then green, then blue. The colour 255, 128, 64 is therefore
    // stored as 0x004080FF, with the top byte zero.
    EXPECT_EQ(MemoryColors[type] & 0xFF, c.red);
    EXPECT_EQ(MemoryColors[type] >> 8 & 0xFF, c.green);
    EXPECT_EQ(MemoryColors[type] >> 16 & 0xFF, c.blue);
    EXPECT_EQ(MemoryColors[type] >> 24, 0u);
    EXPECT_EQ(MemoryTitlesEn[type], c.english);
    EXPECT_EQ(MemoryTitlesRu[type], c.russian);
    EXPECT_FALSE(HasCyrillic(MemoryTitlesEn[type]));
  }
  // The Russian titles are Cyrillic throughout: a Latin look-alike ("C" in "ИСКУСCТВО") would trip a search
  // or a screen reader.
  for (const std::string_view title : MemoryTitlesRu) {
    // Scanning bytes is enough here: in UTF-8 the bytes of a Cyrillic letter are all 0x80 or
    // above, so they cannot be mistaken for Latin letters.
    EXPECT_EQ(std::count_if(title.begin(), title.end(),
                            [](char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }),
              0)
        << title;
  }
}

TEST(MonthNamesTest, SeptemberIsSep) {
  // The names are indexed from zero, so month 9 is at index 8.
  EXPECT_EQ(MonthNamesEn[9 - 1], "Sep");
  EXPECT_EQ(MonthNamesRu[9 - 1], "Сен");
}

}  // namespace
}  // namespace zentrova::saver
