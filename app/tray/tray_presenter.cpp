/*
 * Lets the window speak from outside itself, through a tray companion and a desktop notifier owned
 * here. Calls about the icon do nothing until MakeTray has made a companion, and no reminder is
 * told before StartReminders. The first message that needs the notifier makes it, with a callback
 * that can speak through the companion's icon.
 */
#include "app/tray/tray_presenter.h"

#include <QWidget>
#include <utility>
#include <vector>

#include "model/forecast.h"

namespace zentrova::app {

TrayPresenter::TrayPresenter(TrayDesktop& desktop, const QWidget& window, std::function<void()> show_window)
    : desktop_(desktop), window_(window), show_window_(std::move(show_window)) {}

TrayPresenter::~TrayPresenter() = default;

TrayCompanion* TrayPresenter::MakeTray(QAction* remind, QAction* autostart, QAction* calendar,
                                       const UiTexts& texts) {
  if (!desktop_.SystemTrayAvailable()) return nullptr;
  // A second call destroys the former companion, so pointers returned earlier dangle.
  tray_ = std::make_unique<TrayCompanion>(remind, autostart, calendar);
  tray_->SetTexts(texts);
  return tray_.get();
}

bool TrayPresenter::ShowIcon() { return tray_ && tray_->Show(desktop_); }

void TrayPresenter::SetTexts(const UiTexts& texts) {
  if (tray_) tray_->SetTexts(texts);
}

void TrayPresenter::Refresh(const TrayView& view) {
  if (tray_) tray_->Update(view);
}

void TrayPresenter::HideIcon() {
  if (tray_) tray_->Icon().hide();
}

void TrayPresenter::TellKeptInTray(const UiTexts& texts) {
  if (kept_told_) return;
  // Set before the attempt, so it counts as told even when neither way shows it.
  kept_told_ = true;
  const QString summary = texts.tray_kept_summary.arg(texts.app_title);
  if (!notifier_) MakeNotifier();
  if ((!notifier_ || !notifier_->Notify(summary, texts.tray_kept_body)) && tray_)
    tray_->ShowMessage(summary, texts.tray_kept_body);
}

void TrayPresenter::StartReminders(const model::Moment& started) {
  reminder_ = std::make_unique<FavourableReminder>(started);
}

void TrayPresenter::CheckReminders(const ReminderChoice& choice, const model::Moment& now, bool remind,
                                   const QString& title, const UiTexts& texts) {
  if (!reminder_) return;
  // Asked before `remind` is looked at, so windows that fall due while it is off are used up here.
  const std::vector<model::FavourableWindow> due = reminder_->Due(choice, now);
  if (due.empty() || !remind) return;
  if (!notifier_) MakeNotifier();
  if (!notifier_) return;
  for (const model::FavourableWindow& window : due) {
    // A list of one window, so each gets its own notification with its own time.
    const QString when = QString::fromStdString(model::FavourableTimeText({window}));
    notifier_->Notify(texts.remind_summary, texts.remind_body.arg(title, when));
  }
}

void TrayPresenter::MakeNotifier() {
  notifier_ =
      desktop_.MakeNotifier(window_.windowIcon(), [this](const QString& summary, const QString& body) {
        // Looks at the companion at call time, so one made after the notifier serves too; the
        // check also guards the null `tray_`.
        if (!Shown()) return false;
        tray_->ShowMessage(summary, body);
        return true;
      });
  // A click on a reminder brings the window, also when it was hidden in the tray.
  if (notifier_) notifier_->SetClicked([this] { show_window_(); });
}

}  // namespace zentrova::app
