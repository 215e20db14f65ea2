#pragma once
// SIGTERM and SIGINT (a logout, a Ctrl+C) are honoured at any time. Once the message loop runs, they close
// the main window as a click on its close box does, so the settings are written; before that (while the
// program starts and reads its companions, when there is nothing of the person's yet to keep) they end
// the process at once with the usual status 128 + the signal's number.

class QWidget;

namespace zentrova::app {

// Installs the handlers; from now on a signal ends the process at once. Call first thing in main().
void EndOnTerminate();

// From the next pass of the message loop on, a signal closes `window` instead. Signals that came before
// `window` was handed over end the process. REQUIRES: EndOnTerminate was called; a QApplication exists.
void CloseOnTerminate(QWidget* window);

}  // namespace zentrova::app
