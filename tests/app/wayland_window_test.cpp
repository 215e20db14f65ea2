// The main window natively on the Wayland compositors of Debian's desktops (run inside the desktop session
// wrapper with --wayland): sway, KDE's kwin_wayland, GNOME's mutter and gnome-shell. The window is drawn
// whole as the compositor shows it, a dialog is transient for it, keys typed through the compositor reach
// the focused window, and the tray is what the desktop gives.
//
// What a Wayland client cannot know or do decides what each case checks: a client never learns where its
// windows lie on the screen, so only sway, which tells positions over its IPC, shows that the dialog lies
// over the window; elsewhere the dialog's transient parent (what the compositor places by) is checked.
// mutter alone has no screenshot interface (org.gnome.Shell.Screenshot is gnome-shell's), so there the
// picture is the program's own. kwin_wayland offers clients no virtual keyboard (wtype's protocol) and no
// other way in for keys without an input device, so there only the focus is checked.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <unistd.h>

#include <QAction>
#include <QApplication>
#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusInterface>
#include <QDBusPendingCall>
#include <QDBusReply>
#include <QDBusUnixFileDescriptor>
#include <QDialog>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QIcon>
#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QKeyEvent>
#include <QProcess>
#include <QTest>
#include <QTimer>
#include <QWindow>
#include <functional>
#include <iostream>
#include <memory>
#include <optional>

#include "app/dialogs/message_boxes.h"
#include "app/main_window.h"
#include "app/startup.h"
#include "app/tray/tray_companion.h"
#include "platform/settings_location.h"
#include "tests/support/app_support.h"
#include "tests/support/main_window_probe.h"
#include "tests/support/test_desktop.h"

