// The rules every developer-written text of both programs keeps: one script per language, one term per
// memory type, one typography (ё, spaced em dashes, no straight quotes), clean spacing and sentences,
// the reader addressed as "Вы", and advice that speaks of the hours ahead rather than of the calendar day.

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <set>
#include <string>
#include <vector>

#include "model/bands.h"
#include "tests/texts/text_corpus.h"

namespace zentrova::texts::testing {
namespace {

const std::vector<Text>& All() {
  static const std::vector<Text> texts = CollectTexts();
  return texts;
}

bool IsProse(const Text& t) {
  return t.kind == Kind::kDescription || t.kind == Kind::kAdvice || t.kind == Kind::kPair ||
         t.kind == Kind::kLevel || t.kind == Kind::kSaverLine;
}

std::string Show(const Text& t) { return t.where + ": " + t.text; }

bool Contains(const std::vector<std::u32string>& list, const std::u32string& word) {
  return std::find(list.begin(), list.end(), word) != list.end();
}

bool StartsWith(const std::u32string& word, const std::u32string& prefix) {
  return word.compare(0, prefix.size(), prefix) == 0;
}

// The helpers below decide every rule, so they are checked on their own first.
TEST(TextHelpersTest, WordsSplitAndLowerCase) {
  EXPECT_EQ(Words("Моторная память — ИСКУСCТВО, world-outlook"),
            (std::vector<std::u32string>{U"моторная", U"память", U"искусcтво", U"world", U"outlook"}));
  EXPECT_TRUE(IsCyrillicLetter(U'ё'));
  EXPECT_TRUE(IsLatinLetter(U'C'));
  EXPECT_FALSE(IsCyrillicLetter(U'C'));
  EXPECT_EQ(Encode(Decode("Ёж — hedgehog")), "Ёж — hedgehog");
}

TEST(TextCorpusTest, HoldsEveryTextOfBothPrograms) {
  // Per language: 7 × (title, short name, description, 7 pair texts, 11 advice, 5 point texts) from the
  // database, 7 saver titles and 12 months; saver description lines come on top.
  std::array<int, 2> database{}, saver_lines{};
  for (const Text& t : All()) {
    const auto lang = static_cast<std::size_t>(t.language);
    if (t.kind == Kind::kSaverLine) {
      ++saver_lines[lang];
    } else {
      ++database[lang];
    }
    EXPECT_FALSE(t.text.empty()) << t.where;
  }
  for (std::size_t lang = 0; lang < 2; ++lang) {
    EXPECT_EQ(database[lang], 7 * (3 + 7 + 11 + 5) + 7 + 12);
    EXPECT_GE(saver_lines[lang], 77);
  }
}

TEST(TextRulesTest, EachLanguageKeepsToItsOwnScript) {
  for (const Text& t : All()) {
    for (const char32_t c : Decode(t.text)) {
      if (t.language == Language::kRussian) {
        EXPECT_FALSE(IsLatinLetter(c)) << "Latin letter in a Russian text, " << Show(t);
      } else {
        EXPECT_FALSE(c >= 0x0400 && c <= 0x04FF) << "Cyrillic in an English text, " << Show(t);
      }
      if (IsLatinLetter(c) || IsCyrillicLetter(c) || c < 0x80) continue;
      // Beyond the two alphabets only the dash, « », the sign of number and the no-break space are
      // typography.
      EXPECT_TRUE(c == U'—' || c == U'«' || c == U'»' || c == U'№' || c == U'\u00A0')
          << "unexpected character U+" << std::hex << static_cast<unsigned>(c) << " in " << Show(t);
    }
  }
}

// A look-alike letter of the other alphabet inside a word fools searches and screen readers.
TEST(TextRulesTest, NoWordMixesAlphabets) {
  for (const Text& t : All()) {
    for (const auto& word : Words(t.text)) {
      const bool latin = std::any_of(word.begin(), word.end(), IsLatinLetter);
      const bool cyrillic = std::any_of(word.begin(), word.end(), IsCyrillicLetter);
      EXPECT_FALSE(latin && cyrillic) << "mixed word \"" << Encode(word) << "\" in " << Show(t);
    }
  }
}

// The advice, the points list and the descriptions: a band lasts minutes to hours, so none speaks of the
// day, the evening or tomorrow.
TEST(TextRulesTest, AdviceSpeaksOfTheComingHoursNotOfTheDay) {
  const std::vector<std::u32string> english = {U"today",   U"tonight",  U"tomorrow", U"yesterday",
                                               U"evening", U"evenings", U"morning",  U"day",
                                               U"days",    U"week",     U"weekend"};
  const std::vector<std::u32string> russian = {U"завтра", U"вчера",  U"утром",  U"утро",   U"день",
                                               U"дня",    U"дню",    U"днём",   U"днем",   U"дней",
                                               U"денёк",  U"неделю", U"неделя", U"недели", U"выходные"};
  const std::vector<std::u32string> russian_stems = {U"сегодня", U"вечер"};
  for (const Text& t : All()) {
    if (t.kind != Kind::kAdvice && t.kind != Kind::kPair && t.kind != Kind::kLevel &&
        t.kind != Kind::kDescription) {
      continue;
    }
    for (const auto& word : Words(t.text)) {
      const bool banned =
          t.language == Language::kEnglish
              ? Contains(english, word)
              : Contains(russian, word) || std::any_of(russian_stems.begin(), russian_stems.end(),
                                                       [&](const auto& s) { return StartsWith(word, s); });
      EXPECT_FALSE(banned) << "\"" << Encode(word) << "\" in " << Show(t);
    }
  }
}

struct TypeTerm {
  std::u32string ru_adjective;  // "моторн": the stem of the one Russian term "моторная память"
  std::string ru;               // the term at the head of a sentence
  std::string en;
};
const TypeTerm kTerms[7] = {
    {U"моторн", "Моторная память", "Motor memory"},
    {U"чувственн", "Чувственная память", "Sensual memory"},
    {U"образн", "Образная память", "Imaging memory"},
    {U"логическ", "Логическая память", "Logical memory"},
    {U"целев", "Целевая память", "Aiming memory"},
    {U"управленческ", "Управленческая память", "Managing memory"},
    {U"мировоззренческ", "Мировоззренческая память", "World-outlook memory"},
};

// Variants that once named a type beside its term ("body memory" for motor memory, "visual memory" for
// imaging memory and so on): the word before "memory" / "память".
const std::vector<std::u32string> kForbiddenBeforeMemoryEn = {
    U"body",    U"muscle",    U"motorical",       U"movement",  U"emotional",  U"emotion",    U"sensory",
    U"feeling", U"visual",    U"imaginative",     U"image",     U"picture",    U"logic",      U"reasoning",
    U"goal",    U"target",    U"purpose",         U"aim",       U"managerial", U"management", U"business",
    U"view",    U"worldview", U"worldoutlooking", U"outlooking"};
const std::vector<std::u32string> kForbiddenBeforeMemoryRu = {
    U"двигательн", U"телесн", U"мышечн", U"эмоциональн", U"зрительн", U"визуальн", U"делов"};

TEST(TextRulesTest, OneTermPerMemoryType) {
  for (const Text& t : All()) {
    if (t.kind == Kind::kTitle) continue;  // the titles are the product's own names
    const auto words = Words(t.text);
    for (std::size_t i = 0; i < words.size(); ++i) {
      const auto& word = words[i];
      if (t.language == Language::kEnglish) {
        EXPECT_TRUE(word != U"motorical" && word != U"worldoutlooking")
            << "a title's adjective outside the title, " << Show(t);
        if (i > 0 && word == U"memory") {
          const auto& before = words[i - 1];
          const bool outlook_alone = before == U"outlook" && (i < 2 || words[i - 2] != U"world");
          EXPECT_FALSE(Contains(kForbiddenBeforeMemoryEn, before) || outlook_alone)
              << "\"" << Encode(before) << " memory\" is not a term of the product, " << Show(t);
        }
      } else {
        if (i > 0 && StartsWith(word, U"памят")) {
          const auto& before = words[i - 1];
          EXPECT_FALSE(std::any_of(kForbiddenBeforeMemoryRu.begin(), kForbiddenBeforeMemoryRu.end(),
                                   [&](const auto& stem) { return StartsWith(before, stem); }))
              << "\"" << Encode(before) << " память\" is not a term of the product, " << Show(t);
        }
        if (i + 1 < words.size() && StartsWith(word, U"памят")) {
          EXPECT_TRUE(words[i + 1] != U"тела" && words[i + 1] != U"телу" && words[i + 1] != U"телом")
              << "\"память тела\" is not a term of the product, " << Show(t);
        }
      }
    }
  }
}

// The description, the point texts and the type's own pair column name the type by its term, so that the
// reader meets the same words everywhere.
TEST(TextRulesTest, DescriptionsAndPointTextsOpenWithTheTypesTerm) {
  for (const Text& t : All()) {
    const bool self_pair = t.kind == Kind::kPair && t.type == t.subject;
    if (t.kind != Kind::kDescription && t.kind != Kind::kLevel && !self_pair) continue;
    const TypeTerm& term = kTerms[t.type];
    const std::string& expected = t.language == Language::kRussian ? term.ru : term.en;
    EXPECT_EQ(t.text.rfind(expected + " ", 0), 0u)
        << "does not open with \"" << expected << "\": " << Show(t);
  }
}

// Words that Russian writes with "ё" and that no other word spells with "е"; the database and the saver
// write "ё" alike.
TEST(TextRulesTest, RussianWritesYo) {
  const std::vector<std::u32string> words = {
      U"еще",     U"ее",      U"нее",       U"идет",     U"идете",   U"ведет",   U"ведете",
      U"растет",  U"бьет",    U"пойдет",    U"подойдет", U"найдет",  U"придет",  U"несет",
      U"дает",    U"живет",   U"добьетесь", U"слез",     U"грез",    U"счет",    U"расчет",
      U"расчеты", U"актер",   U"актера",    U"тяжелая",  U"тяжелый", U"тяжелое", U"тяжелую",
      U"тяжелой", U"тяжелые", U"легкая",    U"легкий",   U"легкое",  U"легкую",  U"легкой",
      U"легкие",  U"жесткий", U"жесткая",   U"жесткими", U"жесткие", U"все",     U"чем"};
  const std::vector<std::u32string> stems = {U"кинорежиссер", U"прирожден", U"целеустремлен", U"расчет"};
  for (const Text& t : All()) {
    if (t.language != Language::kRussian) continue;
    const auto list = Words(t.text);
    for (std::size_t i = 0; i < list.size(); ++i) {
      const auto& word = list[i];
      // "все" and "чем" are words of their own ("все люди", "больше, чем"); only "не все"/"о чем" need ё.
      if (word == U"все") {
        EXPECT_FALSE(i > 0 && list[i - 1] == U"не") << "\"не все\" in " << Show(t);
        continue;
      }
      if (word == U"чем") {
        EXPECT_FALSE(i > 0 && (list[i - 1] == U"о" || list[i - 1] == U"при")) << "\"о чем\" in " << Show(t);
        continue;
      }
      EXPECT_FALSE(Contains(words, word) || std::any_of(stems.begin(), stems.end(),
                                                        [&](const auto& s) { return StartsWith(word, s); }))
          << "\"" << Encode(word) << "\" is written with ё: " << Show(t);
    }
  }
}

TEST(TextRulesTest, DashesAndQuotesFollowOneTypography) {
  for (const Text& t : All()) {
    const std::u32string s = Decode(t.text);
    EXPECT_EQ(t.text.find('"'), std::string::npos) << "straight double quote in " << Show(t);
    if (t.language == Language::kRussian) {
      EXPECT_EQ(t.text.find('\''), std::string::npos) << "straight apostrophe in " << Show(t);
    }
    EXPECT_EQ(s.find(U'–'), std::u32string::npos) << "en dash in " << Show(t);
    EXPECT_EQ(t.text.find("--"), std::string::npos) << "double hyphen in " << Show(t);
    for (std::size_t i = 0; i < s.size(); ++i) {
      if (s[i] == U'-') {
        // A hyphen joins two words; with a blank beside it, it stands for a dash.
        EXPECT_TRUE(i > 0 && i + 1 < s.size() && s[i - 1] != U' ' && s[i + 1] != U' ')
            << "hyphen used as a dash in " << Show(t);
      }
      if (s[i] == U'—') {
        // The blank before a dash may be a no-break one (Russian typography).
        EXPECT_TRUE(i > 0 && i + 1 < s.size() && (s[i - 1] == U' ' || s[i - 1] == U'\u00A0') &&
                    s[i + 1] == U' ')
            << "em dash without a blank on each side in " << Show(t);
      }
    }
  }
}

TEST(TextRulesTest, SpacingIsClean) {
  for (const Text& t : All()) {
    const std::string& s = t.text;
    EXPECT_EQ(s.find("  "), std::string::npos) << "double blank in " << Show(t);
    EXPECT_EQ(s.find_first_of("\t\r\n"), std::string::npos) << "control character in " << Show(t);
    EXPECT_TRUE(!s.empty() && s.front() != ' ' && s.back() != ' ') << "blank at an end of " << Show(t);
    for (const char* bad : {" ,", " .", " ;", " :", " !", " ?", " )", "( "}) {
      EXPECT_EQ(s.find(bad), std::string::npos) << "\"" << bad << "\" in " << Show(t);
    }
    for (std::size_t i = 0; i + 1 < s.size(); ++i) {
      if (s[i] == ',' || s[i] == ';' || s[i] == ':') {
        // A blank, or the no-break space that binds a following dash.
        EXPECT_TRUE(s[i + 1] == ' ' || s.compare(i + 1, 2, "\u00A0") == 0)
            << "no blank after \"" << s[i] << "\" in " << Show(t);
      }
    }
  }
}

TEST(TextRulesTest, SentencesStartWithACapitalAndEndWithPunctuation) {
  for (const Text& t : All()) {
    if (t.kind == Kind::kMonth) continue;
    const std::u32string s = Decode(t.text);
    const auto first = std::find_if(s.begin(), s.end(), IsLetter);
    ASSERT_NE(first, s.end()) << Show(t);
    EXPECT_TRUE(IsUpper(*first)) << "does not start with a capital: " << Show(t);
    if (!IsProse(t)) continue;
    EXPECT_TRUE(s.back() == U'.' || s.back() == U'!' || s.back() == U'?') << "no full stop: " << Show(t);
    for (std::size_t i = 0; i + 2 < s.size(); ++i) {
      if ((s[i] == U'.' || s[i] == U'!' || s[i] == U'?') && s[i + 1] == U' ') {
        EXPECT_TRUE(IsUpper(s[i + 2])) << "a sentence starts in lower case: " << Show(t);
      }
    }
  }
}

// Russian addresses the reader politely, with a capital: "Вы", "Вас", "Ваш".
TEST(TextRulesTest, RussianAddressesTheReaderWithACapital) {
  const std::set<std::u32string> forms = {U"вы",     U"вас",   U"вам",    U"вами",   U"ваш",
                                          U"ваша",   U"ваше",  U"ваши",   U"вашего", U"вашей",
                                          U"вашему", U"вашим", U"вашими", U"вашу",   U"ваших"};
  for (const Text& t : All()) {
    if (t.language != Language::kRussian) continue;
    std::u32string word;
    for (const char32_t c : Decode(t.text) + U' ') {
      if (IsLetter(c)) {
        word += c;
        continue;
      }
      if (!word.empty() && forms.count(word)) ADD_FAILURE() << "\"" << Encode(word) << "\" in " << Show(t);
      word.clear();
    }
  }
}

TEST(TextRulesTest, ShortNamesDifferWithinALanguage) {
  for (const Language language : {Language::kRussian, Language::kEnglish}) {
    std::set<std::string> seen;
    for (const Text& t : All()) {
      if (t.kind == Kind::kShortName && t.language == language) {
        EXPECT_TRUE(seen.insert(t.text).second) << "repeated short name " << Show(t);
      }
    }
    EXPECT_EQ(seen.size(), 7u);
  }
}

// The points list shows, for a compared type at p percent, the badge of p's mood and the level text of p's
// point band. Where a band's percents get two badges (10 % is a yellow badge in the band of 0..10 %, 30 % a
// green one in the band of 11..30 %), the band's words have to fit both, so no percent of any type shows a
// badge beside words that say the opposite.
TEST(TextRulesTest, LevelWordsNeverContradictTheBadgeBesideThem) {
  struct Contrary {
    std::uint8_t mood;
    std::vector<std::u32string> english;  // word stems
    std::vector<std::u32string> russian;
  };
  const Contrary contraries[] = {
      {model::kMoodGood,
       {U"weak", U"asleep", U"silent", U"low", U"peak", U"excess"},
       {U"слаб", U"спит", U"молчит", U"низк", U"пик", U"избыт"}},
      {model::kMoodNormal, {U"asleep", U"silent", U"best", U"peak"}, {U"спит", U"молчит", U"лучш", U"пик"}},
      {model::kMoodBad, {U"best", U"balance"}, {U"лучш", U"равновес"}},
  };
  int seen = 0;
  for (int type = 0; type < 7; ++type) {
    for (int percent = 0; percent <= 100; ++percent) {
      const auto p = static_cast<std::uint8_t>(percent);
      const std::uint8_t mood = model::SmileImage(p);
      const Contrary* contrary = nullptr;
      for (const Contrary& c : contraries) {
        if (c.mood == mood) contrary = &c;
      }
      ASSERT_NE(contrary, nullptr) << "a mood with no words against it: " << int{mood};
      for (const Text& t : All()) {
        if (t.kind != Kind::kLevel || t.type != type || t.band != model::PointBand(p)) continue;
        ++seen;
        const auto& stems = t.language == Language::kEnglish ? contrary->english : contrary->russian;
        for (const auto& word : Words(t.text)) {
          for (const auto& stem : stems) {
            EXPECT_FALSE(StartsWith(word, stem)) << percent << " % shows mood " << int{mood} << " beside \""
                                                 << Encode(word) << "\" in " << Show(t);
          }
        }
      }
    }
  }
  EXPECT_EQ(seen, 7 * 101 * 2) << "every type has one level text per point band and language";
}

}  // namespace
}  // namespace zentrova::texts::testing
