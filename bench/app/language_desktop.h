#pragma once
// For the benches that drive the whole program: the real desktop in the language asked for, which opens no
// saved file (so that no document opens on the machine; its Word is the build's module, whose documents
// are saved and left unopened too), and message boxes that print instead of asking.

#include <QString>
#include <QStringList>
#include <QUrl>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <utility>

#include "app/desktop/desktop.h"
#include "app/dialogs/message_boxes.h"
#include "app/export/word_automation.h"
#include "app/export_flows/word_processor.h"
#include "app/modules/module_parts.h"
#include "app/screen_saver_install/saver_installer_factory.h"
#include "platform/desktop_notifier.h"
#include "platform/saver_install.h"

namespace zentrova::bench {

class LanguageDesktop : public app::Desktop, public app::WordProcessor, public app::SaverInstallerFactory {
 public:
  LanguageDesktop(const std::filesystem::path& program_path, bool russian)
      : real_(app::MakeRealDesktop()),
        saver_installers_(app::MakeRealSaverInstallerFactory(program_path)),
        module_folder_(program_path.parent_path()),
        russian_(russian) {}
  bool RussianSystem() const override { return russian_; }
  std::filesystem::path DocumentsFolder() const override { return real_->DocumentsFolder(); }
  bool OpenFile(const std::filesystem::path&) override { return false; }
  void OpenAddress(const QUrl&) override {}
  std::unique_ptr<word::WordApplication> CreateWord(const QString& name) override {
    return modules::MakeModuleWord(
        module_folder_, name, [](const std::filesystem::path&) { return false; },
        [] { return QDateTime::currentDateTime(); });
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
  std::unique_ptr<app::SaverInstallerFactory> saver_installers_;
  std::filesystem::path module_folder_;
  bool russian_;
};

// Notices and errors go to the standard error; questions are answered no, choices with the last one.
class PrintingBoxes : public app::MessageBoxes {
 public:
  void Notice(const QString& t) override { std::fprintf(stderr, "%s\n", qPrintable(t)); }
  void Attention(const QString& t, const QString&) override { std::fprintf(stderr, "%s\n", qPrintable(t)); }
  bool Question(const QString&, const QString&) override { return false; }
  int Choose(const QString&, const QString&, const QStringList& choices) override {
    return int(choices.size()) - 1;
  }
  void DatabaseError(const QString& t) override { std::fprintf(stderr, "%s\n", qPrintable(t)); }
  void UncaughtError(const QString& t) override { std::fprintf(stderr, "%s\n", qPrintable(t)); }
};

}  // namespace zentrova::bench
