#pragma once
// The desktop program's pictures, compiled in as Qt resources: the dial background "BACK" and the
// glyphs of the handle and of the header and dial buttons (resources/app, drawn by make_artwork).

#include <QIcon>
#include <QImage>

namespace zentrova::view {

enum class Glyph {
  kStopwatch,  // 16 × 16, the dial handle
  kArrowUp,    // stepping up
  kArrowDown,  // stepping down
  kMenu,
  kHelp,
  kPointView,  // shows or hides the points panel
  kNow,        // everybody now
  kYour,       // the user now
  kBirth,      // the user's birthday
  kTimeRun,    // image 3: the clock runs
  kTimeStop,   // image 4: the clock stands
  kWord,       // Word export
};

// 336 × 385, a near-black navy field with stars. Null only if the resources were not linked.
QImage BackPicture();
QIcon GlyphIcon(Glyph glyph);
// Decodes every picture now; otherwise the first use decodes them. For doing that work on a spare core while
// the program builds its window: thread-safe once a QGuiApplication exists; later calls do nothing.
void PreparePictures();

}  // namespace zentrova::view
