#include "app/tray_notifier.h"

#include <QObject>
#include <QSystemTrayIcon>
#include <QTimer>
#include <utility>

namespace zentrova::app {

namespace {

// How long a message asks to stay; the icon stays a little longer, so it never goes from under it.
constexpr int kMessageMs = 10'000;
constexpr int kIconMs = kMessageMs + 2'000;

class TrayNotifier final : public platform::DesktopNotifier {
 public:
  explicit TrayNotifier(QIcon icon) : tray_(std::move(icon)) {
    hide_.setSingleShot(true);
    QObject::connect(&hide_, &QTimer::timeout, &tray_, &QSystemTrayIcon::hide);
    QObject::connect(&tray_, &QSystemTrayIcon::messageClicked, &tray_, [this] {
      hide_.stop();
      tray_.hide();
    });
  }

  bool Notify(const QString& summary, const QString& body) override {
    if (!QSystemTrayIcon::isSystemTrayAvailable()) return false;
    tray_.setToolTip(summary);
    tray_.show();
    tray_.showMessage(summary, body, tray_.icon(), kMessageMs);
    hide_.start(kIconMs);  // a second message keeps the icon for its own time
    return true;
  }

 private:
  QSystemTrayIcon tray_;
  QTimer hide_;  // after `tray_`, so it goes first
};

}  // namespace

std::unique_ptr<platform::DesktopNotifier> MakeTrayNotifier(QIcon icon) {
  return std::make_unique<TrayNotifier>(std::move(icon));
}

}  // namespace zentrova::app
