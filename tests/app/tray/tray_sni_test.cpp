// The tray companion where the desktop's panel speaks StatusNotifierItem over D-Bus (no X11 tray): a
// stand-in watcher on the session's private bus records the item the program registers; the item's icon
// pixels, its tooltip and its exported menu are read and used over the bus as a panel does.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDBusArgument>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusPendingCall>
#include <QDBusVariant>
#include <QSystemTrayIcon>
#include <QTest>
#include <memory>

#include "app/main_window.h"
#include "app/startup.h"
#include "app/tray/tray_companion.h"
#include "model/memory_titles.h"
#include "tests/support/app_support.h"
#include "tests/support/main_window_probe.h"
#include "tests/support/status_notifier_watcher.h"
#include "tests/support/test_desktop.h"

namespace zentrova::app {
namespace {

using testing::At;
using testing::Controls;
using testing::Probe;

constexpr int kPatienceMs = 30000;
const QString kItemPath = QStringLiteral("/StatusNotifierItem");
const QString kItem = QStringLiteral("org.kde.StatusNotifierItem");

// A call over `bus`, answered while this thread goes on running its events (the item lives here).
QDBusMessage Call(QDBusConnection& bus, const QDBusMessage& call) {
  QDBusPendingCall pending = bus.asyncCall(call, kPatienceMs);
  if (!QTest::qWaitFor([&] { return pending.isFinished(); }, kPatienceMs)) return {};
  return pending.reply();
}

QVariant Property(QDBusConnection& bus, const QString& service, const QString& name) {
  QDBusMessage get = QDBusMessage::createMethodCall(
      service, kItemPath, QStringLiteral("org.freedesktop.DBus.Properties"), QStringLiteral("Get"));
  get << kItem << name;
  const QDBusMessage reply = Call(bus, get);
  if (reply.type() != QDBusMessage::ReplyMessage || reply.arguments().isEmpty()) return {};
  return reply.arguments().at(0).value<QDBusVariant>().variant();
}

// The largest picture of an a(iiay) of ARGB32 in network byte order.
QImage LargestPicture(const QDBusArgument& argument) {
  QImage largest;
  argument.beginArray();
  while (!argument.atEnd()) {
    int width = 0, height = 0;
    QByteArray bytes;
    argument.beginStructure();
    argument >> width >> height >> bytes;
    argument.endStructure();
    if (width <= largest.width() || bytes.size() != width * height * 4) continue;
    QImage image(width, height, QImage::Format_ARGB32);
    for (int y = 0; y < height; ++y)
      for (int x = 0; x < width; ++x) {
        const auto* p = reinterpret_cast<const uchar*>(bytes.constData()) + 4 * (y * width + x);
        image.setPixel(x, y, qRgba(p[1], p[2], p[3], p[0]));
      }
    largest = image;
  }
  argument.endArray();
  return largest;
}

double ShareOf(model::WinColor colour, const QImage& image) {
  int same = 0;
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x)
      same += (image.pixel(x, y) & 0xffffffu) ==
              (qRgb(model::RedOf(colour), model::GreenOf(colour), model::BlueOf(colour)) & 0xffffffu);
  return image.isNull() ? 0 : static_cast<double>(same) / (image.width() * image.height());
}

// The id of the menu item labelled `label` in a com.canonical.dbusmenu layout (ia{sv}av); -1 when none.
int FindItem(const QDBusArgument& node, const QString& label, QStringList& labels) {
  int id = 0;
  QVariantMap properties;
  node.beginStructure();
  node >> id;
  node >> properties;
  int found = -1;
  const QString text = properties.value(QStringLiteral("label")).toString().remove(u'_');
  if (!text.isEmpty()) labels << text;
  if (text == label) found = id;
  node.beginArray();
  while (!node.atEnd()) {
    QDBusVariant child;
    node >> child;
    const int in_child = FindItem(child.variant().value<QDBusArgument>(), label, labels);
    if (found < 0) found = in_child;
  }
  node.endArray();
  node.endStructure();
  return found;
}

// The program started hidden in the tray, its item registered with the panel's watcher on the bus.
class TrayStatusNotifier : public ::testing::Test {
 protected:
  void SetUp() override {
    testing::EnsureApplication();
    ASSERT_TRUE(QSystemTrayIcon::isSystemTrayAvailable()) << "Qt sees the watcher as a tray";
    std::filesystem::copy_file(testing::BinDir() / "Zentrova.dat", folder_ / "Zentrova.dat");
    program_ = std::make_unique<ZentrovaProgram>(ProgramDeps{
        .clock = &clock_, .messages = &boxes_, .desktop = &desktop_, .program_path = folder_ / "Zentrova"});
    ASSERT_TRUE(program_->Create());
    Main().Present(true);
    ASSERT_NE(Main().Tray(), nullptr);
    EXPECT_FALSE(Main().isVisible()) << "started in the tray, the window stays hidden";
    ASSERT_TRUE(QTest::qWaitFor([&] { return !watcher_.Items().isEmpty(); }, kPatienceMs))
        << "no item registered";
    item_ = watcher_.Items().front();
  }
  void TearDown() override {
    if (program_) Main().close();
  }
  TFormZentrova& Main() { return *program_->MainWindow(); }

