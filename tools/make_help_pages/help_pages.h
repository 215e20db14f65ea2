#pragma once
// The help pages as the help is compiled from them: the names of the memory types filled in from the
// content database, so that the help can never name a type otherwise than the program shows it, and the
// Russian pages set with the one rule of Russian typography.

#include <array>
#include <string>

namespace zentrova::tools {

struct TypeNames {
  std::string short_name, title;  // the strip's short name and the full title, in the page's language
  std::string colour;             // "#rrggbb"
};

// `page` with every "{{short:N}}", "{{title:N}}" and "{{colour:N}}" (N 0..6) replaced by type N's names;
// for a Russian page the text between tags (not inside <code>) also gets the typography rule, its line
// breaks read as blanks. Throws std::runtime_error for a placeholder it does not know.
std::string MakeHelpPage(const std::string& page, const std::array<TypeNames, 7>& types, bool russian);

}  // namespace zentrova::tools
