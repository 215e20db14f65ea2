/*
 * Supplies the desktop services a program asks for, each from a hook the test may set and
 * otherwise from a default. Files opened by the default Word engine come back through OpenFile, so
 * they are recorded like those the program opens directly.
 */
#include "tests/support/test_desktop.h"

#include <QDateTime>

#include "app/export/ooxml_document.h"
#include "app/export/word_automation.h"
#include "platform/desktop_notifier.h"
#include "platform/saver_install.h"

namespace zentrova::testing {

bool TestDesktop::OpenFile(const std::filesystem::path& file) {
  // Recorded before the answer is known, so files that were refused are listed as well.
  opened.push_back(file);
  return open ? open(file) : open_answer;
}

std::unique_ptr<word::WordApplication> TestDesktop::CreateWord(const QString& document_name) {
  if (create_word) return create_word(document_name);
  if (documents.empty())
    throw word::WordError(word::WordError::Kind::kNoDocumentsFolder, "",
                          "the system names no documents folder");
  word::OoxmlOptions options;
  options.documents_folder = documents;
  options.now = [] { return QDateTime::currentDateTime(); };
  // The callback holds this desktop by pointer, so the desktop must outlive the Word application
  // made here.
  options.open = [this](const std::filesystem::path& file) { return OpenFile(file); };
  return std::make_unique<word::OoxmlApplication>(std::move(options), document_name);
}

std::unique_ptr<platform::SaverInstaller> TestDesktop::MakeSaverInstaller() {
  if (saver_installer) return saver_installer();
  return platform::MakeSaverInstaller(platform::DefaultSaverInstallPaths(program_path));
}

std::unique_ptr<platform::DesktopNotifier> TestDesktop::MakeNotifier(const QIcon& icon,
                                                                     app::StandingTrayMessage standing) {
  return notifier ? notifier(icon, std::move(standing)) : nullptr;
}

}  // namespace zentrova::testing
