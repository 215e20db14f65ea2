/*
 * Holds the English and Russian titles and short names, all indexed by memory type, so the four
 * tables must keep the same order.
 */
#include "model/memory_titles.h"

namespace zentrova::model {

const std::array<std::string_view, 7> MemoryTitlesRu = {
    "Моторный Тип (СПОРТ)",
    "Чувственный Тип (МУЗЫКА)",
    "Образный Тип (ИСКУССТВО)",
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

// Index 3 is "Mind" here and "Logical Type (SCIENCE)" in the titles.
const std::array<std::string_view, 7> MemoryShortEn = {"Body", "Ear", "Art", "Mind", "Aims", "Plan", "Faith"};

const std::array<std::string_view, 7> MemoryShortRu = {"Тело", "Слух", "Арт", "Ум", "Цели", "План", "Вера"};

}  // namespace zentrova::model
