// A day of the program hidden in the tray, simulated: the window's own tick handler driven once per
// second of a fixed clock for 24 hours, the window hidden and the tray icon shown and redrawn at each
// minute step. Prints the resident memory after each simulated hour and the icon's redraws, so that
// growth over the day shows. Runs where a tray is: tests/support/desktop_session.sh --screen 1280x800
// --tray trayer -- build/bench/bench_tray_day
#include <QApplication>
#include <QElapsedTimer>
#include <QSystemTrayIcon>
#include <QTest>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "app/main_window.h"
#include "app/startup.h"
#include "app/tray/tray_companion.h"
#include "tests/support/app_support.h"
#include "tests/support/main_window_probe.h"
#include "tests/support/test_desktop.h"

namespace {

long ResidentKb() {
  std::ifstream status("/proc/self/status");
  std::string line;
  while (std::getline(status, line))
    if (line.rfind("VmRSS:", 0) == 0) return std::stol(line.substr(6));
  return -1;
}

}  // namespace

int main() {
  using namespace zentrova;
  testing::EnsureApplication();
  if (!QTest::qWaitFor([] { return QSystemTrayIcon::isSystemTrayAvailable(); }, 20000)) {
    std::fprintf(stderr, "no system tray on this display\n");
    return 1;
  }
  testing::TempFolder folder;
  std::filesystem::copy_file(std::filesystem::path(ZENTROVA_BIN_DIR) / "Zentrova.dat",
                             folder / "Zentrova.dat");
  testing::FakeClock clock(testing::At(2024, 3, 10, 0, 0, 30));
  testing::RecordingBoxes boxes;
  testing::TestDesktop desktop;
  app::ProgramDeps deps{
      .clock = &clock, .messages = &boxes, .desktop = &desktop, .program_path = folder / "Zentrova"};
  app::ZentrovaProgram program(std::move(deps));
  if (!program.Create()) return 1;
  app::TFormZentrova& main = *program.MainWindow();
  main.Present(true);
  testing::DriveClock(clock, main);
  if (!main.Tray() || main.isVisible()) {
    std::fprintf(stderr, "the program did not start hidden in the tray\n");
    return 1;
  }
  QTest::qWait(500);
  const long start_kb = ResidentKb();
  std::printf("start: %ld kB resident\n", start_kb);
  QElapsedTimer elapsed;
  elapsed.start();
  long first_hour_kb = 0;
  for (int hour = 1; hour <= 24; ++hour) {
    for (int second = 0; second < 3600; ++second) {
      clock.Advance(std::chrono::seconds(1));
      if (second % 60 == 0) QCoreApplication::processEvents();
    }
    const long kb = ResidentKb();
    if (hour == 1) first_hour_kb = kb;
    std::printf("hour %2d: %ld kB resident, %d icon drawings\n", hour, kb, main.Tray()->Drawings());
  }
  std::printf("growth from hour 1 to hour 24: %ld kB; %.1f s for the simulated day\n",
              ResidentKb() - first_hour_kb, static_cast<double>(elapsed.elapsed()) / 1000.0);
  main.close();
  return 0;
}
