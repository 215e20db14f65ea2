// The yardstick for the program's start-up: a bare Qt Widgets program with one window of the main
// window's size that paints one colour. Prints the time from the start of this process to the end of its
// first paint, in milliseconds, as bench_app_first_paint does for the program. Run on Qt's offscreen
// platform unless QT_QPA_PLATFORM says otherwise.
// Built with ZENTROVA_BARE_TEXT, the same window also writes one line in the program's window font, with
// the font configuration read and the fonts registered as the program does: what any text at all costs a
// start (fontconfig's configuration, Qt's font database, a font engine and its glyphs).

#include <QApplication>
#include <QColor>
#include <QPainter>
#include <QWidget>
#include <cstdio>

#include "bench/app/process_clock.h"
#ifdef ZENTROVA_BARE_TEXT
#include <QFont>

#include "platform/fonts.h"
#endif

namespace {

class BareWindow : public QWidget {
 public:
  BareWindow() { setFixedSize(918, 510); }
  bool painted = false;

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    painter.fillRect(rect(), QColor(0xf0, 0xf0, 0xf0));
#ifdef ZENTROVA_BARE_TEXT
    painter.setFont(QFont(QStringLiteral("Tahoma"), 14));
    painter.drawText(10, 30, QStringLiteral("Motorical Type (SPORT) and its points of luck"));
#endif
    painted = true;
  }
};

// With ZENTROVA_BENCH_STAGES set, prints the time of each step (to stderr), as bench_app_first_paint does.
void Stage(const char* name) {
  static const bool print = !qEnvironmentVariableIsEmpty("ZENTROVA_BENCH_STAGES");
  if (print) std::fprintf(stderr, "%7.1f ms  %s\n", zentrova::bench::MsSinceProcessStart(), name);
}

}  // namespace

int main(int argc, char** argv) {
  Stage("main");
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
#ifdef ZENTROVA_BARE_TEXT
  zentrova::platform::ReadFontConfigurationAhead();
#endif
  QApplication application(argc, argv);
  Stage("application");
#ifdef ZENTROVA_BARE_TEXT
  zentrova::platform::RegisterWindowFonts();
  Stage("fonts");
#endif
  BareWindow window;
  window.show();
  Stage("shown");
  while (!window.painted) QApplication::processEvents(QEventLoop::WaitForMoreEvents);
  // The paint pass ends within the call that painted: its pixels have gone to the window system. What
  // the window queued for after its first paint is not part of it.
  std::printf("first complete paint %.1f ms after process start\n", zentrova::bench::MsSinceProcessStart());
  return 0;
}
