#pragma once
// What a screen reader finds in the saver's window: a window named as the saver, described by what its
// scene shows (the date, the time and the seven types with their percents), in the saver's language.
// The scene's look is untouched.

#include <QString>

class QAccessibleInterface;
class QWindow;

namespace zentrova::saver {

struct Scene;

// The window's accessible name in the saver's language.
QString SaverWindowName(bool russian);

// The description of `scene` in the saver's language: the preview's, or the full scene's with its date,
// time and the seven types in type order.
QString SceneDescription(const Scene& scene, bool russian);

// The accessible object of a saver window (installed once per process, asked for by the window).
QAccessibleInterface* SaverAccessibleRoot(QWindow* window);

}  // namespace zentrova::saver
