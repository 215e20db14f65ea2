#pragma once
// The tray icon's picture: a disc in the chosen type's colour with its percent written on it, drawn for
// each size a tray asks for (and at twice the density), so that no size is a blurred copy of another.
// The geometry is computed apart from the painting.

#include <QIcon>
#include <QImage>
#include <QRect>
#include <array>

#include "model/win_color.h"

namespace zentrova::app {

// The usual tray sizes, in device-independent pixels, that the icon names as its own; any other size a
// tray asks for (fluxbox's toolbar asks for 18) is drawn for itself all the same.
inline constexpr std::array<int, 6> kTrayIconSizes{16, 22, 24, 32, 48, 64};

struct TrayIconGeometry {
  QRect disc;       // the coloured disc, inside the square
  int border = 1;   // width of its darker rim, in pixels
  QRect text;       // where the percent is centred; the digits never leave it
  int font_pixels;  // the largest font size tried for the digits
};

// The geometry for a square of `pixels` device pixels holding a percent of `digits` digits (1..3).
// REQUIRES: pixels >= 8.
TrayIconGeometry TrayIconLayout(int pixels, int digits);

// The rim: the colour darkened by a third, so that a light colour still has an edge on a light panel.
model::WinColor TrayRimColor(model::WinColor color);

// The picture of `percent` (0..100) on `color`, `pixels` device pixels square, transparent outside the
// disc.
QImage DrawTrayIcon(int pixels, model::WinColor color, int percent);

// An icon that draws the picture afresh at each size and density it is asked for, never scaling another
// size's picture.
QIcon MakeTrayIcon(model::WinColor color, int percent);

}  // namespace zentrova::app
