#pragma once
// Work a window leaves until it is on the screen: what costs more than its first paint and is not what a
// person waits for (the program's icon, the opening sound, the tray icon).

#include <functional>

class QWidget;

namespace zentrova::app {

// Runs `then` once, after the first paint of `watched`: queued, so that the rest of that paint pass (the
// other widgets of the window) ends first. A widget that does not paint soon (a window mapped minimised,
// whose first paint waits until it is restored, or one never shown) runs it after kLongestWaitMs all the
// same. Nothing runs once `watched` is gone.
inline constexpr int kLongestWaitMs = 1000;
void RunAfterFirstPaint(QWidget* watched, std::function<void()> then);

}  // namespace zentrova::app
