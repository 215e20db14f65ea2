// The main window for the screen-reader tests (orca_test.py): the program's own window at a fixed moment
// in one language, with the program's real message boxes, in a process of its own, run until it is ended.
//
//   app_orca_host en|ru YYYY-MM-DDTHH:MM FOLDER
//
// FOLDER receives the program's content database (from ZENTROVA_BIN_DIR) and its settings. Once the window
// shows, the line "shown" is written to the standard output.
#include <QApplication>
#include <QDateTime>
#include <QTest>
#include <cstdio>
#include <filesystem>
#include <string>

#include "app/dialogs/message_boxes.h"
#include "app/startup.h"
#include "app/view/accessible_views.h"
#include "model/moment.h"
#include "tests/support/app_support.h"
#include "tests/support/fixed_clock.h"
#include "tests/support/test_desktop.h"

int main(int argc, char** argv) {
  if (argc != 4) {
    std::fprintf(stderr, "usage: app_orca_host en|ru YYYY-MM-DDTHH:MM FOLDER\n");
    return 64;
  }
  const bool english = std::string(argv[1]) == "en";
  const QDateTime at = QDateTime::fromString(QString::fromUtf8(argv[2]), Qt::ISODate);
  const auto moment = zentrova::model::Moment::FromFields(
      at.date().year(), at.date().month(), at.date().day(), at.time().hour(), at.time().minute());
  if (!at.isValid() || !moment) {
    std::fprintf(stderr, "app_orca_host: %s is no moment\n", argv[2]);
    return 64;
  }
  const std::filesystem::path folder = argv[3];
  // As the program's main does.
  zentrova::view::JoinAccessibilityBusAlways();
  zentrova::testing::EnsureApplication();
  std::filesystem::copy_file(zentrova::testing::BinDir() / "Zentrova.dat", folder / "Zentrova.dat",
                             std::filesystem::copy_options::overwrite_existing);
  const zentrova::testing::FixedClock clock(*moment);
  zentrova::testing::TestDesktop desktop;
  desktop.russian = !english;
  const auto boxes = zentrova::app::MakeQtMessageBoxes(nullptr, [english] { return english; });
  zentrova::app::ZentrovaProgram program(zentrova::app::ProgramDeps{
      .clock = &clock, .messages = boxes.get(), .desktop = &desktop, .program_path = folder / "Zentrova"});
  if (!program.Create()) return 1;
  zentrova::app::TFormZentrova& w = *program.MainWindow();
  w.show();
  // Generous: a loaded machine, or an accessibility bus that answers Qt's first calls late, is slow, not
  // wrong.
  if (!QTest::qWaitForWindowExposed(&w, 150'000)) {
    std::fputs("the window was not exposed within 150 s\n", stderr);
    return 3;
  }
  std::printf("shown\n");
  std::fflush(stdout);
  return QApplication::exec();
}