namespace zentrova::app {
namespace {

using testing::At;

// How long a compositor on a busy machine may take to map, draw or focus a window.
constexpr int kPatienceMs = 30000;

QString Compositor() { return qEnvironmentVariable("ZENTROVA_DESKTOP_COMPOSITOR"); }

// What a case cannot check on this desktop, in the test's output.
void Say(const std::string& what) {
  std::cout << "[ note     ] " << Compositor().toStdString() << ": " << what << "\n";
}

// Runs a tool of the desktop to its end; its standard output, or nullopt when it failed.
std::optional<QByteArray> Tool(const QString& program, const QStringList& arguments) {
  QProcess process;
  process.start(program, arguments);
  if (!process.waitForFinished(20000) || process.exitStatus() != QProcess::NormalExit ||
      process.exitCode() != 0) {
    ADD_FAILURE() << program.toStdString() << " " << arguments.join(' ').toStdString() << ": "
                  << process.readAllStandardError().toStdString();
    return std::nullopt;
  }
  return process.readAllStandardOutput();
}

// sway's windows of this process (the tree's leaves whose pid is ours), in the tree's order.
std::vector<QJsonObject> SwayWindows() {
  std::vector<QJsonObject> found;
  const std::optional<QByteArray> tree = Tool("swaymsg", {"-r", "-t", "get_tree"});
  if (!tree) return found;
  const std::function<void(const QJsonObject&)> walk = [&](const QJsonObject& node) {
    if (node.value("pid").toInteger() == QCoreApplication::applicationPid()) found.push_back(node);
    for (const char* list : {"nodes", "floating_nodes"}) {
      for (const QJsonValue child : node.value(list).toArray()) walk(child.toObject());
    }
  };
  walk(QJsonDocument::fromJson(*tree).object());
  return found;
}

// The window's own area on the screen: its container's place, and the window's inside the container.
QRect RectOf(const QJsonObject& node) {
  const QJsonObject r = node.value("rect").toObject();
  const QJsonObject w = node.value("window_rect").toObject();
  return {r.value("x").toInt() + w.value("x").toInt(), r.value("y").toInt() + w.value("y").toInt(),
          w.value("width").toInt(), w.value("height").toInt()};
}

// The compositor gave `window` the keyboard focus (Qt's window activation test helper cannot tell on
// Wayland).
bool Focused(QWidget& window) {
  return QTest::qWaitFor([&] { return QGuiApplication::focusWindow() == window.windowHandle(); },
                         kPatienceMs);
}

// The share of pixels of `a` and `b` (same size) that differ by more than a rounding in some channel.
double DifferentShare(const QImage& a, const QImage& b) {
  const QImage x = a.convertToFormat(QImage::Format_RGB32);
  const QImage y = b.convertToFormat(QImage::Format_RGB32);
  qint64 different = 0;
  for (int row = 0; row < x.height(); ++row) {
    const auto* p = reinterpret_cast<const QRgb*>(x.constScanLine(row));
    const auto* q = reinterpret_cast<const QRgb*>(y.constScanLine(row));
    for (int col = 0; col < x.width(); ++col) {
      if (std::abs(qRed(p[col]) - qRed(q[col])) > 8 || std::abs(qGreen(p[col]) - qGreen(q[col])) > 8 ||
          std::abs(qBlue(p[col]) - qBlue(q[col])) > 8) {
        ++different;
      }
    }
  }
  return static_cast<double>(different) / (static_cast<double>(x.width()) * x.height());
}

// The part of `screen` at `place` moved by up to `slack` pixels each way that looks most like `window`:
// sway's IPC and its screen may disagree by its title bar or a border.
QImage Nearest(const QImage& screen, const QImage& window, QRect place, QPoint slack) {
  const QImage s = screen.convertToFormat(QImage::Format_RGB32);
  const QImage w = window.convertToFormat(QImage::Format_RGB32);
  qint64 best = -1;
  QPoint at = place.topLeft();
  for (int dy = -slack.y(); dy <= slack.y(); ++dy) {
    for (int dx = -slack.x(); dx <= slack.x(); ++dx) {
      const QRect r = place.translated(dx, dy);
      if (!s.rect().contains(r)) continue;
      qint64 same = 0;
      for (int row = 0; row < w.height(); row += 4) {
        for (int col = 0; col < w.width(); col += 4)
          same += s.pixel(r.x() + col, r.y() + row) == w.pixel(col, row);
      }
      if (same > best) best = same, at = r.topLeft();
    }
  }
  return s.copy(QRect(at, place.size()));
}

// KWin's ScreenShot2 picture of the active window without its decoration, read from the pipe KWin writes
// it into.
QImage KWinActiveWindowPicture() {
  int ends[2];
  if (::pipe2(ends, O_CLOEXEC) != 0) return {};
  QDBusInterface shots("org.kde.KWin", "/org/kde/KWin/ScreenShot2", "org.kde.KWin.ScreenShot2");
  const QVariantMap options{{"include-decoration", false},
                            {"include-cursor", false},
                            {"include-shadow", false},
                            {"native-resolution", true}};
  QDBusPendingCall call =
      shots.asyncCall("CaptureActiveWindow", options, QVariant::fromValue(QDBusUnixFileDescriptor(ends[1])));
  ::close(ends[1]);
  // The picture comes after the answer that says its size; the pipe is read meanwhile so that KWin never
  // waits on a full pipe.
  QByteArray data;
  QElapsedTimer waited;
  waited.start();
  const auto whole = [&] {
    if (!call.isFinished()) return false;
    const QVariantMap result = QDBusReply<QVariantMap>(call).value();
    return call.isError() ||
           data.size() >= result.value("stride").toLongLong() * result.value("height").toLongLong();
  };
  while (!whole() && waited.elapsed() < kPatienceMs) {
    pollfd ready{ends[0], POLLIN, 0};
    if (::poll(&ready, 1, 20) > 0) {
      char chunk[65536];
      const ssize_t got = ::read(ends[0], chunk, sizeof chunk);
      if (got <= 0) break;
      data.append(chunk, got);
    }
    QCoreApplication::processEvents();
  }
  ::close(ends[0]);
  call.waitForFinished();
  const QDBusReply<QVariantMap> reply(call);
  if (!reply.isValid()) {
    ADD_FAILURE() << "KWin's screenshot: " << reply.error().message().toStdString();
    return {};
  }
  const QVariantMap result = reply.value();
  const int width = result.value("width").toInt(), height = result.value("height").toInt();
  const int stride = result.value("stride").toInt();
  const auto format = static_cast<QImage::Format>(result.value("format").toInt());
  if (data.size() < static_cast<qsizetype>(stride) * height) {
    ADD_FAILURE() << "KWin's screenshot has " << data.size() << " bytes for " << width << "x" << height;
    return {};
  }
  return QImage(reinterpret_cast<const uchar*>(data.constData()), width, height, stride, format).copy();
}

// gnome-shell's picture of the focused window without its frame. gnome-shell hands screenshots to the
// desktop's own screenshot tool only, known by its bus name: the test takes that name on the session's
// private bus.
QImage GnomeShellWindowPicture(const QString& file) {
  QDBusConnection bus = QDBusConnection::sessionBus();
  if (!bus.interface()->isServiceRegistered("org.gnome.Screenshot").value() &&
      !bus.registerService("org.gnome.Screenshot")) {
    ADD_FAILURE() << "cannot take the screenshot tool's name: " << bus.lastError().message().toStdString();
    return {};
  }
  QDBusInterface shell("org.gnome.Shell.Screenshot", "/org/gnome/Shell/Screenshot",
                       "org.gnome.Shell.Screenshot");
  QDBusPendingCall call = shell.asyncCall("ScreenshotWindow", false, false, false, file);
  if (!QTest::qWaitFor([&] { return call.isFinished(); }, kPatienceMs))
    ADD_FAILURE() << "gnome-shell took no screenshot";
  const QDBusMessage reply = call.reply();
  if (reply.type() != QDBusMessage::ReplyMessage || reply.arguments().value(0).toBool() != true) {
    ADD_FAILURE() << "gnome-shell's screenshot: " << reply.errorMessage().toStdString();
    return {};
  }
  return QImage(reply.arguments().value(1).toString());
}

// Keys typed through the compositor, as a keyboard of the desktop types them: wtype (the virtual-keyboard
// protocol) on sway, a remote-desktop session of mutter's on mutter and gnome-shell. Empty where the
// compositor lets no client type (kwin_wayland).
class CompositorKeys {
 public:
  bool Available() const {
    return Compositor() == "sway" || Compositor() == "mutter" || Compositor() == "gnome-shell";
  }

