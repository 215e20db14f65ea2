#include "platform/desktop_notifier.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDBusConnection>
#include <cstdlib>
#include <memory>

#include "tests/support/notification_service.h"
#include "tests/support/private_session_bus.h"
#include "tests/support/recording_notifier.h"

namespace zentrova::platform {
namespace {

using testing::NotificationService;
using testing::ProcessEventsUntil;
using testing::RecordingNotifier;
using Shown = RecordingNotifier::Shown;

// QCoreApplication keeps referring to argc and argv, so they are static like the application
// itself. The first call constructs it and later calls change nothing.
void EnsureCoreApplication() {
  static int argc = 1;
  static char name[] = "desktop_notifier_test";
  static char* argv[] = {name, nullptr};
  static QCoreApplication app(argc, argv);
}

class DesktopNotifierTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    bus_ = std::make_unique<testing::PrivateSessionBus>();
    // Before anything in the process connects to the session bus.
    bus_->ExportAddress();
    EnsureCoreApplication();
  }
  static void TearDownTestSuite() { bus_.reset(); }

  // Qt keeps a named connection open until it is disconnected by name, even when the
  // QDBusConnection objects are gone. This runs after the test body, so its services and notifiers
  // have already been destroyed.
  void TearDown() override {
    for (const QString& name : names_) QDBusConnection::disconnectFromBus(name);
  }

  // A connection of its own to the private bus, so that a stand-in's calls really cross the bus.
  QDBusConnection Connect() {
    // Counts across tests, because connectToBus returns the existing connection when a name is
    // reused, and both ends would then share one.
    static int count = 0;
    names_.push_back(QStringLiteral("connection-%1").arg(++count));
    return QDBusConnection::connectToBus(QString::fromStdString(bus_->address()), names_.back());
  }

  // With answer false the recorder still notes the notification but reports that it was not shown.
  std::unique_ptr<RecordingNotifier> Fallback(bool answer = true) {
    return std::make_unique<RecordingNotifier>(fallen_, answer);
  }

  static std::unique_ptr<testing::PrivateSessionBus> bus_;
  std::vector<QString> names_;
  // What the fallback was asked to show, in order. The recorders write into this vector, so it has
  // to outlive them.
  std::vector<Shown> fallen_;
};

std::unique_ptr<testing::PrivateSessionBus> DesktopNotifierTest::bus_;

TEST_F(DesktopNotifierTest, SessionBusNotificationArrivesWithTheProgramsArguments) {
  NotificationService service(Connect());
  // No connection is passed, so this goes through the process's session bus, which the exported
  // address makes the private one.
  const std::unique_ptr<DesktopNotifier> notifier = MakeDesktopNotifier(Fallback());

  EXPECT_TRUE(notifier->Notify(QStringLiteral("summary"), QStringLiteral("body")));

  ASSERT_TRUE(service.WaitForCalls(1));
  const NotificationService::Call call = service.Calls().at(0);
  // One letter or group per argument, from the program's name (s) to the timeout (i); the array of
  // strings (as) holds the actions and a{sv} the hints.
  EXPECT_EQ(call.signature, QStringLiteral("susssasa{sv}i"));
  EXPECT_EQ(call.app_name, QStringLiteral("Zentrova"));
  EXPECT_EQ(call.replaces_id, 0u);
  EXPECT_EQ(call.app_icon, QStringLiteral("zentrova"));
  EXPECT_EQ(call.summary, QStringLiteral("summary"));
  EXPECT_EQ(call.body, QStringLiteral("body"));
  // No click handler was set, so no action is offered.
  EXPECT_TRUE(call.actions.isEmpty());
  EXPECT_EQ(call.hints, (QVariantMap{{QStringLiteral("desktop-entry"), QStringLiteral("zentrova")}}));
  EXPECT_EQ(call.expire_timeout, -1);
  EXPECT_TRUE(fallen_.empty());
}

