#pragma once
// SIGTERM and SIGINT (a logout, a Ctrl+C) are honoured at any time. Once the message loop runs, they close
// the main window as a click on its close box does, so the settings are written; before that (while the
// program starts and reads its companions, when there is nothing of the person's yet to keep) they end
// the process at once with the usual status 128 + the signal's number. Nothing waits for a person once a
// signal has come: the message loop and every box open or still to come end with the close.

#include <functional>

class QWidget;

namespace zentrova::app {

// Installs the handlers; from now on a signal ends the process at once. Call first thing in main().
void EndOnTerminate();

// From the next pass of the message loop on, a signal ends the message loop (and any box's) and closes
// `window` instead, by `close` when one is given. Signals that came before `window` was handed over end
// the process. REQUIRES: EndOnTerminate was called; a QApplication exists.
void CloseOnTerminate(QWidget* window, std::function<void()> close = {});

// Whether a signal has closed the window. The message loop is then not to be entered: a signal that came
// while a box of the start's first show ran its own loop, before the message loop, has ended the program.
bool ClosedBySignal();

}  // namespace zentrova::app