  // Makes the compositor's keyboard before windows appear: mutter's seat has a keyboard only once its
  // remote desktop session has typed a first key (a Shift, which the window takes for nothing).
  void Open() {
    if (Compositor() != "mutter" && Compositor() != "gnome-shell") return;
    OpenRemoteDesktop();
    Press("Shift_L", kShift);
  }
  // Waits until keys typed through the compositor reach the program: a Shift typed until one arrives.
  bool Ready() {
    struct ShiftSeen : QObject {
      bool seen = false;
      bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(event)->key() == Qt::Key_Shift)
          seen = true;
        return false;
      }
    } filter;
    qApp->installEventFilter(&filter);
    QElapsedTimer waited;
    waited.start();
    while (!filter.seen && waited.elapsed() < kPatienceMs) {
      Press("Shift_L", kShift);
      QTest::qWait(200);
    }
    qApp->removeEventFilter(&filter);
    return filter.seen;
  }
  static constexpr quint32 kShift = 0xffe1;
  // One press and release of the key named `name` with the X keysym `keysym`.
  void Press(const char* name, quint32 keysym) {
    if (Compositor() == "sway") {
      Tool("wtype", {"-k", name});
      return;
    }
    if (!session_) return;
    for (const bool down : {true, false}) {
      const QDBusMessage reply = session_->call("NotifyKeyboardKeysym", keysym, down);
      if (reply.type() != QDBusMessage::ReplyMessage) ADD_FAILURE() << reply.errorMessage().toStdString();
    }
  }
  // The key `name` (X keysym `keysym`) typed with Ctrl held down.
  void PressWithControl(const char* name, quint32 keysym) {
    if (Compositor() == "sway") {
      Tool("wtype", {"-M", "ctrl", "-k", name, "-m", "ctrl"});
      return;
    }
    if (!session_) return;
    constexpr quint32 kControl = 0xffe3;
    for (const auto& [key, down] : {std::pair{kControl, true}, std::pair{keysym, true},
                                    std::pair{keysym, false}, std::pair{kControl, false}}) {
      const QDBusMessage reply = session_->call("NotifyKeyboardKeysym", key, down);
      if (reply.type() != QDBusMessage::ReplyMessage) ADD_FAILURE() << reply.errorMessage().toStdString();
    }
  }
  ~CompositorKeys() {
    if (session_) session_->call("Stop");
  }

