/*
 * Decodes the compiled-in pictures into one process-wide set and serves the dial background and
 * the glyph icons from it. GlyphPath gives each glyph's resource, and kGlyphs fixes the order in
 * which they are decoded and later found by enumerator value. Whichever public function runs first
 * does the decoding; later calls only read the result.
 */
#include "app/view/artwork.h"

#include <QPixmap>
#include <QResource>
#include <QString>
#include <array>

#include "app/view/mood_icons.h"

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
  // Only a value that is no enumerator gets here.
  return {};
}

// An enumerator appended to Glyph must be appended here too: the check below sees only the entries
// listed.
constexpr std::array kGlyphs{Glyph::kStopwatch, Glyph::kArrowUp,   Glyph::kArrowDown, Glyph::kMenu,
                             Glyph::kHelp,      Glyph::kPointView, Glyph::kNow,       Glyph::kYour,
                             Glyph::kBirth,     Glyph::kTimeRun,   Glyph::kTimeStop,  Glyph::kWord};

constexpr bool InEnumOrder() {
  for (std::size_t i = 0; i < kGlyphs.size(); ++i)
    if (static_cast<std::size_t>(kGlyphs[i]) != i) return false;
  return true;
}
static_assert(InEnumOrder(), "GlyphIcon indexes the decoded glyphs by the enumerator's value");

// Every picture decoded once per process, at the first need or ahead of it by PreparePictures.
struct Pictures {
  QImage back;
  std::array<QImage, kGlyphs.size()> glyphs;
};

constexpr int kBackWidth = 336;
constexpr int kBackHeight = 385;

// The dial's background as the build wrote it out (32-bit RGB rows, uncompressed): the image stands on the
// resource's bytes where they lie. The decoded PNG where that resource is missing or of another size.
QImage RawBack() {
  const QResource raw(QStringLiteral(":/app/back_rgb32.raw"));
  constexpr qint64 kBytes = qint64(kBackWidth) * kBackHeight * 4;
  // A compressed resource would hand out its packed bytes instead of pixels, and the size must be
  // exactly 336 · 385 · 4 = 517440 bytes, or the image would read past the data.
  if (raw.isValid() && raw.compressionAlgorithm() == QResource::NoCompression && raw.size() == kBytes)
    return QImage(raw.data(), kBackWidth, kBackHeight, kBackWidth * 4, QImage::Format_RGB32);
  return QImage(QStringLiteral(":/app/back.png")).convertToFormat(QImage::Format_RGB32);
}

const Pictures& Decoded() {
  // Initialising a local static is thread-safe: a second thread arriving meanwhile waits for the
  // finished set.
  static const Pictures pictures = [] {
    Pictures p;
    p.back = RawBack();
    for (std::size_t i = 0; i < kGlyphs.size(); ++i) p.glyphs[i] = QImage(GlyphPath(kGlyphs[i]));
    return p;
  }();
  return pictures;
}

}  // namespace

void PreparePictures() {
  Decoded();
  PrepareListPictures();
}

QImage BackPicture() { return Decoded().back; }

QIcon GlyphIcon(Glyph glyph) {
  const auto& glyphs = Decoded().glyphs;
  // The pixmap is made here, per call, because the stored QImages can be decoded off the GUI
  // thread.
  return QIcon(QPixmap::fromImage(glyphs[static_cast<std::size_t>(glyph)]));
}

}  // namespace zentrova::view
