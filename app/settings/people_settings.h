#pragma once
// Where the settings file keeps the list of people. "Name" and "Birth" of the section "Zentrova" stay
// the chosen person ("you"), read and written as they always were, so that a copy of the program that
// knows one person only reads the chosen one and changes nothing else. Everybody, the chosen person
// included, is also an entry of the section "People":
//
//   [People]
//   You=<identity of the chosen person>
//   Id1=<identity>      Name1=<name>      Birth1=<moment, as "Birth">
//   Id2=...             Name2=...         Birth2=...
//
// numbered from 1 to PeopleList::kMaxPeople, one key a line. An entry whose three keys are missing or
// empty is a free place. "Name" and "Birth" win over the chosen person's own entry, which another copy
// does not update. An entry that cannot be used (its text is no UTF-8, its identity missing, malformed or
// that of an earlier entry, its name or birth missing, its birth no real moment, before 1900 or not on a
// whole minute) costs that person alone: it is told, left out of the list, and kept in the file as it is
// until the list is next edited (a person added, changed or removed), which rewrites the entries from
// the list. Entries numbered beyond the maximum are never read nor written: they are told and kept.
//
// A file without the section and with at most one person gets none: "Name" and "Birth" say it all, and
// that person's identity is made anew at each reading until the section is first written (`keep_ids` of
// WritePeople).

#include <QByteArray>
#include <QLocale>
#include <QString>
#include <optional>
#include <vector>

#include "app/people/people_list.h"
#include "app/settings/ini_file.h"

namespace zentrova::app {

struct StoredSettings;

inline constexpr char kPeopleSection[] = "People";
inline constexpr char kKeyPeopleYou[] = "You";
// Each entry's keys: the prefix and the entry's number, "Id7", "Name7", "Birth7".
inline constexpr char kKeyPersonId[] = "Id";
inline constexpr char kKeyPersonName[] = "Name";
inline constexpr char kKeyPersonBirth[] = "Birth";

// What makes one entry unusable.
enum class PersonDamage {
  kNotText,       // a value that is no UTF-8 text
  kMissingId,     // no identity
  kBadId,         // an identity that is no 36-character UUID
  kSameId,        // the identity of an earlier entry (`same_as`)
  kMissingName,   // no name
  kMissingBirth,  // no birth
  kBadBirth,      // a birth that is no real moment, before 1900, or not on a whole minute
  kNoRoom,        // a whole entry left out because the chosen person, known from "Name" and "Birth"
                  // only, took the last of the PeopleList::kMaxPeople places
};

struct PersonProblem {
  int entry = 0;  // the entry's number
  PersonDamage damage = PersonDamage::kMissingName;
  QString name;     // the entry's name as far as it reads, at most 100 characters; empty when none
  QString value;    // kBadId, kBadBirth: the text that cannot be used, at most 100 characters
  int same_as = 0;  // kSameId: the entry that has the identity first
};

// What one reading found of the people.
struct PeopleReading {
  PeopleList list;                      // the usable entries in their order, and the chosen person
  std::vector<PersonProblem> problems;  // in the entries' order
  // The file holds entries numbered beyond the maximum: they are told, and never read nor written.
  bool beyond_maximum = false;
  // Per entry number 1..kMaxPeople (index n - 1): the identity of the listed person it holds, and
  // whether it is kept as it is (damaged, or left out for room).
  std::vector<std::optional<PersonId>> entry_person;
  std::vector<bool> entry_kept;
  bool held_section = false;        // the file holds a key of "People"
  bool chosen_birth_known = false;  // "Birth" held a usable moment
};

// Reads the section "People" of `values`, with `top` the values already read from "Name" and "Birth"
// (its name, birth and your). The chosen person is the one of "Name" and "Birth" when a birth is known:
// the entry "You" names takes them; when it names no usable entry, the first entry of the same name and
// birth is theirs; else they come last in the list (with the identity of "You" when it is a free one).
// Without a known birth the entry "You" names is "you".
// `locale` and `current_year` read births as "Birth" is read (ParseMoment).
PeopleReading ReadPeople(const IniValues& values, const StoredSettings& top, const QLocale& locale,
                         int current_year);

// Sets the name, birth and your of `settings` to the chosen person of `list`; with nobody, an empty name
// and no birth known.
void ApplyChosen(const PeopleList& list, StoredSettings& settings);

// Writes `list` into the section "People", each key only when its value differs from the file's: a list
// as it was read leaves the file as it was. `since` is the reading at start (nullptr: none, every entry is
// written from the list). Kept entries stay as they are unless the list's people differ from the reading's
// (an addition, change, removal or reordering). Writes nothing for a list of at most one person into a file
// without the section, unless `keep_ids`. When the list has become empty, "Name" and "Birth" of
// "Zentrova" are emptied, so that the removed person does not return as the chosen one. The first write
// that fails throws its SettingsError, as WriteSettings does.
void WritePeople(IniFile& file, const PeopleList& list, const PeopleReading* since, bool keep_ids = false);

}  // namespace zentrova::app