 private:
  void OpenRemoteDesktop() {
    QDBusInterface desktop("org.gnome.Mutter.RemoteDesktop", "/org/gnome/Mutter/RemoteDesktop",
                           "org.gnome.Mutter.RemoteDesktop");
    const QDBusReply<QDBusObjectPath> path = desktop.call("CreateSession");
    if (!path.isValid()) {
      ADD_FAILURE() << "mutter's remote desktop: " << path.error().message().toStdString();
      return;
    }
    session_ = std::make_unique<QDBusInterface>("org.gnome.Mutter.RemoteDesktop", path.value().path(),
                                                "org.gnome.Mutter.RemoteDesktop.Session");
    const QDBusMessage started = session_->call("Start");
    if (started.type() != QDBusMessage::ReplyMessage) {
      ADD_FAILURE() << "mutter's remote desktop session: " << started.errorMessage().toStdString();
      session_.reset();
    }
  }
  std::unique_ptr<QDBusInterface> session_;
};

class WaylandWindowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    testing::EnsureApplication();
    ASSERT_EQ(QGuiApplication::platformName(), QStringLiteral("wayland"))
        << "needs a Wayland compositor (the desktop session wrapper with --wayland)";
    ASSERT_FALSE(Compositor().isEmpty());
    std::filesystem::copy_file(testing::BinDir() / "Zentrova.dat", folder_ / "Zentrova.dat");
    ProgramDeps deps{
        .clock = &clock_, .messages = &boxes_, .desktop = &desktop_, .program_path = folder_ / "Zentrova"};
    program_ = std::make_unique<ZentrovaProgram>(std::move(deps));
    ASSERT_TRUE(program_->Create());
  }
  void TearDown() override {
    if (program_ && program_->MainWindow()) program_->MainWindow()->close();
    program_.reset();
  }
  TFormZentrova& Window() { return *program_->MainWindow(); }
  void ShowAndFocus() {
    keys_.Open();
    Window().Present(false);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&Window(), kPatienceMs));
    ASSERT_TRUE(Focused(Window())) << "the compositor gave the window no focus";
    if (keys_.Available()) {
      ASSERT_TRUE(keys_.Ready()) << "no key typed through the compositor reaches the program";
    }
  }

  testing::TempFolder folder_;
  testing::FixedClock clock_{At(2024, 3, 10, 14, 30, 0)};
  testing::RecordingBoxes boxes_;
  testing::TestDesktop desktop_;
  std::unique_ptr<ZentrovaProgram> program_;
  CompositorKeys keys_;
};

