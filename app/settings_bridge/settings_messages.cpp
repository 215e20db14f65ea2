/*
 * Turns what a reading of the settings found wrong into one text for a box, and passes word of
 * unsaved settings from one run to the next through a small file. SettingsProblemsMessage puts the
 * paragraphs together, asking PersonProblemParagraph for those about people. NoteUnsavedSettings
 * writes a fixed heading followed by the path, and TakeUnsavedSettingsNote accepts only a file
 * that begins with that same heading, so the two must change together.
 */
#include "app/settings_bridge/settings_messages.h"

#include <QDir>
#include <QFile>
#include <QStringList>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>
#include <string_view>
#include <system_error>

#include "platform/file_replace.h"

namespace zentrova::app {
namespace {

// The note's first line; the settings file's path (its bytes as they are) follows.
constexpr std::string_view kNoteHeading = "Zentrova: settings not saved at the end of a session\n";
constexpr std::size_t kNoteMaxBytes = 8192;

}  // namespace

QString PersonProblemParagraph(const PersonProblem& problem, const UiTexts& t) {
  QString what;
  // There is no default case: a damage without a case here would leave `what` empty, so a new one
  // needs its own text.
  switch (problem.damage) {
    case PersonDamage::kNotText:
      what = t.settings_person_not_text;
      break;
    case PersonDamage::kMissingId:
      what = t.settings_person_no_id;
      break;
    case PersonDamage::kBadId:
      what = t.settings_person_bad_id.arg(problem.value);
      break;
    case PersonDamage::kSameId:
      what = t.settings_person_same_id.arg(problem.same_as);
      break;
    case PersonDamage::kMissingName:
      what = t.settings_person_no_name;
      break;
    case PersonDamage::kMissingBirth:
      what = t.settings_person_no_birth;
      break;
    case PersonDamage::kBadBirth:
      what = t.settings_person_bad_birth.arg(problem.value);
      break;
    case PersonDamage::kNoRoom:
      what = t.settings_person_no_room.arg(PeopleList::kMaxPeople);
      break;
  }
  const QString who =
      problem.name.isEmpty() ? t.settings_person_unnamed : t.settings_person_named.arg(problem.name);
  // One call with all three strings, so text already filled in is not searched again: a person
  // named "%3" appears as such, where chained calls would put the next value there.
  return t.settings_bad_person.arg(QString::number(problem.entry), who, what);
}

QString SettingsProblemsMessage(const SettingsReading& reading, const QString& path, const UiTexts& t) {
  const PeopleReading& people = reading.people;
  if (reading.problems.empty() && people.problems.empty() && !people.beyond_maximum) return {};
  const StoredSettings& values = reading.values;
  QStringList paragraphs{t.settings_bad_heading.arg(path)};
  for (const SettingsProblem& problem : reading.problems) {
    const std::string_view key = problem.key;
    QString done;
    if (key == kKeyBirth) {
      done = t.settings_bad_birth;
    } else if (key == kKeyLeft || key == kKeyTop) {
      done = t.settings_bad_place;
    } else {
      // A key not listed below would be told as on. With kKeySound bad and values.sound false,
      // only the third test matches and the text is the one for off.
      bool on = true;
      if (key == kKeyShow) on = values.show;
      if (key == kKeyDescript) on = values.descript;
      if (key == kKeySound) on = values.sound;
      if (key == kKeyEnglish) on = values.english;
      if (key == kKeyRemind) on = values.remind;
      done = t.settings_bad_switch.arg(on ? t.settings_switch_on : t.settings_switch_off);
    }
    paragraphs << t.settings_bad_value.arg(QString::fromLatin1(problem.key), problem.value, done);
  }
  for (const PersonProblem& problem : people.problems) paragraphs << PersonProblemParagraph(problem, t);
  if (people.beyond_maximum) paragraphs << t.settings_people_beyond.arg(PeopleList::kMaxPeople);
  return paragraphs.join(QStringLiteral("\n\n"));
}

// A relative $XDG_STATE_HOME of "state" with a home of "/home/u" gives
// "/home/u/.local/state/zentrova/unsaved-settings".
std::filesystem::path UnsavedSettingsNotePath(const QString& xdg_state_home, const QString& home) {
  std::filesystem::path state;
  // The XDG rules ignore a relative $XDG_STATE_HOME.
  if (!xdg_state_home.isEmpty() && QDir::isAbsolutePath(xdg_state_home))
    state = QFile::encodeName(xdg_state_home).toStdString();
  else if (!home.isEmpty() && QDir::isAbsolutePath(home))
    state = std::filesystem::path(QFile::encodeName(home).toStdString()) / ".local" / "state";
  else
    return {};
  return state / "zentrova" / "unsaved-settings";
}

std::filesystem::path UnsavedSettingsNotePath() {
  return UnsavedSettingsNotePath(qEnvironmentVariable("XDG_STATE_HOME"), qEnvironmentVariable("HOME"));
}

bool NoteUnsavedSettings(const std::filesystem::path& note, const std::filesystem::path& settings) {
  std::fprintf(stderr, "Zentrova: could not write %s; the settings of this session have not been saved.\n",
               settings.c_str());
  // Stays 0 when the chain below stops before ReplaceFile, for an empty path or a folder that
  // cannot be made; the message then says there is no state folder.
  int error = 0;
  const bool left = !note.empty() && platform::MakeFolders(note.parent_path()) &&
                    platform::ReplaceFile(note, std::string(kNoteHeading) + settings.native(), &error);
  if (!left)
    std::fprintf(stderr, "Zentrova: could not leave the note %s for the next start either: %s\n",
                 note.c_str(), error != 0 ? std::strerror(error) : "no state folder");
  return left;
}

QString TakeUnsavedSettingsNote(const std::filesystem::path& note, const UiTexts& texts) {
  if (note.empty()) return {};
  const platform::SmallFile read = platform::ReadSmallFile(note, kNoteMaxBytes);
  if (read.state != platform::SmallFile::State::kRead) return {};
  std::error_code error;
  // remove gives false without an error when the file is already gone, so of two processes that
  // read the same note only the one that removed it tells it.
  if (!std::filesystem::remove(note, error) || error) return {};
  const std::string_view bytes = read.bytes;
  // A heading with no path after it counts as no note, since there would be no file to name.
  if (!bytes.starts_with(kNoteHeading) || bytes.size() == kNoteHeading.size()) return {};
  const std::string settings(bytes.substr(kNoteHeading.size()));
  const QString path = QDir::toNativeSeparators(QFile::decodeName(QByteArray::fromStdString(settings)));
  return texts.settings_not_saved_at_end.arg(path);
}

}  // namespace zentrova::app
