// Writes a picture of the main window as the program shows it at its first start, for comparing the
// pixels of two builds byte for byte: the window of the build's content database, in English or Russian,
// at a fixed moment (15 June 2024, 10:30), grabbed once its first paint and the work queued after it are
// done. The screen's scale is Qt's (QT_SCALE_FACTOR); the platform is QT_QPA_PLATFORM (offscreen when
// unset). Run it with folders of its own (private_folders.sh), so that no settings of a person take part.
//   bench_window_shots OUTPUT.png en|ru

#include <QApplication>
#include <QFont>
#include <QImage>
#include <QPixmap>
#include <QTimer>
#include <QWidget>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <memory>

#include "app/application.h"
#include "app/desktop/desktop.h"
#include "app/main_window.h"
#include "app/modules/module_parts.h"
#include "app/startup.h"
#include "app/texts/language_texts.h"
#include "bench/app/language_desktop.h"
#include "platform/fonts.h"
#include "tests/support/fixed_clock.h"
#include "tests/support/test_files.h"

namespace {

using namespace zentrova;
using bench::LanguageDesktop;
using bench::PrintingBoxes;

class PaintWatch : public QObject {
 public:
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() == QEvent::Paint) painted = true;
    return false;
  }
  bool painted = false;
};

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3 || (std::strcmp(argv[2], "en") != 0 && std::strcmp(argv[2], "ru") != 0)) {
    std::fprintf(stderr, "usage: bench_window_shots OUTPUT.png en|ru\n");
    return 2;
  }
  const QString output = QString::fromLocal8Bit(argv[1]);
  const bool russian = std::strcmp(argv[2], "ru") == 0;
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  app::ZentrovaApplication application(argc, argv);
  QGuiApplication::setApplicationDisplayName(QString());
  platform::RegisterWindowFonts();
  QApplication::setFont(QFont(QStringLiteral("Tahoma")));

  using namespace std::chrono;
  const testing::FixedClock clock(model::Moment(year(2024) / 6 / 15, hours(10) + minutes(30)));
  PrintingBoxes boxes;
  application.SetMessageBoxes(&boxes);
  const testing::TempFolder folder;
  std::filesystem::copy_file(std::filesystem::path(ZENTROVA_BIN_DIR) / "Zentrova.dat",
                             folder / "Zentrova.dat");
  LanguageDesktop desktop(folder / "Zentrova", russian);
  const std::filesystem::path build_program = std::filesystem::path(ZENTROVA_BIN_DIR) / "Zentrova";
  const std::unique_ptr<app::HelpViewer> help =
      modules::MakeModuleHelpViewer(ZENTROVA_BIN_DIR, app::HelpCollectionPath(build_program),
                                    app::HelpTexts(), app::ModuleMessageTexts(), !russian, &boxes);
  int result = 0;
  {
    app::ProgramDeps deps;
    deps.clock = &clock;
    deps.messages = &boxes;
    deps.desktop = &desktop;
    deps.word = &desktop;
    deps.saver_installers = &desktop;
    deps.program_path = folder / "Zentrova";
    deps.help = help.get();
    app::ZentrovaProgram program(std::move(deps));
    if (!program.Create()) {
      result = 1;
    } else {
      PaintWatch watch;
      program.MainWindow()
          ->findChild<QWidget*>(QStringLiteral("PaintBoxZentrova"))
          ->installEventFilter(&watch);
      program.MainWindow()->show();
      while (!watch.painted) QApplication::processEvents(QEventLoop::WaitForMoreEvents);
      // What the window queued for after its first paint runs before the picture is taken.
      bool settled = false;
      QTimer::singleShot(200, [&settled] { settled = true; });
      while (!settled) QApplication::processEvents(QEventLoop::WaitForMoreEvents);
      const QImage picture = program.MainWindow()->grab().toImage();
      if (!picture.save(output, "PNG")) {
        std::fprintf(stderr, "bench_window_shots: cannot write %s\n", argv[1]);
        result = 1;
      }
      program.MainWindow()->FormClose();
    }
  }
  application.SetMessageBoxes(nullptr);
  return result;
}
