#include "app/program_icon/program_icon.h"

#include <QGuiApplication>
#include <QIconEngine>
#include <QImage>
#include <QImageReader>
#include <QPixmap>
#include <QString>
#include <algorithm>
#include <memory>
#include <vector>

namespace zentrova::app {
namespace {

// Every picture of the icon, decoded once per process, at the first need or ahead of it by
// PrepareProgramIcon. Images, not pixmaps, so that a second core may decode them.
const std::vector<QImage>& DecodedPictures() {
  static const std::vector<QImage> decoded = [] {
    std::vector<QImage> sized;  // one for each of kProgramIconSizes that decoded
    for (const int size : kProgramIconSizes) {
      QImage picture(QStringLiteral(":/icons/zentrova-%1.png").arg(size));
      if (!picture.isNull()) sized.push_back(std::move(picture));
    }
    return sized;
  }();
  return decoded;
}

QIcon ReadPictures() {
  QIcon icon;
  for (const QImage& picture : DecodedPictures()) icon.addPixmap(QPixmap::fromImage(picture));
  return icon;
}

// The scalable drawing rendered at `side` pixels; null without Qt's SVG image plugin. Rendering it costs
// several times a whole small window's start, so it is done only when a picture larger than the largest
// drawn one is asked for (a large task switcher, a screen at twice the density), never ahead.
QImage RenderDrawing(int side) {
  QImageReader scalable(QStringLiteral(":/icons/zentrova.svg"));
  scalable.setScaledSize(QSize(side, side));
  return scalable.read();
}

// The icon with its pictures read when something first asks for a picture or for the sizes: an icon is
// often made long before any window shows it (and reading the pictures costs more than a bare window's
// whole start). Every question is answered by the icon ReadPictures makes, so what
// is shown is the same. Copies share the pictures read.
class ProgramIconEngine : public QIconEngine {
 public:
  ProgramIconEngine() : pictures_(std::make_shared<Pictures>()) {}

  void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State state) override {
    const int side = std::max(rect.width(), rect.height());
    if (side > kProgramIconSizes.back() && !Large(side).isNull()) {
      Large(side).paint(painter, rect, Qt::AlignCenter, mode, state);
      return;
    }
    Read().paint(painter, rect, Qt::AlignCenter, mode, state);
  }
  QSize actualSize(const QSize& size, QIcon::Mode mode, QIcon::State state) override {
    if (std::max(size.width(), size.height()) > kProgramIconSizes.back() &&
        !Large(std::max(size.width(), size.height())).isNull())
      return size;
    return Read().actualSize(size, mode, state);
  }
  QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override {
    // Qt scales the largest picture up otherwise, which blurs it.
    if (std::max(size.width(), size.height()) > kProgramIconSizes.back()) {
      const QIcon& large = Large(std::max(size.width(), size.height()));
      if (!large.isNull()) return large.pixmap(size, 1.0, mode, state);
    }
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
    int large_side = 0;  // the side the drawing was last rendered at
    QIcon large;
  };

  const QIcon& Large(int side) {
    if (pictures_->large_side != side) {
      const QImage drawing = RenderDrawing(side);
      pictures_->large = drawing.isNull() ? QIcon() : QIcon(QPixmap::fromImage(drawing));
      pictures_->large_side = side;
    }
    return pictures_->large;
  }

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
