#include "app/settings/people_settings.h"

#include <QStringDecoder>
#include <algorithm>
#include <array>
#include <string_view>

#include "app/settings/settings_file.h"

namespace zentrova::app {
namespace {

constexpr int kMaxEntries = PeopleList::kMaxPeople;
// A message names at most this much of a bad text.
constexpr qsizetype kMaxQuotedChars = 100;

enum Field { kFieldId, kFieldName, kFieldBirth, kFieldCount };
constexpr std::array<const char*, kFieldCount> kPrefixes = {kKeyPersonId, kKeyPersonName, kKeyPersonBirth};

// One entry's values as the file holds them; a key missing and an empty one are alike.
struct RawEntry {
  std::array<QByteArray, kFieldCount> value;
  std::array<bool, kFieldCount> seen{};
  bool Empty() const {
    return std::all_of(value.begin(), value.end(), [](const QByteArray& v) { return v.isEmpty(); });
  }
};

bool SameAscii(QByteArrayView a, std::string_view b) {
  if (a.size() != static_cast<qsizetype>(b.size())) return false;
  for (qsizetype i = 0; i < a.size(); ++i) {
    const auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
    if (lower(a[i]) != lower(b[static_cast<std::size_t>(i)])) return false;
  }
  return true;
}

// The entry number of a key "<prefix><n>": n written without leading zeros; 0 when the key is none.
// Numbers too long to be an entry's read as kMaxEntries + 1, beyond the maximum.
int EntryNumber(QByteArrayView key, std::string_view prefix) {
  if (key.size() <= static_cast<qsizetype>(prefix.size())) return 0;
  if (!SameAscii(key.first(static_cast<qsizetype>(prefix.size())), prefix)) return 0;
  const QByteArrayView digits = key.sliced(static_cast<qsizetype>(prefix.size()));
  if (digits.front() == '0') return 0;
  int n = 0;
  for (const char c : digits) {
    if (c < '0' || c > '9') return 0;
    if (n <= kMaxEntries) n = n * 10 + (c - '0');
  }
  return std::min(n, kMaxEntries + 1);
}

std::optional<QString> Utf8(const QByteArray& bytes) {
  QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
  QString text = decoder(bytes);
  if (decoder.hasError()) return std::nullopt;
  return text;
}

QString Quoted(QStringView text) {
  if (text.size() <= kMaxQuotedChars) return text.toString();
  return text.first(kMaxQuotedChars).toString() + QChar(0x2026);
}

QByteArray EntryKey(Field field, int n) { return QByteArray(kPrefixes[field]) + QByteArray::number(n); }

}  // namespace

PeopleReading ReadPeople(const IniValues& values, const StoredSettings& top, const QLocale& locale,
                         int current_year) {
  PeopleReading reading;
  reading.entry_person.resize(kMaxEntries);
  reading.entry_kept.resize(kMaxEntries, false);
  reading.chosen_birth_known = top.your;

  std::vector<RawEntry> raw(kMaxEntries);
  std::optional<QByteArray> you;
  bool beyond = false;
  for (const IniKey& key : values.SectionKeys(kPeopleSection)) {
    reading.held_section = true;
    if (SameAscii(key.name, kKeyPeopleYou)) {
      if (!you) you = key.value;
      continue;
    }
    for (int field = 0; field < kFieldCount; ++field) {
      const int n = EntryNumber(key.name, kPrefixes[static_cast<std::size_t>(field)]);
      if (n == 0) continue;
      if (n > kMaxEntries) {
        beyond = beyond || !key.value.isEmpty();
        break;
      }
      RawEntry& entry = raw[static_cast<std::size_t>(n - 1)];
      // The first of duplicate keys is the one read, as everywhere in the file.
      if (!entry.seen[static_cast<std::size_t>(field)]) {
        entry.seen[static_cast<std::size_t>(field)] = true;
        entry.value[static_cast<std::size_t>(field)] = key.value;
      }
      break;
    }
  }
  reading.beyond_maximum = beyond;

  const std::optional<PersonId> you_id = you ? PersonId::Parse(QString::fromUtf8(*you)) : std::nullopt;
  // The chosen person's entry's own name and birth, when they are usable.
  std::optional<Person> you_entry;
  bool chosen_listed = false;
  for (int n = 1; n <= kMaxEntries; ++n) {
    const RawEntry& entry = raw[static_cast<std::size_t>(n - 1)];
    if (entry.Empty()) continue;
    const std::size_t index = static_cast<std::size_t>(n - 1);
    // The name as far as it reads, for the message.
    const QString shown_name = PeopleList::CleanName(QString::fromUtf8(entry.value[kFieldName]));
    const auto damaged = [&](PersonDamage damage, QString value = {}, int same_as = 0) {
      reading.problems.push_back({n, damage, Quoted(shown_name), Quoted(value), same_as});
      reading.entry_kept[index] = true;
    };
    const std::optional<QString> id_text = Utf8(entry.value[kFieldId]);
    if (!id_text) {
      damaged(PersonDamage::kNotText);
      continue;
    }
    if (id_text->isEmpty()) {
      damaged(PersonDamage::kMissingId);
      continue;
    }
    const std::optional<PersonId> id = PersonId::Parse(*id_text);
    if (!id) {
      damaged(PersonDamage::kBadId, *id_text);
      continue;
    }
    if (reading.list.Find(*id) != nullptr) {
      const auto first = std::find(reading.entry_person.begin(), reading.entry_person.end(), id);
      damaged(PersonDamage::kSameId, {}, static_cast<int>(first - reading.entry_person.begin()) + 1);
      continue;
    }

    std::optional<PersonDamage> damage;
    QString bad_value;
    std::optional<model::Moment> birth;
    const std::optional<QString> name = Utf8(entry.value[kFieldName]);
    const std::optional<QString> birth_text = Utf8(entry.value[kFieldBirth]);
    if (!name || !birth_text) {
      damage = PersonDamage::kNotText;
    } else if (name->isEmpty()) {
      damage = PersonDamage::kMissingName;
    } else if (birth_text->isEmpty()) {
      damage = PersonDamage::kMissingBirth;
    } else {
      birth = ParseMoment(*birth_text, locale, current_year);
      if (!birth || PeopleList::CheckBirth(*birth) != PersonRefusal::kNone) {
        damage = PersonDamage::kBadBirth;
        bad_value = *birth_text;
      }
    }

    // The chosen person's entry: "Name" and "Birth" stand for its own name and birth, whatever they are.
    if (top.your && id == you_id) {
      if (!damage) you_entry = Person{*id, *name, *birth};
      reading.list.Restore(Person{*id, top.name, top.birth}, true);
      reading.entry_person[index] = id;
      chosen_listed = true;
      continue;
    }
    if (damage) {
      damaged(*damage, bad_value);
      continue;
    }
    reading.list.Restore(Person{*id, *name, *birth}, !top.your && id == you_id);
    reading.entry_person[index] = id;
  }

  // A close that could write "Name" and "Birth" but not this section (or the other way round) leaves "You"
  // naming the person chosen before: another entry that is exactly "Name" and "Birth" is then the chosen
  // one, and the entry of "You" keeps its own name and birth. (A copy of one person that changed the name
  // or birth has no such entry: the entry of "You" takes them.)
  if (chosen_listed && you_entry && (you_entry->name != top.name || you_entry->birth != top.birth)) {
    std::optional<PersonId> match;
    for (const Person& person : reading.list.People())
      if (person.id != you_entry->id && person.name == top.name && person.birth == top.birth) {
        match = person.id;
        break;
      }
    if (match) {
      reading.list.Change(you_entry->id, you_entry->name, you_entry->birth);
      reading.list.Choose(*match);
    }
  }

  if (top.your && !chosen_listed) {
    // "You" names no usable entry: an entry of the same name and birth is the chosen person's.
    for (const Person& person : reading.list.People()) {
      if (person.name == top.name && person.birth == top.birth) {
        reading.list.Choose(person.id);
        chosen_listed = true;
        break;
      }
    }
  }
  if (top.your && !chosen_listed) {
    // Known from "Name" and "Birth" alone: a file of one person, or one whose chosen entry is gone. The
    // person comes last, where the next close writes their entry.
    const PersonId id = you_id && reading.list.Find(*you_id) == nullptr ? *you_id : PersonId::New();
    if (reading.list.Size() >= PeopleList::kMaxPeople) {
      const Person last = reading.list.People().back();
      const auto entry = std::find(reading.entry_person.begin(), reading.entry_person.end(), last.id);
      const int n = static_cast<int>(entry - reading.entry_person.begin()) + 1;
      reading.list.Remove(last.id);
      *entry = std::nullopt;
      reading.entry_kept[static_cast<std::size_t>(n - 1)] = true;
      reading.problems.push_back({n, PersonDamage::kNoRoom, Quoted(last.name), {}, 0});
      std::sort(reading.problems.begin(), reading.problems.end(),
                [](const PersonProblem& a, const PersonProblem& b) { return a.entry < b.entry; });
    }
    reading.list.Restore(Person{id, top.name, top.birth}, true);
  }
  return reading;
}

void ApplyChosen(const PeopleList& list, StoredSettings& settings) {
  if (const Person* chosen = list.Chosen()) {
    settings.name = chosen->name;
    settings.birth = chosen->birth;
    settings.your = true;
  } else {
    settings.name.clear();
    settings.your = false;
  }
}

void WritePeople(IniFile& file, const PeopleList& list, const PeopleReading* since, bool keep_ids) {
  const IniValues now = file.Read();

  if (list.Empty() && since != nullptr && since->chosen_birth_known) {
    if (!now.ReadString(kSettingsSection, kKeyName).value_or(QString()).isEmpty())
      file.WriteString(kSettingsSection, kKeyName, u"");
    if (!now.ReadString(kSettingsSection, kKeyBirth).value_or(QString()).isEmpty())
      file.WriteString(kSettingsSection, kKeyBirth, u"");
  }

  // The section's keys as the file holds them now, the first of duplicates.
  std::vector<IniKey> held = now.SectionKeys(kPeopleSection);
  if (held.empty() && list.Size() <= 1 && !keep_ids) return;
  const auto held_value = [&held](const QByteArray& key) -> std::optional<QByteArray> {
    for (const IniKey& k : held)
      if (SameAscii(k.name, key.toStdString())) return k.value;
    return std::nullopt;
  };
  // Every key whose value differs from the file's (a missing key and an empty value are alike), written
  // at once at the end.
  std::vector<std::pair<QString, QString>> changes;
  const auto put = [&](const QByteArray& key, const QString& value) {
    if (held_value(key).value_or(QByteArray()) == value.toUtf8()) return;
    changes.emplace_back(QString::fromLatin1(key), value);
  };

  const bool edited = since == nullptr || list.People() != since->list.People();
  // Which person goes into which entry.
  std::vector<const Person*> entry(kMaxEntries, nullptr);
  std::vector<bool> keep(kMaxEntries, false);
  if (edited) {
    for (int i = 0; i < list.Size() && i < kMaxEntries; ++i)
      entry[static_cast<std::size_t>(i)] = &list.People()[static_cast<std::size_t>(i)];
  } else {
    std::vector<const Person*> homeless;
    for (const Person& person : list.People()) {
      const auto at = std::find(since->entry_person.begin(), since->entry_person.end(), person.id);
      if (at != since->entry_person.end())
        entry[static_cast<std::size_t>(at - since->entry_person.begin())] = &person;
      else
        homeless.push_back(&person);
    }
    for (int n = 0; n < kMaxEntries; ++n)
      keep[static_cast<std::size_t>(n)] = since->entry_kept[static_cast<std::size_t>(n)];
    // A person without an entry of their own (they come last in the list) takes the entries after the
    // last one that holds anything, so that the list reads back in its order; none when there is no room.
    int last_held = 0;
    for (int n = 1; n <= kMaxEntries; ++n) {
      for (int field = 0; field < kFieldCount; ++field)
        if (!held_value(EntryKey(static_cast<Field>(field), n)).value_or(QByteArray()).isEmpty())
          last_held = n;
      if (entry[static_cast<std::size_t>(n - 1)] != nullptr || keep[static_cast<std::size_t>(n - 1)])
        last_held = n;
    }
    for (std::size_t next = 0; next < homeless.size() && last_held < kMaxEntries; ++next)
      entry[static_cast<std::size_t>(last_held++)] = homeless[next];
  }

  const Person* chosen = list.Chosen();
  put(kKeyPeopleYou, chosen != nullptr ? chosen->id.Text() : QString());
  for (int n = 1; n <= kMaxEntries; ++n) {
    const std::size_t i = static_cast<std::size_t>(n - 1);
    if (keep[i]) continue;
    const Person* person = entry[i];
    put(EntryKey(kFieldId, n), person != nullptr ? person->id.Text() : QString());
    put(EntryKey(kFieldName, n), person != nullptr ? PeopleList::CleanName(person->name) : QString());
    put(EntryKey(kFieldBirth, n), person != nullptr ? FormatMoment(person->birth) : QString());
  }
  if (!changes.empty()) file.WriteStrings(kPeopleSection, changes);
}

}  // namespace zentrova::app
