#pragma once
// The real desktop, except that the system speaks English: the benches measure one language whatever the
// machine's. It hands out the real word processor and the real screen saver's installers too.

#include <filesystem>
#include <memory>

#include "app/desktop/desktop.h"
#include "app/export/word_automation.h"
#include "app/export_flows/word_processor.h"
#include "app/screen_saver_install/saver_installer_factory.h"
#include "platform/desktop_notifier.h"
#include "platform/saver_install.h"

namespace zentrova::bench {

class EnglishDesktop final : public app::Desktop,
                             public app::WordProcessor,
                             public app::SaverInstallerFactory {
 public:
  explicit EnglishDesktop(const std::filesystem::path& program_path)
      : real_(app::MakeRealDesktop()),
        word_(app::MakeModuleWordProcessor(program_path)),
        saver_installers_(app::MakeRealSaverInstallerFactory(program_path)) {}
  bool RussianSystem() const override { return false; }
  std::filesystem::path DocumentsFolder() const override { return real_->DocumentsFolder(); }
  bool OpenFile(const std::filesystem::path& file) override { return real_->OpenFile(file); }
  void OpenAddress(const QUrl& address) override { real_->OpenAddress(address); }
  std::unique_ptr<word::WordApplication> CreateWord(const QString& name) override {
    return word_->CreateWord(name);
  }
  std::unique_ptr<platform::SaverInstaller> MakeSaverInstaller() override {
    return saver_installers_->MakeSaverInstaller();
  }
  std::unique_ptr<platform::DesktopNotifier> MakeNotifier(const QIcon& icon,
                                                          app::StandingTrayMessage standing) override {
    return real_->MakeNotifier(icon, std::move(standing));
  }

 private:
  std::unique_ptr<app::Desktop> real_;
  std::unique_ptr<app::WordProcessor> word_;
  std::unique_ptr<app::SaverInstallerFactory> saver_installers_;
};

}  // namespace zentrova::bench