TEST_F(WaylandWindowTest, TheCompositorShowsTheWholeWindowAsTheProgramDrewIt) {
  ShowAndFocus();
  TFormZentrova& w = Window();
  ASSERT_EQ(w.devicePixelRatio(), 1.0);
  // The program's own picture of its window: not one flat colour.
  QImage own;
  ASSERT_TRUE(QTest::qWaitFor(
      [&] {
        own = w.grab().toImage();
        return own.size() == w.size() && own.pixel(0, 0) != own.pixel(own.width() / 2, own.height() / 2);
      },
      kPatienceMs));
  const QString compositor = Compositor();
  const QString file = QString::fromStdString((folder_ / "shown.png").string());
  // The compositor's picture of the window's own area (without frame or title).
  std::function<QImage()> shot;
  if (compositor == "sway") {
    std::vector<QJsonObject> windows;
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
          windows = SwayWindows();
          return windows.size() == 1 && RectOf(windows[0]).size() == w.size();
        },
        kPatienceMs))
        << "sway does not show the window at its size";
    const QRect r = RectOf(windows[0]);
    shot = [r, file, &own] {
      Tool("grim", {file});
      return Nearest(QImage(file), own, r, QPoint(4, 40));
    };
  } else if (compositor == "kwin") {
    shot = [] { return KWinActiveWindowPicture(); };
  } else if (compositor == "gnome-shell") {
    // The picture has the frame Qt draws itself where the compositor draws none (GNOME's way): the window's
    // own area is found inside it.
    shot = [file, &own] {
      const QImage framed = GnomeShellWindowPicture(file);
      const QSize more = framed.size() - own.size();
      if (framed.isNull() || more.width() < 0 || more.height() < 0) return framed;
      const QPoint middle(more.width() / 2, more.height() / 2);
      return Nearest(framed, own, QRect(middle, own.size()), middle + QPoint(1, 1));
    };
  } else {
    Say("mutter has no screenshot interface (org.gnome.Shell.Screenshot is gnome-shell's): only the "
        "program's "
        "own picture of the window is checked");
    return;
  }
  // The compositor shows what the program drew, all of it: no part left blank, cut off or stale. It
  // shows the window's first frame a moment after the program drew it: the picture is taken until it
  // shows the window or the patience is spent.
  QImage shown;
  double different = 1;
  QElapsedTimer waited;
  waited.start();
  do {
    own = w.grab().toImage();
    shown = shot();
    if (shown.isNull() || shown.size() != own.size()) break;
    different = DifferentShare(shown, own);
  } while (different >= 0.005 && waited.elapsed() < kPatienceMs && (QTest::qWait(100), true));
  ASSERT_FALSE(shown.isNull());
  ASSERT_EQ(shown.size(), own.size());
  EXPECT_LT(different, 0.005);
  if (different >= 0.005 && !qEnvironmentVariableIsEmpty("ZENTROVA_KEEP_PICTURES")) {
    const QString keep = qEnvironmentVariable("ZENTROVA_KEEP_PICTURES");
    shown.save(keep + "/shown-" + compositor + ".png");
    own.save(keep + "/own-" + compositor + ".png");
  }
}

