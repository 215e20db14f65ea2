// zentrova-screenshot: saves a picture of one X11 window (or the whole screen) as PNG, so that the run
// script can show what the program drew on a machine without a display (under Xvfb).
//   zentrova-screenshot <output.png> [window id]

#include <QGuiApplication>
#include <QPixmap>
#include <QScreen>
#include <cstdio>

int main(int argc, char** argv) {
  QGuiApplication app(argc, argv);
  if (argc < 2 || argc > 3) {
    std::fprintf(stderr, "usage: zentrova-screenshot <output.png> [window id]\n");
    return 2;
  }
  QScreen* screen = QGuiApplication::primaryScreen();
  if (!screen) {
    std::fprintf(stderr, "zentrova-screenshot: no screen\n");
    return 1;
  }
  bool ok = true;
  const WId window = argc == 3 ? static_cast<WId>(QByteArray(argv[2]).toULongLong(&ok, 0)) : 0;
  if (!ok) {
    std::fprintf(stderr, "zentrova-screenshot: '%s' is not a window id\n", argv[2]);
    return 2;
  }
  const QPixmap picture = screen->grabWindow(window);
  if (picture.isNull() || !picture.save(QString::fromLocal8Bit(argv[1]), "PNG")) {
    std::fprintf(stderr, "zentrova-screenshot: cannot save %s\n", argv[1]);
    return 1;
  }
  return 0;
}
