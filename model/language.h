#pragma once
// The language test shared by both programs and the month-name tables.

#include <array>
#include <string_view>

namespace zentrova::model {

// True when `english_language_name` (the system language's English name, as the platform reports it)
// is exactly "Russian", "Belarusian" or "Ukrainian". Names longer than 18 characters never match, as
// the platform's name buffer holds 18 characters.
bool IsRussianLanguageName(std::string_view english_language_name);

// Months 1 to 12 at indices 0 to 11, UTF-8. September is "Sep" in English.
inline constexpr std::array<std::string_view, 12> MonthNamesEn = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                                                  "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
inline constexpr std::array<std::string_view, 12> MonthNamesRu = {"Янв", "Фев", "Мар", "Апр", "Май", "Июн",
                                                                  "Июл", "Авг", "Сен", "Окт", "Ноя", "Дек"};

}  // namespace zentrova::model
