#pragma once
// The tests' one view into the main window: its state, its controls and the steps that its timers and
// events run, by the names of their descriptions.

#include <QLabel>
#include <QMenu>
#include <QToolButton>

#include "app/main_window.h"

namespace zentrova::testing {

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
  void PaintBox0Click(int tag) { w.PaintBox0Click(tag); }
  void SpeedButtonStepClick(app::TFormZentrova::Field field, int tag) { w.SpeedButtonStepClick(field, tag); }
  // As a click runs it: an error is shown in the error box.
  void StepGuarded(app::TFormZentrova::Field field, int tag) {
    w.RunShowingErrors([&] { w.SpeedButtonStepClick(field, tag); });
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
  QWidget* PanelHint() const { return w.panel_hint_; }
  QWidget* PanelMain() const { return w.panel_main_; }
  QWidget* PanelZentrova() const { return w.panel_zentrova_; }
  QWidget* PanelButton() const { return w.panel_button_; }
  QWidget* PanelBio() const { return w.panel_bio_; }
  QWidget* PanelPoint() const { return w.panel_point_; }
  view::HintPanel* HintPanelView() const { return w.hint_panel_; }
  view::PointPanel* PointPanelView() const { return w.point_panel_; }
  view::HeaderWidget* PaintBoxMain() const { return w.paint_box_main_; }
  view::DialWidget* PaintBoxZentrova() const { return w.paint_box_zentrova_; }
  view::HandleButton* SpeedButtonPoint() const { return w.speed_button_point_; }
  view::MemoryButton* PaintBox(int tag) const { return w.paint_boxes_.at(static_cast<std::size_t>(tag)); }
  QLabel* LabelDay() const { return w.label_day_; }
  QLabel* LabelMonth() const { return w.label_month_; }
  QLabel* LabelYear() const { return w.label_year_; }
  QLabel* LabelHour() const { return w.label_hour_; }
  QLabel* LabelMinute() const { return w.label_minute_; }
  QLabel* LabelSecond() const { return w.label_second_; }
  QToolButton* SpeedButtonTime() const { return w.speed_button_time_; }
  QMenu* PopupMenuMenu() const { return w.popup_menu_; }
  const app::TFormZentrova::Actions& actions() const { return w.actions_; }
};

inline MainWindowProbe Probe(app::TFormZentrova& window) { return MainWindowProbe{window}; }

}  // namespace zentrova::testing
