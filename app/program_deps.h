#pragma once
// What the desktop program reads from outside, chosen once in main (tests hand in fakes).

#include <filesystem>

namespace zentrova::platform {
class Clock;
}

namespace zentrova::sound {
class SoundPlayer;
}

namespace zentrova::app {

class Desktop;
class HelpViewer;
class MessageBoxes;
class SaverInstallerFactory;
class WordProcessor;

struct ProgramDeps {
  const platform::Clock* clock = nullptr;  // REQUIRES: set; outlives the program objects
  MessageBoxes* messages = nullptr;        // REQUIRES: set; outlives the program objects
  Desktop* desktop = nullptr;              // REQUIRES: set; outlives the program objects
  // REQUIRES: set before a Word export or the screen saver's menu item is asked for; outlive the program
  // objects.
  WordProcessor* word = nullptr;
  SaverInstallerFactory* saver_installers = nullptr;
  std::filesystem::path program_path{};  // the program's own full path; companions lie beside it
  // A program without these has no sound or no help; REQUIRES: outlive the program objects.
  sound::SoundPlayer* sounds = nullptr;
  HelpViewer* help = nullptr;
};

}  // namespace zentrova::app
