/*
 * Keeps a tray icon, its tooltip and its menu in step with the latest texts and view. SetTexts and
 * Update each store their part and call Refresh, which works from both, so either may come first.
 * Clicks on the icon and on the menu's own items leave as signals; the three actions passed to the
 * constructor keep their own handling. The icon appears once Show finds a system tray.
 */
#include "app/tray/tray_companion.h"

#include <QAction>
#include <QActionGroup>
#include <QMenu>

#include "app/favourable/tray_notifier.h"
#include "app/tray/next_favourable.h"
#include "app/tray/tray_icon_art.h"

namespace zentrova::app {

QString TrayToolTip(const UiTexts& texts, const TrayView& view) {
  const QString title = view.titles.at(static_cast<std::size_t>(view.chosen));
  const QString next = view.next ? texts.tray_next_time.arg(WindowSpan(*view.next)) : texts.tray_no_time_left;
  return texts.tray_tooltip.arg(title, QString::number(view.percent), view.mood) + u'\n' + next;
}

TrayCompanion::TrayCompanion(QAction* remind, QAction* autostart, QAction* calendar, QObject* parent)
    : QObject(parent), menu_(new QMenu) {
  tray_.setObjectName(QStringLiteral("TrayIcon"));
  menu_->setObjectName(QStringLiteral("TrayMenu"));
  show_hide_ = menu_->addAction(QString());
  show_hide_->setObjectName(QStringLiteral("TrayShowHide"));
  connect(show_hide_, &QAction::triggered, this, &TrayCompanion::showHideRequested);
  menu_->addSeparator();
  types_ = new QActionGroup(menu_);
  types_->setExclusive(true);
  for (int k = 0; k < 7; ++k) {
    QAction* type = menu_->addAction(QString());
    type->setObjectName(QStringLiteral("TrayType%1").arg(k));
    type->setCheckable(true);
    types_->addAction(type);
    // triggered comes from a user's choice and not from setChecked, so Refresh can move the check
    // mark without sending typeChosen back.
    connect(type, &QAction::triggered, this, [this, k] { emit typeChosen(k); });
    type_actions_[static_cast<std::size_t>(k)] = type;
  }
  menu_->addSeparator();
  menu_->addAction(remind);
  menu_->addAction(autostart);
  menu_->addAction(calendar);
  menu_->addSeparator();
  quit_ = menu_->addAction(QString());
  quit_->setObjectName(QStringLiteral("TrayQuit"));
  connect(quit_, &QAction::triggered, this, &TrayCompanion::quitRequested);
  tray_.setContextMenu(menu_);
  // A click on the icon itself shows or hides the window, as the menu's first item does.
  connect(&tray_, &QSystemTrayIcon::activated, this, [this](QSystemTrayIcon::ActivationReason reason) {
    // Other kinds of activation are ignored, so opening the context menu does not also toggle the
    // window.
    if (reason == QSystemTrayIcon::Trigger) emit showHideRequested();
  });
  SetTexts(texts_);
}

TrayCompanion::~TrayCompanion() {
  // tray_ is a member and outlives this body, so it must let go of the menu first. Deleting the
  // menu takes the items it created and the action group along, but not the three actions passed
  // in.
  tray_.setContextMenu(nullptr);
  delete menu_;
}

void TrayCompanion::SetTexts(const UiTexts& texts) {
  texts_ = texts;
  quit_->setText(texts_.tray_quit);
  Refresh();
}

void TrayCompanion::Update(const TrayView& view) {
  view_ = view;
  Refresh();
}

bool TrayCompanion::Show(const TrayDesktop& desktop) {
  // On false the icon stays hidden and nothing here tries again later.
  if (!desktop.SystemTrayAvailable()) return false;
  tray_.show();
  return true;
}

bool TrayCompanion::IsShown() const { return tray_.isVisible(); }

void TrayCompanion::ShowMessage(const QString& summary, const QString& body) {
  tray_.showMessage(summary, body, tray_.icon());
}

void TrayCompanion::Refresh() {
  // Until the first view arrives the window counts as shown, so the item offers to hide it.
  const bool shown = !view_ || view_->window_shown;
  show_hide_->setText(shown ? texts_.tray_hide_window : texts_.tray_show_window);
  if (!view_) return;
  for (int k = 0; k < 7; ++k) {
    QAction* type = type_actions_[static_cast<std::size_t>(k)];
    type->setText(view_->titles[static_cast<std::size_t>(k)]);
    type->setChecked(k == view_->chosen);
  }
  // Colour and percent are all the picture depends on, so a change of language or type that leaves
  // both alone draws nothing new.
  const std::pair<model::WinColor, int> picture{view_->color, view_->percent};
  if (drawn_ != picture) {
    tray_.setIcon(MakeTrayIcon(view_->color, view_->percent));
    drawn_ = picture;
    ++drawings_;
  }
  const QString tip = TrayToolTip(texts_, *view_);
  if (tray_.toolTip() != tip) tray_.setToolTip(tip);
}

}  // namespace zentrova::app
