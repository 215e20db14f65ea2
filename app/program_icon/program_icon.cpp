#include "app/program_icon/program_icon.h"

#include <QGuiApplication>
#include <QIconEngine>
#include <QImage>
#include <QImageReader>
#include <QPixmap>
#include <QString>
#include <memory>
#include <vector>

namespace zentrova::app {
namespace {

// Every picture of the icon, decoded once per process, at the first need or ahead of it by
// PrepareProgramIcon. Images, not pixmaps, so that a second core may decode them.
struct Decoded {
  std::vector<QImage> sized;  // one for each of kProgramIconSizes that decoded
  QImage large;               // the scalable drawing at kProgramIconLargeSize, null without the SVG plugin
};

const Decoded& DecodedPictures() {
  static const Decoded decoded = [] {
    Decoded d;
    for (const int size : kProgramIconSizes) {
      QImage picture(QStringLiteral(":/icons/zentrova-%1.png").arg(size));
      if (!picture.isNull()) d.sized.push_back(std::move(picture));
    }
    // Qt scales the largest picture up otherwise, which blurs it.
    QImageReader scalable(QStringLiteral(":/icons/zentrova.svg"));
    scalable.setScaledSize(QSize(kProgramIconLargeSize, kProgramIconLargeSize));
    d.large = scalable.read();
    return d;
  }();
  return decoded;
}

QIcon ReadPictures() {
  QIcon icon;
  const Decoded& decoded = DecodedPictures();
  for (const QImage& picture : decoded.sized) icon.addPixmap(QPixmap::fromImage(picture));
  if (!decoded.large.isNull()) icon.addPixmap(QPixmap::fromImage(decoded.large));
  return icon;
}

// The icon with its pictures read when something first asks for a picture or for the sizes: an icon is
// often made long before any window shows it (and reading the pictures costs more than a bare window's
// whole start). Every question is answered by the icon ReadPictures makes, so what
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

// No pictures yet, and yet not a null icon: a null one would mean "the application's".
class NoPicturesEngine : public QIconEngine {
 public:
  void paint(QPainter*, const QRect&, QIcon::Mode, QIcon::State) override {}
  QPixmap pixmap(const QSize&, QIcon::Mode, QIcon::State) override { return {}; }
  QList<QSize> availableSizes(QIcon::Mode, QIcon::State) override { return {}; }
  bool isNull() override { return false; }
  QString key() const override { return QStringLiteral("zentrova-icon-after-first-paint"); }
  QIconEngine* clone() const override { return new NoPicturesEngine; }
};

}  // namespace

QIcon IconAfterFirstPaint() { return QIcon(new NoPicturesEngine); }

void ShowProgramIcon() {
  static bool shown = false;
  if (shown) return;
  shown = true;
  QGuiApplication::setWindowIcon(ProgramIcon());
}

QIcon ProgramIcon() { return QIcon(new ProgramIconEngine); }

void PrepareProgramIcon() { DecodedPictures(); }

}  // namespace zentrova::app
