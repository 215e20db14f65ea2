/*
 * Answers the program's requests to the desktop by handing each one to a platform or module
 * function. The one piece of state is the program's path, stored at construction and read when the
 * word processor or the saver installer is made; the other calls do not depend on it. Callers hold
 * the object as a Desktop, which MakeRealDesktop creates.
 */
#include "app/desktop.h"

#include <utility>

#include "app/export/word_automation.h"
#include "app/favourable/tray_notifier.h"
#include "app/modules/module_parts.h"
#include "platform/desktop_files.h"
#include "platform/desktop_notifier.h"
#include "platform/saver_install.h"
#include "platform/system_language.h"

namespace zentrova::app {
namespace {

class RealDesktop final : public Desktop {
 public:
  explicit RealDesktop(std::filesystem::path program_path) : program_path_(std::move(program_path)) {}

  bool RussianSystem() const override { return platform::DetectLanguage(); }
  std::filesystem::path DocumentsFolder() const override { return platform::DocumentsFolder(); }
  bool OpenFile(const std::filesystem::path& file) override { return platform::OpenWithDesktop(file); }
  // Passes on the program's folder, not its file: for /opt/z/app, parent_path() gives /opt/z.
  // OpenWithDesktop, which also serves OpenFile, goes along as a callback.
  std::unique_ptr<word::WordApplication> CreateWord(const QString& document_name) override {
    // The document engine is a module beside the program, loaded for each export.
    return modules::MakeModuleWord(program_path_.parent_path(), document_name, &platform::OpenWithDesktop);
  }
  std::unique_ptr<platform::SaverInstaller> MakeSaverInstaller() override {
    return platform::MakeSaverInstaller(platform::DefaultSaverInstallPaths(program_path_));
  }
  std::unique_ptr<platform::DesktopNotifier> MakeNotifier(const QIcon& icon,
                                                          StandingTrayMessage standing) override {
    return platform::MakeDesktopNotifier(MakeTrayNotifier(icon, std::move(standing)));
  }

 private:
  std::filesystem::path program_path_;
};

}  // namespace

std::unique_ptr<Desktop> MakeRealDesktop(const std::filesystem::path& program_path) {
  return std::make_unique<RealDesktop>(program_path);
}

}  // namespace zentrova::app
