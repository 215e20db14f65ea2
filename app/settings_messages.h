#pragma once
// The text of the box that tells the person which values of the settings file could not be used and what
// stands in for each, in the interface's language, with the file's path.

#include <QString>

#include "app/language_texts.h"
#include "app/settings/settings_file.h"

namespace zentrova::app {

// One paragraph per bad value, after a heading naming `path`; each switch is told as the reading left it
// (its default). Empty when the reading found no bad value.
QString SettingsProblemsMessage(const SettingsReading& reading, const QString& path, const UiTexts& texts);

}  // namespace zentrova::app
