/*
 * Turns the system locale Qt reports into an English language name and tests that name.
 */
#include <QLocale>

#include "model/language.h"
#include "platform/system_language.h"

namespace zentrova::platform {

std::string SystemLanguageEnglishName() {
  const QLocale::Language language = QLocale::system().language();
  // Neither value names a real language, so both give the empty name.
  if (language == QLocale::AnyLanguage || language == QLocale::C) return {};
  return QLocale::languageToString(language).toStdString();
}

bool DetectLanguage() { return model::IsRussianLanguageName(SystemLanguageEnglishName()); }

}  // namespace zentrova::platform
