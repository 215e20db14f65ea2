#include "app/program_icon.h"

#include <QIconEngine>
#include <QImage>
#include <QImageReader>
#include <QPixmap>
#include <QString>
#include <memory>

namespace zentrova::app {
namespace {

// Every picture of the icon, read at once.
QIcon ReadPictures() {
  QIcon icon;
  for (const int size : kProgramIconSizes) {
    icon.addFile(QStringLiteral(":/icons/zentrova-%1.png").arg(size), QSize(size, size));
  }
  // Qt scales the largest picture up otherwise, which blurs it.
  QImageReader scalable(QStringLiteral(":/icons/zentrova.svg"));
  scalable.setScaledSize(QSize(kProgramIconLargeSize, kProgramIconLargeSize));
  const QImage large = scalable.read();
  if (!large.isNull()) icon.addPixmap(QPixmap::fromImage(large));
  return icon;
}

// The icon with its pictures read when something first asks for a picture or for the sizes: the
// application is given its icon at start, long before any window shows it (and reading them costs more
// than a bare window's whole start). Every question is answered by the icon ReadPictures makes, so what
// is shown is the same. Copies share the pictures read.
class ProgramIconEngine : public QIconEngine {
 public:
  ProgramIconEngine() : pictures_(std::make_shared<Pictures>()) {}

  void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State state) override {
    Read().paint(painter, rect, Qt::AlignCenter, mode, state);
  }
  QSize actualSize(const QSize& size, QIcon::Mode mode, QIcon::State state) override {
    return Read().actualSize(size, mode, state);
  }
  QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override {
    return Read().pixmap(size, 1.0, mode, state);
  }
  QList<QSize> availableSizes(QIcon::Mode mode, QIcon::State state) override {
    return Read().availableSizes(mode, state);
  }
  // The embedded pictures are always there.
  bool isNull() override { return false; }
  QString key() const override { return QStringLiteral("zentrova-program-icon"); }
  QIconEngine* clone() const override { return new ProgramIconEngine(*this); }

 private:
  struct Pictures {
    bool read = false;
    QIcon icon;
  };

  const QIcon& Read() {
    if (!pictures_->read) {
      pictures_->icon = ReadPictures();
      pictures_->read = true;
    }
    return pictures_->icon;
  }

  std::shared_ptr<Pictures> pictures_;
};

}  // namespace

QIcon ProgramIcon() { return QIcon(new ProgramIconEngine); }

}  // namespace zentrova::app
