/*
 * Builds the message about unusable settings by matching each problem's key to a sentence on what
 * now applies, and joins heading and sentences with blank lines.
 */
#include "app/settings_messages.h"

#include <QStringList>
#include <string_view>

namespace zentrova::app {

QString SettingsProblemsMessage(const SettingsReading& reading, const QString& path, const UiTexts& t) {
  if (reading.problems.empty()) return {};
  const StoredSettings& values = reading.values;
  QStringList paragraphs{t.settings_bad_heading.arg(path)};
  for (const SettingsProblem& problem : reading.problems) {
    // A string_view makes the comparisons below go by the characters, not by the pointers.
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
    // The three texts go in with one call, so a "%1" inside the file's own value is not taken for
    // a placeholder.
    paragraphs << t.settings_bad_value.arg(QString::fromLatin1(problem.key), problem.value, done);
  }
  return paragraphs.join(QStringLiteral("\n\n"));
}

}  // namespace zentrova::app
