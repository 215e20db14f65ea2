// Turns a screenshot into a small picture for the help pages: cuts out a rectangle, optionally scales it
// to a width, and stores it with a palette of at most 256 colours, which keeps a window picture well
// under 150 KB. Used by resources/help/make_pictures.sh; not part of the normal build.
//   zentrova_help_shrink <input.png> <output.png> [x y width height [scaled width]]

#include <QGuiApplication>
#include <QImage>
#include <cstdio>

namespace {

bool ReadInt(const char* text, int* value) {
  bool ok = false;
  *value = QByteArray(text).toInt(&ok);
  return ok && *value >= 0;
}

}  // namespace

int main(int argc, char** argv) {
  QGuiApplication application(argc, argv);
  if (argc != 3 && argc != 7 && argc != 8) {
    std::fprintf(stderr,
                 "usage: zentrova_help_shrink <input.png> <output.png> [x y width height [scaled width]]\n");
    return 2;
  }
  QImage image(QString::fromLocal8Bit(argv[1]));
  if (image.isNull()) {
    std::fprintf(stderr, "zentrova_help_shrink: cannot read %s\n", argv[1]);
    return 1;
  }
  if (argc >= 7) {
    int x = 0, y = 0, width = 0, height = 0;
    if (!ReadInt(argv[3], &x) || !ReadInt(argv[4], &y) || !ReadInt(argv[5], &width) ||
        !ReadInt(argv[6], &height) || width == 0 || height == 0 ||
        !image.rect().contains(QRect(x, y, width, height))) {
      std::fprintf(stderr, "zentrova_help_shrink: the rectangle lies outside the %dx%d picture\n",
                   image.width(), image.height());
      return 2;
    }
    image = image.copy(x, y, width, height);
  }
  if (argc == 8) {
    int scaled = 0;
    if (!ReadInt(argv[7], &scaled) || scaled == 0) {
      std::fprintf(stderr, "zentrova_help_shrink: '%s' is not a width\n", argv[7]);
      return 2;
    }
    image = image.scaledToWidth(scaled, Qt::SmoothTransformation);
  }
  // Error diffusion keeps the gradients of the headers smooth; flat colours stay flat.
  const QImage indexed = image.convertToFormat(QImage::Format_RGB32)
                             .convertToFormat(QImage::Format_Indexed8, Qt::AutoColor | Qt::DiffuseDither);
  if (!indexed.save(QString::fromLocal8Bit(argv[2]), "PNG", 9)) {
    std::fprintf(stderr, "zentrova_help_shrink: cannot save %s\n", argv[2]);
    return 1;
  }
  return 0;
}
