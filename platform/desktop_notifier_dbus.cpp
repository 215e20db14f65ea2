#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusPendingCall>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QObject>
#include <QStringList>
#include <QVariant>
#include <QVariantMap>
#include <functional>
#include <set>
#include <utility>
#include <vector>

#include "platform/desktop_notifier.h"
#include "platform/notification_actions.h"

namespace zentrova::platform {

namespace {

const QString kService = QStringLiteral("org.freedesktop.Notifications");
const QString kPath = QStringLiteral("/org/freedesktop/Notifications");
const QString kBusService = QStringLiteral("org.freedesktop.DBus");
const QString kBusPath = QStringLiteral("/org/freedesktop/DBus");
// The bus daemon answers its own questions at once; one stuck longer than this counts as absent.
constexpr int kBusQueryMs = 1000;

class DBusNotifier final : public DesktopNotifier {
 public:
  DBusNotifier(QDBusConnection bus, std::unique_ptr<DesktopNotifier> fallback)
      : bus_(std::move(bus)), fallback_(std::move(fallback)) {}

  bool Notify(const QString& summary, const QString& body) override {
    const Message message{summary, body};
    if (state_ == State::kUnknown) {
      // The state stays kUnknown here, so the next notification asks the bus again.
      if (!ServiceThere()) return Fallback(message);
      // This sets kAsking, so the message that caused the question falls through to the queue
      // below.
      AskCapabilities();
    }
    if (state_ == State::kAsking) {
      waiting_.push_back(message);
      // True means accepted, not shown: an error reply can still send this message to the fallback
      // later.
      return true;
    }
    Send(message);
    return true;
  }

  void SetClicked(std::function<void()> clicked) override {
    clicked_ = std::move(clicked);
    if (fallback_) fallback_->SetClicked(clicked_);
    if (!clicked_ || listening_ || !bus_.isConnected()) return;
    listener_.invoked = [this](uint id, const QString& key) {
      if (key == QStringLiteral("default") && shown_.count(id) != 0 && clicked_) clicked_();
    };
    listening_ = bus_.connect(kService, kPath, kService, QStringLiteral("ActionInvoked"), &listener_,
                              SLOT(ActionInvoked(uint, QString)));
  }

 private:
  struct Message {
    QString summary, body;
  };
  // kAsking: the service is there and its capabilities are on their way; notifications wait for them,
  // since they decide whether the body must be escaped.
  enum class State { kUnknown, kAsking, kReady };

  QDBusMessage BusCall(const QString& method, const QVariantList& arguments) const {
    QDBusMessage call = QDBusMessage::createMethodCall(kBusService, kBusPath, kBusService, method);
    call.setArguments(arguments);
    // A timeout comes back as an error message, which is why ServiceThere checks for ReplyMessage
    // before it reads any argument.
    return bus_.call(call, QDBus::Block, kBusQueryMs);
  }

  // Running, or startable by the bus on the first call.
  bool ServiceThere() const {
    if (!bus_.isConnected()) return false;
    const QDBusMessage owner = BusCall(QStringLiteral("NameHasOwner"), {kService});
    if (owner.type() == QDBusMessage::ReplyMessage && !owner.arguments().isEmpty() &&
        owner.arguments().constFirst().toBool())
      return true;
    // A service that is not running yet still counts when the bus can start it; the
    // GetCapabilities call is then what starts it.
    const QDBusMessage startable = BusCall(QStringLiteral("ListActivatableNames"), {});
    return startable.type() == QDBusMessage::ReplyMessage && !startable.arguments().isEmpty() &&
           startable.arguments().constFirst().toStringList().contains(kService);
  }

  void AskCapabilities() {
    state_ = State::kAsking;
    const QDBusPendingCall pending = bus_.asyncCall(
        QDBusMessage::createMethodCall(kService, kPath, kService, QStringLiteral("GetCapabilities")));
    Watch(pending, [this](const QDBusPendingCallWatcher& watcher) {
      const QDBusPendingReply<QStringList> reply = watcher;
      // The queue is emptied before any message is handed on, so the loops below walk a list that
      // a new Notify cannot change.
      std::vector<Message> waiting = std::exchange(waiting_, {});
      if (reply.isError()) {
        state_ = State::kUnknown;
        for (const Message& message : waiting) Fallback(message);
        return;
      }
      markup_ = reply.value().contains(QStringLiteral("body-markup"));
      state_ = State::kReady;
      for (const Message& message : waiting) Send(message);
    });
  }

  void Send(const Message& message) {
    QDBusMessage call = QDBusMessage::createMethodCall(kService, kPath, kService, QStringLiteral("Notify"));
    const QVariantMap hints{{QStringLiteral("desktop-entry"), QStringLiteral("zentrova")}};
    // The default action has no label: services show it as a click on the notification, not a button.
    const QStringList actions = clicked_ ? QStringList{QStringLiteral("default"), QString()} : QStringList();
    call.setArguments({QStringLiteral("Zentrova"), QVariant::fromValue(0u), QStringLiteral("zentrova"),
                       message.summary, markup_ ? message.body.toHtmlEscaped() : message.body, actions, hints,
                       QVariant::fromValue(-1)});
    Watch(bus_.asyncCall(call), [this, message](const QDBusPendingCallWatcher& watcher) {
      if (!watcher.isError()) {
        const QDBusPendingReply<uint> reply = watcher;
        // The service's ids of this notifier's notifications: a few a day, kept for the run.
        if (reply.isValid()) shown_.insert(reply.value());
        return;
      }
      // The service went away or refused: ask again next time, and show this one another way.
      if (state_ == State::kReady) state_ = State::kUnknown;
      Fallback(message);
    });
  }

  template <typename OnReply>
  void Watch(const QDBusPendingCall& pending, OnReply on_reply) {
    // Owned by `context_`, so a reply arriving after the notifier is gone reaches nothing.
    auto* watcher = new QDBusPendingCallWatcher(pending, &context_);
    QObject::connect(watcher, &QDBusPendingCallWatcher::finished, &context_,
                     [watcher, on_reply = std::move(on_reply)] {
                       // Deletion waits for the event loop, so the watcher is still valid while
                       // on_reply reads it.
                       watcher->deleteLater();
                       on_reply(*watcher);
                     });
  }

  bool Fallback(const Message& message) {
    return fallback_ != nullptr && fallback_->Notify(message.summary, message.body);
  }

  QDBusConnection bus_;
  std::unique_ptr<DesktopNotifier> fallback_;
  State state_ = State::kUnknown;
  bool markup_ = false;
  std::vector<Message> waiting_;
  std::function<void()> clicked_;
  std::set<uint> shown_;
  NotificationActions listener_;
  bool listening_ = false;
  QObject context_;  // last, so that the watchers go before anything they use
};

}  // namespace

std::unique_ptr<DesktopNotifier> MakeDesktopNotifier(std::unique_ptr<DesktopNotifier> fallback) {
  return MakeDesktopNotifier(QDBusConnection::sessionBus(), std::move(fallback));
}

std::unique_ptr<DesktopNotifier> MakeDesktopNotifier(const QDBusConnection& bus,
                                                     std::unique_ptr<DesktopNotifier> fallback) {
  return std::make_unique<DBusNotifier>(bus, std::move(fallback));
}

}  // namespace zentrova::platform
