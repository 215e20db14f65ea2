#pragma once
// The tests' one view into the main window. Its controls and commands are found from outside, by their
// object names, as any test could; only the steps its timers run and the state it shows nowhere (the
// shown moment's mode, the marks, the dial's values) are reached from inside.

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

struct MainWindowProbe {
  app::TFormZentrova& w;

  // Steps.
  void FormShow() { w.FormShow(); }
  void MakeBio() { w.MakeBio(); }
  // Shows `date` as the time navigation would: the moment, then the recalculation.
  void ShowDate(const model::Moment& date) {
    w.FDate = date;
    w.MakeBio();
  }
  void MakeLanguage() { w.MakeLanguage(); }
  void ShowTime() { w.ShowTime(); }
  void UpdateTime() { w.UpdateTime(); }
  void UpdateBio() { w.UpdateBio(); }
  // The clock timer's handler as the timer runs it: a minute check still pending runs first, then the
  // tick, then the next tick is planned and the minute check queued.
  void OnTickTimer() { w.OnTickTimer(); }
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
  void SpeedButtonPointMouseDown(Qt::MouseButton b, QPoint p) { w.SpeedButtonPointMouseDown(b, p); }
  void SpeedButtonPointMouseMove(QPoint p) { w.SpeedButtonPointMouseMove(p); }
  void SpeedButtonPointMouseUp(Qt::MouseButton b, QPoint p) { w.SpeedButtonPointMouseUp(b, p); }

  // State.
  bool Running() const { return w.FRun; }
  bool Dragging() const { return w.FDrag; }
  bool FirstShowDone() const { return w.first_show_done_; }
  bool ClockStarted() const { return w.tick_timer_.isActive() || w.bio_timer_.isActive(); }
  bool TickPlanned() const { return w.tick_timer_.isActive(); }
  bool MinuteCheckQueued() const { return w.bio_timer_.isActive(); }
  // When the next tick is due on the window's monotonic clock, in ms since its first show.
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

  // Controls, by their names.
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

// From now on the window's clock (its tick and its minute check) runs on `clock`'s time only.
inline void DriveClock(FakeClock& clock, app::TFormZentrova& window) {
  clock.Drive(window, "ClockTick");
  clock.Drive(window, "MinuteCheck");
}

inline MainWindowProbe Probe(app::TFormZentrova& window) { return MainWindowProbe{window}; }

}  // namespace zentrova::testing
