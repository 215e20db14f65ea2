// One name for each thing: no text a person reads (the content database, the saver's tables, the interface
// table, the programs' own literals, the help pages as built, the Word template, the desktop files) holds a
// form that once drifted from the glossary at the top of app/texts/language_texts.cpp. Each form names the
// glossary's own.

#include <gtest/gtest.h>

#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "app/data/data_module.h"
#include "tests/texts/reader_texts.h"
#include "tests/texts/text_corpus.h"

namespace zentrova::texts::testing {
namespace {

struct Drift {
  const char* form;  // as it drifted, matched case-sensitively at word edges
  const char* use;   // what the glossary says instead
};

const Drift kDrifts[] = {
    {"activeness", "activity"},
    {"kinds of memory", "types of memory"},
    {"kind of memory", "type of memory"},
    {"Points Of Luck", "Points of luck"},
    {"lucky Points", "points of luck"},
    {"lucky points", "points of luck"},
    {"For All", "For Everybody"},
    {"way of looking", "view"},
    {"ways of looking", "views"},
    {"View modes", "Views"},
    {"Birth day", "Date of birth"},
    {"birthday", "date of birth (\"Your Birthday!\" only as the view's name)"},
    {"General Info", "Advice"},
    {"All rights reserved", "MIT License"},
    {"Freeware", "Free and open-source software"},
    {"Ver.", "Version"},
    {"MS Word", "word processor"},
    {"Solvanta screen saver", "the Kalvimo screen saver"},
    {"Точки Удачи", "Точки удачи"},
    {"точки Удачи", "точки удачи"},
    {"точек Удачи", "точек удачи"},
    {"видов памяти", "типов памяти"},
    {"виды памяти", "типы памяти"},
    {"вид памяти", "тип памяти"},
    {"каждый вид", "каждый тип"},
    {"Для Всех", "Для всех"},
    {"для Всех", "для всех"},
    {"День Рождения", "день рождения"},
    {"Дату Рождения", "дату рождения"},
    {"Основные Советы", "Советы"},
    {"Пожалуйста введите", "Пожалуйста, введите"},
    {"Все права защищены", "Лицензия MIT"},
    {"Бесплатная программа", "Свободная программа"},
    {"хранитель экрана Сольванты", "хранитель экрана Kalvimo"},
    {"хранитель экрана \"Сольванта\"", "хранитель экрана Kalvimo"},
    {"хранитель экрана «Сольванта»", "хранитель экрана Kalvimo"},
};

// A letter or digit of either alphabet at byte `at` of `text`, or ending just before it (`before`).
bool WordCharAt(const std::string& text, std::size_t at, bool before) {
  if (before) {
    if (at == 0) return false;
    --at;
    while (at > 0 && (static_cast<unsigned char>(text[at]) & 0xC0) == 0x80) --at;
  }
  if (at >= text.size()) return false;
  const std::u32string c = Decode(text.substr(at, 4)).substr(0, 1);
  return !c.empty() && (IsLetter(c[0]) || (c[0] >= U'0' && c[0] <= U'9'));
}

// Where `form` stands as words of their own in `text`, or npos.
std::size_t FindForm(const std::string& text, const std::string& form) {
  const bool word_start = WordCharAt(form, 0, false);
  const bool word_end = WordCharAt(form, form.size(), true);
  for (std::size_t at = text.find(form); at != std::string::npos; at = text.find(form, at + 1)) {
    const std::size_t end = at + form.size();
    const bool starts = !word_start || !WordCharAt(text, at, true);
    const bool ends = !word_end || !WordCharAt(text, end, false);
    if (starts && ends) return at;
  }
  return std::string::npos;
}

// "Zentrova" is the maker ("Zentrova team", "команда Zentrova") and the name of files and commands
// ("Zentrova.ini", the help's "<i>Zentrova</i>", the settings file's section "[Zentrova]"); the program a
// person runs is Solvanta. Where it stands otherwise, or npos.
std::size_t FindProductAsZentrova(const std::string& text) {
  const std::string name = "Zentrova";
  for (std::size_t at = text.find(name); at != std::string::npos; at = text.find(name, at + 1)) {
    const std::size_t end = at + name.size();
    const bool word = !WordCharAt(text, at, true) && !WordCharAt(text, end, false);
    if (!word) continue;
    const bool file = end + 1 < text.size() && text[end] == '.' && WordCharAt(text, end + 1, false);
    const bool team = text.compare(end, 5, " team") == 0;
    const auto before = [&](const std::string& s) {
      return at >= s.size() && text.compare(at - s.size(), s.size(), s) == 0;
    };
    const bool maker = before("команда ") || before("Команда ") || before("команды ");
    const bool file_in_italics =
        before("<i>") && text.compare(end, 4, "</i>") == 0;              // the help names the file
    const bool section = before("[") && text.compare(end, 1, "]") == 0;  // the settings file's section
    if (!file && !team && !maker && !file_in_italics && !section) return at;
  }
  return std::string::npos;
}

std::vector<Document> Everything() {
  std::vector<Document> all;
  for (const Text& t : CollectTexts()) {
    all.push_back({t.where, t.text, t.language == Language::kRussian, t.language == Language::kEnglish});
  }
  for (auto* part : {&InterfaceTexts, &SourceLiterals, &HelpPages, &TemplateAndDesktopFiles}) {
    for (Document& d : (*part)()) all.push_back(std::move(d));
  }
  return all;
}

std::string Around(const std::string& text, std::size_t at) {
  const std::size_t from = at > 40 ? at - 40 : 0;
  return text.substr(from, 100);
}

// The checks below rest on the matching, so it is checked first.
TEST(DriftMatchTest, FormsMatchAtWordEdgesOnly) {
  EXPECT_EQ(FindForm("the birthday view", "birthday"), 4u);
  EXPECT_EQ(FindForm("Your Birthday!", "birthday"), std::string::npos);
  EXPECT_EQ(FindForm("For Allan", "For All"), std::string::npos);
  EXPECT_EQ(FindForm("«For All »", "For All"), 2u);
  EXPECT_EQ(FindProductAsZentrova("Zentrova advice"), 0u);
  EXPECT_EQ(FindProductAsZentrova("Zentrova.ini and the Zentrova team"), std::string::npos);
  EXPECT_EQ(FindProductAsZentrova("the section [Zentrova] of the file"), std::string::npos);
  EXPECT_EQ(FindProductAsZentrova("[Zentrova advice"), 1u);
  EXPECT_EQ(FindProductAsZentrova("команда Zentrova; ZentrovaRule; Zentrova точки"), 39u);
  EXPECT_EQ(OneBlank("в\n   доме&nbsp;—\u00A0да"), "в доме — да");
}

TEST(DriftTest, NoTextUsesAFormTheGlossaryReplaced) {
  const std::vector<Document> all = Everything();
  ASSERT_GT(all.size(), 1000u) << "the texts were not gathered";
  for (const Document& d : all) {
    const std::string text = OneBlank(d.text);
    for (const Drift& drift : kDrifts) {
      const std::size_t at = FindForm(text, drift.form);
      EXPECT_EQ(at, std::string::npos) << d.where << ": \"" << drift.form << "\", the glossary says \""
                                       << drift.use << "\": …" << Around(text, at) << "…";
    }
    const std::size_t at = FindProductAsZentrova(text);
    EXPECT_EQ(at, std::string::npos) << d.where << ": the program is called Solvanta / Сольванта: …"
                                     << Around(text, at) << "…";
  }
}

// The help's table of the types names each as the strip and the lists do: the database's short name and
// title, in the page's language (the pages are filled from it when the help is built).
TEST(DriftTest, HelpNamesTheTypesAsTheProgramShowsThem) {
  const char* bin = std::getenv("ZENTROVA_BIN_DIR");
  ASSERT_NE(bin, nullptr);
  data::TDataModuleDM dm(std::filesystem::path(bin) / "Zentrova.dat", [] { return true; });
  ASSERT_EQ(dm.Open(), data::TDataModuleDM::OpenResult::kOpen) << dm.OpenError();
  const auto types = dm.LoadMemoryTable();
  ASSERT_EQ(types.size(), 7u);
  int pages = 0;
  for (const Document& d : HelpPages()) {
    if (d.where != "help en/index.html" && d.where != "help ru/index.html") continue;
    ++pages;
    for (const auto& type : types) {
      const std::string& short_name = d.english ? type.short_eng : type.short_name;
      const std::string& title = d.english ? type.title_eng : type.title;
      EXPECT_NE(d.text.find("<td>" + short_name + "</td><td>" + title + "</td>"), std::string::npos)
          << d.where << " does not name \"" << title << "\" by \"" << short_name << "\"";
    }
  }
  EXPECT_EQ(pages, 2);
}

}  // namespace
}  // namespace zentrova::texts::testing
