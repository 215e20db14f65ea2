#pragma once
// The program's own icon, embedded: the pictures drawn for the desktop's icon sizes
// (resources/desktop/icons), as the title bar, the task list and the tray show it.

#include <QIcon>
#include <array>

namespace zentrova::app {

// The sizes drawn as pictures of their own, in pixels (square).
inline constexpr std::array<int, 8> kProgramIconSizes = {16, 22, 24, 32, 48, 64, 128, 256};

// The icon: the picture of each size in kProgramIconSizes (the sizes it lists, and the ones an X11 window
// hands its window manager), and for a picture asked larger than the largest of them the scalable
// drawing rendered at that size, where Qt's SVG image plugin is present. The pictures are read when a
// picture or the list of sizes is first asked for, not here; the drawing only when a larger picture is.
// REQUIRES: a QGuiApplication exists whenever the icon is asked for a picture or its sizes.
QIcon ProgramIcon();
// An icon without pictures, for the application until its main window has painted: on X11 a window
// hands the window manager every size of its icon as it is made, over a megabyte that the window manager
// then reads, which costs more than the window's whole first paint. Not a null icon, which would mean
// "none set".
QIcon IconAfterFirstPaint();
// Makes ProgramIcon() the icon of every window without one of its own, as it comes after the main
// window's first paint. Later calls do nothing. REQUIRES: a QGuiApplication exists.
void ShowProgramIcon();
// Decodes the icon's pictures now, for doing that on a spare core while the program builds its window
// (an X11 window hands every size to the window manager as it is made); otherwise the first question to
// the icon decodes them. Thread-safe once a QGuiApplication exists; later calls do nothing.
void PrepareProgramIcon();

}  // namespace zentrova::app