  QDBusConnection panel_ = [] {
    testing::EnsureApplication();
    return QDBusConnection::connectToBus(QDBusConnection::SessionBus, QStringLiteral("panel"));
  }();
  testing::StatusNotifierWatcher watcher_{panel_};
  testing::TempFolder folder_;
  testing::FixedClock clock_{At(2024, 3, 10, 9, 30)};
  testing::RecordingBoxes boxes_;
  testing::TestDesktop desktop_;
  std::unique_ptr<ZentrovaProgram> program_;
  QString item_;  // the item's bus name
};

TEST_F(TrayStatusNotifier, TheItemShowsTheTypeTheNextTimeAndItsMenuChoosesAType) {
  QDBusConnection& panel = panel_;
  TFormZentrova& main = Main();
  const QString item = item_;

  QImage picture;
  ASSERT_TRUE(QTest::qWaitFor(
      [&] {
        const QVariant pixmaps = Property(panel, item, QStringLiteral("IconPixmap"));
        picture = pixmaps.isValid() ? LargestPicture(pixmaps.value<QDBusArgument>()) : QImage();
        return !picture.isNull();
      },
      kPatienceMs));
  EXPECT_GE(picture.width(), 22);
  EXPECT_GT(ShareOf(model::MemoryColors[0], picture), 0.2) << "the chosen type's colour";

  const QVariant tip = Property(panel, item, QStringLiteral("ToolTip"));
  ASSERT_TRUE(tip.isValid());
  QString icon_name, title, text;
  {
    const QDBusArgument argument = tip.value<QDBusArgument>();
    argument.beginStructure();
    argument >> icon_name;
    argument.beginArray();
    while (!argument.atEnd()) {
      int w = 0, h = 0;
      QByteArray bytes;
      argument.beginStructure();
      argument >> w >> h >> bytes;
      argument.endStructure();
    }
    argument.endArray();
    argument >> title >> text;
    argument.endStructure();
  }
  const QString shown = title + u'\n' + text;
  EXPECT_TRUE(
      shown.contains(main.GetTitles(0) + QStringLiteral(": ") + QString::number(main.GetPercent(0)) + u'%'))
      << shown.toStdString();
  EXPECT_TRUE(shown.contains(QStringLiteral("Next favourable time: ")) ||
              shown.contains(QStringLiteral("No favourable time left today")))
      << shown.toStdString();
  EXPECT_TRUE(shown.contains(main.Tray()->Icon().toolTip().section(u'\n', 1))) << shown.toStdString();

  // The menu as the panel shows it: exported over the bus, an item chosen by its label.
  const QVariant menu_path = Property(panel, item, QStringLiteral("Menu"));
  ASSERT_TRUE(menu_path.isValid());
  const QString path = menu_path.value<QDBusObjectPath>().path();
  QDBusMessage layout_call = QDBusMessage::createMethodCall(
      item, path, QStringLiteral("com.canonical.dbusmenu"), QStringLiteral("GetLayout"));
  layout_call << 0 << -1 << QStringList();
  const QDBusMessage layout = Call(panel, layout_call);
  ASSERT_EQ(layout.arguments().size(), 2) << layout.errorMessage().toStdString();
  QStringList labels;
  const int type5 = FindItem(layout.arguments().at(1).value<QDBusArgument>(), main.GetTitles(5), labels);
  ASSERT_GE(type5, 0) << labels.join(QStringLiteral(" | ")).toStdString();
  for (const char* label : {"Show the window", "Remind me", "Start with the desktop", "Quit"})
    EXPECT_TRUE(labels.contains(QString::fromUtf8(label)))
        << label << ": " << labels.join(QStringLiteral(" | ")).toStdString();
  QDBusMessage event = QDBusMessage::createMethodCall(item, path, QStringLiteral("com.canonical.dbusmenu"),
                                                      QStringLiteral("Event"));
  event << type5 << QStringLiteral("clicked") << QVariant::fromValue(QDBusVariant(QVariant(0))) << 0u;
  Call(panel, event);
  EXPECT_TRUE(QTest::qWaitFor([&] { return Probe(main).ChosenType() == 5; }, kPatienceMs));
  ASSERT_TRUE(QTest::qWaitFor(
      [&] {
        picture = LargestPicture(Property(panel, item, QStringLiteral("IconPixmap")).value<QDBusArgument>());
        return ShareOf(model::MemoryColors[5], picture) > 0.2;
      },
      kPatienceMs))
      << "the icon follows the choice";
  main.close();
}

// A click on the item itself: the panel calls its Activate, which shows the window hidden in the tray and
// hides it again at the next click; the middle button's SecondaryActivate leaves the window as it is.
TEST_F(TrayStatusNotifier, AClickOnTheItemShowsTheWindowAndTheNextHidesIt) {
  QDBusConnection& panel = panel_;
  TFormZentrova& main = Main();
  const QString& item = item_;

  const auto click = [&](const char* method) {
    QDBusMessage call = QDBusMessage::createMethodCall(item, kItemPath, kItem, QString::fromLatin1(method));
    call << 200 << 10;  // where on the screen the panel was clicked
    const QDBusMessage reply = Call(panel, call);
    EXPECT_EQ(reply.type(), QDBusMessage::ReplyMessage)
        << method << ": " << reply.errorMessage().toStdString();
  };
  click("Activate");
  EXPECT_TRUE(QTest::qWaitFor([&] { return main.isVisible(); }, kPatienceMs)) << "a click shows the window";
  click("SecondaryActivate");
  click("Activate");
  EXPECT_TRUE(QTest::qWaitFor([&] { return !main.isVisible(); }, kPatienceMs))
      << "the next click hides it, the middle button's did nothing";
  click("Activate");
  EXPECT_TRUE(QTest::qWaitFor([&] { return main.isVisible(); }, kPatienceMs));
  main.close();
}

}  // namespace
}  // namespace zentrova::app
