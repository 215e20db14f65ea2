/*
 * Gives tests one shared application object, a bounded wait on real timers, widget snapshots and
 * the program folder; EnsureApplication must run before widgets are made.
 */
#include "tests/support/app_support.h"

#include "app/application.h"
#include "platform/fonts.h"

#include <QPainter>
#include <QTest>
#include <QTimer>
#include <cstdlib>
#include <memory>

namespace zentrova::testing {

void EnsureApplication() {
  // QApplication keeps references to argc and argv, so they must outlive this call.
  static int argc = 1;
  static char name[] = "zentrova_test";
  static char* argv[] = {name, nullptr};
  // Left to the end of the process on purpose: destroying it after Qt's own statics would crash.
  if (!QApplication::instance()) static_cast<void>(new app::ZentrovaApplication(argc, argv));
  platform::RegisterWindowFonts();
}

bool RunTimersDueWithin(int ms) {
  bool fired = false;
  // A coarse timer may fire up to 5% early, overtaking timers due before it.
  QTimer::singleShot(ms, Qt::PreciseTimer, [&fired] { fired = true; });
  return QTest::qWaitFor([&fired] { return fired; }, ms + 60'000);
}

QImage Render(QWidget& widget) {
  QImage image(widget.size(), QImage::Format_RGB32);
  // QImage starts uninitialised; pixels the widget leaves unpainted stay magenta.
  image.fill(Qt::magenta);
  widget.render(&image);
  return image;
}

std::filesystem::path BinDir() {
  const char* dir = std::getenv("ZENTROVA_BIN_DIR");
  // The working directory is used only when the variable is unset.
  return dir ? std::filesystem::path(dir) : std::filesystem::current_path();
}

}  // namespace zentrova::testing
