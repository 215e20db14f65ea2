#pragma once
// Every text that the two programs' developers wrote, gathered from the built content database and the
// screen saver's tables, each with where it comes from, so that one set of rules can read them all.

#include <string>
#include <vector>

namespace zentrova::texts::testing {

enum class Language { kRussian, kEnglish };

enum class Kind {
  kTitle,        // a type's title (the product's own name)
  kShortName,    // the strip's short name
  kDescription,  // the advice list's description of a type
  kAdvice,       // an advice text per type and band
  kPair,         // the chosen type's text about a compared type (points list)
  kLevel,        // a compared type's point text per point band (points list)
  kSaverLine,    // one description line of the screen saver (the label line left out)
  kMonth,        // a short month name (both programs share the tables)
};

struct Text {
  std::string where;  // e.g. "hint 3/7 ru", "saver 4/10 en line 1"
  Language language = Language::kRussian;
  Kind kind = Kind::kAdvice;
  int type = 0;         // memory index the text is about (for a pair: the compared type)
  int subject = 0;      // for a pair: the chosen type; otherwise equal to `type`
  int band = -1;        // band or point band where there is one
  std::string text;
};

// The database at $ZENTROVA_BIN_DIR/Zentrova.dat and the saver's tables. Fails the calling test (with a
// message) and returns nothing when the database is missing.
std::vector<Text> CollectTexts();

// Splits UTF-8 text into code points; invalid bytes become U+FFFD.
std::u32string Decode(const std::string& text);
std::string Encode(const std::u32string& text);

bool IsCyrillicLetter(char32_t c);
bool IsLatinLetter(char32_t c);
bool IsLetter(char32_t c);
// Lower case for Latin and Cyrillic letters; other code points unchanged.
char32_t Lower(char32_t c);
bool IsUpper(char32_t c);

// The words of a text: maximal runs of letters (hyphens and apostrophes end a word), lower-cased.
std::vector<std::u32string> Words(const std::string& text);

}  // namespace zentrova::texts::testing
