#pragma once
// The main window `TFormZentrova`: the only owner of the desktop program's state, its first-show
// sequence, the recalculation cycle `MakeBio`, the clock, the language switch, the dial with its handle
// and the memory strip. Everything runs on the main thread: the clock and the minute recalculation are
// main-thread timers, so no field is ever touched from another thread and nothing needs a lock.

#include <QImage>
#include <QString>
#include <QTimer>
#include <QWidget>
#include <array>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>

#include "app/clock/tick_schedule.h"
#include "app/dialogs/message_boxes.h"
#include "app/export/word_export.h"
#include "app/export_flows/export_flows.h"
#include "app/main_window_layout.h"
#include "app/placement/window_placer.h"
#include "app/program_deps.h"
#include "app/settings_bridge/settings_bridge.h"
#include "app/texts/language_texts.h"
#include "app/texts/qt_translation.h"
#include "app/tray/tray_presenter.h"
#include "app/view/dial_geometry.h"
#include "app/view/memory_button.h"
#include "app/view/memory_record.h"
#include "model/moment.h"
#include "model/rhythm.h"
#include "platform/clock.h"

class QAction;
class QFrame;
class QLabel;
class QMenu;
class QToolButton;

namespace zentrova::data {
class TDataModuleDM;
}

namespace zentrova::testing {
struct MainWindowProbe;
}

namespace zentrova::app {

class ListRefiller;
class TFormAbout;
class TFormUser;
class TFormWate;
struct UiTexts;

// The program's secondary windows, each made at its first use with the texts of that moment's language,
// so that the start builds only the main window.
class SecondaryWindows {
 public:
  virtual ~SecondaryWindows() = default;
  virtual TFormAbout* About() = 0;
  virtual TFormUser* User() = 0;
  virtual TFormWate* Wate() = 0;
  // Gives the windows made so far the texts of a new language.
  virtual void ApplyTexts(const UiTexts& texts) = 0;
};

class TFormZentrova : public QWidget {
  Q_OBJECT

 public:
  // FormCreate: the design width of 918, FDate from the clock, the dial picture, vAll, clock running.
  explicit TFormZentrova(ProgramDeps deps, QWidget* parent = nullptr);
  ~TFormZentrova() override;
  TFormZentrova(const TFormZentrova&) = delete;
  TFormZentrova& operator=(const TFormZentrova&) = delete;

  // The program-wide objects created after the main window. REQUIRES: set before the first show.
  void SetDataModule(data::TDataModuleDM* data_module);
  void SetSecondaryWindows(SecondaryWindows* windows);

  // Public getters and setters for the other windows; none of them recalculates.
  std::uint8_t SmileImage(std::uint8_t V) const;
  model::Moment GetDate() const { return FDate; }
  model::Moment GetBirth() const { return FBirth; }
  void SetBirth(const model::Moment& Value) { FBirth = Value; }
  void SetUser(const QString& Value) { FName = Value; }
  QString GetTitles(int I) const { return MemArr.at(static_cast<std::size_t>(I)).STitle; }
  model::WinColor GetColor(int I) const { return MemArr.at(static_cast<std::size_t>(I)).CColor; }
  std::uint8_t GetPercent(int I) const { return MemArr.at(static_cast<std::size_t>(I)).BPercent; }
  QString GetDescript(int I) const { return MemArr.at(static_cast<std::size_t>(I)).SDescript; }
  QString GetCaption() const { return FCaption; }
  // The check mark of the language switch: English when set, Russian when clear.
  bool English() const;
  // Redraws the dial with the current name in its title (the user dialog's OK).
  void RepaintDial() { RefreshDialScene(); }

  // Stops the clock timers and writes the settings file, once; nothing reaches the window afterwards.
  void FormClose();
  // The close at the session's end (a logout's signal): as a close by the program, but settings that
  // cannot be written are noted for the next start instead of told in a box nobody is there to answer.
  void CloseAtSessionEnd();

