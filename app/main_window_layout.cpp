/*
 * Builds the main window's fixed-pixel control tree from the outside in: columns first, then the
 * header, strip and dial panels inside the middle column, then the widgets inside those.
 * Coordinates are relative to the immediate parent, so moving a panel takes its contents along.
 * Qt's parent links own the widgets, and the returned struct only borrows pointers that live as
 * long as the window. Object names are given on the way because the last step, the tab chain,
 * finds some buttons by name and needs every control to exist.
 */
#include "app/main_window_layout.h"

#include <QAction>
#include <QColor>
#include <QFont>
#include <QLabel>
#include <QPalette>
#include <QToolButton>
#include <QWidget>

#include "app/view/artwork.h"
#include "app/view/dial_geometry.h"
#include "app/view/dial_widget.h"
#include "app/view/handle_button.h"
#include "app/view/header_widget.h"
#include "app/view/hint_panel.h"
#include "app/view/memory_button.h"
#include "app/view/point_panel.h"

namespace zentrova::app {
namespace {

// These sizes must add up to the client area. Across, 290 + 1 + 336 + 1 + 290 = 918, which is
// kWidthWithPoints, and the first three terms give 627, which is kWidthWithoutPoints, so the
// narrower window ends exactly at the middle column's right edge. Down the middle column, 80 + 45
// + 385 = 510, which is kClientHeight.
constexpr int kPanelSide = 290;
constexpr int kPanelMainWidth = 336;
constexpr int kHeaderHeight = 80;
constexpr int kStripHeight = 45;
constexpr int kDialPanelHeight = 385;

// The panel belongs to `parent`, so callers may drop the result, as the two bevel lines do. A
// plain child widget does not paint its palette's Window colour by itself; without
// setAutoFillBackground the parent would show through.
QWidget* MakePanel(QWidget* parent, QRect geometry, QColor colour) {
  auto* panel = new QWidget(parent);
  panel->setGeometry(geometry);
  QPalette palette = panel->palette();
  palette.setColor(QPalette::Window, colour);
  panel->setPalette(palette);
  panel->setAutoFillBackground(true);
  return panel;
}

// TabFocus lets the keyboard reach the button while a mouse click leaves the focus where it was.
// Icon-only is the default look here; a button that shows text must change the style afterwards.
QToolButton* MakeFlatButton(QWidget* parent, QRect geometry) {
  auto* button = new QToolButton(parent);
  button->setAutoRaise(true);
  button->setGeometry(geometry);
  button->setFocusPolicy(Qt::TabFocus);
  button->setToolButtonStyle(Qt::ToolButtonIconOnly);
  return button;
}

// The font size is in pixels, not points, so that the 28-pixel digits keep fitting the
// 35-pixel-high labels whatever the screen's resolution in dots per inch.
QLabel* MakeClockLabel(QWidget* parent, QRect geometry, Qt::Alignment horizontal, const char* name) {
  auto* label = new QLabel(parent);
  label->setObjectName(QLatin1String(name));
  label->setGeometry(geometry);
  label->setAlignment(horizontal | Qt::AlignVCenter);
  QFont font(QStringLiteral("Tahoma"));
  font.setPixelSize(28);
  label->setFont(font);
  QPalette palette = label->palette();
  palette.setColor(QPalette::WindowText, QColor(70, 70, 70));
  label->setPalette(palette);
  return label;
}

}  // namespace

MainWindowControls LayOutMainWindow(QWidget& window, const MainWindowActions& actions) {
  MainWindowControls c;
  const QColor cream(255, 251, 240);
  const QColor navy(0, 0, 30);
  const QColor bevel(160, 160, 160);

  c.panel_hint = MakePanel(&window, QRect(0, 0, kPanelSide, kClientHeight), cream);
  c.panel_hint->setObjectName(QStringLiteral("PanelHint"));
  // A one-pixel panel serves as the dividing line, which is why the next column starts at
  // kPanelSide + 1 = 291.
  MakePanel(&window, QRect(kPanelSide, 0, 1, kClientHeight), bevel);
  c.panel_main = MakePanel(&window, QRect(kPanelSide + 1, 0, kPanelMainWidth, kClientHeight), navy);
  c.panel_main->setObjectName(QStringLiteral("PanelMain"));
  MakePanel(&window, QRect(kPanelSide + 1 + kPanelMainWidth, 0, 1, kClientHeight), bevel);
  c.panel_point =
      MakePanel(&window, QRect(kPanelSide + 2 + kPanelMainWidth, 0, kPanelSide, kClientHeight), cream);
  c.panel_point->setObjectName(QStringLiteral("PanelPoint"));

  // The advice list and the lucky-points list fill their columns.
  c.hint_panel = new view::HintPanel(c.panel_hint);
  c.hint_panel->setGeometry(0, 0, kPanelSide, kClientHeight);
  c.hint_panel->setObjectName(QStringLiteral("HintList"));
  c.point_panel = new view::PointPanel(c.panel_point);
  c.point_panel->setGeometry(0, 0, kPanelSide, kClientHeight);
  c.point_panel->setObjectName(QStringLiteral("PointList"));

  // Clock header.
  c.panel_zentrova =
      MakePanel(c.panel_main, QRect(0, 0, kPanelMainWidth, kHeaderHeight), QColor(176, 176, 176));
  c.panel_zentrova->setObjectName(QStringLiteral("PanelZentrova"));
  c.paint_box_main = new view::HeaderWidget(c.panel_zentrova);
  c.paint_box_main->setGeometry(0, 0, kPanelMainWidth, kHeaderHeight);
  c.paint_box_main->setObjectName(QStringLiteral("PaintBoxMain"));
  // Each label that can be stepped ends where its arrow buttons begin: the day at 50 + 35 = 85,
  // the month at 110 + 65 = 175, the year at 265, the hour at 125 and the minute at 185. Change a
  // label's x or width together with its row in `steps`. The seconds have no arrows.
  c.label_day = MakeClockLabel(c.panel_zentrova, QRect(50, 2, 35, 35), Qt::AlignRight, "LabelDay");
  c.label_month = MakeClockLabel(c.panel_zentrova, QRect(110, 2, 65, 35), Qt::AlignHCenter, "LabelMonth");
  c.label_year = MakeClockLabel(c.panel_zentrova, QRect(200, 2, 65, 35), Qt::AlignRight, "LabelYear");
  c.label_hour = MakeClockLabel(c.panel_zentrova, QRect(90, 38, 35, 35), Qt::AlignRight, "LabelHour");
  c.label_minute = MakeClockLabel(c.panel_zentrova, QRect(150, 38, 35, 35), Qt::AlignRight, "LabelMinute");
  c.label_second = MakeClockLabel(c.panel_zentrova, QRect(210, 38, 35, 35), Qt::AlignRight, "LabelSecond");
  // The stepping buttons; the tag is the direction. Held down, a button repeats its step.
  const struct {
    int x, y;
    const char* name;
    StepField field;
  } steps[] = {{85, 5, "Day", StepField::kDay},
               {175, 5, "Month", StepField::kMonth},
               {265, 5, "Year", StepField::kYear},
               {125, 40, "Hour", StepField::kHour},
               {185, 40, "Minute", StepField::kMinute}};
  for (const auto& step : steps) {
    for (int tag : {1, -1}) {
      // The two arrows of a pair overlap by two pixels: for the day, up covers y 5 to 21 and down
      // starts at 5 + 15 = 20. Down is created second, so it lies on top and takes clicks in the
      // shared rows. The up-then-down order is also the order in which Tab visits them.
      QToolButton* button =
          MakeFlatButton(c.panel_zentrova, QRect(step.x, step.y + (tag > 0 ? 0 : 15), 23, 17));
      button->setIcon(view::GlyphIcon(tag > 0 ? view::Glyph::kArrowUp : view::Glyph::kArrowDown));
      button->setIconSize(QSize(15, 9));
      button->setProperty("Tag", tag);
      button->setObjectName(
          QStringLiteral("SpeedButton%1%2")
              .arg(QLatin1String(step.name), tag > 0 ? QStringLiteral("Inc") : QStringLiteral("Dec")));
      // The first repeat comes after 400 ms and the next ones every 120 ms, so a button held for
      // one second repeats at 400, 520, 640, 760, 880 and 1000 ms. The delay keeps an ordinary
      // click to a single step.
      button->setAutoRepeat(true);
      button->setAutoRepeatDelay(400);
      button->setAutoRepeatInterval(120);
      c.stepping_buttons.push_back({button, step.field, tag});
    }
  }
  QToolButton* menu_button = MakeFlatButton(c.panel_zentrova, QRect(5, 35, 40, 40));
  // The action supplies the icon, text, tooltip and enabled state, and the button follows its
  // later changes. The pointer is read once, here, so the actions must be created before the
  // layout runs.
  menu_button->setDefaultAction(actions.ActionMenu);
  menu_button->setObjectName(QStringLiteral("SpeedButtonMenu"));
  menu_button->setIconSize(QSize(32, 32));
  QToolButton* help_button = MakeFlatButton(c.panel_zentrova, QRect(291, 35, 40, 40));
  help_button->setDefaultAction(actions.ActionHelp);
  help_button->setObjectName(QStringLiteral("SpeedButtonHelp"));
  help_button->setIconSize(QSize(32, 32));

  // Memory strip.
  c.panel_button = MakePanel(c.panel_main, QRect(0, kHeaderHeight, kPanelMainWidth, kStripHeight), navy);
  c.panel_button->setObjectName(QStringLiteral("PanelButton"));
  // The index k is both the button's number and its place in `paint_boxes`, so a slot of the array
  // and the button's own number always agree.
  for (int k = 0; k < 7; ++k) {
    auto* box = new view::MemoryButton(k, c.panel_button);
    box->setObjectName(QStringLiteral("PaintBox%1").arg(k));
    box->move(k * view::kStripButtonWidth, 0);
    c.paint_boxes[k] = box;
  }

  // Dial.
  c.panel_bio = MakePanel(c.panel_main,
                          QRect(0, kHeaderHeight + kStripHeight, kPanelMainWidth, kDialPanelHeight), navy);
  c.panel_bio->setObjectName(QStringLiteral("PanelBio"));
  c.paint_box_zentrova = new view::DialWidget(c.panel_bio);
  c.paint_box_zentrova->setGeometry(0, 0, view::kDialWidth, view::kDialHeight);
  c.paint_box_zentrova->setObjectName(QStringLiteral("PaintBoxZentrova"));
  // Makes a 45-pixel button driven by an action. The four corners keep a 5-pixel margin: 336 - 45
  // - 5 = 286 across and 385 - 45 - 5 = 335 down. Their pointers are not kept in the result, so
  // the names given here are the way to find them again.
  const auto corner = [&c](QRect geometry, QAction* action, const char* name) {
    QToolButton* button = MakeFlatButton(c.panel_bio, geometry);
    button->setObjectName(QLatin1String(name));
    button->setDefaultAction(action);
    button->setIconSize(QSize(36, 36));
    return button;
  };
  corner(QRect(5, 5, 45, 45), actions.ActionShow, "SpeedButtonPointView");
  corner(QRect(286, 5, 45, 45), actions.ActionNow, "SpeedButtonNow");
  corner(QRect(5, 335, 45, 45), actions.ActionBirth, "SpeedButtonBirth");
  corner(QRect(286, 335, 45, 45), actions.ActionYour, "SpeedButtonYour");
  c.speed_button_time = MakeFlatButton(c.panel_bio, QRect(125, 355, 80, 25));
  c.speed_button_time->setObjectName(QStringLiteral("SpeedButtonTime"));
  c.speed_button_time->setDefaultAction(actions.ActionTime);
  // Replaces the icon-only style set by MakeFlatButton; otherwise the action's text would not be
  // drawn.
  c.speed_button_time->setToolButtonStyle(Qt::ToolButtonTextOnly);
  QFont time_font(QStringLiteral("Tahoma"));
  time_font.setPixelSize(13);
  c.speed_button_time->setFont(time_font);
  QPalette time_palette = c.speed_button_time->palette();
  time_palette.setColor(QPalette::ButtonText, QColor(192, 192, 192));
  c.speed_button_time->setPalette(time_palette);

  c.speed_button_point = new view::HandleButton(c.panel_bio);
  c.speed_button_point->setIcon(view::GlyphIcon(view::Glyph::kStopwatch));
  c.speed_button_point->move(90, 205);
  c.speed_button_point->setObjectName(QStringLiteral("SpeedButtonPoint"));
  // The handle shares its parent with the dial and the buttons around it, so it has to be topmost
  // to stay visible and catch the mouse wherever it is moved.
  c.speed_button_point->raise();

  // Tab visits the controls in reading order: the advice column, the header from left to right and top to
  // bottom, the strip, the dial's corners and handle, then the points column.
  const auto word_button = [](QWidget* panel) {
    // Both list panels use the same object name for their Word button, so the search starts from
    // the given panel; from the window it could return the other list's button.
    return panel->findChild<QToolButton*>(QStringLiteral("SpeedButtonWord"));
  };
  std::vector<QWidget*> order = {c.hint_panel->Grid(), word_button(c.hint_panel), menu_button};
  for (const SteppingButton& step : c.stepping_buttons) order.push_back(step.button);
  order.push_back(help_button);
  for (view::MemoryButton* box : c.paint_boxes) order.push_back(box);
  // These names must match the ones passed to `corner` above, letter for letter, since findChild
  // returns null for an unknown name.
  for (const char* name : {"SpeedButtonPointView", "SpeedButtonNow", "SpeedButtonBirth"})
    order.push_back(c.panel_bio->findChild<QToolButton*>(QLatin1String(name)));
  order.push_back(c.speed_button_point);
  order.push_back(c.speed_button_time);
  order.push_back(c.panel_bio->findChild<QToolButton*>(QStringLiteral("SpeedButtonYour")));
  order.push_back(word_button(c.point_panel));
  order.push_back(c.point_panel->Grid());
  // Each call puts the second widget right after the first, so the pairs must be linked from front
  // to back: a later pair continues from the widget the previous one has just placed.
  for (std::size_t i = 1; i < order.size(); ++i) QWidget::setTabOrder(order[i - 1], order[i]);
  return c;
}

}  // namespace zentrova::app
