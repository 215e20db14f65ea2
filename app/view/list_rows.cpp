/*
 * Fills and empties rows in place, so neither operation changes the row count; Set throws on a row
 * out of range.
 */
#include "app/view/list_rows.h"

#include <utility>

namespace zentrova::view {

void ListRows::Set(int row, QString text, std::optional<int> object) {
  ListRow& r = rows_.at(static_cast<std::size_t>(row));
  r.text = std::move(text);
  r.object = object;
}

void ListRows::Clear() {
  for (ListRow& r : rows_) r = ListRow{};
}

}  // namespace zentrova::view
