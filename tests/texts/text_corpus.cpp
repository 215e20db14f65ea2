/*
 * Gathers the content database's texts and then the saver's, in both languages, each with a label,
 * a kind and the type and band it belongs to. Advice and level texts are asked for through the
 * data module by percent, while titles, descriptions and pair texts come straight from the row's
 * fields. The second half turns UTF-8 into code points and back and classifies Russian and Latin
 * letters by fixed ranges, independent of the locale. Words is built on these, as is the word-edge
 * matching of the drift test.
 */
#include "tests/texts/text_corpus.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "app/data/data_module.h"
#include "model/bands.h"
#include "model/utf8.h"
#include "saver/memory_tables.h"

namespace zentrova::texts::testing {
namespace {

const char* Code(Language language) { return language == Language::kRussian ? "ru" : "en"; }

// Entries without a band carry -1 there, and the months, which belong to no type, carry -1 for the
// types as well.
void AddSaverTexts(std::vector<Text>& out) {
  for (const Language language : {Language::kRussian, Language::kEnglish}) {
    const bool ru = language == Language::kRussian;
    const auto& titles = ru ? saver::MemoryTitlesRu : saver::MemoryTitlesEn;
    const auto& table = ru ? saver::MemoryTextsRu : saver::MemoryTextsEn;
    for (int type = 0; type < 7; ++type) {
      out.push_back({"saver title " + std::to_string(type) + " " + Code(language), language, Kind::kTitle,
                     type, type, -1, std::string(titles[static_cast<std::size_t>(type)])});
      for (int band = 0; band < 11; ++band) {
        const std::string all(table[static_cast<std::size_t>(type)][static_cast<std::size_t>(band)]);
        std::size_t start = all.find('\r');  // the label line is a fixed format, not prose
        for (int line = 1; start != std::string::npos; ++line) {
          const std::size_t end = all.find('\r', start + 1);
          out.push_back(
              {"saver " + std::to_string(type) + "/" + std::to_string(band) + " " + Code(language) +
                   " line " + std::to_string(line),
               language, Kind::kSaverLine, type, type, band,
               all.substr(start + 1, end == std::string::npos ? std::string::npos : end - start - 1)});
          start = end;
        }
      }
    }
    for (std::size_t m = 0; m < 12; ++m) {
      out.push_back({"saver month " + std::to_string(m + 1) + " " + Code(language), language, Kind::kMonth,
                     -1, -1, -1, std::string((ru ? saver::MonthNamesRu : saver::MonthNamesEn)[m])});
    }
  }
}

// A percent inside each band, so that the program's own lookups find each row.
constexpr int kBandPercent[11] = {5, 10, 30, 35, 45, 55, 65, 70, 90, 95, 100};
// The position in either table becomes the band number in the label: 50 stands at position 2, so
// type 3 gives "point 3/2 ru".
constexpr int kPointBandPercent[5] = {5, 20, 50, 80, 95};

}  // namespace

// Both failures are non-fatal and return an empty list, so a caller that loops over the result
// should check its size first, as the drift test does.
std::vector<Text> CollectTexts() {
  std::vector<Text> out;
  const char* bin = std::getenv("ZENTROVA_BIN_DIR");
  if (!bin) {
    ADD_FAILURE() << "ZENTROVA_BIN_DIR is not set; run the text tests through ctest";
    return out;
  }
  // Captured by reference, so that one open database serves both languages: the loop below changes
  // what the callback returns.
  bool english = false;
  data::TDataModuleDM dm(std::filesystem::path(bin) / "Zentrova.dat", [&] { return english; });
  if (dm.Open() != data::TDataModuleDM::OpenResult::kOpen) {
    ADD_FAILURE() << "cannot open " << dm.DatabasePath()
                  << " (build zentrova_content_db): " << dm.OpenError();
    return out;
  }
  for (const Language language : {Language::kRussian, Language::kEnglish}) {
    // Must come before the reads: MakeHint and MakePoint take no language argument, and the field
    // choices below test the same flag.
    english = language == Language::kEnglish;
    const std::string code = Code(language);
    // Each type gives 3 + 7 + 11 + 5 = 26 texts, so 7 types in 2 languages make 364 before the
    // saver's are added.
    for (std::uint8_t type = 0; type < 7; ++type) {
      const data::MemoryRow row = dm.ReadMemory(type);
      const std::string t = std::to_string(type);
      out.push_back({"memory " + t + " title " + code, language, Kind::kTitle, type, type, -1,
                     english ? row.title_eng : row.title});
      out.push_back({"memory " + t + " short " + code, language, Kind::kShortName, type, type, -1,
                     english ? row.short_eng : row.short_name});
      out.push_back({"memory " + t + " descript " + code, language, Kind::kDescription, type, type, -1,
                     english ? row.descript_eng : row.descript});
      for (int other = 0; other < 7; ++other) {
        // The one kind whose two type numbers can differ: first the compared type, then the type
        // whose row holds the text.
        out.push_back({"memory " + t + " point" + std::to_string(other) + " " + code, language, Kind::kPair,
                       other, type, -1,
                       english ? row.point_eng[static_cast<std::size_t>(other)]
                               : row.point[static_cast<std::size_t>(other)]});
      }
      for (int band = 0; band < 11; ++band) {
        out.push_back({"hint " + t + "/" + std::to_string(band) + " " + code, language, Kind::kAdvice, type,
                       type, band, dm.MakeHint(type, static_cast<std::uint8_t>(kBandPercent[band]))});
      }
      for (int band = 0; band < 5; ++band) {
        out.push_back({"point " + t + "/" + std::to_string(band) + " " + code, language, Kind::kLevel, type,
                       type, band, dm.MakePoint(type, static_cast<std::uint8_t>(kPointBandPercent[band]))});
      }
    }
  }
  AddSaverTexts(out);
  return out;
}

// Does not fail on broken input: a sequence that is cut short or lacks a continuation byte becomes
// U+FFFD.
std::u32string Decode(const std::string& text) {
  std::u32string out;
  for (std::size_t i = 0; i < text.size();) {
    const auto lead = static_cast<unsigned char>(text[i]);
    const std::size_t length = lead < 0x80 ? 1 : (lead & 0xE0) == 0xC0 ? 2 : (lead & 0xF0) == 0xE0 ? 3 : 4;
    if (length == 1) {
      out += lead;
      ++i;
      continue;
    }
    // The mask keeps the lead byte's payload bits, and each following byte adds six. Я is D0 AF:
    // D0 & 1F = 10, shifted by six is 400, and with 2F added it is 42F.
    char32_t code = lead & (0x7F >> length);
    // A sequence running past the end is refused before the loop, so no byte beyond the text is
    // read.
    bool valid = i + length <= text.size();
    for (std::size_t k = 1; valid && k < length; ++k) {
      const auto next = static_cast<unsigned char>(text[i + k]);
      valid = (next & 0xC0) == 0x80;
      code = (code << 6) | (next & 0x3F);
    }
    out += valid ? code : U'\uFFFD';
    // After a bad sequence only one byte is skipped, so a good character right behind a stray lead
    // byte is still read.
    i += valid ? length : 1;
  }
  return out;
}

// Undoes Decode for well-formed text; bytes that became U+FFFD do not come back.
std::string Encode(const std::u32string& text) {
  std::string out;
  for (const char32_t c : text) model::AppendUtf8(out, c);
  return out;
}

// Ё and ё lie outside the block А to я and are tested on their own, here and in the two functions
// below.
bool IsCyrillicLetter(char32_t c) { return (c >= 0x0410 && c <= 0x044F) || c == 0x0401 || c == 0x0451; }
bool IsLatinLetter(char32_t c) { return (c >= U'A' && c <= U'Z') || (c >= U'a' && c <= U'z'); }
bool IsLetter(char32_t c) { return IsCyrillicLetter(c) || IsLatinLetter(c); }
bool IsUpper(char32_t c) { return (c >= U'A' && c <= U'Z') || (c >= 0x0410 && c <= 0x042F) || c == 0x0401; }

// Capitals of both alphabets stand 32 before their small letters (А 0410, а 0430); only Ё, at 0401
// against 0451, needs its own line.
char32_t Lower(char32_t c) {
  if (c >= U'A' && c <= U'Z') return c + 32;
  if (c >= 0x0410 && c <= 0x042F) return c + 32;
  if (c == 0x0401) return 0x0451;
  return c;
}

std::vector<std::u32string> Words(const std::string& text) {
  std::vector<std::u32string> words;
  std::u32string word;
  // The added blank closes a word that ends the text. Whatever is not a letter separates, digits
  // and hyphens included: "World-outlook" gives world and outlook.
  for (const char32_t c : Decode(text) + U' ') {
    if (IsLetter(c)) {
      word += Lower(c);
    } else if (!word.empty()) {
      words.push_back(word);
      word.clear();
    }
  }
  return words;
}

}  // namespace zentrova::texts::testing
