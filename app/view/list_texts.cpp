/*
 * Picks the English or Russian wording of the panels' fixed texts by a flag; the literals are
 * built at compile time, so nothing is translated at run time.
 */
#include "app/view/list_texts.h"

namespace zentrova::view {

QString HintHeaderTitle(bool english) {
  return english ? QStringLiteral("General Info") : QStringLiteral("Основные Советы");
}

QString PointHeaderSecondLine(bool english) {
  return english ? QStringLiteral("and it's lucky Points") : QStringLiteral("и его точки Удачи");
}

QString PointHeaderFavourableLabel(bool english) {
  return english ? QStringLiteral("Favourable time:") : QStringLiteral("Благоприятное время:");
}

}  // namespace zentrova::view
