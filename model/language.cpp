/*
 * Matches a language name against three fixed names, exactly and case-sensitively.
 */
#include "model/language.h"

namespace zentrova::model {

bool IsRussianLanguageName(std::string_view name) {
  for (std::string_view russian : {"Russian", "Belarusian", "Ukrainian"})
    if (name == russian) return true;
  return false;
}

}  // namespace zentrova::model