TEST_F(DesktopNotifierTest, AClickOnTheNotificationIsHeardOnlyForItsOwnNotifications) {
  NotificationService service(Connect());
  const std::unique_ptr<DesktopNotifier> notifier = MakeDesktopNotifier(Connect(), Fallback());
  int clicks = 0;
  notifier->SetClicked([&clicks] { ++clicks; });
  EXPECT_TRUE(notifier->Notify(QStringLiteral("summary"), QStringLiteral("body")));
  ASSERT_TRUE(service.WaitForCalls(1));
  // Actions travel as pairs of key and label: here the key "default" with an empty label.
  EXPECT_EQ(service.Calls().at(0).actions, (QStringList{QStringLiteral("default"), QString()}));
  // The service's id of the first notification is 1; another program's is 7; a button is no click.
  service.InvokeAction(7, QStringLiteral("default"));
  service.InvokeAction(1, QStringLiteral("other"));
  // The condition never holds, so the loop runs for the full 300 ms. Without this wait the count
  // would be 0 merely because the signals had not been delivered yet.
  testing::ProcessEventsUntil([] { return false; }, std::chrono::milliseconds(300));
  EXPECT_EQ(clicks, 0);
  service.InvokeAction(1, QStringLiteral("default"));
  EXPECT_TRUE(testing::ProcessEventsUntil([&clicks] { return clicks == 1; }));
}

TEST_F(DesktopNotifierTest, BodyIsEscapedOnlyForServicesThatReadMarkup) {
  const QString summary = QStringLiteral("Благоприятное время: Рабочая");
  const QString body = QStringLiteral("20:24 ~ 00:19 <b>&amp;</b> \"A & B\"");
  struct Case {
    const char* name;
    QStringList capabilities;
    QString arrives;
  };
  // Every ampersand is escaped, even one that already starts an entity: &amp; arrives as
  // &amp;amp;, so a reader of markup shows the text exactly as it was given.
  const Case cases[] = {
      {"plain text", {QStringLiteral("body")}, body},
      {"markup",
       {QStringLiteral("body"), QStringLiteral("body-markup")},
       QStringLiteral("20:24 ~ 00:19 &lt;b&gt;&amp;amp;&lt;/b&gt; &quot;A &amp; B&quot;")},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    NotificationService service(Connect(), c.capabilities);
    const std::unique_ptr<DesktopNotifier> notifier = MakeDesktopNotifier(Connect(), Fallback());

    // The second one is asked for while the service's capabilities are still on their way.
    EXPECT_TRUE(notifier->Notify(summary, body));
    EXPECT_TRUE(notifier->Notify(QStringLiteral("second"), body));

    ASSERT_TRUE(service.WaitForCalls(2));
    const std::vector<NotificationService::Call> calls = service.Calls();
    // WaitForCalls alone would not show a notification sent twice; the exact count does, and the
    // checks below also fix the order.
    ASSERT_EQ(calls.size(), 2u);
    EXPECT_EQ(calls[0].summary, summary);
    EXPECT_EQ(calls[0].body, c.arrives);
    EXPECT_EQ(calls[1].summary, QStringLiteral("second"));
    EXPECT_EQ(calls[1].body, c.arrives);
    EXPECT_TRUE(fallen_.empty());
  }
}

TEST_F(DesktopNotifierTest, WithoutServiceTheFallbackShowsItAtOnce) {
  const std::unique_ptr<DesktopNotifier> notifier = MakeDesktopNotifier(Connect(), Fallback());

  EXPECT_TRUE(notifier->Notify(QStringLiteral("summary"), QStringLiteral("body")));
  // No events were processed since Notify, so the fallback must have been called inside it.
  EXPECT_EQ(fallen_, (std::vector<Shown>{{QStringLiteral("summary"), QStringLiteral("body")}}));

  // A service started later is found at the next notification.
  NotificationService service(Connect());
  EXPECT_TRUE(notifier->Notify(QStringLiteral("later"), QStringLiteral("body")));
  ASSERT_TRUE(service.WaitForCalls(1));
  EXPECT_EQ(service.Calls().at(0).summary, QStringLiteral("later"));
  // Still only the first one: what the service took is not shown by the fallback as well.
  EXPECT_EQ(fallen_.size(), 1u);
}

TEST_F(DesktopNotifierTest, WithoutServiceOrFallbackNothingIsShown) {
  const std::unique_ptr<DesktopNotifier> refusing = MakeDesktopNotifier(Connect(), Fallback(false));
  EXPECT_FALSE(refusing->Notify(QStringLiteral("summary"), QStringLiteral("body")));
  // The fallback was asked, and its refusal became the result of Notify.
  EXPECT_EQ(fallen_.size(), 1u);

  const std::unique_ptr<DesktopNotifier> alone = MakeDesktopNotifier(Connect(), nullptr);
  EXPECT_FALSE(alone->Notify(QStringLiteral("summary"), QStringLiteral("body")));
}

