#pragma once
// The screen saver's frame: the process-wide values, the one window and its message handling, the
// refresh timers, the password check and the runs that the command line selects.
//
// Everything runs on the main thread. The refresh work that a worker thread could do (measure the window,
// redraw at second 0 of each minute, end the run once closing is allowed) runs from main-thread timers,
// so the process sleeps between a few wake-ups and no value is shared across threads.

#include <QRasterWindow>
#include <QString>
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <vector>

#include "platform/clock.h"
#include "platform/saver/saver_services.h"
#include "saver/command_line.h"

namespace zentrova::saver {

class SaverWindow;

// Process-wide values, all zero or false at start.
extern SaverWindow* SaverWnd;    // the saver window; CreateSaverWindow
extern std::int32_t SaverWidth;  // measured by RefreshThreadProc; PaintScene draws with it
extern std::int32_t SaverHeight;
extern bool PreviewMode;             // true while previewing
extern std::int32_t MouseCountdown;  // mouse messages still ignored before one asks for closing
extern bool CloseRequested;          // the latest password check's result: true lets the run end
extern bool RussianTexts;            // Russian or English texts; CreateSaverWindow decides
// Why the screen stays locked although the saver cannot ask for the password as it should, and how an
// administrator can unlock it; empty while nothing is wrong. Drawn over the scene.
extern QString LockNotice;
// What the scene last painted shows, as a screen reader reads it (SceneDescription); empty before the
// first paint.
extern QString SceneReading;
// The folder of the password components and their checker: the program's own. main() sets it from the
// running executable; tests point it at a folder of their own.
extern std::filesystem::path ProgramFolder;
// How long one password check may take before it counts as failed (platform::kPasswordCheckLimit; tests
// make it short).
extern std::chrono::milliseconds PasswordCheckLimit;
// The wall clock that the scene shows and that times the minute redraw: the system clock unless a test
// sets a clock of its own (it must outlive the run). Never null.
extern const platform::Clock* SaverClock;

// The messages that the saver window handles; everything else is kOther and changes nothing.
enum class SaverMessage {
  kDestroy,
  kPaint,
  kKeyDown,     // a key without Alt
  kSysKeyDown,  // a key with Alt but not Ctrl, Alt itself, or F10: never ends the run
  kMouseMove,
  kLButtonDown,
  kRButtonDown,
  kMButtonDown,
  kOther,
};

// The saver's one window. A window embedded in a foreign one (preview, XScreenSaver) is disabled: input
// passes through it to the host and never reaches SaverWndProc.
// A dark window (on the monitors beside the one with the scene) fills itself with the background colour
// and passes its input to SaverWndProc as the scene's window does.
class SaverWindow final : public QRasterWindow {
 public:
  explicit SaverWindow(bool accepts_input, bool dark = false);
  bool AcceptsInput() const { return accepts_input_; }
  bool Dark() const { return dark_; }
  // Named and described for a screen reader (saver_accessible.h).
  QAccessibleInterface* accessibleRoot() const override;

 protected:
  bool event(QEvent* event) override;
  void paintEvent(QPaintEvent* event) override;

 private:
  const bool accepts_input_;
  const bool dark_;
};

// The message a Qt event stands for.
SaverMessage MessageOf(const QEvent& event);

// The message handling of the window: a key asks at once, the third and each later mouse message ask,
// preview ignores the mouse; kDestroy ends the event loop with code 0; kPaint draws the scene. Returns 0.
std::int32_t SaverWndProc(SaverMessage message);

// True when the saver may close: no password in use, or the component said yes. When the password is
// asked for, or the setting cannot be read, every failure (no component, a component without its entry
// point) keeps the screen locked and sets LockNotice; a readable setting and a usable component clear it.
// A check that asks resets MouseCountdown to 3; one that reached the component hides the cursor again.
bool VerifySaverPassword();

// The part of a foreign window at `parent` (screen pixels) that the saver window covers, in the foreign
// window's own coordinates: what of it lies on `screen` (the whole desktop), at least one pixel. A foreign
// window larger than the desktop is drawn clipped to it, so the saver's window and its paint buffer never
// outgrow the screen.
QRect CoveredPart(const platform::NativeRect& parent, const QRect& screen);

// Decides the language, creates the window (a top-level topmost popup, or a disabled child of `parent`
// filling it) at (0, 0) with the given size, stores it in SaverWnd and returns it. Replaces an earlier one.
SaverWindow* CreateSaverWindow(std::int32_t width, std::int32_t height,
                               std::optional<platform::NativeWindow> parent);

// Covers every screen but the primary one with a dark window for the full-screen run; returns them.
// They live until ResetSaverState.
std::vector<SaverWindow*> CoverOtherScreens();

// Measures the scene (SaverWnd, or the whole foreign window it covers a part of) into SaverWidth and
// SaverHeight, shows and redraws it, and starts the refresh timers, children of SaverWnd:
// a redraw at second 0 of every minute (the single-shot timer "minuteRedraw", armed by SaverClock for
// MinuteRedrawDelayMs), and once a second the end of the run when CloseRequested is true or the foreign
// parent window has gone away.
void RefreshThreadProc();
// Milliseconds from `now` to a little past the next minute, so that the redraw reads the new minute.
int MinuteRedrawDelayMs(const model::Moment& now);

// Draws the scene for now into SaverWnd; only from its paint event.
void PaintScene();

// The runs. Each returns the process exit code: 0, or 2 after a message on stderr when the given window
// names no window.
int RunFullScreen();
int RunPreview(const SaverCommand& command);
int RunHosted(platform::NativeWindow window);
void ChangeSaverPassword(std::int64_t parent);

// Runs what `command` selects. REQUIRES: a QGuiApplication exists unless the action is kEnd, kUsageError
// or kChangePassword.
int RunSaver(const SaverCommand& command);

// Deletes the window (and its foreign parent wrapper) and sets every process-wide value back to its start.
void ResetSaverState();

}  // namespace zentrova::saver
