/*
 * Carries one reading of the settings file through a session. Read keeps what it found in read_;
 * TellProblems turns that into boxes, and Write hands it on as the baseline for what has changed,
 * so both expect Read to have run first. A failed Write ends in a box, or at the session's end in
 * a note on disk that TellProblems of a later run picks up. The file's place is worked out anew
 * whenever it is needed, not cached.
 */
#include "app/settings_bridge/settings_bridge.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <exception>
#include <string>
#include <utility>

#include "app/dialogs/message_boxes.h"
#include "app/settings/ini_file.h"
#include "app/settings/settings_error.h"
#include "app/settings_bridge/settings_messages.h"
#include "platform/file_replace.h"
#include "platform/settings_location.h"

namespace zentrova::app {

SettingsBridge::SettingsBridge(std::filesystem::path program_path, MessageBoxes& boxes)
    : program_path_(std::move(program_path)), boxes_(boxes) {}

std::filesystem::path SettingsBridge::Path() const { return platform::SettingsFilePath(program_path_); }

StoredSettings SettingsBridge::Read(const SettingsDefaults& defaults) {
  StoredSettings read;
  read.left = defaults.left;
  read.top = defaults.top;
  read.birth = defaults.now;
  const std::filesystem::path path = Path();
  platform::RemoveStaleTemporaries(path);
  const IniFile file(path);
  read_ = ReadSettings(file, defaults, read);
  return read;
}

void SettingsBridge::TellProblems(const UiTexts& texts) const {
  // Opened afresh, so the size is judged as the file is now, while the problems told further down
  // are those read_ kept from the last Read.
  const IniFile file(Path());
  const QString path =
      QDir::toNativeSeparators(QFile::decodeName(QByteArray::fromStdString(file.Path().native())));
  if (file.TooLarge()) boxes_.Attention(texts.settings_too_large.arg(path), texts.attention_caption);
  const QString problems = SettingsProblemsMessage(read_, path, texts);
  if (!problems.isEmpty()) boxes_.Attention(problems, texts.attention_caption);
  // Taking the note also removes it from disk, so a second call has nothing more to tell about it.
  const QString unsaved = TakeUnsavedSettingsNote(UnsavedSettingsNotePath(), texts);
  if (!unsaved.isEmpty()) boxes_.Attention(unsaved, texts.attention_caption);
}

void SettingsBridge::Write(const StoredSettings& settings, const UiTexts& texts, bool session_ending,
                           const PeopleList* people, bool keep_ids) {
  try {
    IniFile file(Path());
    if (people != nullptr) {
      StoredSettings with_chosen = settings;
      ApplyChosen(*people, with_chosen);
      // The settings go first: if this throws, the list of people is not written at all.
      WriteSettings(file, with_chosen, &read_);
      WritePeople(file, *people, &read_.people, keep_ids);
    } else {
      WriteSettings(file, settings, &read_);
    }
  } catch (const SettingsError& error) {
    // The keys before the failing one are written. At the session's end nobody is there to answer a box:
    // the next start tells it.
    if (session_ending) {
      // The result is not needed here: a note that cannot be left is reported on standard error by
      // the call itself.
      NoteUnsavedSettings(UnsavedSettingsNotePath(), Path());
      return;
    }
    // The box names the file in the interface's language, not in the English of the error's own text.
    const std::string& path = error.UnwrittenPath();
    boxes_.UncaughtError(
        texts.settings_not_written.arg(QString::fromUtf8(path.empty() ? error.what() : path.c_str())));
  } catch (const std::exception& error) {
    if (session_ending) {
      NoteUnsavedSettings(UnsavedSettingsNotePath(), Path());
      return;
    }
    boxes_.UncaughtError(texts.settings_not_written.arg(QString::fromUtf8(error.what())));
  }
}

}  // namespace zentrova::app
