#pragma once
// The windows of both programs ask for "Tahoma" (and "Times New Roman"). Where the system does not index
// such a font, a known copy is registered with Qt so the texts keep their intended widths.

namespace zentrova::platform {

// Registers the window fonts once per process; later calls do nothing. Linux: Wine's Tahoma (regular and
// bold) from its absolute system folder when present, else fontconfig substitutes. Windows: nothing to do.
// REQUIRES: a QGuiApplication exists.
void RegisterWindowFonts();

}  // namespace zentrova::platform
