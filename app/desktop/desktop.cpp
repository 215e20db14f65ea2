/*
 * Forwards the program's desktop requests to the platform functions and to Qt, and keeps no state
 * between calls.
 */
#include "app/desktop/desktop.h"

#include <QDesktopServices>
#include <utility>

#include "app/favourable/tray_notifier.h"
#include "platform/desktop_files.h"
#include "platform/desktop_notifier.h"
#include "platform/system_language.h"

namespace zentrova::app {
namespace {

class RealDesktop final : public Desktop {
 public:
  bool RussianSystem() const override { return platform::DetectLanguage(); }
  std::filesystem::path DocumentsFolder() const override { return platform::DocumentsFolder(); }
  bool OpenFile(const std::filesystem::path& file) override { return platform::OpenWithDesktop(file); }
  // openUrl's result is dropped, since the interface gives the caller no answer.
  void OpenAddress(const QUrl& address) override { QDesktopServices::openUrl(address); }
  // Hands this object itself to MakeTrayNotifier as the TrayDesktop it derives from; the tray
  // notifier that comes back is then given to MakeDesktopNotifier.
  std::unique_ptr<platform::DesktopNotifier> MakeNotifier(const QIcon& icon,
                                                          StandingTrayMessage standing) override {
    return platform::MakeDesktopNotifier(MakeTrayNotifier(*this, icon, std::move(standing)));
  }
};

}  // namespace

std::unique_ptr<Desktop> MakeRealDesktop() { return std::make_unique<RealDesktop>(); }

}  // namespace zentrova::app
