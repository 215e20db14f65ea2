#pragma once
// Where every control of the main window sits: the three columns, the clock header with its stepping
// buttons, the memory strip, the dial with its corner buttons and handle. Only places and looks live here;
// the main window connects what each control does.

#include <array>
#include <vector>

class QAction;
class QLabel;
class QMenu;
class QToolButton;
class QWidget;

namespace zentrova::view {
class DialWidget;
class HandleButton;
class HeaderWidget;
class HintPanel;
class MemoryButton;
class PointPanel;
}  // namespace zentrova::view

namespace zentrova::app {

inline constexpr int kClientHeight = 510;
inline constexpr int kWidthWithPoints = 918;
inline constexpr int kWidthWithoutPoints = 627;

// The main window's commands: the F-keys, the menu's items and the lists' Word buttons.
struct MainWindowActions {
  QAction *ActionHelp, *ActionMenu, *ActionTime, *ActionNow, *ActionYour, *ActionBirth, *ActionUser,
      *ActionShow, *ActionDescript, *ActionSound, *ActionEnglish, *ActionAbout, *ActionScreen,
      *ActionWordHint, *ActionWordPoint, *ActionCalendar, *ActionRemind;
  QAction* ActionAutostart;  // the tray companion's "Start with the desktop"
};

// The fields of the shown moment that the stepping buttons change.
enum class StepField { kDay, kMonth, kYear, kHour, kMinute };

// One stepping button of the clock header: the field it changes and its direction (+1 or -1).
struct SteppingButton {
  QToolButton* button;
  StepField field;
  int tag;
};

struct MainWindowControls {
  QWidget* panel_hint = nullptr;
  QWidget* panel_main = nullptr;
  QWidget* panel_zentrova = nullptr;
  QWidget* panel_button = nullptr;
  QWidget* panel_bio = nullptr;
  QWidget* panel_point = nullptr;
  view::HintPanel* hint_panel = nullptr;
  view::PointPanel* point_panel = nullptr;
  view::HeaderWidget* paint_box_main = nullptr;
  view::DialWidget* paint_box_zentrova = nullptr;
  view::HandleButton* speed_button_point = nullptr;
  std::array<view::MemoryButton*, 7> paint_boxes{};
  QLabel *label_day = nullptr, *label_month = nullptr, *label_year = nullptr;
  QLabel *label_hour = nullptr, *label_minute = nullptr, *label_second = nullptr;
  QToolButton* speed_button_time = nullptr;
  std::vector<SteppingButton> stepping_buttons;
};

// Creates the controls as children of `window` (the client area of kWidthWithPoints x kClientHeight), each
// at its place and with its object name; the header's, the dial's and the time buttons show `actions`.
MainWindowControls LayOutMainWindow(QWidget& window, const MainWindowActions& actions);

}  // namespace zentrova::app
