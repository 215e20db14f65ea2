/*
 * Fills the seven memory types from the database table, or falls back to the built-in ones as a
 * whole, never a mix of the two, with the failure and perhaps a message beside them.
 */
#include "app/content/memory_types.h"

#include <string_view>
#include <vector>

#include "app/content/database_messages.h"
#include "model/memory_titles.h"

namespace zentrova::app {
namespace {

// A view need not end in a zero byte, so its length is passed along.
QString FromUtf8(std::string_view text) {
  return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

}  // namespace

view::MemoryArray BuiltInMemories(bool english) {
  view::MemoryArray memories;
  for (std::size_t n = 0; n < memories.size(); ++n) {
    memories[n].STitle = FromUtf8(english ? model::MemoryTitlesEn[n] : model::MemoryTitlesRu[n]);
    memories[n].SShort = FromUtf8(english ? model::MemoryShortEn[n] : model::MemoryShortRu[n]);
    memories[n].CColor = model::MemoryColors[n];
  }
  return memories;
}

MemoryLoad LoadMemories(data::TDataModuleDM* dm, bool english) {
  MemoryLoad load;
  if (dm == nullptr) {
    load.memories = BuiltInMemories(english);
    // No message goes with this failure: there is no data module to ask whether it is news.
    load.failure = data::DatabaseFailure{data::FailureKind::kNoConnection, {}, {}, {}};
    return load;
  }
  std::optional<data::DatabaseFailure> failure;
  try {
    const std::vector<data::MemoryTexts> rows = dm->LoadMemoryTable();
    // A short table is treated like an unreadable one: five rows give the detail "the table has 5
    // rows, seven are needed".
    if (rows.size() < load.memories.size()) {
      failure =
          data::DatabaseFailure{data::FailureKind::kBadContent, dm->DatabasePath(), "memory",
                                "the table has " + std::to_string(rows.size()) + " rows, seven are needed"};
    } else {
      for (std::size_t n = 0; n < load.memories.size(); ++n) {
        const data::MemoryTexts& row = rows[n];
        view::TMemory& m = load.memories[n];
        m.STitle = QString::fromStdString(english ? row.title_eng : row.title);
        m.SShort = QString::fromStdString(english ? row.short_eng : row.short_name);
        m.SDescript = QString::fromStdString(english ? row.descript_eng : row.descript);
        m.CColor = row.Color();
      }
      // The only way out with database texts; failure and message stay unset.
      return load;
    }
  } catch (const data::DatabaseError& error) {
    failure = error.Failure();
  }
  load.memories = BuiltInMemories(english);
  load.failure = failure;
  // `failure` is set on both paths that lead here, the short table and the caught error, so it can
  // be dereferenced.
  if (dm->FirstReport(*failure)) load.message = DatabaseMessage(*failure, english);
  return load;
}

}  // namespace zentrova::app
