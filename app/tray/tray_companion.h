#pragma once
// The program's own place in the system tray: an icon drawn live in the chosen type's colour with its
// percent, a tooltip that names the next favourable time, and a menu with the window, the seven types
// and the main window's own actions. It holds no logic of the window: its requests go out as signals and
// the window's actions are added to its menu as they are. Window thread only.

#include <QObject>
#include <QString>
#include <QSystemTrayIcon>
#include <array>
#include <optional>

#include "app/texts/language_texts.h"
#include "model/forecast.h"
#include "model/win_color.h"

class QAction;
class QActionGroup;
class QMenu;

namespace zentrova::app {

class TrayDesktop;

// What the icon shows, as the main window has it.
struct TrayView {
  std::array<QString, 7> titles;                // the types' titles, in the strip's order
  int chosen = 0;                               // 0..6
  model::WinColor color = 0;                    // of the chosen type
  int percent = 0;                              // of the chosen type, 0..100
  QString mood;                                 // the percent's mood in words
  std::optional<model::FavourableWindow> next;  // the next favourable time today; none when all are past
  bool window_shown = true;
};

// The tooltip of `view`: "Title: 64%, a good time" and, on a second line, the next favourable time.
QString TrayToolTip(const UiTexts& texts, const TrayView& view);

class TrayCompanion : public QObject {
  Q_OBJECT

 public:
  // `remind`, `autostart` and `calendar` are the main window's actions; they outlive the companion.
  TrayCompanion(QAction* remind, QAction* autostart, QAction* calendar, QObject* parent = nullptr);
  ~TrayCompanion() override;

  // Sets the menu's own texts and the tooltip in the language of `texts`.
  void SetTexts(const UiTexts& texts);
  // Shows `view`; the picture is drawn again only when the colour or the percent changed.
  void Update(const TrayView& view);
  // Shows the icon in the tray; true when `desktop` has a tray to show it in.
  bool Show(const TrayDesktop& desktop);
  bool IsShown() const;
  // A notification from the icon itself, for the desktops where nothing else shows one.
  void ShowMessage(const QString& summary, const QString& body);

  QSystemTrayIcon& Icon() { return tray_; }
  QMenu* Menu() const { return menu_; }
  // How many times the picture has been drawn.
  int Drawings() const { return drawings_; }

 signals:
  void showHideRequested();
  void typeChosen(int type);
  void quitRequested();

 private:
  void Refresh();

  QSystemTrayIcon tray_;
  QMenu* menu_ = nullptr;  // owned here: a tray menu has no parent widget
  QAction* show_hide_ = nullptr;
  QAction* quit_ = nullptr;
  QActionGroup* types_ = nullptr;
  std::array<QAction*, 7> type_actions_{};
  UiTexts texts_ = TextsFor(true);
  std::optional<TrayView> view_;
  std::optional<std::pair<model::WinColor, int>> drawn_;  // colour and percent of the picture
  int drawings_ = 0;
};

}  // namespace zentrova::app
