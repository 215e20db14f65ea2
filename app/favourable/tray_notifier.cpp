#include "app/favourable/tray_notifier.h"

#include <QElapsedTimer>
#include <QObject>
#include <QRect>
#include <QSystemTrayIcon>
#include <QTimer>
#include <functional>
#include <utility>

namespace zentrova::app {

bool TrayDesktop::SystemTrayAvailable() const { return QSystemTrayIcon::isSystemTrayAvailable(); }

namespace {

// How long a message asks to stay; the icon stays a little longer, so it never goes from under it.
constexpr int kMessageMs = 10'000;
constexpr int kIconMs = kMessageMs + 2'000;
// A newly shown icon is docked by the tray a moment later; its message waits for that (its balloon
// points at where the icon is, and before docking that is the screen's corner), but not for ever.
constexpr int kDockCheckMs = 25;
constexpr int kDockPatienceMs = 2'000;

class TrayNotifier final : public platform::DesktopNotifier {
 public:
  TrayNotifier(const TrayDesktop& desktop, QIcon icon, StandingTrayMessage standing)
      : desktop_(desktop), standing_(std::move(standing)), tray_(std::move(icon)) {
    hide_.setSingleShot(true);
    QObject::connect(&hide_, &QTimer::timeout, &tray_, &QSystemTrayIcon::hide);
    QObject::connect(&tray_, &QSystemTrayIcon::messageClicked, &tray_, [this] {
      hide_.stop();
      tray_.hide();
      if (clicked_) clicked_();
    });
    dock_check_.setInterval(kDockCheckMs);
    QObject::connect(&dock_check_, &QTimer::timeout, &tray_, [this] {
      if (tray_.geometry() != undocked_ || docking_.hasExpired(kDockPatienceMs)) ShowMessage();
    });
  }

  bool Notify(const QString& summary, const QString& body) override {
    if (!desktop_.SystemTrayAvailable()) return false;
    // Never a second icon beside the program's own: its message goes there (a click on it is the
    // companion's to answer).
    if (standing_ && standing_(summary, body)) return true;
    tray_.setToolTip(summary);
    summary_ = summary;
    body_ = body;
    if (tray_.isVisible()) {
      if (!dock_check_.isActive()) ShowMessage();  // else the latest message goes once it is docked
    } else {
      tray_.show();
      undocked_ = tray_.geometry();
      docking_.start();
      dock_check_.start();
    }
    hide_.start(kIconMs);  // the icon stays at least as long as its message could
    return true;
  }

  void SetClicked(std::function<void()> clicked) override { clicked_ = std::move(clicked); }

 private:
  void ShowMessage() {
    dock_check_.stop();
    tray_.showMessage(summary_, body_, tray_.icon(), kMessageMs);
    hide_.start(kIconMs);  // a second message keeps the icon for its own time
  }

  const TrayDesktop& desktop_;
  StandingTrayMessage standing_;
  QSystemTrayIcon tray_;
  QString summary_, body_;  // the message to show
  std::function<void()> clicked_;
  QRect undocked_;         // where the icon was before the tray took it
  QElapsedTimer docking_;  // since the icon was shown
  QTimer dock_check_;      // after `tray_`, so it goes first
  QTimer hide_;
};

}  // namespace

std::unique_ptr<platform::DesktopNotifier> MakeTrayNotifier(const TrayDesktop& desktop, QIcon icon,
                                                            StandingTrayMessage standing) {
  return std::make_unique<TrayNotifier>(desktop, std::move(icon), std::move(standing));
}

}  // namespace zentrova::app
