#pragma once
// One memory type as the main window keeps it: texts in the current language, colour and current percent.

#include <QString>
#include <array>
#include <cstdint>

#include "model/win_color.h"

namespace zentrova::view {

struct TMemory {
  QString STitle;              // full title
  QString SShort;              // short name on the strip button
  QString SDescript;           // description
  model::WinColor CColor = 0;  // Windows colour value: red in the low byte
  std::uint8_t BPercent = 0;   // current percent, 0..100
};

using MemoryArray = std::array<TMemory, 7>;

}  // namespace zentrova::view
