/*
 * Reads the system default locale's English language name and tests it for the choice of language.
 */
#include <windows.h>

#include "model/language.h"
#include "platform/system_language.h"

namespace zentrova::platform {

std::string SystemLanguageEnglishName() {
  wchar_t buffer[19] = {};
  const int n = GetLocaleInfoW(LOCALE_SYSTEM_DEFAULT, LOCALE_SENGLANGUAGE, buffer, 19);
  // Zero means failure, including a name over 18 characters, which leaves no room for the
  // terminator.
  if (n <= 0) return {};
  std::string name;
  for (const wchar_t* p = buffer; *p; ++p) name.push_back(*p < 128 ? static_cast<char>(*p) : '?');
  return name;
}

bool DetectLanguage() { return model::IsRussianLanguageName(SystemLanguageEnglishName()); }

}  // namespace zentrova::platform
