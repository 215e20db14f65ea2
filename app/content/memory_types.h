#pragma once
// The seven memory types for the main window: from the content database when its memory table can be
// read, else the built-in titles, short names and colours that the screen saver shows too, so that the
// clock, the dial, the strip and the percents stay right whatever happened to the file.

#include <QString>
#include <optional>

#include "app/data/data_module.h"
#include "app/view/memory_record.h"

namespace zentrova::app {

// The built-in table in the chosen language: titles, short names and colours; no descriptions; percents 0.
view::MemoryArray BuiltInMemories(bool english);

struct MemoryLoad {
  view::MemoryArray memories;                    // texts and colours; every BPercent is 0
  std::optional<data::DatabaseFailure> failure;  // set when the built-in table stands in
  std::optional<QString> message;                // the box to show now, when the failure is news
};

// Loads the memory table in the chosen language. Any failure (no data module, no connection, a missing
// table, a bad cell, fewer than seven rows) gives the built-in table; its message is set only the first
// time that failure is offered for reporting (TDataModuleDM::FirstReport), never for a failed open, which
// start-up has reported. More than seven rows: the first seven in _id order.
MemoryLoad LoadMemories(data::TDataModuleDM* dm, bool english);

}  // namespace zentrova::app
