#pragma once
// What the desktop program asks of the person's desktop: the system's language, where documents go, how a
// saved file and a web address are opened, whether it has a system tray and the reminders' notifier. The real
// one (MakeRealDesktop) is chosen once, in main; tests hand the program a fake. The word processor
// (app/export_flows/word_processor.h) and the screen saver's installer
// (app/screen_saver_install/saver_installer_factory.h) are services of their own.

#include <QUrl>
#include <filesystem>
#include <memory>

#include "app/favourable/tray_notifier.h"

namespace zentrova::app {

class Desktop : public TrayDesktop {
 public:
  // True for a Russian, Belarusian or Ukrainian system: the language of a first start.
  virtual bool RussianSystem() const = 0;
  // The person's documents folder, where calendar files go; empty when the system names none.
  virtual std::filesystem::path DocumentsFolder() const = 0;
  // Opens a saved file with the desktop's handler for its type; false when nothing opened it.
  virtual bool OpenFile(const std::filesystem::path& file) = 0;
  // Opens `address` (the maker's site) with the desktop's web browser; whether one did is not known.
  virtual void OpenAddress(const QUrl& address) = 0;
  // Whether it has a system tray, and the reminders' notifier: TrayDesktop.
};

// The desktop this program runs on.
std::unique_ptr<Desktop> MakeRealDesktop();

}  // namespace zentrova::app
