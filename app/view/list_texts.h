#pragma once
// The fixed texts of the two list panels in either language.

#include <QString>

namespace zentrova::view {

// "General Info" / "Основные Советы": the advice header.
QString HintHeaderTitle(bool english);
// "and it's lucky Points" / "и его точки Удачи": the points header's second line.
QString PointHeaderSecondLine(bool english);
// "Favourable time:" / "Благоприятное время:": above the favourable time in the points header.
QString PointHeaderFavourableLabel(bool english);

}  // namespace zentrova::view
