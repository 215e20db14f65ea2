#include "app/view/artwork.h"

#include <QString>

namespace zentrova::view {
namespace {

QString GlyphPath(Glyph glyph) {
  switch (glyph) {
    case Glyph::kStopwatch:
      return QStringLiteral(":/app/stopwatch.png");
    case Glyph::kArrowUp:
      return QStringLiteral(":/app/arrow_up.png");
    case Glyph::kArrowDown:
      return QStringLiteral(":/app/arrow_down.png");
    case Glyph::kMenu:
      return QStringLiteral(":/app/menu.png");
    case Glyph::kHelp:
      return QStringLiteral(":/app/help.png");
    case Glyph::kPointView:
      return QStringLiteral(":/app/point_view.png");
    case Glyph::kNow:
      return QStringLiteral(":/app/now.png");
    case Glyph::kYour:
      return QStringLiteral(":/app/your.png");
    case Glyph::kBirth:
      return QStringLiteral(":/app/birth.png");
    case Glyph::kTimeRun:
      return QStringLiteral(":/app/time_run.png");
    case Glyph::kTimeStop:
      return QStringLiteral(":/app/time_stop.png");
    case Glyph::kWord:
      return QStringLiteral(":/app/word.png");
  }
  return {};
}

}  // namespace

QImage BackPicture() {
  return QImage(QStringLiteral(":/app/back.png")).convertToFormat(QImage::Format_RGB32);
}

QIcon GlyphIcon(Glyph glyph) { return QIcon(GlyphPath(glyph)); }

}  // namespace zentrova::view
