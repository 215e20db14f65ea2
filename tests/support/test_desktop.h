#pragma once
// A desktop of the test's own for the program: an English system unless told, documents in a folder the
// test names, files "opened" by recording them, and the notifier the test hands in. It stands in for the
// word processor too (the real OOXML engine saving into that folder) and for the screen saver's installer
// factory (the installer the test hands in). Nothing reaches the real desktop unless a test asks for it
// (open = &platform::OpenWithDesktop, notifier = the real notification service).

#include <QIcon>
#include <QUrl>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "app/desktop/desktop.h"
#include "app/export_flows/word_processor.h"
#include "app/screen_saver_install/saver_installer_factory.h"

namespace zentrova::testing {

class TestDesktop : public app::Desktop, public app::WordProcessor, public app::SaverInstallerFactory {
 public:
  TestDesktop() = default;
  explicit TestDesktop(std::filesystem::path documents_folder) : documents(std::move(documents_folder)) {}

  bool russian = false;
  // Empty: the system names no documents folder.
  std::filesystem::path documents;
  // Every file handed to OpenFile, in order, and the answer given (false: nothing opened it) unless
  // `open` answers instead.
  std::vector<std::filesystem::path> opened;
  bool open_answer = false;
  std::function<bool(const std::filesystem::path&)> open;
  // Every web address handed to OpenAddress, in order; none reaches a browser.
  std::vector<QUrl> addresses;
  // Empty: the OOXML engine saving into `documents` and opening through OpenFile.
  std::function<std::unique_ptr<word::WordApplication>(const QString&)> create_word;
  // Empty: the real installer over the program folder's default places.
  std::function<std::unique_ptr<platform::SaverInstaller>()> saver_installer;
  std::filesystem::path program_path;
  // Empty: no notifier (the reminders have nowhere to go).
  std::function<std::unique_ptr<platform::DesktopNotifier>(const QIcon&, app::StandingTrayMessage)> notifier;

  // Unset: the real answer of the display the test runs on.
  std::optional<bool> system_tray;
  bool RussianSystem() const override { return russian; }
  bool SystemTrayAvailable() const override {
    return system_tray ? *system_tray : app::Desktop::SystemTrayAvailable();
  }
  std::filesystem::path DocumentsFolder() const override { return documents; }
  bool OpenFile(const std::filesystem::path& file) override;
  void OpenAddress(const QUrl& address) override { addresses.push_back(address); }
  std::unique_ptr<word::WordApplication> CreateWord(const QString& document_name) override;
  std::unique_ptr<platform::SaverInstaller> MakeSaverInstaller() override;
  std::unique_ptr<platform::DesktopNotifier> MakeNotifier(const QIcon& icon,
                                                          app::StandingTrayMessage standing) override;
};

}  // namespace zentrova::testing
