#pragma once
// The windows of both programs ask for "Tahoma" (and "Times New Roman"). Where the system does not index
// such a font, a known copy is registered with Qt so the texts keep their intended widths.

namespace zentrova::platform {

// Starts reading the system's font configuration on a thread of its own, so that a second core does it
// while the program loads its libraries and makes its application object. RegisterWindowFonts waits for
// it to end; calling this first is optional. Windows: nothing to do.
void ReadFontConfigurationAhead();

// Registers the window fonts once per process; later calls do nothing. Linux: Wine's Tahoma (regular and
// bold) from its absolute system folder when present, else fontconfig substitutes. Windows: nothing to do.
// REQUIRES: a QGuiApplication exists.
void RegisterWindowFonts();

}  // namespace zentrova::platform