TEST_F(WaylandWindowTest, TheUserDialogIsTransientForTheWindowAndTakesKeys) {
  ShowAndFocus();
  TFormZentrova& w = Window();
  CompositorKeys& keys = keys_;
  bool checked = false;
  // The dialog runs its own loop: it is looked at, and closed, from inside that loop.
  QTimer::singleShot(0, &w, [&] {
    QDialog* dialog = nullptr;
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
          dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
          return dialog && dialog->isVisible();
        },
        kPatienceMs));
    checked = true;
    EXPECT_TRUE(QTest::qWaitForWindowExposed(dialog, kPatienceMs));
    ASSERT_NE(dialog->windowHandle(), nullptr);
    EXPECT_EQ(dialog->windowHandle()->transientParent(), w.windowHandle())
        << "the compositor cannot place the dialog over the window";
    if (Compositor() == "sway") {
      std::vector<QJsonObject> windows;
      EXPECT_TRUE(QTest::qWaitFor([&] { return (windows = SwayWindows()).size() == 2; }, kPatienceMs));
      if (windows.size() == 2) {
        const QRect main =
            RectOf(windows[0].value("name").toString() == dialog->windowTitle() ? windows[1] : windows[0]);
        const QRect over =
            RectOf(windows[0].value("name").toString() == dialog->windowTitle() ? windows[0] : windows[1]);
        EXPECT_TRUE(main.contains(over.center())) << "the dialog is not over the window";
      }
    } else {
      Say("a Wayland client is never told where its windows lie: the dialog's place over the window is the "
          "compositor's, by its transient parent");
    }
    if (keys.Available()) {
      EXPECT_TRUE(Focused(*dialog)) << "the dialog has no focus";
      keys.Press("Escape", 0xff1b);
      if (QTest::qWaitFor([&] { return !dialog->isVisible(); }, kPatienceMs)) return;
      ADD_FAILURE() << "Esc typed through the compositor did not close the dialog";
    } else {
      Say("no key reaches a client from outside (no virtual keyboard, no input device): the dialog is closed "
          "by the program");
    }
    dialog->reject();
  });
  testing::Named<QAction>(w, "ActionUser")->trigger();
  EXPECT_TRUE(checked) << "no dialog opened";
}

// The program's message boxes (the calendar's question among them) open as transients of the window, which
// the compositor keeps over it.
TEST_F(WaylandWindowTest, AMessageBoxIsTransientForTheWindow) {
  ShowAndFocus();
  TFormZentrova& w = Window();
  TFormZentrova* over = &w;
  const std::unique_ptr<MessageBoxes> boxes =
      MakeQtMessageBoxesOver([over]() -> QWidget* { return over; }, [] { return true; }, QIcon());
  bool checked = false;
  QTimer::singleShot(0, &w, [&] {
    QWidget* box = nullptr;
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return (box = QApplication::activeModalWidget()) != nullptr && box->isVisible(); },
        kPatienceMs));
    checked = true;
    EXPECT_TRUE(QTest::qWaitForWindowExposed(box, kPatienceMs));
    ASSERT_NE(box->windowHandle(), nullptr);
    EXPECT_EQ(box->windowHandle()->transientParent(), w.windowHandle())
        << "the compositor cannot place the box over the window";
    if (Compositor() == "sway") {
      std::vector<QJsonObject> windows;
      EXPECT_TRUE(QTest::qWaitFor([&] { return (windows = SwayWindows()).size() == 2; }, kPatienceMs));
      if (windows.size() == 2) {
        const bool first_is_box = windows[0].value("name").toString() == box->windowTitle();
        EXPECT_TRUE(
            RectOf(windows[first_is_box ? 1 : 0]).contains(RectOf(windows[first_is_box ? 0 : 1]).center()))
            << "the box is not over the window";
      }
    }
    static_cast<QDialog*>(box)->done(0);
  });
  boxes->Choose(QStringLiteral("For how many days?"), QStringLiteral("Calendar"),
                {QStringLiteral("7"), QStringLiteral("30"), QStringLiteral("Cancel")});
  EXPECT_TRUE(checked) << "no box opened";
}

