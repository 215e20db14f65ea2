#include "app/view/mood_icons.h"

#include <QImage>
#include <array>

// Resources compiled into a static library are registered by name; doing it here makes every user of the
// pictures pull them in.
static void InitListResources() { Q_INIT_RESOURCE(lists); }

namespace zentrova::view {

namespace {

// The pictures decoded, as QPixmap would decode them itself.
const std::array<QImage, 4>& Decoded() {
  static const std::array<QImage, 4> images = [] {
    InitListResources();
    return std::array<QImage, 4>{
        QImage(QStringLiteral(":/lists/mood_good.png")), QImage(QStringLiteral(":/lists/mood_normal.png")),
        QImage(QStringLiteral(":/lists/mood_bad.png")), QImage(QStringLiteral(":/lists/word.png"))};
  }();
  return images;
}

const std::array<QPixmap, 4>& Pictures() {
  static const std::array<QPixmap, 4> pictures = [] {
    const std::array<QImage, 4>& images = Decoded();
    return std::array<QPixmap, 4>{QPixmap::fromImage(images[0]), QPixmap::fromImage(images[1]),
                                  QPixmap::fromImage(images[2]), QPixmap::fromImage(images[3])};
  }();
  return pictures;
}

}  // namespace

void PrepareListPictures() { Decoded(); }

const QPixmap& MoodPicture(std::uint8_t mood_class) { return Pictures()[mood_class > 2 ? 2 : mood_class]; }

const QPixmap& WordButtonGlyph() { return Pictures()[3]; }

}  // namespace zentrova::view
