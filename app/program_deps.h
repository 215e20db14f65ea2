#pragma once
// What the desktop program reads from outside, injected once at start-up so that tests can stand in.

#include <QString>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>

namespace zentrova::platform {
class Clock;
class DesktopNotifier;
class SaverInstaller;
}  // namespace zentrova::platform

namespace zentrova::sound {
class SoundPlayer;
}

namespace zentrova::word {
class WordApplication;
}

namespace zentrova::app {

class HelpViewer;
class MessageBoxes;

struct ProgramDeps {
  const platform::Clock* clock = nullptr;   // REQUIRES: outlives the program objects
  MessageBoxes* messages = nullptr;         // REQUIRES: outlives the program objects
  std::filesystem::path program_path{};     // the program's own full path; companions lie beside it
  std::function<bool()> detect_language{};  // true for a Russian, Belarusian or Ukrainian system
  // The seams below may stay empty: no sound, no help, the desktop's word processor and installer.
  sound::SoundPlayer* sounds = nullptr;  // REQUIRES: outlives the program objects
  HelpViewer* help = nullptr;            // REQUIRES: outlives the program objects
  std::function<std::unique_ptr<word::WordApplication>(const QString& document_name)> create_word{};
  std::function<std::unique_ptr<platform::SaverInstaller>()> saver_installer{};
  // Where calendar files go (empty: the system's documents folder) and how a saved file is opened (empty:
  // the desktop's handler for its type); false when nothing opened it.
  std::filesystem::path documents_folder{};
  std::function<bool(const std::filesystem::path&)> open_file{};
  // Shows the reminders of favourable times (empty: the desktop's notification service, else the tray).
  std::function<std::unique_ptr<platform::DesktopNotifier>()> make_notifier{};
  // The monotonic milliseconds that plan the clock's ticks (empty: a steady clock started with the window).
  std::function<std::int64_t()> monotonic_ms{};
};

}  // namespace zentrova::app
