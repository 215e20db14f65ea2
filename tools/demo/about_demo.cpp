// A manual look at the About box and the screen saver's installation, outside the main window:
//   zentrova_about_demo about en|ru        shows the About box
//   zentrova_about_demo install <root> en|ru
//                                          runs ActionScreen with the real message boxes, installing the
//                                          saver of the build under <root>/usr/libexec/xscreensaver/ and
//                                          listing it in $HOME/.xscreensaver
// The link's address is printed instead of opened, and F1 prints the help keyword.

#include <QApplication>
#include <QFont>
#include <QTextStream>
#include <cstring>

#include "app/dialogs/about_box.h"
#include "app/dialogs/message_boxes.h"
#include "app/screen_saver_install/screen_saver_install.h"
#include "app/texts/language_texts.h"
#include "platform/fonts.h"
#include "platform/saver_install.h"

namespace {

int Usage() {
  QTextStream(stderr) << "usage: zentrova_about_demo about en|ru\n"
                         "       zentrova_about_demo install <root> en|ru\n";
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  QApplication application(argc, argv);
  zentrova::platform::RegisterWindowFonts();
  QApplication::setFont(QFont(QStringLiteral("Tahoma")));
  if (argc < 3) return Usage();
  const bool english = std::strcmp(argv[argc - 1], "en") == 0;
  const std::filesystem::path bin_dir(ZENTROVA_DEMO_BIN_DIR);

  if (std::strcmp(argv[1], "about") == 0 && argc == 3) {
    zentrova::app::AboutBoxDeps deps;
    deps.program_path = bin_dir / "Zentrova";
    deps.open_url = [](const QUrl& url) { QTextStream(stdout) << "open " << url.toString() << Qt::endl; };
    zentrova::app::TFormAbout about(deps, nullptr);
    about.ApplyTexts(zentrova::app::TextsFor(english));
    about.SetHelpRequest(
        [](const QString& keyword) { QTextStream(stdout) << "help " << keyword << Qt::endl; });
    return about.exec() == QDialog::Accepted ? 0 : 1;
  }
  if (std::strcmp(argv[1], "install") == 0 && argc == 4) {
    const std::filesystem::path root = std::filesystem::absolute(argv[2]);
    zentrova::platform::SaverInstallPaths paths =
        zentrova::platform::DefaultSaverInstallPaths(bin_dir / "Zentrova");
    paths.installed_file = root / std::filesystem::path(paths.installed_file).relative_path();
    const auto installer = zentrova::platform::MakeSaverInstaller(paths);
    const auto boxes = zentrova::app::MakeQtMessageBoxes();
    zentrova::app::ActionScreen(*installer, *boxes, english);
    return 0;
  }
  return Usage();
}
