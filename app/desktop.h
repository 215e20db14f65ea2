#pragma once
// What the desktop program asks of the person's desktop: the system's language, where documents go, how a
// saved file is opened, the word processor, the screen saver's installer, whether it has a system tray and
// the reminders' notifier. The real one (MakeRealDesktop) is chosen once, in main; tests hand the program a
// fake.

#include <QIcon>
#include <QString>
#include <filesystem>
#include <memory>

#include "app/favourable/tray_notifier.h"

namespace zentrova::platform {
class DesktopNotifier;
class SaverInstaller;
}  // namespace zentrova::platform

namespace zentrova::word {
class WordApplication;
}

namespace zentrova::app {

class Desktop : public TrayDesktop {
 public:
  // True for a Russian, Belarusian or Ukrainian system: the language of a first start.
  virtual bool RussianSystem() const = 0;
  // The person's documents folder, where calendar files go; empty when the system names none.
  virtual std::filesystem::path DocumentsFolder() const = 0;
  // Opens a saved file with the desktop's handler for its type; false when nothing opened it.
  virtual bool OpenFile(const std::filesystem::path& file) = 0;
  // The word processor holding one new document named `document_name`. Throws word::WordError, or
  // modules::ModuleError when the Word module cannot be used.
  virtual std::unique_ptr<word::WordApplication> CreateWord(const QString& document_name) = 0;
  // The screen saver's installer.
  virtual std::unique_ptr<platform::SaverInstaller> MakeSaverInstaller() = 0;
  // Whether it has a system tray, and the reminders' notifier: TrayDesktop.
};

// The desktop this program runs on, for the program at `program_path`. The word processor is the document
// engine of the Word module beside the program (app/modules/module_loader.h).
std::unique_ptr<Desktop> MakeRealDesktop(const std::filesystem::path& program_path);

}  // namespace zentrova::app
