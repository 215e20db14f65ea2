// Writes a picture's pixels as the program holds them in memory, so that no program decodes it at start:
//   zentrova_make_raw_picture INPUT.png OUTPUT.raw
// The output is the picture converted to 32-bit RGB (QImage::Format_RGB32), row after row, with no
// padding and no header: width × height × 4 bytes. The reader knows the size (artwork.cpp checks it).
// The output appears whole or not at all.

#include <QFile>
#include <QImage>
#include <QSaveFile>
#include <cstdio>

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: zentrova_make_raw_picture INPUT.png OUTPUT.raw\n");
    return 2;
  }
  const QImage picture = QImage(QFile::decodeName(argv[1])).convertToFormat(QImage::Format_RGB32);
  if (picture.isNull()) {
    std::fprintf(stderr, "zentrova_make_raw_picture: cannot read %s\n", argv[1]);
    return 1;
  }
  QSaveFile out(QFile::decodeName(argv[2]));
  if (!out.open(QIODevice::WriteOnly)) {
    std::fprintf(stderr, "zentrova_make_raw_picture: cannot write %s\n", argv[2]);
    return 1;
  }
  const qsizetype row_bytes = qsizetype(picture.width()) * 4;
  for (int y = 0; y < picture.height(); ++y) {
    if (out.write(reinterpret_cast<const char*>(picture.constScanLine(y)), row_bytes) != row_bytes) {
      std::fprintf(stderr, "zentrova_make_raw_picture: cannot write %s\n", argv[2]);
      return 1;
    }
  }
  if (!out.commit()) {
    std::fprintf(stderr, "zentrova_make_raw_picture: cannot write %s\n", argv[2]);
    return 1;
  }
  return 0;
}
