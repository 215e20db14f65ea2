#pragma once
// The system language, as both programs choose their texts by it.

#include <string>

namespace zentrova::platform {

// The English name of the system's language ("Russian", "English", ...); empty when it cannot be read.
// Linux: the language of the process locale (LANG/LC_ALL/LC_MESSAGES) as Qt names it. Windows: the
// system default locale's LOCALE_SENGLANGUAGE read into a buffer of 19 characters.
std::string SystemLanguageEnglishName();

// True when the system language is Russian, Belarusian or Ukrainian.
bool DetectLanguage();

}  // namespace zentrova::platform
