#pragma once
// The one rule of Russian typography for every Russian text a person reads: no line may start with a dash,
// leave a one-letter word at its end, or part a number from the word it counts. The rule turns the blank
// at such a place into a no-break space (U+00A0). It is applied when the texts are built: the content
// database and the help pages at build time, the compiled-in tables of the interface and the screen saver
// when a Russian text is taken from them.

#include <string>
#include <string_view>

namespace zentrova::model {

// `text` (UTF-8) with a no-break space in place of the blank
//  - before a dash ("слово — слово"),
//  - after a word of one letter ("в доме", "и Вы", "С тех пор"),
//  - after a number that is a word of its own and before a word ("15 символов", "с 1900 года").
// Line breaks and every other character are kept; applying it twice gives the same text.
std::string RussianTypography(std::string_view text);

}  // namespace zentrova::model
