#pragma once
// The main window's presence outside itself: the tray companion, the reminders of favourable times and the
// notifier both speak through. The window hands in what it shows (TrayView) and what is chosen, and wires
// the companion's requests to its own handlers; the presenter decides when the icon and the notifier are
// made, what the first close to the tray tells, and which reminders are due. Window thread only.

#include <QString>
#include <functional>
#include <memory>

#include "app/favourable/favourable_reminder.h"
#include "app/favourable/tray_notifier.h"
#include "app/texts/language_texts.h"
#include "app/tray/tray_companion.h"
#include "model/moment.h"

class QAction;
class QWidget;

namespace zentrova::app {

class TrayPresenter {
 public:
  // `window` gives the notifier its icon; `show_window` brings the window when a reminder is clicked.
  // REQUIRES: `desktop` and `window` outlive the presenter.
  TrayPresenter(TrayDesktop& desktop, const QWidget& window, std::function<void()> show_window);
  ~TrayPresenter();
  TrayPresenter(const TrayPresenter&) = delete;
  TrayPresenter& operator=(const TrayPresenter&) = delete;

  // Makes the companion with the window's actions `remind`, `autostart` and `calendar` (which outlive it),
  // when the desktop says it has a tray; null when it has none. Not yet shown.
  TrayCompanion* MakeTray(QAction* remind, QAction* autostart, QAction* calendar, const UiTexts& texts);
  TrayCompanion* Tray() const { return tray_.get(); }
  // Shows the companion's icon while the desktop has a tray; false when it has none.
  bool ShowIcon();
  // The companion's icon is in the tray.
  bool Shown() const { return tray_ && tray_->IsShown(); }
  void SetTexts(const UiTexts& texts);
  void Refresh(const TrayView& view);
  void HideIcon();

  // Tells, the first time only, that the close box kept the program in the tray: through the notifier,
  // else as the companion's own message.
  void TellKeptInTray(const UiTexts& texts);
  bool KeptInTrayTold() const { return kept_told_; }
  void SetKeptInTrayTold(bool told) { kept_told_ = told; }

  // The reminders run from `started` (the program's start) on.
  void StartReminders(const model::Moment& started);
  // Tells each favourable window of `choice` that begins by `now` and has not been told; `title` names
  // the chosen type. The reminder follows the choice even while `remind` is off, so that turning it on
  // never announces a window that had begun before.
  void CheckReminders(const ReminderChoice& choice, const model::Moment& now, bool remind,
                      const QString& title, const UiTexts& texts);

 private:
  void MakeNotifier();

  TrayDesktop& desktop_;
  const QWidget& window_;
  std::function<void()> show_window_;
  bool kept_told_ = false;
  std::unique_ptr<FavourableReminder> reminder_;         // from the first show, which is the program's start
  std::unique_ptr<platform::DesktopNotifier> notifier_;  // made at the first reminder
  std::unique_ptr<TrayCompanion> tray_;
};

}  // namespace zentrova::app
