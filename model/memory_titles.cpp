#include "model/memory_titles.h"

namespace zentrova::model {

// The Russian title of type 2 carries a Latin "C" in "ИСКУСCТВО", as the screen saver's table does.
const std::array<std::string_view, 7> MemoryTitlesRu = {
    "Моторный Тип (СПОРТ)",
    "Чувственный Тип (МУЗЫКА)",
    "Образный Тип (ИСКУСCТВО)",
    "Логический Тип (НАУКА)",
    "Целевой Тип (РЕКЛАМА)",
    "Управленческий Тип (БИЗНЕС)",
    "Мировоззренческий Тип (РЕЛИГИЯ)",
};

const std::array<std::string_view, 7> MemoryTitlesEn = {
    "Motorical Type (SPORT)",          "Sensual Type (MUSIC)",      "Imaging Type (ART)",
    "Logical Type (SCIENCE)",          "Aiming Type (ADVERTISING)", "Managing Type (BUSINESS)",
    "Worldoutlooking Type (RELIGION)",
};

}  // namespace zentrova::model
