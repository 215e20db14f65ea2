#pragma once
// The desktop program's views of the machine: its wall clock and its own location.

#include <filesystem>

#include "app/clock.h"

namespace zentrova::platform {

// The local wall time of the system clock, to the millisecond.
class SystemClock : public app::Clock {
 public:
  model::Moment Now() const override;
};

// The program's own full path, as the operating system reports it (not argv[0], not the current
// directory). REQUIRES: a QCoreApplication exists.
std::filesystem::path ProgramPath();

}  // namespace zentrova::platform