TEST_F(DesktopNotifierTest, RefusedNotificationGoesToTheFallbackAndTheServiceIsAskedAgain) {
  NotificationService service(Connect());
  service.SetRefusing(true);
  const std::unique_ptr<DesktopNotifier> notifier = MakeDesktopNotifier(Connect(), Fallback());

  // True although the service will refuse: the refusal comes only with the later answer, so this
  // result does not promise that the service showed anything.
  EXPECT_TRUE(notifier->Notify(QStringLiteral("refused"), QStringLiteral("body")));
  ASSERT_TRUE(ProcessEventsUntil([&] { return !fallen_.empty(); }));
  EXPECT_EQ(fallen_, (std::vector<Shown>{{QStringLiteral("refused"), QStringLiteral("body")}}));

  // One refusal must not rule the service out for good; the next notification has to reach it
  // again.
  service.SetRefusing(false);
  EXPECT_TRUE(notifier->Notify(QStringLiteral("accepted"), QStringLiteral("body")));
  ASSERT_TRUE(service.WaitForCalls(1));
  EXPECT_EQ(service.Calls().at(0).summary, QStringLiteral("accepted"));
  EXPECT_EQ(fallen_.size(), 1u);
}

TEST_F(DesktopNotifierTest, ServiceGoneAfterUseHandsOverToTheFallback) {
  // Held by pointer so that the service can be ended in the middle of the test.
  auto service = std::make_unique<NotificationService>(Connect());
  const std::unique_ptr<DesktopNotifier> notifier = MakeDesktopNotifier(Connect(), Fallback());
  EXPECT_TRUE(notifier->Notify(QStringLiteral("first"), QStringLiteral("body")));
  ASSERT_TRUE(service->WaitForCalls(1));
  service.reset();

  // Sent without asking first, so the loss shows only in the answer; then it is known at once.
  EXPECT_TRUE(notifier->Notify(QStringLiteral("second"), QStringLiteral("body")));
  ASSERT_TRUE(ProcessEventsUntil([&] { return !fallen_.empty(); }));
  EXPECT_TRUE(notifier->Notify(QStringLiteral("third"), QStringLiteral("body")));
  // The loop did not run after the third Notify, so that one went straight to the fallback,
  // whereas the second got there only through the failed answer.
  EXPECT_EQ(fallen_, (std::vector<Shown>{{QStringLiteral("second"), QStringLiteral("body")},
                                         {QStringLiteral("third"), QStringLiteral("body")}}));
}

TEST_F(DesktopNotifierTest, MissingBusFallsBackAtOnce) {
  // Connect() is not used here, so the name is added by hand for TearDown to disconnect.
  names_.push_back(QStringLiteral("missing-bus"));
  const QDBusConnection missing =
      QDBusConnection::connectToBus(QString::fromStdString(testing::MissingBusAddress()), names_.back());
  ASSERT_FALSE(missing.isConnected());

  // The notifier is a temporary that ends with this statement, so the fallback has to be called
  // before Notify returns.
  EXPECT_TRUE(MakeDesktopNotifier(missing, Fallback())->Notify(QStringLiteral("s"), QStringLiteral("b")));
  EXPECT_EQ(fallen_, (std::vector<Shown>{{QStringLiteral("s"), QStringLiteral("b")}}));
  EXPECT_FALSE(MakeDesktopNotifier(missing, nullptr)->Notify(QStringLiteral("s"), QStringLiteral("b")));
}

// Run in a process of its own (see CMakeLists.txt), so that the session bus is first reached here.
TEST(NoSessionBus, FallbackShowsItAtOnce) {
  // Overwrites an inherited address, and has to come before anything touches the session bus,
  // since Qt opens that connection once and keeps it.
  setenv("DBUS_SESSION_BUS_ADDRESS", testing::MissingBusAddress().c_str(), 1);
  EnsureCoreApplication();
  // Declared before the notifier, so it is destroyed after the recorder that writes into it.
  std::vector<Shown> fallen;
  const std::unique_ptr<DesktopNotifier> notifier =
      MakeDesktopNotifier(std::make_unique<RecordingNotifier>(fallen));

  EXPECT_TRUE(notifier->Notify(QStringLiteral("summary"), QStringLiteral("body")));
  EXPECT_EQ(fallen, (std::vector<Shown>{{QStringLiteral("summary"), QStringLiteral("body")}}));
}

}  // namespace
}  // namespace zentrova::platform