TEST_F(WaylandWindowTest, KeysTypedThroughTheCompositorReachTheFocusedWindow) {
  ShowAndFocus();
  CompositorKeys& keys = keys_;
  if (!keys.Available()) {
    Say("kwin_wayland offers clients no virtual keyboard (wtype: \"Compositor does not support the virtual "
        "keyboard protocol\") and the session has no input device: only the focus is checked");
    EXPECT_EQ(QGuiApplication::focusWindow(), Window().windowHandle());
    return;
  }
  testing::MainWindowProbe probe{Window()};
  const bool shown = probe.PointsShown();
  // F8 shows or hides the points list.
  keys.Press("F8", 0xffc5);
  EXPECT_TRUE(QTest::qWaitFor([&] { return probe.PointsShown() != shown; }, kPatienceMs))
      << "F8 did not arrive";
  keys.Press("F8", 0xffc5);
  EXPECT_TRUE(QTest::qWaitFor([&] { return probe.PointsShown() == shown; }, kPatienceMs))
      << "F8 did not arrive";
  // F2 opens the window's menu: on Wayland a popup opens only for a real input event of the compositor's,
  // which keys sent inside the program are not. Esc closes it again.
  keys.Press("F2", 0xffbf);
  QWidget* menu = nullptr;
  EXPECT_TRUE(QTest::qWaitFor([&] { return (menu = QApplication::activePopupWidget()) && menu->isVisible(); },
                              kPatienceMs))
      << "F2 did not open the menu";
  if (menu) {
    EXPECT_TRUE(QTest::qWaitForWindowExposed(menu, kPatienceMs));
    keys.Press("Escape", 0xff1b);
    EXPECT_TRUE(QTest::qWaitFor([&] { return !QApplication::activePopupWidget(); }, kPatienceMs))
        << "Esc did not close the menu";
  }
}

TEST_F(WaylandWindowTest, TheTrayIsWhatTheDesktopGives) {
  // sway's bar hosts StatusNotifierItems; kwin_wayland without plasmashell, mutter, and gnome-shell without
  // the AppIndicator extension host none.
  const bool tray = Compositor() == "sway";
  const bool watcher =
      QDBusConnection::sessionBus().interface()->isServiceRegistered("org.kde.StatusNotifierWatcher").value();
  ASSERT_EQ(watcher, tray) << "the desktop is not the one this case expects";
  EXPECT_EQ(desktop_.SystemTrayAvailable(), tray);
  // Asked to start in the tray, the program does so only where there is one; elsewhere it shows the window.
  Window().Present(true);
  if (tray) {
    QDBusInterface host("org.kde.StatusNotifierWatcher", "/StatusNotifierWatcher",
                        "org.kde.StatusNotifierWatcher");
    EXPECT_TRUE(QTest::qWaitFor(
        [&] { return !host.property("RegisteredStatusNotifierItems").toStringList().isEmpty(); },
        kPatienceMs))
        << "no tray icon registered with swaybar";
    EXPECT_FALSE(Window().isVisible());
  } else {
    EXPECT_TRUE(QTest::qWaitForWindowExposed(&Window(), kPatienceMs));
  }
}

// Ctrl+Q typed through the compositor ends the program, also where its icon is in the tray (sway's bar):
// the settings are written as at any close.
TEST_F(WaylandWindowTest, CtrlQTypedThroughTheCompositorEndsTheProgram) {
  ShowAndFocus();
  if (!keys_.Available()) {
    Say("kwin_wayland offers clients no virtual keyboard and the session has no input device: Ctrl+Q "
        "cannot be typed from outside");
    return;
  }
  if (desktop_.SystemTrayAvailable()) {
    ASSERT_TRUE(QTest::qWaitFor([&] { return Window().Tray() && Window().Tray()->IsShown(); }, kPatienceMs))
        << "the tray icon did not come";
  }
  const std::filesystem::path settings = platform::SettingsFilePath(folder_ / "Zentrova");
  ASSERT_FALSE(std::filesystem::exists(settings));
  keys_.PressWithControl("q", 0x71);
  EXPECT_TRUE(QTest::qWaitFor([&] { return !Window().isVisible(); }, kPatienceMs))
      << "Ctrl+Q did not end the program";
  EXPECT_TRUE(std::filesystem::exists(settings)) << "the settings were not written";
  if (Window().Tray()) {
    EXPECT_FALSE(Window().Tray()->IsShown()) << "the icon stays after the program ended";
  }
}

}  // namespace
}  // namespace zentrova::app
