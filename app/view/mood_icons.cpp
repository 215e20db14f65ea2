#include "app/view/mood_icons.h"

#include <array>

// Resources compiled into a static library are registered by name; doing it here makes every user of the
// pictures pull them in.
static void InitListResources() { Q_INIT_RESOURCE(lists); }

namespace zentrova::view {

namespace {
const std::array<QPixmap, 4>& Pictures() {
  static const std::array<QPixmap, 4> pictures = [] {
    InitListResources();
    return std::array<QPixmap, 4>{
        QPixmap(QStringLiteral(":/lists/mood_good.png")), QPixmap(QStringLiteral(":/lists/mood_normal.png")),
        QPixmap(QStringLiteral(":/lists/mood_bad.png")), QPixmap(QStringLiteral(":/lists/word.png"))};
  }();
  return pictures;
}
}  // namespace

const QPixmap& MoodPicture(std::uint8_t mood_class) { return Pictures()[mood_class > 2 ? 2 : mood_class]; }

const QPixmap& WordButtonGlyph() { return Pictures()[3]; }

}  // namespace zentrova::view
