#pragma once
// What the desktop program reads from outside, injected once at start-up so that tests can stand in.

#include <filesystem>
#include <functional>

namespace zentrova::platform {
class Clock;
}

namespace zentrova::app {

class MessageBoxes;

struct ProgramDeps {
  const platform::Clock* clock = nullptr;  // REQUIRES: outlives the program objects
  MessageBoxes* messages = nullptr;        // REQUIRES: outlives the program objects
  std::filesystem::path program_path;      // the program's own full path; companions lie beside it
  std::function<bool()> detect_language;   // true for a Russian, Belarusian or Ukrainian system
};

}  // namespace zentrova::app