  // The start: the window shown, or with `in_tray` (and a tray on the desktop) only the tray icon, the
  // window's first-show sequence run all the same. Without a tray the window shows.
  void Present(bool in_tray);
  // Another start of the program asked for the window: shown, raised and given the focus.
  void ShowFromOutside();
  // The tray companion while the desktop has a tray; null otherwise.
  TrayCompanion* Tray() const { return tray_.Tray(); }

 protected:
  void showEvent(QShowEvent* event) override;
  void closeEvent(QCloseEvent* event) override;

 private:
  // Tests look inside through one narrow probe.
  friend struct testing::MainWindowProbe;

  using Actions = MainWindowActions;

  // The first-show sequence; the first showEvent runs it once, guarded: an error stops the remaining
  // steps, is shown with its own text, and the window stays at its design width.
  void FormShow();
  // The recalculation cycle: rhythms of the shown moment, dial at once, strip marked for repaint, and
  // outside a drag the handle on the shown minute and both lists refilled.
  void MakeBio();
  // Loads the seven memory types in the current language and sets every fixed text of the windows.
  void MakeLanguage();
  // Computes the 1440 dial points and puts the handle on its current slot.
  void MakeDial();
  // Puts the handle on the dial point of minute `minute` (0..1439).
  void PlaceHandle(int minute);
  // Refreshes the six date and time labels from FDate.
  void ShowTime();
  // The clock tick: while the clock runs, FDate advances by exactly 1000 ms and the labels refresh; after
  // the wall clock jumped or the ticks `stalled`, by what the wall clock moved (ShownClock).
  void UpdateTime(bool stalled = false);
  // The reminder of favourable times: every tick tells it the chosen type, the mode and the wall clock,
  // and while "Remind me" is ticked each window that has just begun is announced.
  void CheckReminder();
  // The tray companion: made at the first show when the desktop has a tray, redrawn with the points.
  void MakeTray();
  void RefreshTray();
  void ToggleWindow();
  // Quit: the settings written and the program ended, the window hidden or not.
  void QuitProgram();
  void ActionAutostartExecute();
  // "Remind me" turned on without a tray: tells, once, that the reminders need the program running.
  void ActionRemindExecute();
  // Milliseconds of the monotonic clock that plans the ticks.
  std::int64_t MonotonicMs() const;
  // The minute check: while the clock runs and the shown second is 0, MakeBio.
  void UpdateBio();

  // The strip's shared handlers, told apart by the button's tag.
  void PaintBox0Click(int tag);
  void PaintBox0MouseEnter(int tag);
  void PaintBox0MouseLeave(int tag);

  // The handle's mouse handlers; positions are inside the handle.
  void SpeedButtonPointMouseDown(Qt::MouseButton button, QPoint position);
  void SpeedButtonPointMouseMove(QPoint position);
  void SpeedButtonPointMouseUp(Qt::MouseButton button, QPoint position);

  // The Tag of PaintBoxPoint: the memory index whose favourable times the points panel shows.
  int ChosenType() const;

 public:
  // The fields of the shown moment that the stepping buttons change.
  using Field = StepField;

 private:
  // One stepping button: `tag` is +1 or -1. A step that would leave the years 1..9999 changes nothing.
  void SpeedButtonStepClick(Field field, int tag);
  // True when a birth date is known; otherwise tells the user and returns false.
  bool CheckBirth();
  void ActionYourExecute();
  void ActionBirthExecute();
  void ActionUserExecute();
  void ActionHelpExecute();
  void ActionAboutExecute();
  void ActionScreenExecute();
  // Favourable times of the chosen type, in the current mode, for the next 7 or 30 days as a calendar file.
  void ActionCalendarExecute();
  void ActionWordHintExecute();
  void ActionWordPointExecute();
  word::ListsSnapshot ExportSnapshot() const;
  // The services the exports report through, with the wait window over this window.
  ExportServices ExportContext();
  QString ExportDate() const;
  // Plays one of the cues "OPEN", "USER", "ACTION" unless the sound switch is off; never fails.
  void PlaySounds(const QString& Sound);
  // The settings file: read at the start of the first show, written at close.
  void ReadSettings();
  // Tells the person, in the interface's language, of settings that could not be used.
  void TellSettingsProblems();
  void WriteSettings();

