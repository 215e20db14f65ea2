#pragma once
// The pictures of the list panels (the image list of the advice list): three 48 x 48 mood faces with
// transparency, indexed by mood class (0 laughing, good; 1 dazed, normal; 2 shouting, bad), and the
// Word buttons' glyph. Decoded once from the program's resources (ahead, on any thread, by
// PrepareListPictures); the pixmaps are made on the GUI thread only.

#include <QPixmap>
#include <cstdint>

namespace zentrova::view {

inline constexpr int kMoodPictureSize = 48;

// REQUIRES: a QGuiApplication exists. A class above 2 gives the bad face, as the badge colour does.
const QPixmap& MoodPicture(std::uint8_t mood_class);
// 16 x 16.
const QPixmap& WordButtonGlyph();
// Decodes the pictures now; otherwise the first use decodes them. Thread-safe; later calls do nothing.
void PrepareListPictures();

}  // namespace zentrova::view
