#pragma once
// The contents of one owner-drawn list: a fixed number of rows, each a text and an optional small integer
// object. The advice list keeps the mood class in its title rows' objects, the points list the compared
// type's memory index; text rows have none. The panels paint it and the Word export reads it as shown.
// Rows alternate: even rows are title rows, odd rows text rows.

#include <QString>
#include <optional>
#include <vector>

namespace zentrova::view {

inline constexpr int kHintRowCount = 14;
inline constexpr int kPointRowCount = 12;

struct ListRow {
  QString text;
  std::optional<int> object;
  friend bool operator==(const ListRow&, const ListRow&) = default;
};

class ListRows {
 public:
  explicit ListRows(int count = 0) : rows_(static_cast<std::size_t>(count)) {}

  int Count() const { return static_cast<int>(rows_.size()); }
  // REQUIRES: 0 <= row < Count() for the three below.
  const QString& Text(int row) const { return rows_.at(static_cast<std::size_t>(row)).text; }
  std::optional<int> Object(int row) const { return rows_.at(static_cast<std::size_t>(row)).object; }
  void Set(int row, QString text, std::optional<int> object = std::nullopt);
  // Every text empty and every object gone, as before the first fill.
  void Clear();

  static bool IsTitleRow(int row) { return row % 2 == 0; }

  friend bool operator==(const ListRows&, const ListRows&) = default;

 private:
  std::vector<ListRow> rows_;
};

}  // namespace zentrova::view
