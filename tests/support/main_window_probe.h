#pragma once
// The tests' views of the main window: its controls and commands as a person finds them (by their object
// names, from outside), and the probe, the one view from inside, for the state the window shows nowhere
// (the shown moment's mode, the marks, the dial's values, its clock timers). Time passes for the window
// through DriveClock and a FakeClock, never by calling its steps.

#include <QAction>
#include <QLabel>
#include <QMenu>
#include <QTest>
#include <QToolButton>
#include <stdexcept>

#include "app/main_window.h"
#include "app/view/dial_widget.h"
#include "app/view/handle_button.h"
#include "app/view/header_widget.h"
#include "app/view/hint_panel.h"
#include "app/view/memory_button.h"
#include "app/view/point_panel.h"
#include "tests/support/fixed_clock.h"

namespace zentrova::testing {

// A control of `window` by its object name; throws when there is none of that name and type.
template <typename Control>
Control* Named(const QObject& window, const char* name) {
  auto* found = window.findChild<Control*>(QLatin1String(name));
  if (!found) throw std::logic_error(std::string("no control named ") + name);
  return found;
}

// The main window as a person sees and uses it: its controls and commands, found by their object names
// as any test could, and clicks on them.
struct WindowControls {
  QWidget& w;

  // A click on strip button `tag`, as a person clicks it.
  void ClickStrip(int tag) { QTest::mouseClick(PaintBox(tag), Qt::LeftButton); }
  // A click on the stepping button of `field` in direction `tag` (+1 or -1), as a person clicks it.
  void ClickStep(app::StepField field, int tag) { QTest::mouseClick(StepButton(field, tag), Qt::LeftButton); }
  QToolButton* StepButton(app::StepField field, int tag) const {
    static const char* const kNames[] = {"Day", "Month", "Year", "Hour", "Minute"};
    const QString name = QStringLiteral("SpeedButton%1%2")
                             .arg(QLatin1String(kNames[static_cast<int>(field)]),
                                  tag > 0 ? QStringLiteral("Inc") : QStringLiteral("Dec"));
    return Named<QToolButton>(w, name.toLatin1().constData());
  }

  QWidget* PanelHint() const { return Named<QWidget>(w, "PanelHint"); }
  QWidget* PanelMain() const { return Named<QWidget>(w, "PanelMain"); }
  QWidget* PanelZentrova() const { return Named<QWidget>(w, "PanelZentrova"); }
  QWidget* PanelButton() const { return Named<QWidget>(w, "PanelButton"); }
  QWidget* PanelBio() const { return Named<QWidget>(w, "PanelBio"); }
  QWidget* PanelPoint() const { return Named<QWidget>(w, "PanelPoint"); }
  view::HintPanel* HintPanelView() const { return Named<view::HintPanel>(w, "HintList"); }
  view::PointPanel* PointPanelView() const { return Named<view::PointPanel>(w, "PointList"); }
  view::HeaderWidget* PaintBoxMain() const { return Named<view::HeaderWidget>(w, "PaintBoxMain"); }
  view::DialWidget* PaintBoxZentrova() const { return Named<view::DialWidget>(w, "PaintBoxZentrova"); }
  view::HandleButton* SpeedButtonPoint() const { return Named<view::HandleButton>(w, "SpeedButtonPoint"); }
  view::MemoryButton* PaintBox(int tag) const {
    return Named<view::MemoryButton>(w, QStringLiteral("PaintBox%1").arg(tag).toLatin1().constData());
  }
  QLabel* LabelDay() const { return Named<QLabel>(w, "LabelDay"); }
  QLabel* LabelMonth() const { return Named<QLabel>(w, "LabelMonth"); }
  QLabel* LabelYear() const { return Named<QLabel>(w, "LabelYear"); }
  QLabel* LabelHour() const { return Named<QLabel>(w, "LabelHour"); }
  QLabel* LabelMinute() const { return Named<QLabel>(w, "LabelMinute"); }
  QLabel* LabelSecond() const { return Named<QLabel>(w, "LabelSecond"); }
  QToolButton* SpeedButtonTime() const { return Named<QToolButton>(w, "SpeedButtonTime"); }
  QMenu* PopupMenuMenu() const { return Named<QMenu>(w, "PopupMenuMenu"); }
  // The commands, by their names.
  app::MainWindowActions actions() const {
    return {Named<QAction>(w, "ActionHelp"),      Named<QAction>(w, "ActionMenu"),
            Named<QAction>(w, "ActionTime"),      Named<QAction>(w, "ActionNow"),
            Named<QAction>(w, "ActionYour"),      Named<QAction>(w, "ActionBirth"),
            Named<QAction>(w, "ActionUser"),      Named<QAction>(w, "ActionShow"),
            Named<QAction>(w, "ActionDescript"),  Named<QAction>(w, "ActionSound"),
            Named<QAction>(w, "ActionEnglish"),   Named<QAction>(w, "ActionAbout"),
            Named<QAction>(w, "ActionScreen"),    Named<QAction>(w, "ActionWordHint"),
            Named<QAction>(w, "ActionWordPoint"), Named<QAction>(w, "ActionCalendar"),
            Named<QAction>(w, "ActionRemind"),    Named<QAction>(w, "ActionAutostart")};
  }
};

inline WindowControls Controls(QWidget& window) { return WindowControls{window}; }

// What the main window holds but shows nowhere, or only as pixels: its modes and flags, the state of its
// clock timers, the chosen type, the handle's slot, the marks, the values behind the dial and strip.
struct MainWindowProbe {
  app::TFormZentrova& w;

  // Steps, for the benchmarks that time them one by one (tests let time pass through a FakeClock).
  void MakeBio() { w.MakeBio(); }
  void UpdateTime() { w.UpdateTime(); }

  bool Running() const { return w.FRun; }
  bool Dragging() const { return w.FDrag; }
  bool FirstShowDone() const { return w.first_show_done_; }
  bool ClockStarted() const { return w.tick_timer_.isActive() || w.bio_timer_.isActive(); }
  bool TickPlanned() const { return w.tick_timer_.isActive(); }
  // When the next tick is due on the window's steady clock, in ms since its first show.
  std::int64_t NextTickDueMs() const { return w.schedule_.NextDueMs(); }
  model::ViewList View() const { return w.FView; }
  bool PointsShown() const { return w.FShow; }
  bool BirthKnown() const { return w.FYour; }
  const QString& UserName() const { return w.FName; }
  int ChosenType() const { return w.ChosenType(); }
  int HandleSlot() const { return w.handle_slot_; }
  const view::MemoryArray& Memories() const { return w.MemArr; }
  const std::array<bool, 7>& Marks() const { return w.FSelect; }
  const std::array<float, 7>& DayValues() const { return w.BioDay; }
  const std::array<float, 7>& CombinedValues() const { return w.BioMin; }
  const view::DialPoints& PointList() const { return w.FPointList; }
  const QString& HelpKeyword() const { return w.help_keyword_; }
  const std::filesystem::path& HelpFile() const { return w.help_file_; }
};

// From now on the window's clock (its tick and its minute check) runs on `clock`'s time only.
inline void DriveClock(FakeClock& clock, app::TFormZentrova& window) {
  clock.Drive(window, "ClockTick");
  clock.Drive(window, "MinuteCheck");
}

inline MainWindowProbe Probe(app::TFormZentrova& window) { return MainWindowProbe{window}; }

}  // namespace zentrova::testing
