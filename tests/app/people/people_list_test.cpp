/*
 * Checks the rules that a PeopleList keeps while people are added, changed, chosen, removed and
 * restored, and the text form of the PersonId that identifies them. The tests build their own
 * lists, so no state passes between them and their order does not matter. Most go through
 * AddOrFail, which hands back the identity that later calls to Find, Choose, Change or Remove
 * need. Refusals are checked twice: by the value returned, and by the list being as it was before.
 */
#include "app/people/people_list.h"

#include <gtest/gtest.h>

#include <set>

namespace zentrova::app {
namespace {

using model::Moment;

// The result is dereferenced unchecked, so the fields must form a real moment. Hour and smaller
// fields default to zero, which makes a bare date a whole minute, as Add requires.
Moment At(int y, int mo, int d, int h = 0, int mi = 0, int s = 0, int ms = 0) {
  return *Moment::FromFields(y, mo, d, h, mi, s, ms);
}

// A refusal is recorded with EXPECT because ASSERT cannot be used in a function that returns a
// value. The test therefore goes on after a refusal, with an identity that may not be in the list.
PersonId AddOrFail(PeopleList& list, QStringView name, const Moment& birth) {
  PersonId id = PersonId::New();
  EXPECT_EQ(list.Add(name, birth, &id), PersonRefusal::kNone) << name.toString().toStdString();
  return id;
}

// Names come in list order, so comparing them checks the positions as well as who is present.
std::vector<QString> Names(const PeopleList& list) {
  std::vector<QString> names;
  for (const Person& p : list.People()) names.push_back(p.name);
  return names;
}

TEST(PersonId, NewOnesDifferAndReadBack) {
  std::set<QString> seen;
  for (int i = 0; i < 200; ++i) {
    const PersonId id = PersonId::New();
    // 32 hexadecimal digits and 4 dashes.
    EXPECT_EQ(id.Text().size(), 36);
    EXPECT_EQ(id.Text(), id.Text().toLower());
    EXPECT_EQ(PersonId::Parse(id.Text()), id);
    // Upper case is accepted on reading but gives an equal identity, whose text is lower case
    // again.
    EXPECT_EQ(PersonId::Parse(id.Text().toUpper()), id);
    seen.insert(id.Text());
  }
  // The set drops repeats, so a size of 200 means no two identities were the same.
  EXPECT_EQ(seen.size(), 200u);
}

TEST(PersonId, OnlyTheOneFormParses) {
  const char* bad[] = {
      "",
      "1b4e28ba-2fa1-41d2-883f-0016d3cca42",     // one digit short
      "1b4e28ba-2fa1-41d2-883f-0016d3cca4277",   // one too many
      "{1b4e28ba-2fa1-41d2-883f-0016d3cca427}",  // braces
      "1b4e28ba2fa141d2883f0016d3cca427",        // no dashes
      "1b4e28ba-2fa1-41d2-883f-0016d3cca42g",    // no hexadecimal digit
      "00000000-0000-0000-0000-000000000000",    // nil
      " 1b4e28ba-2fa1-41d2-883f-0016d3cca427",
  };
  // Apart from the empty and the nil text, these are the text accepted below with a single defect,
  // so a refusal can be put down to that defect.
  for (const char* text : bad) EXPECT_EQ(PersonId::Parse(QString::fromLatin1(text)), std::nullopt) << text;
  EXPECT_TRUE(PersonId::Parse(u"1b4e28ba-2fa1-41d2-883f-0016d3cca427"));
}

// The limit on the year is tried from both sides: 1899-12-31 23:59 is refused, 1900-01-01 00:00 is
// taken.
TEST(PeopleList, AddKeepsTheDialogsRules) {
  const struct {
    const char* what;
    QString name;
    Moment birth;
    PersonRefusal refusal;
  } cases[] = {
      {"a name and a birth", QStringLiteral("АННА"), At(1950, 3, 4, 22, 15), PersonRefusal::kNone},
      {"the first year taken", QStringLiteral("ANN"), At(1900, 1, 1), PersonRefusal::kNone},
      {"blanks only", QStringLiteral(" \t "), At(1950, 3, 4), PersonRefusal::kNameEmpty},
      {"control characters only", QStringLiteral("\r\n\x01"), At(1950, 3, 4), PersonRefusal::kNameEmpty},
      {"before 1900", QStringLiteral("ANN"), At(1899, 12, 31, 23, 59), PersonRefusal::kYearTooEarly},
      {"seconds", QStringLiteral("ANN"), At(1950, 3, 4, 22, 15, 1), PersonRefusal::kNotWholeMinute},
      {"milliseconds", QStringLiteral("ANN"), At(1950, 3, 4, 22, 15, 0, 1), PersonRefusal::kNotWholeMinute},
  };
  for (const auto& c : cases) {
    PeopleList list;
    EXPECT_EQ(list.Add(c.name, c.birth), c.refusal) << c.what;
    EXPECT_EQ(list.Size(), c.refusal == PersonRefusal::kNone ? 1 : 0) << c.what;
  }
}

// A control character becomes one blank, then the ends are trimmed; blanks inside are not merged.
// So CR LF between two words leaves two blanks, while the tab in "ANN\tLEE\n" leaves one and the
// final line feed goes.
TEST(PeopleList, NamesAreCleanedToOneLine) {
  const struct {
    QString typed;
    QString kept;
  } cases[] = {
      {QStringLiteral("  ANN  "), QStringLiteral("ANN")},
      {QStringLiteral("ANN\r\nLEE"), QStringLiteral("ANN  LEE")},
      {QStringLiteral("ANN\tLEE\n"), QStringLiteral("ANN LEE")},
      {QStringLiteral("[A]=;\"B\""), QStringLiteral("[A]=;\"B\"")},
      {QStringLiteral("Анна-Мария"), QStringLiteral("Анна-Мария")},
      {QString(QChar(0xD800)) + QStringLiteral("ANN"),
       QStringLiteral("?ANN")},  // a lone surrogate is no text
  };
  for (const auto& c : cases) {
    PeopleList list;
    const PersonId id = AddOrFail(list, c.typed, At(1980, 1, 1));
    EXPECT_EQ(list.Find(id)->name, c.kept);
  }
}

TEST(PeopleList, FirstAddedIsYouAndChoosingSwitches) {
  PeopleList list;
  EXPECT_EQ(list.Chosen(), nullptr);
  const PersonId anna = AddOrFail(list, u"ANNA", At(1950, 3, 4, 22, 15));
  const PersonId ivan = AddOrFail(list, u"IVAN", At(1980, 2, 1, 8, 30));
  ASSERT_NE(list.Chosen(), nullptr);
  EXPECT_EQ(list.Chosen()->id, anna);
  EXPECT_TRUE(list.Choose(ivan));
  EXPECT_EQ(list.Chosen()->id, ivan);
  // An identity that is not in the list is refused and the earlier choice stands.
  EXPECT_FALSE(list.Choose(PersonId::New()));
  EXPECT_EQ(list.Chosen()->id, ivan);
  const std::vector<PersonMenuEntry> menu = list.MenuEntries();
  ASSERT_EQ(menu.size(), 2u);
  EXPECT_EQ(menu[0].text, QStringLiteral("ANNA"));
  EXPECT_FALSE(menu[0].chosen);
  EXPECT_EQ(menu[1].text, QStringLiteral("IVAN"));
  EXPECT_TRUE(menu[1].chosen);
  EXPECT_EQ(menu[1].id, ivan);
}

TEST(PeopleList, ChangeKeepsTheIdentityAndTheRules) {
  PeopleList list;
  const PersonId anna = AddOrFail(list, u"ANNA", At(1950, 3, 4, 22, 15));
  EXPECT_EQ(list.Change(anna, u" ANNA P ", At(1951, 4, 5, 6, 7)), PersonRefusal::kNone);
  EXPECT_EQ(list.Find(anna)->name, QStringLiteral("ANNA P"));
  EXPECT_EQ(list.Find(anna)->birth, At(1951, 4, 5, 6, 7));
  // A refused change leaves the person as they were.
  EXPECT_EQ(list.Change(anna, u"X", At(1899, 1, 1)), PersonRefusal::kYearTooEarly);
  // These calls have one fault apiece, so the expected reason does not depend on the order in
  // which the rules are tested.
  EXPECT_EQ(list.Change(anna, u"", At(1960, 1, 1)), PersonRefusal::kNameEmpty);
  EXPECT_EQ(list.Change(anna, u"X", At(1960, 1, 1, 0, 0, 30)), PersonRefusal::kNotWholeMinute);
  EXPECT_EQ(list.Change(PersonId::New(), u"X", At(1960, 1, 1)), PersonRefusal::kNoSuchPerson);
  // A name stored before its birth was checked would show here as "X".
  EXPECT_EQ(list.Find(anna)->name, QStringLiteral("ANNA P"));
  EXPECT_EQ(list.Find(anna)->birth, At(1951, 4, 5, 6, 7));
  EXPECT_EQ(list.People().front().id, anna);
}

TEST(PeopleList, RemovingYouChoosesTheFirstLeft) {
  PeopleList list;
  const PersonId a = AddOrFail(list, u"A", At(1950, 1, 1));
  const PersonId b = AddOrFail(list, u"B", At(1960, 1, 1));
  const PersonId c = AddOrFail(list, u"C", At(1970, 1, 1));
  // The first person is chosen by default, so C is chosen by hand; otherwise removing C would not
  // make the choice move.
  ASSERT_TRUE(list.Choose(c));
  EXPECT_TRUE(list.Remove(b));
  EXPECT_EQ(list.Chosen()->id, c);  // removing another leaves "you" as it was
  EXPECT_EQ(Names(list), (std::vector<QString>{"A", "C"}));
  EXPECT_TRUE(list.Remove(c));
  EXPECT_EQ(list.Chosen()->id, a);
  EXPECT_FALSE(list.Remove(c));
  EXPECT_TRUE(list.Remove(a));
  EXPECT_TRUE(list.Empty());
  EXPECT_EQ(list.Chosen(), nullptr);
  // A list emptied and filled again has a "you" once more.
  const PersonId d = AddOrFail(list, u"D", At(1980, 1, 1));
  EXPECT_EQ(list.Chosen()->id, d);
}

TEST(PeopleList, HoldsUpToTheMaximum) {
  PeopleList list;
  for (int i = 0; i < PeopleList::kMaxPeople; ++i)
    AddOrFail(list, QStringLiteral("P%1").arg(i), At(1950 + i, 1, 1));
  // The maximum may be raised freely, but not lowered below 20.
  EXPECT_GE(PeopleList::kMaxPeople, 20);
  EXPECT_EQ(list.Add(u"ONE MORE", At(2000, 1, 1)), PersonRefusal::kListFull);
  EXPECT_EQ(list.Size(), PeopleList::kMaxPeople);
  // Restore is a second way into the list and must keep the same limit; it answers with false
  // instead of a reason.
  EXPECT_FALSE(list.Restore(Person{PersonId::New(), "ONE MORE", At(2000, 1, 1)}, false));
  EXPECT_EQ(list.Size(), PeopleList::kMaxPeople);
  std::set<QString> ids;
  for (const Person& p : list.People()) ids.insert(p.id.Text());
  EXPECT_EQ(ids.size(), static_cast<std::size_t>(PeopleList::kMaxPeople));
}

TEST(PeopleList, RestoreRefusesAnIdentityTwice) {
  PeopleList list;
  const PersonId id = PersonId::New();
  EXPECT_TRUE(list.Restore(Person{id, "A", At(1950, 1, 1)}, false));
  // Name and birth differ from A's, so the identity alone causes the refusal.
  EXPECT_FALSE(list.Restore(Person{id, "B", At(1960, 1, 1)}, true));
  EXPECT_EQ(Names(list), std::vector<QString>{"A"});
  const PersonId front = PersonId::New();
  // The first flag makes the restored person the chosen one, the second puts them at the front: F
  // comes before A although it was restored later.
  EXPECT_TRUE(list.Restore(Person{front, "F", At(1960, 1, 1)}, true, true));
  EXPECT_EQ(Names(list), (std::vector<QString>{"F", "A"}));
  EXPECT_EQ(list.Chosen()->id, front);
}

}  // namespace
}  // namespace zentrova::app
