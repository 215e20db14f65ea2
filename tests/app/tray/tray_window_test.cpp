// The tray companion on a desktop with a real system tray: the icon docked in the tray shows the chosen
// type's colour, its tooltip names the next favourable time, its menu chooses a type and shows or hides
// the window, the close box keeps the program in the tray (told once), and Quit writes the settings.
#include <gtest/gtest.h>
#include <xcb/xcb.h>

#include <functional>

#include <QAction>
#include <QApplication>
#include <QGuiApplication>
#include <QKeySequence>
#include <QMenu>
#include <QProcess>
#include <QRegularExpression>
#include <QScreen>
#include <QSystemTrayIcon>
#include <QTest>
#include <fstream>
#include <sstream>

#include "app/favourable/tray_notifier.h"
#include "app/main_window.h"
#include "app/startup.h"
#include "app/tray/tray_companion.h"
#include "model/forecast.h"
#include "model/memory_titles.h"
#include "platform/settings_location.h"
#include "tests/support/app_support.h"
#include "tests/support/main_window_probe.h"
#include "tests/support/recording_notifier.h"
#include "tests/support/test_desktop.h"
#include "tests/support/tray_windows.h"

namespace zentrova::app {
namespace {

using testing::At;
using testing::Controls;
using testing::Probe;

constexpr int kPatienceMs = 30000;

// The share of the screen's pixels at `area` that are exactly `colour`.
double ShareOf(model::WinColor colour, const QRect& area) {
  const QImage screen = QGuiApplication::primaryScreen()
                            ->grabWindow(0, area.x(), area.y(), area.width(), area.height())
                            .toImage();
  if (screen.isNull() || screen.width() == 0) return 0;
  const QRgb want = qRgb(model::RedOf(colour), model::GreenOf(colour), model::BlueOf(colour));
  int same = 0;
  for (int y = 0; y < screen.height(); ++y)
    for (int x = 0; x < screen.width(); ++x) same += (screen.pixel(x, y) & 0xffffff) == (want & 0xffffff);
  return static_cast<double>(same) / (screen.width() * screen.height());
}

// What a window manager sends when the person clicks a window's close box.
void CloseBox(QWidget& window) {
  auto* x11 = qApp->nativeInterface<QNativeInterface::QX11Application>();
  ASSERT_NE(x11, nullptr);
  xcb_connection_t* connection = x11->connection();
  const auto atom = [connection](const char* name) {
    xcb_intern_atom_reply_t* reply = xcb_intern_atom_reply(
        connection, xcb_intern_atom(connection, 0, static_cast<std::uint16_t>(qstrlen(name)), name), nullptr);
    const xcb_atom_t value = reply ? reply->atom : xcb_atom_t{XCB_ATOM_NONE};
    free(reply);
    return value;
  };
  xcb_client_message_event_t event{};
  event.response_type = XCB_CLIENT_MESSAGE;
  event.format = 32;
  event.window = static_cast<xcb_window_t>(window.winId());
  event.type = atom("WM_PROTOCOLS");
  event.data.data32[0] = atom("WM_DELETE_WINDOW");
  event.data.data32[1] = XCB_CURRENT_TIME;
  xcb_send_event(connection, 0, event.window, XCB_EVENT_MASK_NO_EVENT, reinterpret_cast<const char*>(&event));
  xcb_flush(connection);
}

// Picks `action` from `menu` as a person does: the menu opened, a click on the item.
void Choose(QMenu& menu, QAction* action) {
  menu.popup(QPoint(100, 100));
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&menu));
  QTest::mouseClick(&menu, Qt::LeftButton, {}, menu.actionGeometry(action).center());
  EXPECT_TRUE(QTest::qWaitFor([&] { return !menu.isVisible(); })) << "the click chose nothing";
}

QString Clock(int minute) {
  return QStringLiteral("%1:%2").arg(minute / 60, 2, 10, QChar(u'0')).arg(minute % 60, 2, 10, QChar(u'0'));
}

std::string Read(const std::filesystem::path& file) {
  std::ifstream in(file);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// Runs a check at the first paint of the widget it filters.
class FirstPaintWatch : public QObject {
 public:
  explicit FirstPaintWatch(std::function<void()> check) : check_(std::move(check)) {}
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() == QEvent::Paint && !painted_) {
      painted_ = true;
      check_();
    }
    return false;
  }
  bool Painted() const { return painted_; }

 private:
  std::function<void()> check_;
  bool painted_ = false;
};

class TrayWindowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    testing::EnsureApplication();
    ASSERT_TRUE(QTest::qWaitFor([] { return QSystemTrayIcon::isSystemTrayAvailable(); }, kPatienceMs))
        << "the desktop shows no tray";
    std::filesystem::copy_file(testing::BinDir() / "Zentrova.dat", folder_ / "Zentrova.dat");
    desktop_.notifier = [this](const QIcon&,
                               StandingTrayMessage) -> std::unique_ptr<platform::DesktopNotifier> {
      return std::make_unique<testing::RecordingNotifier>(shown_);
    };
  }
  void TearDown() override {
    if (program_) program_->MainWindow()->close();
    QGuiApplication::setQuitOnLastWindowClosed(true);
  }
  void Start(const model::Moment& now) {
    clock_.Set(now);
    ProgramDeps deps{
        .clock = &clock_, .messages = &boxes_, .desktop = &desktop_, .program_path = folder_ / "Zentrova"};
    program_ = std::make_unique<ZentrovaProgram>(std::move(deps));
    ASSERT_TRUE(program_->Create());
    // The dial's first paint comes before the icon: the desktop's tray is not asked while the person
    // waits for the window.
    FirstPaintWatch dial_painted([this] { tray_at_first_paint_ = Main().Tray() != nullptr; });
    Main().findChild<QWidget*>(QStringLiteral("PaintBoxZentrova"))->installEventFilter(&dial_painted);
    Main().Present(false);
    testing::DriveClock(clock_, Main());
    clock_.Advance(
        std::chrono::milliseconds(0));  // the first tick at once; the next when a test lets time pass
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&Main()));
    ASSERT_TRUE(QTest::qWaitFor([&] { return Main().Tray() != nullptr; }, kPatienceMs))
        << "a desktop with a tray gets the tray icon once the window has painted";
    ASSERT_TRUE(dial_painted.Painted());
    EXPECT_FALSE(tray_at_first_paint_) << "the icon was made before the window's first paint";
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return (docked_ = testing::VisibleTopLevel("QSystemTrayIconSys")) != nullptr; }, kPatienceMs))
        << "no tray icon window";
  }
  TFormZentrova& Main() { return *program_->MainWindow(); }
  // Waits until the docked icon shows mostly `colour`.
  ::testing::AssertionResult IconShows(model::WinColor colour) {
    QRect area;
    double share = 0;
    const bool shown = QTest::qWaitFor(
        [&] {
          area = testing::ScreenRect(docked_->winId());
          share = area.isValid() ? ShareOf(colour, area) : 0;
          return share > 0.2;
        },
        kPatienceMs);
    if (shown) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure()
           << "the icon at " << area.x() << "," << area.y() << " " << area.width() << "x" << area.height()
           << " shows " << share * 100 << "% of the colour";
  }

  testing::TempFolder folder_;
  testing::FakeClock clock_{At(2024, 3, 10)};
  testing::RecordingBoxes boxes_;
  testing::TestDesktop desktop_;
  std::vector<testing::RecordingNotifier::Shown> shown_;
  std::unique_ptr<ZentrovaProgram> program_;
  QWidget* docked_ = nullptr;
  bool tray_at_first_paint_ = true;
};

TEST_F(TrayWindowTest, TheIconShowsTheChosenTypeAndItsTooltipTheNextFavourableTime) {
  // A minute before type 0's last window of the day opens.
  const auto days = model::ForecastWindows(0, model::vAll, model::Moment(), At(2024, 3, 10), 1);
  const model::FavourableWindow* last = nullptr;
  for (const auto& w : days.at(0).windows)
    if (!last || w.start > last->start) last = &w;
  ASSERT_NE(last, nullptr);
  Start(*last->start.AddMilliseconds(-60'000));
  EXPECT_TRUE(IconShows(model::MemoryColors[0]));
  const QString tip = Main().Tray()->Icon().toolTip();
  EXPECT_TRUE(tip.startsWith(Main().GetTitles(0) + QStringLiteral(": ") +
                             QString::number(Main().GetPercent(0)) + u'%'))
      << tip.toStdString();
  const QString span =
      last->lone ? Clock(last->from) : Clock(last->from) + QStringLiteral(" ~ ") + Clock(last->to);
  EXPECT_TRUE(tip.endsWith(QStringLiteral("\nNext favourable time: ") + span)) << tip.toStdString();

  // The type chosen in the tray's menu is the window's choice, and the icon follows it.
  QMenu* menu = Main().Tray()->Menu();
  QAction* type4 = menu->findChild<QAction*>(QStringLiteral("TrayType4"));
  ASSERT_NE(type4, nullptr);
  EXPECT_EQ(type4->text(), Main().GetTitles(4));
  Choose(*menu, type4);
  EXPECT_EQ(Probe(Main()).ChosenType(), 4);
  EXPECT_TRUE(type4->isChecked());
  EXPECT_TRUE(IconShows(model::MemoryColors[4]));
  EXPECT_TRUE(Main().Tray()->Icon().toolTip().startsWith(Main().GetTitles(4) + QStringLiteral(": ")));
  // The window's own actions are in the menu as they are.
  EXPECT_TRUE(menu->actions().contains(Controls(Main()).actions().ActionRemind));
  EXPECT_TRUE(menu->actions().contains(Controls(Main()).actions().ActionCalendar));
  EXPECT_TRUE(menu->actions().contains(Controls(Main()).actions().ActionAutostart));
}

TEST_F(TrayWindowTest, TheCloseBoxKeepsTheProgramInTheTrayToldOnceAndQuitWritesTheSettings) {
  Start(At(2024, 3, 10, 9, 30));
  QMenu* menu = Main().Tray()->Menu();
  QAction* show_hide = menu->findChild<QAction*>(QStringLiteral("TrayShowHide"));
  ASSERT_NE(show_hide, nullptr);
  EXPECT_EQ(show_hide->text(), QStringLiteral("Hide the window"));
  Choose(*menu, show_hide);
  EXPECT_TRUE(QTest::qWaitFor([&] { return !Main().isVisible(); }));
  EXPECT_EQ(show_hide->text(), QStringLiteral("Show the window"));
  Choose(*menu, show_hide);
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&Main()));
  EXPECT_EQ(show_hide->text(), QStringLiteral("Hide the window"));

  CloseBox(Main());
  ASSERT_TRUE(QTest::qWaitFor([&] { return !Main().isVisible(); })) << "the close box hides the window";
  EXPECT_TRUE(Main().Tray()->IsShown());
  ASSERT_EQ(shown_.size(), 1u) << "told the first time";
  EXPECT_EQ(shown_[0].summary, QStringLiteral("%1 stays in the tray").arg(TextsFor(true).app_title));
  Choose(*menu, show_hide);
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&Main()));
  CloseBox(Main());
  ASSERT_TRUE(QTest::qWaitFor([&] { return !Main().isVisible(); }));
  EXPECT_EQ(shown_.size(), 1u) << "only once";
  const std::filesystem::path settings = platform::SettingsFilePath(folder_ / "Zentrova");
  EXPECT_FALSE(std::filesystem::exists(settings)) << "nothing written while the program lives on";

  Choose(*menu, menu->findChild<QAction*>(QStringLiteral("TrayQuit")));
  EXPECT_FALSE(Main().Tray()->IsShown()) << "the icon goes with the program";
  const std::string text = Read(settings);
  EXPECT_NE(text.find("TrayTold=1"), std::string::npos) << text;
  EXPECT_NE(text.find("Date=10.03.2024"), std::string::npos) << text;
}

