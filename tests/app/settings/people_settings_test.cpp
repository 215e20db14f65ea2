// The people in the settings file: a file of one person as older copies wrote it opens as that person and
// is written back as it was; a file of five people reads back the same and still shows the chosen one to a
// copy that knows only "Name" and "Birth"; a damaged entry costs its person alone and stays in the file
// until the list is edited; the entries beyond the maximum are told and kept.

#include "app/settings/people_settings.h"

#include <gtest/gtest.h>

#include "app/settings/settings_file.h"
#include "tests/app/settings/settings_fixture.h"

namespace zentrova::app {
namespace {

using model::Moment;
using testing::SettingsFolder;

Moment At(int y, int mo, int d, int h = 0, int mi = 0, int s = 0, int ms = 0) {
  return *Moment::FromFields(y, mo, d, h, mi, s, ms);
}

PersonId Id(const char* text) { return *PersonId::Parse(QString::fromLatin1(text)); }

SettingsDefaults Defaults() {
  SettingsDefaults defaults;
  defaults.left = 146;
  defaults.top = 77;
  defaults.now = At(2024, 3, 10, 10, 59, 30);
  defaults.detect_language = [] { return false; };
  return defaults;
}

SettingsReading Read(const SettingsFolder& folder, StoredSettings& out) {
  return ReadSettings(IniFile(folder.Path()), Defaults(), out, QLocale(QLocale::Russian, QLocale::Russia));
}

// What the program does at close with the list of people: the chosen person into "Name" and "Birth",
// the other keys as they always were, then the section "People".
void Close(const SettingsFolder& folder, StoredSettings settings, const PeopleList& list,
           const SettingsReading* since, bool keep_ids = false) {
  IniFile file(folder.Path());
  ApplyChosen(list, settings);
  WriteSettings(file, settings, since);
  WritePeople(file, list, since != nullptr ? &since->people : nullptr, keep_ids);
}

std::vector<QString> Names(const PeopleList& list) {
  std::vector<QString> names;
  for (const Person& p : list.People()) names.push_back(p.name);
  return names;
}

// A file as the program of one person writes it.
const QByteArray kOnePerson =
    "[Zentrova]\r\nLeft=100\r\nTop=-5\r\nShow=0\r\nName=АННА ПЕТРОВНА\r\nDate=10.03.2024 11:00:01\r\n"
    "Birth=04.03.1950 22:15:00\r\nDescript=1\r\nSound=0\r\nEnglish=0\r\nRemind=1\r\n";

TEST(PeopleSettings, AFileOfOnePersonOpensAsThatPersonAndIsWrittenBackAsItWas) {
  SettingsFolder folder;
  folder.Write(kOnePerson);
  StoredSettings out;
  const SettingsReading reading = Read(folder, out);
  EXPECT_TRUE(reading.problems.empty());
  EXPECT_TRUE(reading.people.problems.empty());
  ASSERT_EQ(reading.people.list.Size(), 1);
  const Person* you = reading.people.list.Chosen();
  ASSERT_NE(you, nullptr);
  EXPECT_EQ(you->name, QStringLiteral("АННА ПЕТРОВНА"));
  EXPECT_EQ(you->birth, At(1950, 3, 4, 22, 15));

  out.date = At(2024, 3, 10, 11, 0, 1);  // the close writes "Date" in any case: the same moment here
  Close(folder, out, reading.people.list, &reading);
  EXPECT_EQ(folder.Read(), kOnePerson);

  // Once kept (for a calendar's sake), the identity is the same at the next reading.
  Close(folder, out, reading.people.list, &reading, true);
  const QByteArray kept = folder.Read();
  EXPECT_TRUE(kept.startsWith(kOnePerson)) << kept.toStdString();
  EXPECT_TRUE(kept.contains("\r\n[People]\r\nYou=" + you->id.Text().toLatin1() + "\r\nId1="))
      << kept.toStdString();
  StoredSettings again;
  EXPECT_EQ(Read(folder, again).people.list, reading.people.list);
}

// Five people written into a new file: this is the layout the help describes.
TEST(PeopleSettings, FivePeopleReadBackAsWritten) {
  PeopleList list;
  PersonId chosen = PersonId::New();
  ASSERT_EQ(list.Add(u"АННА ПЕТРОВНА", At(1950, 3, 4, 22, 15)), PersonRefusal::kNone);
  ASSERT_EQ(list.Add(u"IVAN = \"VANYA\"", At(1980, 2, 1, 8, 30)), PersonRefusal::kNone);
  ASSERT_EQ(list.Add(u"МАРИЯ", At(1985, 7, 12, 6, 45), &chosen), PersonRefusal::kNone);
  ASSERT_EQ(list.Add(u"[ПЁТР]; ЛЕВ", At(2010, 12, 31, 23, 59)), PersonRefusal::kNone);
  ASSERT_EQ(list.Add(u";ZOE", At(1900, 1, 1)), PersonRefusal::kNone);
  ASSERT_TRUE(list.Choose(chosen));

  SettingsFolder folder;
  StoredSettings settings;
  settings.date = At(2024, 3, 10, 11, 0, 1);
  Close(folder, settings, list, nullptr);
  QByteArray expected =
      "[Zentrova]\nLeft=0\nTop=0\nShow=1\nName=МАРИЯ\nDate=10.03.2024 11:00:01\nBirth=12.07.1985 06:45:00\n"
      "Descript=1\nSound=1\nEnglish=1\nRemind=0\n\n[People]\nYou=" +
      chosen.Text().toLatin1() + "\n";
  const char* births[] = {"04.03.1950 22:15:00", "01.02.1980 08:30:00", "12.07.1985 06:45:00",
                          "31.12.2010 23:59:00", "01.01.1900"};
  for (int n = 1; n <= 5; ++n) {
    const Person& p = list.People()[static_cast<std::size_t>(n - 1)];
    const QByteArray number = QByteArray::number(n);
    expected += "Id" + number + "=" + p.id.Text().toLatin1() + "\nName" + number + "=" + p.name.toUtf8() +
                "\nBirth" + number + "=" + births[n - 1] + "\n";
  }
  EXPECT_EQ(folder.Read(), expected);

  StoredSettings out;
  const SettingsReading reading = Read(folder, out);
  EXPECT_TRUE(reading.people.problems.empty());
  EXPECT_EQ(reading.people.list, list);
  EXPECT_EQ(reading.people.list.Chosen()->id, chosen);
  // Nothing changed: the next close leaves every byte as it was.
  out.date = settings.date;
  Close(folder, out, reading.people.list, &reading);
  EXPECT_EQ(folder.Read(), expected);
}

// A fixture of five people, "you" the third, as this program writes it.
const QByteArray kFive =
    "[Zentrova]\nLeft=100\nTop=-5\nShow=1\nName=МАРИЯ\nDate=10.03.2024 11:00:01\nBirth=12.07.1985 06:45:00\n"
    "Descript=1\nSound=1\nEnglish=0\nRemind=0\n"
    "\n[People]\nYou=33333333-3333-4333-8333-333333333333\n"
    "Id1=11111111-1111-4111-8111-111111111111\nName1=АННА\nBirth1=04.03.1950 22:15:00\n"
    "Id2=22222222-2222-4222-8222-222222222222\nName2=IVAN\nBirth2=01.02.1980 08:30:00\n"
    "Id3=33333333-3333-4333-8333-333333333333\nName3=МАРИЯ\nBirth3=12.07.1985 06:45:00\n"
    "Id4=44444444-4444-4444-8444-444444444444\nName4=ПЁТР\nBirth4=31.12.2010 23:59:00\n"
    "Id5=55555555-5555-4555-8555-555555555555\nName5=ZOE\nBirth5=01.01.1900\n";

// The reading of a program that knows one person: the keys of "Zentrova" only, as they always were.
TEST(PeopleSettings, AProgramOfOnePersonSeesTheChosenOneAndKeepsTheOthers) {
  SettingsFolder folder;
  folder.Write(kFive);
  StoredSettings old;
  const SettingsReading old_reading = ReadSettings(IniFile(folder.Path()), Defaults(), old);
  EXPECT_TRUE(old_reading.problems.empty());
  EXPECT_EQ(old.name, QStringLiteral("МАРИЯ"));
  EXPECT_TRUE(old.your);
  EXPECT_EQ(old.birth, At(1985, 7, 12, 6, 45));
  EXPECT_EQ(old.left, 100);

  // That program changes the person's name and birth and writes only its own keys.
  old.name = QStringLiteral("МАРИЯ И.");
  old.birth = At(1985, 7, 13, 7, 0);
  old.date = At(2024, 3, 11);
  IniFile file(folder.Path());
  WriteSettings(file, old, &old_reading);
  QByteArray expected = kFive;
  expected.replace("Name=МАРИЯ\nDate=10.03.2024 11:00:01\nBirth=12.07.1985 06:45:00",
                   "Name=МАРИЯ И.\nDate=11.03.2024\nBirth=13.07.1985 07:00:00");
  ASSERT_EQ(folder.Read(), expected);

  // This program then sees the change in "you", and the four others as they were.
  StoredSettings out;
  const SettingsReading reading = Read(folder, out);
  EXPECT_TRUE(reading.people.problems.empty());
  EXPECT_EQ(Names(reading.people.list), (std::vector<QString>{"АННА", "IVAN", "МАРИЯ И.", "ПЁТР", "ZOE"}));
  const Person* you = reading.people.list.Chosen();
  EXPECT_EQ(you->id, Id("33333333-3333-4333-8333-333333333333"));
  EXPECT_EQ(you->birth, At(1985, 7, 13, 7));
  // Its next close brings the chosen person's own entry up to date, and nothing else.
  out.date = At(2024, 3, 11);
  Close(folder, out, reading.people.list, &reading);
  expected.replace("Name3=МАРИЯ\nBirth3=12.07.1985 06:45:00", "Name3=МАРИЯ И.\nBirth3=13.07.1985 07:00:00");
  EXPECT_EQ(folder.Read(), expected);
}

TEST(PeopleSettings, SwitchingAndRemovingRewriteTheEntries) {
  SettingsFolder folder;
  folder.Write(kFive);
  StoredSettings out;
  const SettingsReading reading = Read(folder, out);
  out.date = At(2024, 3, 10, 11, 0, 1);

  // Another "you": "Name", "Birth" and "You" change, the entries stay.
  PeopleList list = reading.people.list;
  ASSERT_TRUE(list.Choose(Id("22222222-2222-4222-8222-222222222222")));
  Close(folder, out, list, &reading);
  QByteArray expected = kFive;
  expected.replace("Name=МАРИЯ\n", "Name=IVAN\n")
      .replace("Birth=12.07.1985 06:45:00\n", "Birth=01.02.1980 08:30:00\n")
      .replace("You=33333333-3333-4333-8333-333333333333", "You=22222222-2222-4222-8222-222222222222");
  EXPECT_EQ(folder.Read(), expected);

  // The second removed: those after it move up, and the last entry is emptied.
  ASSERT_TRUE(list.Remove(Id("22222222-2222-4222-8222-222222222222")));
  Close(folder, out, list, &reading);
  StoredSettings after;
  const SettingsReading again = Read(folder, after);
  EXPECT_EQ(again.people.list, list);
  EXPECT_EQ(after.name, QStringLiteral("АННА"));  // the first left became "you"
  EXPECT_TRUE(again.people.problems.empty());
  EXPECT_TRUE(folder.Read().contains("\nId5=\nName5=\nBirth5=\n")) << folder.Read().toStdString();
}

TEST(PeopleSettings, RemovingEverybodyLeavesNoChosenPerson) {
  for (const QByteArray& original : {kOnePerson, kFive}) {
    SettingsFolder folder;
    folder.Write(original);
    StoredSettings out;
    const SettingsReading reading = Read(folder, out);
    PeopleList list = reading.people.list;
    while (!list.Empty()) list.Remove(list.People().front().id);
    Close(folder, out, list, &reading);
    StoredSettings after;
    const SettingsReading again = Read(folder, after);
    EXPECT_TRUE(again.people.list.Empty());
    EXPECT_FALSE(after.your);
    EXPECT_EQ(after.name, QString());
    EXPECT_TRUE(again.problems.empty());
    EXPECT_TRUE(again.people.problems.empty());
  }
}

// One entry of the five damaged in one way: that person alone is left out and named, the others read as
// they were, the file keeps the entry until the list is edited.
TEST(PeopleSettings, ADamagedEntryCostsThatPersonAlone) {
  const struct {
    const char* what;
    QByteArray from, to;
    PersonDamage damage;
    const char* name;
    const char* value;
  } cases[] = {
      {"no such day", "Birth4=31.12.2010 23:59:00", "Birth4=31.02.2010 23:59:00", PersonDamage::kBadBirth,
       "ПЁТР", "31.02.2010 23:59:00"},
      {"words", "Birth4=31.12.2010 23:59:00", "Birth4=yesterday", PersonDamage::kBadBirth, "ПЁТР",
       "yesterday"},
      {"before 1900", "Birth4=31.12.2010 23:59:00", "Birth4=31.12.1899 23:59:00", PersonDamage::kBadBirth,
       "ПЁТР", "31.12.1899 23:59:00"},
      {"seconds", "Birth4=31.12.2010 23:59:00", "Birth4=31.12.2010 23:59:30", PersonDamage::kBadBirth, "ПЁТР",
       "31.12.2010 23:59:30"},
      {"birth missing", "Birth4=31.12.2010 23:59:00\n", "", PersonDamage::kMissingBirth, "ПЁТР", ""},
      {"name empty", "Name4=ПЁТР", "Name4=", PersonDamage::kMissingName, "", ""},
      {"identity missing", "Id4=44444444-4444-4444-8444-444444444444\n", "", PersonDamage::kMissingId, "ПЁТР",
       ""},
      {"identity malformed", "Id4=44444444-4444-4444-8444-444444444444", "Id4=44444444-4444",
       PersonDamage::kBadId, "ПЁТР", "44444444-4444"},
      {"identity of an earlier entry", "Id4=44444444-4444-4444-8444-444444444444",
       "Id4=22222222-2222-4222-8222-222222222222", PersonDamage::kSameId, "ПЁТР", ""},
      {"name no UTF-8", "Name4=ПЁТР", "Name4=P\xff\xfeTR", PersonDamage::kNotText,
       "P\xEF\xBF\xBD\xEF\xBF\xBDTR", ""},
      {"birth no UTF-8", "Birth4=31.12.2010 23:59:00", "Birth4=31.12.2010\xc0", PersonDamage::kNotText,
       "ПЁТР", ""},
      {"garbage bytes", "Name4=ПЁТР\nBirth4=31.12.2010 23:59:00",
       QByteArray("Name4=\x01\x80\x00\xfe", 10) + "\nBirth4=\xe2\x82", PersonDamage::kNotText,
       "\xEF\xBF\xBD \xEF\xBF\xBD", ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    SettingsFolder folder;
    QByteArray damaged = kFive;
    ASSERT_TRUE(damaged.contains(c.from));
    damaged.replace(c.from, c.to);
    folder.Write(damaged);
    StoredSettings out;
    const SettingsReading reading = Read(folder, out);
    EXPECT_TRUE(reading.problems.empty());
    ASSERT_EQ(reading.people.problems.size(), 1u);
    const PersonProblem& problem = reading.people.problems[0];
    EXPECT_EQ(problem.entry, 4);
    EXPECT_EQ(problem.damage, c.damage);
    EXPECT_EQ(problem.name, QString::fromUtf8(c.name));
    EXPECT_EQ(problem.value, QString::fromUtf8(c.value));
    EXPECT_EQ(problem.same_as, c.damage == PersonDamage::kSameId ? 2 : 0);
    EXPECT_EQ(Names(reading.people.list), (std::vector<QString>{"АННА", "IVAN", "МАРИЯ", "ZOE"}));
    EXPECT_EQ(reading.people.list.Chosen()->id, Id("33333333-3333-4333-8333-333333333333"));
    EXPECT_EQ(reading.people.list.People()[3].id, Id("55555555-5555-4555-8555-555555555555"));

    // Switching "you" keeps the damaged entry byte for byte.
    PeopleList list = reading.people.list;
    ASSERT_TRUE(list.Choose(Id("11111111-1111-4111-8111-111111111111")));
    out.date = At(2024, 3, 10, 11, 0, 1);
    Close(folder, out, list, &reading);
    EXPECT_TRUE(folder.Read().contains(c.to)) << folder.Read().toStdString();
    EXPECT_EQ(Read(folder, out).people.problems.size(), 1u);

    // Adding a person is an edit: the list is written anew, and the damaged entry goes.
    ASSERT_EQ(list.Add(u"NEW", At(2020, 5, 5, 5, 5)), PersonRefusal::kNone);
    Close(folder, out, list, &reading);
    StoredSettings after;
    const SettingsReading again = Read(folder, after);
    EXPECT_TRUE(again.people.problems.empty());
    EXPECT_EQ(again.people.list, list);
  }
}

// The chosen person's own entry is no more than a copy of "Name" and "Birth": its damage costs nothing.
TEST(PeopleSettings, TheChosenPersonComesFromNameAndBirth) {
  const struct {
    const char* what;
    QByteArray from, to;
    std::vector<QString> names;
    bool same_id;
    int minute = 45;  // of the chosen person's birth
  } cases[] = {
      {"own entry damaged",
       "Birth3=12.07.1985 06:45:00",
       "Birth3=garbage",
       {"АННА", "IVAN", "МАРИЯ", "ПЁТР", "ZOE"},
       true},
      {"own entry missing",
       "Id3=33333333-3333-4333-8333-333333333333\nName3=МАРИЯ\nBirth3=12.07.1985 06:45:00\n",
       "",
       {"АННА", "IVAN", "ПЁТР", "ZOE", "МАРИЯ"},
       true},
      {"no You: the entry of the same name and birth",
       "You=33333333-3333-4333-8333-333333333333\n",
       "",
       {"АННА", "IVAN", "МАРИЯ", "ПЁТР", "ZOE"},
       true},
      {"You names nobody",
       "You=33333333-3333-4333-8333-333333333333",
       "You=66666666-6666-4666-8666-666666666666",
       {"АННА", "IVAN", "МАРИЯ", "ПЁТР", "ZOE"},
       true},
      {"a chosen person of another birth",
       "Birth=12.07.1985 06:45:00",
       "Birth=12.07.1985 06:46:00",
       {"АННА", "IVAN", "МАРИЯ", "ПЁТР", "ZOE"},
       true,
       46},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    SettingsFolder folder;
    QByteArray text = kFive;
    text.replace(c.from, c.to);
    folder.Write(text);
    StoredSettings out;
    const SettingsReading reading = Read(folder, out);
    EXPECT_TRUE(reading.people.problems.empty());
    EXPECT_EQ(Names(reading.people.list), c.names);
    const Person* you = reading.people.list.Chosen();
    EXPECT_EQ(you->birth, At(1985, 7, 12, 6, c.minute));
    EXPECT_EQ(you->id == Id("33333333-3333-4333-8333-333333333333"), c.same_id);
    // Written and read again, the list is what it was.
    out.date = At(2024, 3, 10, 11, 0, 1);
    Close(folder, out, reading.people.list, &reading);
    StoredSettings after;
    EXPECT_EQ(Read(folder, after).people.list, reading.people.list);
  }
}

// A close that wrote the chosen person into "Name" and "Birth" but failed before "You", or the other way
// round: the entry that is exactly "Name" and "Birth" is "you", and nobody takes another's name.
TEST(PeopleSettings, AHalfWrittenSwitchKeepsEveryPersonAsTheyAre) {
  const struct {
    const char* what;
    QByteArray from, to;
    const char* chosen;
  } cases[] = {
      {"Name and Birth written", "Name=МАРИЯ\nDate=10.03.2024 11:00:01\nBirth=12.07.1985 06:45:00",
       "Name=IVAN\nDate=10.03.2024 11:00:01\nBirth=01.02.1980 08:30:00",
       "22222222-2222-4222-8222-222222222222"},
      {"You written", "You=33333333-3333-4333-8333-333333333333", "You=22222222-2222-4222-8222-222222222222",
       "33333333-3333-4333-8333-333333333333"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    SettingsFolder folder;
    QByteArray text = kFive;
    text.replace(c.from, c.to);
    folder.Write(text);
    StoredSettings out;
    const SettingsReading reading = Read(folder, out);
    EXPECT_TRUE(reading.people.problems.empty());
    EXPECT_EQ(Names(reading.people.list), (std::vector<QString>{"АННА", "IVAN", "МАРИЯ", "ПЁТР", "ZOE"}));
    EXPECT_EQ(reading.people.list.Find(Id("22222222-2222-4222-8222-222222222222"))->birth,
              At(1980, 2, 1, 8, 30));
    EXPECT_EQ(reading.people.list.Find(Id("33333333-3333-4333-8333-333333333333"))->birth,
              At(1985, 7, 12, 6, 45));
    EXPECT_EQ(reading.people.list.Chosen()->id, Id(c.chosen));
  }
}

QByteArray Entry(int n, const QString& name) {
  const QByteArray number = QByteArray::number(n);
  return "Id" + number + "=" + PersonId::New().Text().toLatin1() + "\nName" + number + "=" + name.toUtf8() +
         "\nBirth" + number + "=01.01.1990\n";
}

TEST(PeopleSettings, EntriesBeyondTheMaximumAreToldAndKept) {
  QByteArray text = "[Zentrova]\nName=P1\nBirth=01.01.1990\n[People]\n";
  for (int n = 1; n <= PeopleList::kMaxPeople; ++n) text += Entry(n, QStringLiteral("P%1").arg(n));
  text.replace("[People]\n", "[People]\nYou=" + text.mid(text.indexOf("Id1=") + 4, 36) + "\n");
  const QByteArray beyond = Entry(PeopleList::kMaxPeople + 1, "P51") + Entry(1000, "P1000");
  text += beyond;
  SettingsFolder folder;
  folder.Write(text);
  StoredSettings out;
  const SettingsReading reading = Read(folder, out);
  EXPECT_EQ(reading.people.list.Size(), PeopleList::kMaxPeople);
  EXPECT_TRUE(reading.people.beyond_maximum);
  EXPECT_TRUE(reading.people.problems.empty());
  EXPECT_EQ(reading.people.list.Chosen()->name, QStringLiteral("P1"));

  // An edit rewrites the entries up to the maximum and leaves those beyond it as they were.
  PeopleList list = reading.people.list;
  ASSERT_TRUE(list.Remove(list.People()[10].id));
  Close(folder, out, list, &reading);
  EXPECT_TRUE(folder.Read().endsWith(beyond)) << folder.Read().toStdString();
  StoredSettings after;
  EXPECT_EQ(Read(folder, after).people.list, list);
}

TEST(PeopleSettings, AChosenPersonWithoutAnEntryInAFullListLeavesOutTheLast) {
  QByteArray text = "[Zentrova]\nName=YOU\nBirth=01.01.1990\n[People]\n";
  for (int n = 1; n <= PeopleList::kMaxPeople; ++n) text += Entry(n, QStringLiteral("P%1").arg(n));
  SettingsFolder folder;
  folder.Write(text);
  StoredSettings out;
  const SettingsReading reading = Read(folder, out);
  ASSERT_EQ(reading.people.list.Size(), PeopleList::kMaxPeople);
  EXPECT_EQ(reading.people.list.People().back().name, QStringLiteral("YOU"));
  EXPECT_EQ(reading.people.list.People()[PeopleList::kMaxPeople - 2].name, QStringLiteral("P49"));
  ASSERT_EQ(reading.people.problems.size(), 1u);
  EXPECT_EQ(reading.people.problems[0].entry, PeopleList::kMaxPeople);
  EXPECT_EQ(reading.people.problems[0].damage, PersonDamage::kNoRoom);
  EXPECT_EQ(reading.people.problems[0].name, QStringLiteral("P50"));
  // Unedited, the left-out entry stays as it was.
  out.date = At(2024, 3, 10);
  Close(folder, out, reading.people.list, &reading);
  EXPECT_TRUE(folder.Read().contains("\nName50=P50\n"));
}

}  // namespace
}  // namespace zentrova::app
