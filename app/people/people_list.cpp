/*
 * Keeps people in a vector and the chosen one as an id, not a pointer or index, so the choice
 * survives reordering and reallocation. Add and Change clean the name and check the birth before
 * touching the list, so a refusal changes nothing. Restore takes stored people as they are,
 * checking just for room and a duplicate id. Lookups are linear, over at most kMaxPeople entries.
 */
#include "app/people/people_list.h"

#include <algorithm>

namespace zentrova::app {

PersonId PersonId::New() {
  // A default QUuid is null, so the loop runs at least once and never hands out the nil value,
  // which Parse would reject.
  QUuid uuid;
  while (uuid.isNull()) uuid = QUuid::createUuid();
  return PersonId(uuid);
}

std::optional<PersonId> PersonId::Parse(QStringView text) {
  // QUuid also takes braces and 32 digits without dashes; the file holds only the one form.
  if (text.size() != 36 || text.front() == u'{') return std::nullopt;
  const QUuid uuid = QUuid::fromString(text);
  // fromString also returns a null UUID for malformed text, so this one test covers both bad
  // digits and nil.
  if (uuid.isNull()) return std::nullopt;
  return PersonId(uuid);
}

QString PersonId::Text() const { return uuid_.toString(QUuid::WithoutBraces); }

QString PeopleList::CleanName(QStringView name) {
  QString clean = QString::fromUtf8(name.toUtf8());
  // Replacing before trimming lets line breaks at the ends vanish too: "\tAnna\nMaria\n" becomes
  // "Anna Maria".
  for (QChar& c : clean)
    if (c.category() == QChar::Other_Control) c = u' ';
  return clean.trimmed();
}

PersonRefusal PeopleList::CheckBirth(const model::Moment& birth) {
  if (birth.Year() < kFirstBirthYear) return PersonRefusal::kYearTooEarly;
  if (birth.Second() != 0 || birth.Millisecond() != 0) return PersonRefusal::kNotWholeMinute;
  return PersonRefusal::kNone;
}

PersonRefusal PeopleList::Add(QStringView name, const model::Moment& birth, PersonId* added) {
  const QString clean = CleanName(name);
  if (clean.isEmpty()) return PersonRefusal::kNameEmpty;
  if (const PersonRefusal refusal = CheckBirth(birth); refusal != PersonRefusal::kNone) return refusal;
  if (Size() >= kMaxPeople) return PersonRefusal::kListFull;
  const PersonId id = PersonId::New();
  // May reallocate: pointers got earlier from Find or Chosen are then invalid.
  people_.push_back(Person{id, clean, birth});
  if (!chosen_) chosen_ = id;
  if (added != nullptr) *added = id;
  return PersonRefusal::kNone;
}

PersonRefusal PeopleList::Change(const PersonId& id, QStringView name, const model::Moment& birth) {
  const auto person = Locate(id);
  if (person == people_.end()) return PersonRefusal::kNoSuchPerson;
  const QString clean = CleanName(name);
  if (clean.isEmpty()) return PersonRefusal::kNameEmpty;
  if (const PersonRefusal refusal = CheckBirth(birth); refusal != PersonRefusal::kNone) return refusal;
  person->name = clean;
  person->birth = birth;
  return PersonRefusal::kNone;
}

bool PeopleList::Remove(const PersonId& id) {
  const auto person = Locate(id);
  if (person == people_.end()) return false;
  people_.erase(person);
  if (chosen_ == id) {
    chosen_.reset();
    if (!people_.empty()) chosen_ = people_.front().id;
  }
  return true;
}

bool PeopleList::Choose(const PersonId& id) {
  if (Locate(id) == people_.end()) return false;
  chosen_ = id;
  return true;
}

bool PeopleList::Restore(Person person, bool chosen, bool front) {
  if (Size() >= kMaxPeople || Find(person.id) != nullptr) return false;
  // Copied first, because `person` is moved from before the choice is made.
  const PersonId id = person.id;
  if (front)
    people_.insert(people_.begin(), std::move(person));
  else
    people_.push_back(std::move(person));
  // The first person restored is chosen even without the flag, until a later one carries it: A
  // unflagged, then B flagged, ends with B.
  if (chosen || !chosen_) chosen_ = id;
  return true;
}

const Person* PeopleList::Find(const PersonId& id) const {
  const auto person =
      std::find_if(people_.begin(), people_.end(), [&](const Person& p) { return p.id == id; });
  return person == people_.end() ? nullptr : &*person;
}

const Person* PeopleList::Chosen() const { return chosen_ ? Find(*chosen_) : nullptr; }

std::vector<PersonMenuEntry> PeopleList::MenuEntries() const {
  std::vector<PersonMenuEntry> entries;
  entries.reserve(people_.size());
  // An empty chosen_ compares unequal to every id, so no entry is marked then.
  for (const Person& person : people_) entries.push_back({person.id, person.name, chosen_ == person.id});
  return entries;
}

std::vector<Person>::iterator PeopleList::Locate(const PersonId& id) {
  return std::find_if(people_.begin(), people_.end(), [&](const Person& p) { return p.id == id; });
}

}  // namespace zentrova::app