// With the icon in the tray, the window's own Quit (its menu's last item, Ctrl+Q) ends the program as the
// tray's Quit does: the settings written, the icon gone; the close box only hides.
TEST_F(TrayWindowTest, CtrlQAndTheMenusQuitEndTheProgramAlsoWithATray) {
  Start(At(2024, 3, 10, 9, 30));
  QAction* quit = testing::Named<QAction>(Main(), "ActionQuit");
  ASSERT_NE(quit, nullptr);
  EXPECT_EQ(quit->shortcut(), QKeySequence(QStringLiteral("Ctrl+Q")));
  auto* menu = Main().findChild<QMenu*>(QStringLiteral("PopupMenuMenu"));
  ASSERT_NE(menu, nullptr);
  ASSERT_FALSE(menu->actions().isEmpty());
  EXPECT_EQ(menu->actions().back(), quit) << "Quit is the menu's last item";
  EXPECT_EQ(quit->text(), QStringLiteral("&Quit"));
  const std::filesystem::path settings = platform::SettingsFilePath(folder_ / "Zentrova");
  // The key typed into the shown window.
  QTest::keyClick(&Main(), Qt::Key_Q, Qt::ControlModifier);
  ASSERT_TRUE(QTest::qWaitFor([&] { return !Main().isVisible(); })) << "Ctrl+Q did not end the program";
  EXPECT_FALSE(Main().Tray()->IsShown()) << "the icon goes with the program";
  const std::string text = Read(settings);
  EXPECT_NE(text.find("Date=10.03.2024"), std::string::npos) << text;
  EXPECT_TRUE(shown_.empty()) << "Quit is no close to the tray: nothing told";
}

// Without a notification service, the message that the program stays goes on its own tray icon: no
// second icon appears beside it for the message.
TEST_F(TrayWindowTest, WithoutANotificationServiceTheMessageGoesOnTheProgramsOwnIcon) {
  desktop_.notifier = [this](const QIcon& icon, StandingTrayMessage standing) {
    return MakeTrayNotifier(desktop_, icon, std::move(standing));
  };
  Start(At(2024, 3, 10, 9, 30));
  const auto visible_icons = [] {
    int icons = 0;
    for (QWidget* widget : QApplication::topLevelWidgets())
      icons += widget->isVisible() && qstrcmp(widget->metaObject()->className(), "QSystemTrayIconSys") == 0;
    return icons;
  };
  ASSERT_EQ(visible_icons(), 1);
  CloseBox(Main());
  ASSERT_TRUE(QTest::qWaitFor([&] { return !Main().isVisible(); }));
  ASSERT_TRUE(QTest::qWaitFor([] { return testing::VisibleTopLevel("QBalloonTip") != nullptr; }, kPatienceMs))
      << "the message is shown";
  // An icon of the notifier's own is shown before its message, which waits for the icon to dock.
  EXPECT_EQ(visible_icons(), 1) << "one icon: the program's";
}

}  // namespace
}  // namespace zentrova::app
