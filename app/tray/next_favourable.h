#pragma once
// The favourable window a glance at the tray names: the first of today's that has not yet closed.

#include <QString>
#include <cstdint>
#include <optional>

#include "model/forecast.h"
#include "model/moment.h"
#include "model/rhythm.h"

namespace zentrova::app {

// The first window of `type` in `view` that opens on the date of `now` and is still open at `now` or
// yet to come; none when today's have all closed. The same search as the points panel's.
// REQUIRES: type <= 6.
std::optional<model::FavourableWindow> NextFavourableToday(std::uint8_t type, model::ViewList view,
                                                           const model::Moment& birth,
                                                           const model::Moment& now);

// "14:20-15:05", or "14:20" for a time shown alone.
QString WindowSpan(const model::FavourableWindow& window);

}  // namespace zentrova::app
