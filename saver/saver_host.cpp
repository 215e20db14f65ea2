/*
 * Runs the screen saver from the chosen action to the exit code. RunSaver picks a run, which
 * creates the window with CreateSaverWindow, starts the timers with RefreshThreadProc and enters
 * Qt's event loop; that order matters, because the timers belong to SaverWnd. Input travels from
 * SaverWindow::event through MessageOf to SaverWndProc, which asks VerifySaverPassword and stores
 * the answer in CloseRequested. Nothing closes at that moment: a one-second timer reads the flag
 * and posts kDestroy, which ends the loop. Painting takes its size, language, mode and lock notice
 * from the same process-wide values, so ResetSaverState has to run before another run can start
 * afresh.
 */
#include "saver/saver_host.h"

#include <QFile>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLocale>
#include <QMouseEvent>
#include <QPainter>
#include <QScreen>
#include <QStringList>
#include <QTimer>
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <memory>

#include "platform/clock.h"
#include "platform/system_language.h"
#include "saver/lock_texts.h"
#include "saver/saver_accessible.h"
#include "saver/scene.h"
#include "saver/scene_paint.h"

namespace zentrova::saver {

namespace {
// The default behind SaverClock. It has static lifetime, so the pointer stays valid until a test
// swaps it and again after ResetSaverState restores it.
const platform::SystemClock system_clock{};
}  // namespace

// Does not own the window: an embedded one belongs to foreign_parent, a top-level one to
// top_level_window.
SaverWindow* SaverWnd = nullptr;
std::int32_t SaverWidth = 0;
std::int32_t SaverHeight = 0;
bool PreviewMode = false;
std::int32_t MouseCountdown = 0;
bool CloseRequested = false;
bool RussianTexts = false;
std::filesystem::path ProgramFolder;
std::chrono::milliseconds PasswordCheckLimit = platform::kPasswordCheckLimit;
QString LockNotice;
QString SceneReading;
const platform::Clock* SaverClock = &system_clock;

namespace {

// The foreign window that SaverWnd is embedded in, and its id; it owns SaverWnd as a Qt child.
std::unique_ptr<QWindow> foreign_parent;
// Kept beside the Qt wrapper so that the close timer can ask the platform itself whether the
// foreign window still exists.
std::optional<platform::NativeWindow> parent_id;
// The top-level SaverWnd (no foreign parent).
std::unique_ptr<SaverWindow> top_level_window;
// The dark windows on the other monitors of a full-screen run.
std::vector<std::unique_ptr<SaverWindow>> dark_windows;
// The scene's size and where SaverWnd lies in it: the whole window, or the part of a foreign window that
// lies on the screen.
QSize scene_size;
QPoint window_origin;
// Without a screen to measure, a foreign window is drawn clipped to this.
constexpr int kLargestWindow = 8192;

// Also the longest usual wait between an accepted key and the end of the run, since CloseRequested
// is only looked at on this beat.
constexpr int kCloseCheckMs = 1000;
// Aim a little past the minute so the paint's clock reading is certainly in the new minute.
constexpr int kMinuteMarginMs = 20;

// Queued rather than called directly, so the timer callback that asks for the end returns before
// the event loop is told to exit.
void PostDestroy() {
  QMetaObject::invokeMethod(
      qApp, [] { SaverWndProc(SaverMessage::kDestroy); }, Qt::QueuedConnection);
}

// Reads the clock afresh on every arming, so lateness in one redraw is not carried into the next.
void ArmMinuteTimer(QTimer* timer) { timer->start(MinuteRedrawDelayMs(SaverClock->Now())); }

// Gives the id in decimal and hexadecimal, as tools print either: 255 appears as "255 (0xff)". The
// X11 hint is added only when there is no root window, where no id could have worked.
void ReportNoWindow(const char* what, std::int64_t window) {
  std::fprintf(stderr, "Zentrova.scr: %s %lld (0x%llx) names no window on this display%s\n", what,
               static_cast<long long>(window), static_cast<unsigned long long>(window),
               platform::DesktopRootWindow() == 0 ? " (an X11 display is needed)" : "");
}

int RunLoop() { return QGuiApplication::exec(); }

}  // namespace

// At 12:34:56.789 the minute is 56789 ms old, so the delay is 60000 - 56789 + 20 = 3231 ms.
// Exactly on the minute it is 60020 ms, so a redraw never re-arms itself for the minute it has
// just drawn.
int MinuteRedrawDelayMs(const model::Moment& now) {
  const int into_minute = now.Second() * 1000 + now.Millisecond();
  return 60'000 - into_minute + kMinuteMarginMs;
}

SaverWindow::SaverWindow(bool accepts_input, bool dark) : accepts_input_(accepts_input), dark_(dark) {}

QAccessibleInterface* SaverWindow::accessibleRoot() const {
  return SaverAccessibleRoot(const_cast<SaverWindow*>(this));
}

// Close is swallowed here, so a window manager or a session request cannot take the window away
// while the password still guards it. Events that MessageOf does not know go on to Qt, which is
// how paint events reach paintEvent.
bool SaverWindow::event(QEvent* event) {
  const SaverMessage message = MessageOf(*event);
  if (event->type() == QEvent::Close) {
    // Only the run's own end closes the saver.
    event->ignore();
    return true;
  }
  if (message == SaverMessage::kOther) return QRasterWindow::event(event);
  // A window that takes no input still consumes the key or mouse event, but without any effect on
  // the run.
  if (accepts_input_) SaverWndProc(message);
  return true;
}

// Dark windows paint themselves, because PaintScene draws into SaverWnd alone.
void SaverWindow::paintEvent(QPaintEvent*) {
  if (dark_) {
    QPainter painter(this);
    painter.fillRect(QRect(QPoint(0, 0), size()), QColor::fromRgb(kSceneBackground));
    return;
  }
  SaverWndProc(SaverMessage::kPaint);
}

// Examples: A gives kKeyDown, Alt+A gives kSysKeyDown, Ctrl+Alt+A gives kKeyDown, and Ctrl+F10
// gives kSysKeyDown because F10 counts whatever is held with it. Releases, wheel turns and
// double-click events fall through to kOther.
SaverMessage MessageOf(const QEvent& event) {
  switch (event.type()) {
    case QEvent::KeyPress: {
      const auto& key = static_cast<const QKeyEvent&>(event);
      // Alt makes a system key only without Ctrl: Ctrl+Alt combinations, AltGr among them, are
      // plain keys on the keyboard the saver was made for.
      const bool ctrl = key.modifiers() & Qt::ControlModifier;
      // The key itself is tested too, as the press of Alt may arrive before Alt is listed among
      // the modifiers.
      const bool alt = (key.modifiers() & Qt::AltModifier) || key.key() == Qt::Key_Alt;
      const bool system_key = (alt && !ctrl) || key.key() == Qt::Key_F10;
      return system_key ? SaverMessage::kSysKeyDown : SaverMessage::kKeyDown;
    }
    case QEvent::MouseMove:
      return SaverMessage::kMouseMove;
    case QEvent::MouseButtonPress:
      switch (static_cast<const QMouseEvent&>(event).button()) {
        case Qt::LeftButton:
          return SaverMessage::kLButtonDown;
        case Qt::RightButton:
          return SaverMessage::kRButtonDown;
        case Qt::MiddleButton:
          return SaverMessage::kMButtonDown;
        default:
          return SaverMessage::kOther;
      }
    default:
      return SaverMessage::kOther;
  }
}

// The paint and destroy messages are sent by this code itself, from paintEvent and PostDestroy;
// the others come from window input.
std::int32_t SaverWndProc(SaverMessage message) {
  switch (message) {
    case SaverMessage::kDestroy:
      QCoreApplication::exit(0);
      break;
    case SaverMessage::kPaint:
      PaintScene();
      break;
    case SaverMessage::kKeyDown:
      // Assigned, not only raised: a later refusal before the close timer's next tick takes an
      // earlier yes back.
      CloseRequested = VerifySaverPassword();
      break;
    case SaverMessage::kMouseMove:
    case SaverMessage::kLButtonDown:
    case SaverMessage::kRButtonDown:
    case SaverMessage::kMButtonDown:
      if (!PreviewMode) {
        // From 3 the first two messages leave 2 and 1, and the third reaches 0 and asks. This lets
        // a small jolt of the mouse pass. Without a password the count is not reset, so each later
        // message asks again.
        --MouseCountdown;
        if (MouseCountdown <= 0) CloseRequested = VerifySaverPassword();
      }
      break;
    case SaverMessage::kSysKeyDown:
    case SaverMessage::kOther:
      break;
  }
  return 0;
}

namespace {

// Holds one reason at a time; VerifySaverPassword lets a component's failure replace a key store
// problem.
enum class LockProblem {
  kNone,
  kKeysUnreadable,
  kKeysUnparsable,
  kNoComponent,
  kComponentDamaged,
  kComponentUnusable,
  kCheckFailed,
};

QString Utf8Text(std::string_view text) {
  return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

// Goes through Qt's file name decoding, since a path is raw bytes in the file system's encoding
// and not necessarily UTF-8.
QString PathText(const std::filesystem::path& path) {
  return QFile::decodeName(QByteArray::fromStdString(path.native()));
}

// The system's own words for an error, as the C library has them in the person's language.
QString SystemErrorText(int error) { return QString::fromLocal8Bit(std::strerror(error)); }

// What is wrong with a damaged component, in the person's language.
QString DamageText(const LockTexts& texts, const platform::PasswordCheck& check) {
  using Kind = platform::LibraryFileCheck::Kind;
  // The loader's message comes first, as it is more precise than what the file's kind alone can
  // tell.
  if (!check.loader_error.empty())
    return Utf8Text(texts.damage_loader).arg(QString::fromLocal8Bit(check.loader_error.c_str()));
  switch (check.file.kind) {
    case Kind::kTruncated:
      return Utf8Text(texts.damage_truncated).arg(check.file.size).arg(check.file.needed);
    case Kind::kNotRegularFile:
      return Utf8Text(texts.damage_not_file);
    case Kind::kUnreadable:
      return SystemErrorText(check.file.error);
    // These kinds have no text of their own here and share the general "not a library" text below.
    case Kind::kNotLibrary:
    case Kind::kMissing:
    case Kind::kOk:
      break;
  }
  return Utf8Text(texts.damage_not_library);
}

// How a check ended without an answer, in the person's language.
QString FailureText(const LockTexts& texts, const platform::PasswordCheck& check) {
  using Failure = platform::PasswordCheck::Failure;
  // What check.number means depends on the failure: a signal number, the limit in seconds, a
  // system error code or an exit status.
  switch (check.failure) {
    case Failure::kSignal: {
      // The name comes without its "SIG" prefix and is null for a signal the C library does not
      // know; the bare number is shown then.
      const char* name = sigabbrev_np(check.number);
      return Utf8Text(texts.failure_signal)
          .arg(name != nullptr ? QStringLiteral("SIG") + QString::fromLatin1(name)
                               : QString::number(check.number));
    }
    case Failure::kTimeout:
      return Utf8Text(texts.failure_timeout).arg(check.number);
    case Failure::kNotStarted:
      return Utf8Text(texts.failure_not_started).arg(PathText(check.checker), SystemErrorText(check.number));
    case Failure::kExitStatus:
    case Failure::kNone:
      break;
  }
  return Utf8Text(texts.failure_exit).arg(check.number);
}

// The notice for `problem`, or an empty text for none.
QString LockNoticeFor(LockProblem problem, bool can_ask, const platform::PasswordCheck& check) {
  // Leaves before any path is looked up, so the ordinary case costs nothing.
  if (problem == LockProblem::kNone) return {};
  const LockTexts& texts = RussianTexts ? LockTextsRu : LockTextsEn;
  const QString keys = PathText(platform::ScreenSaverKeyStorePath());
  QStringList searched;
  for (const std::filesystem::path& folder : platform::ComponentFolders(ProgramFolder))
    searched << PathText(folder);
  const QString folders = searched.join(QStringLiteral(", "));
  const QString component = QStringLiteral("PASSWORD.CPL");
  QString why;
  switch (problem) {
    case LockProblem::kKeysUnreadable:
      // No path: there is no home folder to look for the key file in.
      why = keys.isEmpty() ? Utf8Text(texts.keys_not_found) : Utf8Text(texts.keys_unreadable).arg(keys);
      break;
    case LockProblem::kKeysUnparsable:
      why = Utf8Text(texts.keys_unparsable).arg(keys);
      break;
    case LockProblem::kNoComponent:
      why = Utf8Text(texts.no_component).arg(component, folders);
      break;
    case LockProblem::kComponentDamaged:
      // One arg() call with all three texts fills the markers in a single pass, so a "%1" inside a
      // folder name or a loader message is not taken for a marker. Chained calls would lose that.
      why = Utf8Text(texts.component_damaged).arg(component, folders, DamageText(texts, check));
      break;
    case LockProblem::kComponentUnusable:
      why = Utf8Text(texts.component_unusable).arg(component, folders);
      break;
    case LockProblem::kCheckFailed:
      why = Utf8Text(texts.check_failed).arg(component, folders, FailureText(texts, check));
      break;
    case LockProblem::kNone:
      break;
  }
  QStringList lines{why};
  // Promises a password prompt only if this very check got an answer from the component.
  if (can_ask) lines << Utf8Text(texts.asks_password);
  lines << Utf8Text(texts.administrator).arg(QCoreApplication::applicationPid());
  return lines.join(QLatin1Char('\n'));
}

// Repaints only on a change, so repeated failed keys with the same cause do not redraw the scene
// each time.
void SetLockNotice(const QString& notice) {
  if (notice == LockNotice) return;
  LockNotice = notice;
  if (SaverWnd != nullptr) SaverWnd->update();
}

}  // namespace

bool VerifySaverPassword() {
  using State = platform::PasswordSetting::State;
  // Read on every call, so a setting changed while the saver runs takes effect at the next key.
  const platform::PasswordSetting setting = platform::ReadScreenSaveUsePassword();
  if (!setting.AsksForPassword()) {
    SetLockNotice({});
    return true;
  }
  // From here on the password is asked for, or may be: every failure keeps the screen locked, and the
  // notice says why whenever the saver cannot do exactly what the setting asks.
  LockProblem problem = LockProblem::kNone;
  // A doubtful setting does not end the check: the component is still asked, and a yes from it
  // still unlocks.
  if (setting.state == State::kUnreadable) problem = LockProblem::kKeysUnreadable;
  if (setting.state == State::kUnparsable) problem = LockProblem::kKeysUnparsable;
  // The component's window runs while the saver's events go on; input that still reaches the saver
  // meanwhile must not start a second check inside the first.
  static bool checking = false;
  // The inner caller stores this false in CloseRequested, but the outer call returns later and its
  // own result overwrites it.
  if (checking) return false;
  checking = true;
  MouseCountdown = 3;
  platform::ShowCursor(true);
  const platform::NativeWindow window = SaverWnd != nullptr ? SaverWnd->winId() : 0;
  // Lending input and showing the cursor span exactly the check; both are undone below before the
  // outcome is examined, so every outcome leaves the saver in the same state.
  platform::LendInput(SaverWnd, true);
  const platform::PasswordCheck check =
      platform::CheckScreenSavePassword(ProgramFolder, window, PasswordCheckLimit);
  platform::LendInput(SaverWnd, false);
  platform::ShowCursor(false);
  checking = false;
  // Set again because mouse messages during the check have been counting it down; otherwise the
  // next slight movement could ask at once.
  MouseCountdown = 3;
  using Outcome = platform::PasswordCheck::Outcome;
  // A refusal counts as asked, as the component did its work. With a readable setting the problem
  // then stays kNone and the notice is cleared.
  bool asked = false;
  switch (check.outcome) {
    case Outcome::kVerified:
    case Outcome::kRefused:
      asked = true;
      break;
    case Outcome::kNoComponent:
      problem = LockProblem::kNoComponent;
      break;
    case Outcome::kDamaged:
      problem = LockProblem::kComponentDamaged;
      break;
    case Outcome::kNoEntry:
      problem = LockProblem::kComponentUnusable;
      break;
    case Outcome::kFailed:
      problem = LockProblem::kCheckFailed;
      break;
  }
  SetLockNotice(LockNoticeFor(problem, asked, check));
  return check.outcome == Outcome::kVerified;
}

// A 400x300 window at (-100, 50) on a 1920x1080 desktop shows only its columns from 100 on, so the
// result is (100, 0) with size 300x300. A window wholly off the desktop gives one pixel at its own
// corner, which keeps the geometry from being empty.
QRect CoveredPart(const platform::NativeRect& parent, const QRect& screen) {
  const QRect window(parent.left, parent.top, std::max(1, parent.Width()), std::max(1, parent.Height()));
  QRect covered = window & screen;
  if (covered.isEmpty()) covered = QRect(window.topLeft(), QSize(1, 1));
  return covered.translated(-window.topLeft());
}

// `width` and `height` are the scene's size even where the window itself is clipped smaller, so
// the layout stays that of the whole foreign window.
SaverWindow* CreateSaverWindow(std::int32_t width, std::int32_t height,
                               std::optional<platform::NativeWindow> parent) {
  RussianTexts = platform::DetectLanguage();
  top_level_window.reset();
  dark_windows.clear();
  // Also deletes an earlier embedded saver window, which is a Qt child of this wrapper.
  foreign_parent.reset();
  parent_id = parent;
  SaverWindow* window = nullptr;
  if (parent) {
    foreign_parent.reset(QWindow::fromWinId(static_cast<WId>(*parent)));
    window = new SaverWindow(false);  // owned by foreign_parent
    // The embedded window takes neither mouse nor focus, so the host program keeps receiving its
    // own input.
    window->setFlags(Qt::Widget | Qt::WindowTransparentForInput | Qt::WindowDoesNotAcceptFocus);
    window->setParent(foreign_parent.get());
  } else {
    top_level_window = std::make_unique<SaverWindow>(true);
    window = top_level_window.get();
    window->setFlags(Qt::Window | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint |
                     Qt::X11BypassWindowManagerHint);
  }
  window->setTitle(QStringLiteral("RoRovez"));
  scene_size = QSize(width, height);
  QRect geometry(0, 0, width, height);
  if (parent) {
    const auto rect = platform::NativeWindowRect(*parent);
    const QScreen* screen = QGuiApplication::primaryScreen();
    const QRect desktop =
        screen != nullptr ? screen->virtualGeometry() : QRect(0, 0, kLargestWindow, kLargestWindow);
    // If the foreign window cannot be measured, it is taken to lie at the desktop's origin. Only
    // the position is used from here; the size comes from the arguments.
    const platform::NativeRect outer = rect ? *rect : platform::NativeRect{0, 0, width, height};
    geometry = CoveredPart({outer.left, outer.top, outer.left + width, outer.top + height}, desktop);
  }
  // PaintScene shifts the painter by the negative of this, so that the visible part of the scene
  // lands at the window's own (0, 0).
  window_origin = geometry.topLeft();
  window->setGeometry(geometry);
  window->show();
  if (!parent) window->raise();
  SaverWnd = window;
  return window;
}

std::vector<SaverWindow*> CoverOtherScreens() {
  std::vector<SaverWindow*> windows;
  const QScreen* primary = QGuiApplication::primaryScreen();
  for (QScreen* screen : QGuiApplication::screens()) {
    if (screen == primary) continue;
    auto window = std::make_unique<SaverWindow>(true, true);
    window->setFlags(Qt::Window | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint |
                     Qt::X11BypassWindowManagerHint);
    window->setTitle(QStringLiteral("RoRovez"));
    window->setScreen(screen);
    window->setGeometry(screen->geometry());
    window->show();
    window->raise();
    windows.push_back(window.get());
    // The pointer for the caller is taken before this move; it stays valid because moving a
    // unique_ptr does not move the window.
    dark_windows.push_back(std::move(window));
  }
  return windows;
}

// Needs SaverWnd to be set and adds a new pair of timers at each call, so it is called once per
// created window.
void RefreshThreadProc() {
  SaverWidth = scene_size.width();
  SaverHeight = scene_size.height();
  SaverWnd->show();
  if (SaverWnd->AcceptsInput()) SaverWnd->requestActivate();
  SaverWnd->update();

  // Owned by the window, so replacing or deleting the window also stops its timers and no callback
  // outlives it.
  auto* minute = new QTimer(SaverWnd);
  minute->setObjectName(QStringLiteral("minuteRedraw"));
  minute->setSingleShot(true);
  minute->setTimerType(Qt::PreciseTimer);
  QObject::connect(minute, &QTimer::timeout, minute, [minute] {
    SaverWnd->update();
    ArmMinuteTimer(minute);
  });
  ArmMinuteTimer(minute);

  auto* check = new QTimer(SaverWnd);
  check->setInterval(kCloseCheckMs);
  QObject::connect(check, &QTimer::timeout, check, [check] {
    // Without a foreign parent this is false, and only CloseRequested can end the run.
    const bool parent_gone = parent_id && !platform::NativeWindowRect(*parent_id);
    if (CloseRequested || parent_gone) {
      // Stopped first, so that kDestroy is posted once even if the loop takes a while to end.
      check->stop();
      PostDestroy();
    }
  });
  check->start();
}

// Everything is computed anew from the current values, so a changed clock, setting or notice needs
// no more than an update() to show.
void PaintScene() {
  if (SaverWnd == nullptr) return;
  SceneInput input;
  input.width = SaverWidth;
  input.height = SaverHeight;
  input.moment = SaverClock->Now();
  input.preview = PreviewMode;
  input.russian = RussianTexts;
  input.time_separator = RegionalTimeSeparator(QLocale::system());
  // Read at each paint, so the hint follows the key store as a key would find it.
  input.key_ends_run = !PreviewMode && !platform::ReadScreenSaveUsePassword().AsksForPassword();
  SaverFonts fonts;
  const Scene scene = ComputeScene(input, fonts.Measurer());
  // Made from the same Scene that is drawn, so the spoken text and the picture agree on the time
  // and the percents.
  SceneReading = SceneDescription(scene, RussianTexts);
  QPainter painter(SaverWnd);
  painter.translate(-window_origin);
  DrawScene(painter, scene, fonts);
  // Laid out in the whole scene's rectangle under the same shift, so on a clipped window it keeps
  // its place relative to the scene.
  DrawLockNotice(painter, QRect(0, 0, SaverWidth, SaverHeight), LockNotice);
}

int RunFullScreen() {
  PreviewMode = false;
  MouseCountdown = 3;
  // Remembered before the saver's windows appear; afterwards the foreground window could be the
  // saver itself.
  const platform::NativeWindow previous = platform::ForegroundWindow();
  // Repeats while the result is still positive, since a single request may not be enough to hide
  // the cursor.
  while (platform::ShowCursor(false) > 0) {
  }
  const QScreen* screen = QGuiApplication::primaryScreen();
  const QRect desktop = screen != nullptr ? screen->geometry() : QRect();
  CreateSaverWindow(desktop.width(), desktop.height(), std::nullopt);
  // CreateSaverWindow places a top-level window at (0, 0), but the primary monitor may start
  // elsewhere on the desktop.
  SaverWnd->setPosition(desktop.topLeft());
  // The scene on the primary monitor; the others dark, and input on any of them counts.
  CoverOtherScreens();
  RefreshThreadProc();
  platform::SetScreenSaverRunning(SaverWnd, true);
  RunLoop();
  platform::SetScreenSaverRunning(SaverWnd, false);
  platform::ShowCursor(true);
  platform::SetForegroundWindow(previous);
  return 0;
}

int RunPreview(const SaverCommand& command) {
  PreviewMode = true;
  const std::int64_t parent =
      command.window_given ? command.window : static_cast<std::int64_t>(platform::ForegroundWindow());
  // Zero and negative ids are not looked up at all and end in the message below.
  const auto rect =
      parent > 0 ? platform::NativeWindowRect(static_cast<platform::NativeWindow>(parent)) : std::nullopt;
  if (!rect) {
    ReportNoWindow(command.window_given ? "the preview window" : "the foreground window", parent);
    return 2;
  }
  CreateSaverWindow(rect->Width(), rect->Height(), static_cast<platform::NativeWindow>(parent));
  RefreshThreadProc();
  return RunLoop();
}

// Serves both a window named by the host and the root window. PreviewMode stays false, so the full
// scene is asked for.
int RunHosted(platform::NativeWindow window) {
  PreviewMode = false;
  const auto rect = window != 0 ? platform::NativeWindowRect(window) : std::nullopt;
  if (!rect) {
    ReportNoWindow("the window", static_cast<std::int64_t>(window));
    return 2;
  }
  CreateSaverWindow(rect->Width(), rect->Height(), window);
  RefreshThreadProc();
  return RunLoop();
}

// Does nothing when the library or its entry point is missing; RunSaver returns 0 in either case.
void ChangeSaverPassword(std::int64_t parent) {
  const auto component = platform::ComponentLibrary::Load("MPR.DLL", ProgramFolder);
  if (!component) return;
  if (void* change = component->Find("PwdChangePasswordA")) {
    platform::CallPwdChangePasswordA(change, "SCRSAVE", static_cast<platform::NativeWindow>(parent));
  }
}

// Code 2 marks a bad command line or a window that cannot be used; the other outcomes give 0, or
// the event loop's own code.
int RunSaver(const SaverCommand& command) {
  switch (command.action) {
    case SaverAction::kFullScreen:
      return RunFullScreen();
    case SaverAction::kPreview:
      return RunPreview(command);
    case SaverAction::kChangePassword:
      ChangeSaverPassword(command.window);
      return 0;
    case SaverAction::kHostWindow:
      return RunHosted(static_cast<platform::NativeWindow>(command.window));
    case SaverAction::kHostRoot: {
      const platform::NativeWindow root = platform::DesktopRootWindow();
      if (root == 0) {
        std::fprintf(stderr, "Zentrova.scr: -root needs an X11 display\n");
        return 2;
      }
      return RunHosted(root);
    }
    case SaverAction::kUsageError:
      std::fprintf(stderr, "Zentrova.scr: %s\n", command.error.c_str());
      return 2;
    case SaverAction::kEnd:
      return 0;
  }
  return 0;
}

// Has to run while the QGuiApplication still exists, as main() does it, because it deletes
// windows. Deleting foreign_parent takes an embedded saver window with it, and the timers go with
// their window.
void ResetSaverState() {
  SaverWnd = nullptr;
  dark_windows.clear();
  top_level_window.reset();
  foreign_parent.reset();
  parent_id.reset();
  scene_size = QSize();
  window_origin = QPoint();
  SaverWidth = 0;
  SaverHeight = 0;
  PreviewMode = false;
  MouseCountdown = 0;
  CloseRequested = false;
  RussianTexts = false;
  PasswordCheckLimit = platform::kPasswordCheckLimit;
  LockNotice.clear();
  SceneReading.clear();
  SaverClock = &system_clock;
}

}  // namespace zentrova::saver
