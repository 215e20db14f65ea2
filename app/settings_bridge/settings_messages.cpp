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

QString SettingsProblemsMessage(const SettingsReading& reading, const QString& path, const UiTexts& t) {
  if (reading.problems.empty()) return {};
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
  return paragraphs.join(QStringLiteral("\n\n"));
}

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
  if (!std::filesystem::remove(note, error) || error) return {};
  const std::string_view bytes = read.bytes;
  if (!bytes.starts_with(kNoteHeading) || bytes.size() == kNoteHeading.size()) return {};
  const std::string settings(bytes.substr(kNoteHeading.size()));
  const QString path = QDir::toNativeSeparators(QFile::decodeName(QByteArray::fromStdString(settings)));
  return texts.settings_not_saved_at_end.arg(path);
}

}  // namespace zentrova::app