  void BuildControls();
  void BuildActions();
  void ApplyTexts(const UiTexts& texts);
  // Runs `step`; an error that escapes it is shown with its own text. False when one did.
  bool RunShowingErrors(const std::function<void()>& step);
  void SetClientWidth();
  void RefreshDialScene();
  // The names a screen reader reads for the controls that show no text of their own.
  void ApplyReadings(const UiTexts& texts);
  // A key or a screen reader moved the handle to `minute` of the shown day.
  void HandleMinuteRequested(int minute);
  // Hands the seven buttons their faces; each repaints.
  void RefreshStripFaces();
  view::MemoryButtonFace FaceOf(int k) const;
  void OnTickTimer();
  void ActionTimeExecute();
  void ActionEnglishExecute();
  void ActionMenuExecute();
  void ActionShowExecute();
  void ActionNowExecute();
  // Refill the advice list and the points list of the chosen type from the content database.
  void ShowHints();
  void ShowPoints();
  // A mark set or cleared by pointing at the advice list: shared with the strip, which shows it at its
  // next repaint.
  void HintMarkChanged(int memory, bool marked);

  ProgramDeps deps_;
  data::TDataModuleDM* data_module_ = nullptr;
  SecondaryWindows* secondary_ = nullptr;

  // The main window's state, in the order of its description.
  view::MemoryArray MemArr;
  model::Moment FDate;
  model::Moment FBirth;
  bool FDrag = false;
  QPoint FPoint{0, 0};
  QString FCaption;
  view::DialPoints FPointList{};
  std::array<float, 7> BioDay{};
  std::array<float, 7> BioMin{};
  std::array<bool, 7> FSelect{};
  bool FShow = true;
  model::ViewList FView = model::vAll;
  bool FYour = false;
  QString FName;
  QImage FBmp;
  bool FRun = true;

  UiTexts texts_ = TextsFor(true);  // the interface texts of the current language
  QtTranslation qt_translation_;    // Qt's own texts (standard buttons) in the same language
  int handle_slot_ = 0;             // the Tag of SpeedButtonPoint
  QString help_keyword_;
  std::filesystem::path help_file_;
  bool first_show_done_ = false;
  bool closed_ = false;
  bool remind_told_ = false;     // told that without a tray the reminders need the program running
  bool session_ending_ = false;  // the close comes from the session's end: no box may wait for anybody
  // The settings file: read at the first show, written at close (only what changed since).
  SettingsBridge settings_;

  // The clock: a tick planned against a monotonic deadline, and the minute check after each tick.
  // Children of the window by name ("ClockTick", "MinuteCheck"), planned on the injected clock's steady
  // milliseconds, so that a stand-in clock can run them.
  QTimer tick_timer_;
  QTimer bio_timer_;
  std::int64_t steady_origin_ms_ = 0;  // the steady clock at the first show
  TickSchedule schedule_;
  ShownClock shown_clock_;
  // The tray companion, the reminders and their notifier.
  TrayPresenter tray_;
  // The window's place on the screen, kept fitted while the window manager frames it.
  WindowPlacer placer_;

  Actions actions_{};
  QAction* action_quit_ = nullptr;  // the menu's Quit, Ctrl+Q: the program ends, tray or not
  QMenu* popup_menu_ = nullptr;
  MainWindowControls controls_;
  std::unique_ptr<ListRefiller> refiller_;  // exists once the data module is set
};

}  // namespace zentrova::app
