#pragma once
// The list of people one program keeps: each with a name, a moment of birth and an identity of their own
// that never changes, and one of them chosen as "you", the person "For You!", "Birthday", the header,
// the reminders and the exports speak of. Pure logic: no widgets, no file; the settings file stores the
// list and the window shows it.

#include <QString>
#include <QStringView>
#include <QUuid>
#include <optional>
#include <vector>

#include "model/moment.h"

namespace zentrova::app {

// Who a person is, whatever their name or birth becomes: a random 128-bit value, written as the 36
// characters of a UUID in lower case ("1b4e28ba-2fa1-41d2-883f-0016d3cca427"). Things that must stay the
// same for a person over time (calendar events) are made from it, never from the name or the birth.
class PersonId {
 public:
  // A new identity, unlike every other.
  static PersonId New();
  // The 36-character form, in either case, braces not allowed; nullopt for anything else, the nil UUID
  // included.
  static std::optional<PersonId> Parse(QStringView text);

  QString Text() const;
  const QUuid& Uuid() const { return uuid_; }
  friend bool operator==(const PersonId&, const PersonId&) = default;

 private:
  explicit PersonId(const QUuid& uuid) : uuid_(uuid) {}
  QUuid uuid_;
};

struct Person {
  PersonId id;
  QString name;
  model::Moment birth;
  friend bool operator==(const Person&, const Person&) = default;
};

// One line of the "People" menu.
struct PersonMenuEntry {
  PersonId id;
  QString text;  // the name
  bool chosen = false;
};

// Why an addition or change was refused; kNone when it was made.
enum class PersonRefusal {
  kNone,
  kNameEmpty,       // nothing but blanks and control characters
  kYearTooEarly,    // a birth before kFirstBirthYear
  kNotWholeMinute,  // a birth with seconds or milliseconds
  kListFull,        // already kMaxPeople people
  kNoSuchPerson,    // no person with that identity
};

class PeopleList {
 public:
  // More than any family needs, and few enough to read at a glance in a menu.
  static constexpr int kMaxPeople = 50;
  // The earliest year of birth taken, as the user dialog takes it.
  static constexpr int kFirstBirthYear = 1900;

  // A name as the list keeps it: every control character (line breaks and tabs included) becomes a blank,
  // and blanks at either end go; a lone surrogate, which no UTF-8 file can hold, becomes "?".
  static QString CleanName(QStringView name);
  // kNone when `birth` keeps the dialog's rules: a year from kFirstBirthYear on, whole minutes.
  static PersonRefusal CheckBirth(const model::Moment& birth);

  // Adds a person at the end of the list with a new identity (into `added` when given). The first person
  // added to an empty list becomes "you". The name is cleaned (CleanName) first.
  PersonRefusal Add(QStringView name, const model::Moment& birth, PersonId* added = nullptr);
  // Changes the name and birth of the person `id`, under the rules of Add; the identity stays.
  PersonRefusal Change(const PersonId& id, QStringView name, const model::Moment& birth);
  // Removes the person `id`; false when there is none. When "you" is removed, the first person left
  // becomes "you" (none when the list is empty).
  bool Remove(const PersonId& id);
  // Makes `id` "you"; false when there is no such person (nothing changes then).
  bool Choose(const PersonId& id);

  // Puts a person as the settings file holds them, without the rules of Add (the file's own rules apply
  // there): at the end, or at the front with `front`. False, and nothing changes, when the identity is
  // already in the list or the list is full. Makes the person "you" with `chosen`.
  bool Restore(Person person, bool chosen, bool front = false);

  const std::vector<Person>& People() const { return people_; }
  int Size() const { return static_cast<int>(people_.size()); }
  bool Empty() const { return people_.empty(); }
  const Person* Find(const PersonId& id) const;
  // "You", or nullptr when the list is empty.
  const Person* Chosen() const;
  // The people in the list's order, "you" marked.
  std::vector<PersonMenuEntry> MenuEntries() const;

  friend bool operator==(const PeopleList&, const PeopleList&) = default;

 private:
  std::vector<Person>::iterator Locate(const PersonId& id);

  std::vector<Person> people_;
  std::optional<PersonId> chosen_;
};

}  // namespace zentrova::app
