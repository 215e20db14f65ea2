#pragma once
// Between the main window and its settings file: the reading at the first show, the boxes about values
// that could not be used, and the writing at close with what the person is told when it fails. The window
// hands in its defaults and its values; the file, its place and the messages stay here.

#include <filesystem>

#include "app/settings/settings_file.h"
#include "app/texts/language_texts.h"

namespace zentrova::app {

class MessageBoxes;

class SettingsBridge {
 public:
  // `program_path`: the program's own full path, which decides where the settings file lies;
  // REQUIRES: `boxes` outlives the bridge.
  SettingsBridge(std::filesystem::path program_path, MessageBoxes& boxes);

  // The settings file, as the environment of the moment places it.
  std::filesystem::path Path() const;

  // Reads the file, `defaults` standing in for what is missing or bad, after removing the temporary files
  // of writes that a kill interrupted in an earlier run. The reading is kept: Tell and Write use it.
  StoredSettings Read(const SettingsDefaults& defaults);

  // Tells the person, in boxes of the interface's language: a file too large to read, the values of the
  // last Read that could not be used (the people who could not be used among them), and the settings an
  // earlier session's end could not write.
  void TellProblems(const UiTexts& texts) const;

  // The list of people of the last Read, the chosen person being the one of its "Name" and "Birth".
  const PeopleList& People() const { return read_.people.list; }

  // Writes `settings`, only the keys that changed since Read. With `people`, the chosen person of the
  // list stands for the name and birth of `settings`, and the list is written too (WritePeople, its
  // identities kept with `keep_ids`); without, the people's keys stay as they are. A failure is told in a
  // box naming the file in the interface's language; at the session's end (`session_ending`) nobody is
  // there to answer one, so it is noted for the next start instead. Never throws.
  void Write(const StoredSettings& settings, const UiTexts& texts, bool session_ending,
             const PeopleList* people = nullptr, bool keep_ids = false);

 private:
  std::filesystem::path program_path_;
  MessageBoxes& boxes_;
  SettingsReading read_;
};

}  // namespace zentrova::app
