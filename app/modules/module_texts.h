#pragma once
// What a person reads when a module cannot be used: the texts in one language (they live in the program's
// one table of interface texts, app/texts/language_texts.h) and the sentence made from a ModuleProblem.

#include <QString>

#include "app/modules/module_loader.h"

namespace zentrova::modules {

struct ModuleTexts {
  // The start of the line on the standard error when there is no sound.
  QString no_sound;
  // One per kind of problem, "%1" standing for the file's path: a folder that is not a full path; a file
  // that is missing, not a regular file, unreadable ("%2": the system's reason), not a module for this
  // computer, cut short ("%2": its size, "%3": the size its headers need), refused by the dynamic
  // loader ("%2": the loader's words), or without its entry point ("%2": the entry's name).
  QString not_absolute, missing, not_regular_file, unreadable, not_library, truncated, not_loaded, no_entry;
  // What to do where putting the file back in place would help.
  QString reinstall;
};

// Both languages' texts, chosen by the language switch.
struct ModuleTextLanguages {
  ModuleTexts english, russian;
  const ModuleTexts& In(bool english_texts) const { return english_texts ? english : russian; }
};

// Which file and what is wrong with it, and, where reinstalling the program would mend it (a missing or
// damaged file), the advice to do so. Empty for kNone.
QString ProblemText(const ModuleProblem& problem, const ModuleTexts& texts);

}  // namespace zentrova::modules
