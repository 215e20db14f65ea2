#pragma once
// What the person is told about the settings file, in the interface's language, with the file's path:
// which values of it could not be used and what stands in for each; and that the settings of a session
// could not be saved when the session ended (a logout), told at the next start because nobody was there
// to answer a box at the time.

#include <QString>
#include <filesystem>

#include "app/settings/settings_file.h"
#include "app/texts/language_texts.h"

namespace zentrova::app {

// One paragraph per bad value, after a heading naming `path`; each switch is told as the reading left it
// (its default). Then one paragraph per person of the list who cannot be used, naming the entry and the
// person, and one when the list goes on beyond its largest number. Empty when the reading found nothing
// of the kind.
QString SettingsProblemsMessage(const SettingsReading& reading, const QString& path, const UiTexts& texts);

// The paragraph about one person of the list who cannot be used.
QString PersonProblemParagraph(const PersonProblem& problem, const UiTexts& texts);

// The note of settings left unsaved at a session's end: "unsaved-settings" in the program's folder of the
// user's state folder ($XDG_STATE_HOME when it is an absolute path, else ~/.local/state), a folder apart
// from the settings, so that it can be written when the settings cannot. Empty when neither names one.
std::filesystem::path UnsavedSettingsNotePath(const QString& xdg_state_home, const QString& home);
// The same, from this process's environment.
std::filesystem::path UnsavedSettingsNotePath();

// Tells that `settings` could not be written at the session's end without waiting for anybody: a line on
// standard error (the session's log) and the note at `note` for the next start, replacing an older one.
// False when the note could not be left either.
bool NoteUnsavedSettings(const std::filesystem::path& note, const std::filesystem::path& settings);

// The message of the note at `note`, once: the note is removed first, and one that cannot be removed is
// not told (it would be told at every start). Empty when there is no note, or none this program left.
// Never blocks, whatever is in the note's place.
QString TakeUnsavedSettingsNote(const std::filesystem::path& note, const UiTexts& texts);

}  // namespace zentrova::app
