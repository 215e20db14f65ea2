#include "app/tray/next_favourable.h"

#include <chrono>
#include <vector>

namespace zentrova::app {

std::optional<model::FavourableWindow> NextFavourableToday(std::uint8_t type, model::ViewList view,
                                                           const model::Moment& birth,
                                                           const model::Moment& now) {
  const model::Moment today = now.WithTimeOfDay(std::chrono::milliseconds(0));
  const std::vector<model::DayWindows> days = model::ForecastWindows(type, view, birth, today, 1);
  if (days.empty()) return std::nullopt;
  // The windows run in the order of the text, which is not always the order of the clock.
  std::optional<model::FavourableWindow> next;
  for (const model::FavourableWindow& window : days.front().windows) {
    if (window.end < now) continue;
    if (!next || window.start < next->start) next = window;
  }
  return next;
}

QString WindowSpan(const model::FavourableWindow& window) {
  // Written as the lists' heading, the documents and zentrova-calc write a window.
  return QString::fromStdString(model::FavourableTimeText({window}));
}

}  // namespace zentrova::app
