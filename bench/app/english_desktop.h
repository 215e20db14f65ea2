#pragma once
// The real desktop, except that the system speaks English: the benches measure one language whatever the
// machine's.

#include <filesystem>
#include <memory>

#include "app/desktop.h"
#include "app/export/word_automation.h"
#include "platform/desktop_notifier.h"
#include "platform/saver_install.h"

namespace zentrova::bench {

class EnglishDesktop final : public app::Desktop {
 public:
  explicit EnglishDesktop(const std::filesystem::path& program_path)
      : real_(app::MakeRealDesktop(program_path)) {}
  bool RussianSystem() const override { return false; }
  std::filesystem::path DocumentsFolder() const override { return real_->DocumentsFolder(); }
  bool OpenFile(const std::filesystem::path& file) override { return real_->OpenFile(file); }
  std::unique_ptr<word::WordApplication> CreateWord(const QString& name) override {
    return real_->CreateWord(name);
  }
  std::unique_ptr<platform::SaverInstaller> MakeSaverInstaller() override {
    return real_->MakeSaverInstaller();
  }
  std::unique_ptr<platform::DesktopNotifier> MakeNotifier(const QIcon& icon,
                                                          app::StandingTrayMessage standing) override {
    return real_->MakeNotifier(icon, std::move(standing));
  }

 private:
  std::unique_ptr<app::Desktop> real_;
};

}  // namespace zentrova::bench
