/*
 * Runs the main window: it keeps the shown moment, the view mode and the seven types with their
 * percents, and brings dial, strip, lists and tray in line with them. User actions and the clock
 * change FDate or FView and then call MakeBio, which recalculates the percents and refreshes what
 * depends on them. The constructor builds actions and controls, FormShow reads the settings, sets
 * the language and starts the clock, and FormClose stops the clock and writes the settings once.
 * Two single-shot timers drive the running clock, one for the tick and one for the minute check
 * that follows it.
 */
#include "app/main_window.h"

#include <QAction>
#include <QCloseEvent>
#include <QFile>
#include <QFont>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QScreen>
#include <QShowEvent>
#include <QToolButton>
#include <exception>
#include <string_view>

#include "app/after_first_paint.h"
#include "app/content/list_refill.h"
#include "app/content/memory_types.h"
#include "app/data/data_module.h"
#include "app/desktop/desktop.h"
#include "app/dialogs/about_box.h"
#include "app/dialogs/user_dialog.h"
#include "app/dialogs/wait_window.h"
#include "app/export/word_export.h"
#include "app/export_flows/export_flows.h"
#include "app/help/help_viewer.h"
#include "app/main_window_layout.h"
#include "app/main_window_readings.h"
#include "app/program_icon/program_icon.h"
#include "app/screen_saver_install/saver_installer_factory.h"
#include "app/screen_saver_install/screen_saver_install.h"
#include "app/session/autostart.h"
#include "app/sound/sound_cues.h"
#include "app/tray/next_favourable.h"
#include "app/view/accessible_views.h"
#include "app/view/artwork.h"
#include "app/view/dial_widget.h"
#include "app/view/handle_button.h"
#include "app/view/header_widget.h"
#include "app/view/hint_panel.h"
#include "app/view/memory_button.h"
#include "app/view/point_panel.h"
#include "model/bands.h"
#include "platform/companion_files.h"
#include "platform/saver_install.h"

namespace zentrova::app {
namespace {

// Leaves the moment as it is when the sum would fall outside the range of dates. A running clock
// thus stands still at the end of the range, where the stepping buttons report an error.
model::Moment AddMillisecondsClamped(const model::Moment& m, std::int64_t ms) {
  const auto next = m.AddMilliseconds(ms);
  return next ? *next : m;
}

}  // namespace

// The settings and the tray are built from deps_, because the parameter has been moved from by
// then. Members are initialised in the order of their declaration, so deps_ has to be declared
// before both. Messages, desktop and clock are dereferenced during construction and must not be
// null, while sounds and help may be.
TFormZentrova::TFormZentrova(ProgramDeps deps, QWidget* parent)
    : QWidget(parent),
      deps_(std::move(deps)),
      settings_(deps_.program_path, *deps_.messages),
      tray_(*deps_.desktop, *this, [this] { ShowFromOutside(); }),
      placer_(*this) {
  view::InstallViewAccessibility();
  // The actions have to exist before the controls, since the layout receives them and the panels'
  // signals are connected to them.
  BuildActions();
  BuildControls();
  // The window has a fixed size: the window manager is asked for a title, the system menu, minimise and
  // close, and no maximise button (on X11 through the Motif hints).
  setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                 Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint);
  // FormCreate.
  setFixedSize(kWidthWithPoints, kClientHeight);
  // Starting values for the first drawing at the end of this constructor. Name, birthday and panel
  // choice come later, when FormShow reads the settings.
  FDate = deps_.clock->Now();
  FBmp = view::BackPicture();
  controls_.paint_box_zentrova->SetBackground(FBmp);
  FDrag = false;
  FRun = true;
  FSelect.fill(false);
  help_file_ = platform::CompanionFile(deps_.program_path, ".qhc");
  FView = model::vAll;

  // The timers are members and children of the window at once. They are destroyed before the
  // QWidget base, and a destroyed child leaves its parent, so nothing is deleted twice.
  tick_timer_.setParent(this);
  tick_timer_.setObjectName(QStringLiteral("ClockTick"));
  bio_timer_.setParent(this);
  bio_timer_.setObjectName(QStringLiteral("MinuteCheck"));
  // Single shot, because OnTickTimer works out the delay to the next tick anew each time. A slow
  // tick therefore cannot pile up further ones behind it.
  tick_timer_.setSingleShot(true);
  tick_timer_.setTimerType(Qt::PreciseTimer);
  bio_timer_.setSingleShot(true);
  QObject::connect(&tick_timer_, &QTimer::timeout, this, [this] { OnTickTimer(); });
  QObject::connect(&bio_timer_, &QTimer::timeout, this,
                   [this] { RunShowingErrors([this] { UpdateBio(); }); });
  RefreshDialScene();
  RefreshStripFaces();
}

// Covers a window that is destroyed without having been closed. After a normal close FormClose
// finds closed_ set and writes nothing again.
TFormZentrova::~TFormZentrova() { FormClose(); }

// Replaces the data source of the lists. The refiller keeps references to the data module and the
// panels, so the old one is dropped first, and the module must outlive the new one. With null
// there is no refiller: clock, dial and percents go on working, and the lists keep the rows they
// have.
void TFormZentrova::SetDataModule(data::TDataModuleDM* data_module) {
  data_module_ = data_module;
  refiller_.reset();
  if (!data_module_) return;
  refiller_ = std::make_unique<ListRefiller>(*data_module_, *controls_.hint_panel, *controls_.point_panel);
  // A failing refill is reported once, not at every recalculation.
  QObject::connect(refiller_.get(), &ListRefiller::databaseError, this,
                   [this](const QString& message) { deps_.messages->DatabaseError(message); });
}

void TFormZentrova::SetSecondaryWindows(SecondaryWindows* windows) { secondary_ = windows; }

void TFormZentrova::BuildActions() {
  const auto make = [this](const char* name, const QKeySequence& key, bool checkable) {
    auto* action = new QAction(this);
    action->setObjectName(QLatin1String(name));
    if (!key.isEmpty()) action->setShortcut(key);
    action->setCheckable(checkable);
    // A shortcut works through a widget that holds the action. ActionHelp, for one, is not in the
    // popup menu, so the window itself has to hold it for F1 to be heard.
    addAction(action);
    return action;
  };
  Actions& a = actions_;
  a.ActionHelp = make("ActionHelp", Qt::Key_F1, false);
  a.ActionMenu = make("ActionMenu", Qt::Key_F2, false);
  a.ActionTime = make("ActionTime", Qt::Key_F3, false);
  a.ActionNow = make("ActionNow", Qt::Key_F4, false);
  a.ActionYour = make("ActionYour", Qt::Key_F5, false);
  a.ActionBirth = make("ActionBirth", Qt::Key_F6, false);
  a.ActionUser = make("ActionUser", Qt::Key_F7, false);
  a.ActionShow = make("ActionShow", Qt::Key_F8, false);
  a.ActionDescript = make("ActionDescript", {}, true);
  a.ActionSound = make("ActionSound", {}, true);
  a.ActionEnglish = make("ActionEnglish", {}, true);
  a.ActionAbout = make("ActionAbout", {}, false);
  a.ActionScreen = make("ActionScreen", {}, false);
  a.ActionWordHint = make("ActionWordHint", {}, false);
  a.ActionWordPoint = make("ActionWordPoint", {}, false);
  a.ActionCalendar = make("ActionCalendar", {}, false);
  a.ActionRemind = make("ActionRemind", {}, true);
  a.ActionAutostart = make("ActionAutostart", {}, true);
  action_quit_ = make("ActionQuit", QKeySequence(Qt::CTRL | Qt::Key_Q), false);

  a.ActionHelp->setIcon(view::GlyphIcon(view::Glyph::kHelp));
  a.ActionMenu->setIcon(view::GlyphIcon(view::Glyph::kMenu));
  a.ActionTime->setIcon(view::GlyphIcon(view::Glyph::kTimeRun));
  a.ActionNow->setIcon(view::GlyphIcon(view::Glyph::kNow));
  a.ActionYour->setIcon(view::GlyphIcon(view::Glyph::kYour));
  a.ActionBirth->setIcon(view::GlyphIcon(view::Glyph::kBirth));
  a.ActionShow->setIcon(view::GlyphIcon(view::Glyph::kPointView));
  a.ActionWordHint->setIcon(view::GlyphIcon(view::Glyph::kWord));
  a.ActionWordPoint->setIcon(view::GlyphIcon(view::Glyph::kWord));
  // Hold until ReadSettings puts the stored choices in their place.
  a.ActionDescript->setChecked(true);
  a.ActionSound->setChecked(true);

  popup_menu_ = new QMenu(this);
  popup_menu_->setObjectName(QStringLiteral("PopupMenuMenu"));
  popup_menu_->addAction(a.ActionUser);
  popup_menu_->addSeparator();
  popup_menu_->addAction(a.ActionDescript);
  popup_menu_->addAction(a.ActionSound);
  popup_menu_->addAction(a.ActionEnglish);
  popup_menu_->addSeparator();
  popup_menu_->addAction(a.ActionAbout);
  popup_menu_->addAction(a.ActionScreen);
  popup_menu_->addSeparator();
  popup_menu_->addAction(a.ActionCalendar);
  popup_menu_->addAction(a.ActionRemind);
  popup_menu_->addSeparator();
  popup_menu_->addAction(action_quit_);
  // The menu takes the pointer: a strip button under it would never hear the pointer leave, and would
  // keep its mark after the menu has closed.
  QObject::connect(popup_menu_, &QMenu::aboutToShow, this, [this] {
    for (int k = 0; k < 7; ++k)
      if (FSelect[static_cast<std::size_t>(k)]) PaintBox0MouseLeave(k);
  });

  // Connects an action to a member function. The pointer to the handler is captured by value
  // because the connection outlives this function; the inner lambda may capture by reference,
  // since it runs before the outer one returns.
  const auto on = [this](QAction* action, void (TFormZentrova::*handler)()) {
    QObject::connect(action, &QAction::triggered, this,
                     [this, handler] { RunShowingErrors([&] { (this->*handler)(); }); });
  };
  on(a.ActionTime, &TFormZentrova::ActionTimeExecute);
  on(a.ActionEnglish, &TFormZentrova::ActionEnglishExecute);
  on(a.ActionMenu, &TFormZentrova::ActionMenuExecute);
  on(a.ActionShow, &TFormZentrova::ActionShowExecute);
  on(a.ActionNow, &TFormZentrova::ActionNowExecute);
  on(a.ActionYour, &TFormZentrova::ActionYourExecute);
  on(a.ActionBirth, &TFormZentrova::ActionBirthExecute);
  on(a.ActionUser, &TFormZentrova::ActionUserExecute);
  on(a.ActionHelp, &TFormZentrova::ActionHelpExecute);
  on(a.ActionAbout, &TFormZentrova::ActionAboutExecute);
  on(a.ActionScreen, &TFormZentrova::ActionScreenExecute);
  on(a.ActionWordHint, &TFormZentrova::ActionWordHintExecute);
  on(a.ActionWordPoint, &TFormZentrova::ActionWordPointExecute);
  // Needs no recalculation: the percents stay the same, and only the description in front of each
  // advice text comes or goes.
  on(a.ActionDescript, &TFormZentrova::ShowHints);
  on(a.ActionCalendar, &TFormZentrova::ActionCalendarExecute);
  on(a.ActionAutostart, &TFormZentrova::ActionAutostartExecute);
  on(a.ActionRemind, &TFormZentrova::ActionRemindExecute);
  // The same end as the tray's Quit: the settings written once, the icon gone with the program.
  on(action_quit_, &TFormZentrova::QuitProgram);
}

void TFormZentrova::BuildControls() {
  // The layout returns pointers to the controls it has made. The connections below use them, so
  // nothing can be connected before this line.
  controls_ = LayOutMainWindow(*this, actions_);
  const MainWindowControls& c = controls_;
  QObject::connect(c.hint_panel, &view::HintPanel::typeChosen, this,
                   [this](int memory) { RunShowingErrors([&] { PaintBox0Click(memory); }); });
  QObject::connect(c.hint_panel, &view::HintPanel::markChanged, this,
                   [this](int memory, bool marked) { HintMarkChanged(memory, marked); });
  QObject::connect(c.hint_panel, &view::HintPanel::wordRequested, actions_.ActionWordHint, &QAction::trigger);
  QObject::connect(c.point_panel, &view::PointPanel::wordRequested, actions_.ActionWordPoint,
                   &QAction::trigger);
  // Each stepping button steps its own field in its own direction; held down, it repeats.
  for (const SteppingButton& step : c.stepping_buttons) {
    // Copied into locals so that the connection keeps the values and not a reference to an element
    // of the list.
    const StepField field = step.field;
    const int tag = step.tag;
    QObject::connect(step.button, &QToolButton::clicked, this,
                     [this, field, tag] { RunShowingErrors([&] { SpeedButtonStepClick(field, tag); }); });
  }
  for (view::MemoryButton* box : c.paint_boxes) {
    QObject::connect(box, &view::MemoryButton::clicked, this,
                     [this](int tag) { RunShowingErrors([&] { PaintBox0Click(tag); }); });
    QObject::connect(box, &view::MemoryButton::entered, this, [this](int tag) { PaintBox0MouseEnter(tag); });
    QObject::connect(box, &view::MemoryButton::left, this, [this](int tag) { PaintBox0MouseLeave(tag); });
  }
  QObject::connect(c.speed_button_point, &view::HandleButton::pressed, this,
                   [this](Qt::MouseButton b, QPoint p) { SpeedButtonPointMouseDown(b, p); });
  QObject::connect(c.speed_button_point, &view::HandleButton::moved, this,
                   [this](QPoint p) { RunShowingErrors([&] { SpeedButtonPointMouseMove(p); }); });
  QObject::connect(
      c.speed_button_point, &view::HandleButton::released, this,
      [this](Qt::MouseButton b, QPoint p) { RunShowingErrors([&] { SpeedButtonPointMouseUp(b, p); }); });
  QObject::connect(c.speed_button_point, &view::HandleButton::minuteRequested, this,
                   [this](int minute) { RunShowingErrors([&] { HandleMinuteRequested(minute); }); });
}

// The common wrapper for work started by a signal or an event. Exceptions must not travel through
// Qt's event loop, so a handler that can throw is run through here.
bool TFormZentrova::RunShowingErrors(const std::function<void()>& step) {
  return RunTellingErrors(deps_.messages, step);
}

bool TFormZentrova::English() const { return actions_.ActionEnglish->isChecked(); }

std::uint8_t TFormZentrova::SmileImage(std::uint8_t V) const { return model::SmileImage(V); }

// The flag is set before FormShow runs, so a further show event during it, or a later return from
// the tray, does not start the program's set-up again.
void TFormZentrova::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  if (first_show_done_) return;
  first_show_done_ = true;
  RunShowingErrors([this] { FormShow(); });
}

void TFormZentrova::closeEvent(QCloseEvent* event) {
  // The close box keeps the program in the tray; a close from the program itself (Quit, a logout's
  // signal) ends it.
  if (event->spontaneous() && tray_.Shown() && !closed_) {
    event->ignore();
    // The window is hidden before the tray is refreshed, because RefreshTray reads isVisible() to
    // tell the tray whether the window is shown.
    hide();
    RefreshTray();
    tray_.TellKeptInTray(texts_);
    return;
  }
  FormClose();
  QWidget::closeEvent(event);
  // The program ends with its main window, also while the help window is open, and a hidden window's
  // close is no last window closing.
  tray_.HideIcon();
  QCoreApplication::quit();
}

// For a start in the tray there is no show event, so the set-up is run by hand. If no tray icon is
// shown afterwards, the window is opened after all, otherwise the program would run with nothing
// to reach it by. The flag then keeps showEvent from repeating the set-up.
void TFormZentrova::Present(bool in_tray) {
  if (in_tray && deps_.desktop->SystemTrayAvailable()) {
    if (!first_show_done_) {
      first_show_done_ = true;
      RunShowingErrors([this] { FormShow(); });
    }
    if (tray_.Shown()) return;
  }
  show();
}

// Serves a second start of the program as well as the tray, so a request can arrive after the
// close and is then ignored.
void TFormZentrova::ShowFromOutside() {
  if (closed_) return;
  show();
  // Clears the minimised bit alone and leaves the other state bits as they were.
  setWindowState(windowState() & ~Qt::WindowMinimized);
  raise();
  activateWindow();
  RefreshTray();
}

void TFormZentrova::MakeTray() {
  TrayCompanion* tray =
      tray_.MakeTray(actions_.ActionRemind, actions_.ActionAutostart, actions_.ActionCalendar, texts_);
  if (!tray) return;
  QObject::connect(tray, &TrayCompanion::showHideRequested, this, [this] { ToggleWindow(); });
  QObject::connect(tray, &TrayCompanion::typeChosen, this,
                   [this](int type) { RunShowingErrors([&] { PaintBox0Click(type); }); });
  QObject::connect(tray, &TrayCompanion::quitRequested, this, [this] { QuitProgram(); });
  // The program lives on in the tray with no window shown: only Quit ends it.
  QGuiApplication::setQuitOnLastWindowClosed(false);
  // The tray gets its content before the icon is shown, so it does not appear empty first.
  RefreshTray();
  tray_.ShowIcon();
}

void TFormZentrova::RefreshTray() {
  if (!tray_.Tray()) return;
  TrayView view;
  for (int k = 0; k < 7; ++k) view.titles[static_cast<std::size_t>(k)] = MemArr[k].STitle;
  view.chosen = ChosenType();
  const view::TMemory& chosen = MemArr[static_cast<std::size_t>(view.chosen)];
  view.color = chosen.CColor;
  view.percent = chosen.BPercent;
  view.mood = MoodWords(texts_, chosen.BPercent);
  // Looks ahead from the shown moment, which the user may have moved. The reminders in
  // CheckReminder go by the real clock instead.
  view.next = NextFavourableToday(static_cast<std::uint8_t>(view.chosen), FView, FBirth, FDate);
  view.window_shown = isVisible();
  tray_.Refresh(view);
}

void TFormZentrova::ToggleWindow() {
  // Qt counts a minimised window as visible, so it is tested separately: the toggle then brings it
  // back instead of hiding it.
  if (isVisible() && !isMinimized()) {
    hide();
    RefreshTray();
  } else {
    ShowFromOutside();
  }
}

// A close called by the program is not spontaneous, so closeEvent ends the program here and does
// not keep it in the tray.
void TFormZentrova::QuitProgram() {
  close();
  QCoreApplication::quit();
}

void TFormZentrova::ActionRemindExecute() {
  // Without a tray the close box ends the program, and the reminders with it: told once, when turned on.
  if (!actions_.ActionRemind->isChecked() || remind_told_ || deps_.desktop->SystemTrayAvailable()) return;
  remind_told_ = true;
  deps_.messages->Attention(texts_.remind_without_tray.arg(texts_.app_title), texts_.attention_caption);
}

void TFormZentrova::ActionAutostartExecute() {
  const std::filesystem::path folder =
      AutostartFolder(qEnvironmentVariable("XDG_CONFIG_HOME"), qEnvironmentVariable("HOME"));
  // The action has already changed its mark when this handler runs, so the mark is the wanted
  // state and its opposite is the state before the click.
  const bool wanted = actions_.ActionAutostart->isChecked();
  try {
    if (wanted) {
      // Both product names go into the entry whatever language is chosen, so switching the
      // language does not call for writing it again.
      const Glossary& en = GlossaryFor(true);
      const Glossary& ru = GlossaryFor(false);
      WriteAutostart(folder, AutostartEntry(deps_.program_path, QString::fromUtf8(en.product),
                                            QString::fromUtf8(ru.product)));
    } else {
      RemoveAutostart(folder);
    }
  } catch (const AutostartError& error) {
    // Puts the mark back, so that it shows what is really set up. setChecked does not emit
    // triggered, so this handler is not entered again.
    actions_.ActionAutostart->setChecked(!wanted);
    const QString path = QFile::decodeName(error.path().c_str());
    deps_.messages->Notice(
        error.kind() == AutostartError::Kind::kNotUtf8
            ? texts_.tray_autostart_not_utf8.arg(path)
            : texts_.tray_autostart_failed.arg(path, QString::fromLocal8Bit(error.what())));
  }
}

// The order matters. The settings come first, because the sound mark, the language, the name and
// the birthday are used below. The texts follow, so that problems with the settings are told in
// the chosen language. The percents are calculated before the first type is chosen, because the
// points list is drawn with them.
void TFormZentrova::FormShow() {
  first_show_done_ = true;
  ReadSettings();
  // A shown window sounds once it has painted (below): the first cue loads the sound module, and loading
  // a library holds the dynamic loader's lock, which the window's own start would wait for.
  if (!isVisible()) PlaySounds(QStringLiteral("OPEN"));
  MakeLanguage();
  TellSettingsProblems();
  MakeBio();
  PaintBox0Click(0);
  MakeDial();
  tray_.StartReminders(deps_.clock->Now());
  // A shown window first paints, then takes the program's icon, sounds and docks its tray icon: each of
  // these costs more than the paint (handing the window manager the icon's sizes, loading the sound
  // module, asking the desktop for its tray), and none is what a person waits for. A start hidden in the
  // tray needs them now.
  if (isVisible()) {
    RunAfterFirstPaint(controls_.paint_box_zentrova, [this] {
      // This runs later, after the first paint, and the window may have been closed in the
      // meantime.
      if (closed_) return;
      ShowProgramIcon();
      PlaySounds(QStringLiteral("OPEN"));
      if (!tray_.Tray()) MakeTray();
    });
  } else {
    ShowProgramIcon();
    MakeTray();
  }
  // Makes this moment the zero of MonotonicMs, so it has to be set before the schedule starts from
  // that value. The first tick comes as soon as the event loop is free.
  steady_origin_ms_ = deps_.clock->SteadyMs();
  schedule_.Start(MonotonicMs());
  tick_timer_.start(0);
  SetClientWidth();
}

// Called from closeEvent and from the destructor. The timers are stopped on every call, but
// closed_ lets the settings be written a single time.
void TFormZentrova::FormClose() {
  placer_.Stop();
  tick_timer_.stop();
  bio_timer_.stop();
  if (closed_) return;
  closed_ = true;
  // A window that never showed has read no settings, so it writes none. A failed write is told (or, at
  // the session's end, noted for the next start); the close goes on, nothing is released yet.
  if (!first_show_done_) return;
  WriteSettings();
}

void TFormZentrova::CloseAtSessionEnd() {
  // Set before close(), because the close runs through FormClose to WriteSettings, which passes
  // this flag on with the settings.
  session_ending_ = true;
  close();
}

void TFormZentrova::ReadSettings() {
  SettingsDefaults defaults;
  if (const QScreen* screen = QGuiApplication::primaryScreen()) {
    const QRect area = screen->geometry();
    // Centres the window: on a screen 1920 wide, a window 800 wide starts at 560. Without a
    // primary screen the defaults keep their own position.
    defaults.left = (area.width() - width()) / 2;
    defaults.top = (area.height() - height()) / 2;
  }
  defaults.now = deps_.clock->Now();
  Desktop* desktop = deps_.desktop;
  // Passed as a function, so the system is asked for its language only if the reading of the
  // settings calls it.
  defaults.detect_language = [desktop] { return desktop->RussianSystem(); };
  const StoredSettings read = settings_.Read(defaults);
  FName = read.name;
  FBirth = read.birth;
  FYour = read.your;
  FShow = read.show;
  // Placed at the width it shows with, so that the check against the screen sees the whole window.
  SetClientWidth();
  placer_.Place(QPoint(read.left, read.top));
  // Restoring the marks runs none of the handlers, since those listen to triggered and setChecked
  // does not emit it. Restoring the autostart mark, for example, neither writes nor removes an
  // entry.
  actions_.ActionDescript->setChecked(read.descript);
  actions_.ActionSound->setChecked(read.sound);
  actions_.ActionEnglish->setChecked(read.english);
  actions_.ActionRemind->setChecked(read.remind);
  actions_.ActionAutostart->setChecked(read.autostart);
  tray_.SetKeptInTrayTold(read.tray_told);
  remind_told_ = read.remind_told;
}

void TFormZentrova::TellSettingsProblems() { settings_.TellProblems(texts_); }

void TFormZentrova::WriteSettings() {
  StoredSettings out;
  // The client area's corner, as the placer takes it back.
  out.left = geometry().x();
  out.top = geometry().y();
  out.show = FShow;
  out.name = FName;
  out.date = FDate;
  out.birth = FBirth;
  out.your = FYour;
  out.descript = actions_.ActionDescript->isChecked();
  out.sound = actions_.ActionSound->isChecked();
  out.english = English();
  out.remind = actions_.ActionRemind->isChecked();
  out.autostart = actions_.ActionAutostart->isChecked();
  out.tray_told = tray_.KeptInTrayTold();
  out.remind_told = remind_told_;
  settings_.Write(out, texts_, session_ending_);
}

// Plays nothing when sound is switched off, when there is no player, or when the name stands for
// no cue.
void TFormZentrova::PlaySounds(const QString& Sound) {
  if (!actions_.ActionSound->isChecked() || !deps_.sounds) return;
  if (const auto cue = sound::CueFromResourceName(Sound)) deps_.sounds->Play(*cue);
}

// The tag is the signed number of steps: -1 on the hour field moves the moment back by 3,600,000
// milliseconds. Days, months and years go through the calendar functions instead, since months and
// years differ in length.
void TFormZentrova::SpeedButtonStepClick(Field field, int tag) {
  std::optional<model::Moment> next;
  switch (field) {
    case Field::kDay:
      next = FDate.AddDays(tag);
      break;
    case Field::kMonth:
      next = FDate.AddMonths(tag);
      break;
    case Field::kYear:
      next = FDate.AddYears(tag);
      break;
    case Field::kHour:
      next = FDate.AddMilliseconds(std::int64_t{tag} * 3'600'000);
      break;
    case Field::kMinute:
      next = FDate.AddMilliseconds(std::int64_t{tag} * 60'000);
      break;
  }
  // Thrown before FDate is touched, so a refused step leaves the shown moment as it was. The
  // connection in BuildControls runs this method through RunShowingErrors, which turns the
  // exception into a message.
  if (!next) throw std::range_error(texts_.date_out_of_range.toStdString());
  FDate = *next;
  ShowTime();
  MakeBio();
}

// Guards the two modes that are calculated from the birthday. FYour becomes true through the
// stored settings or when the user dialog is accepted.
bool TFormZentrova::CheckBirth() {
  if (FYour) return true;
  deps_.messages->Attention(texts_.birthday_prompt, texts_.attention_caption);
  return false;
}

void TFormZentrova::ActionYourExecute() {
  if (!CheckBirth()) return;
  PlaySounds(QStringLiteral("ACTION"));
  FDate = deps_.clock->Now();
  // The mode has to be set before MakeBio, which calculates the percents and chooses the dial's
  // title by it.
  FView = model::vYour;
  MakeBio();
  // The header shows the mode's moment at once, also while the clock is stopped, so that it, the dial,
  // the lists and the exports speak of one moment.
  ShowTime();
  SetClientWidth();
}

void TFormZentrova::ActionBirthExecute() {
  if (!CheckBirth()) return;
  // Stops the clock, because a running one would carry the shown moment away from the birth time.
  // ActionTimeExecute is a toggle, so without the test it would start a clock that stands.
  if (FRun) ActionTimeExecute();
  PlaySounds(QStringLiteral("ACTION"));
  FDate = FBirth;
  FView = model::vBirth;
  MakeBio();
  ShowTime();
  // The points panel is hidden in this mode whatever FShow says.
  setFixedSize(kWidthWithoutPoints, kClientHeight);
}

void TFormZentrova::ActionUserExecute() {
  PlaySounds(QStringLiteral("USER"));
  TFormUser* user = secondary_ ? secondary_->User() : nullptr;
  if (!user) return;
  user->EditName()->setText(FName);
  // Window-modal: the help window (F1 in the dialog) stays usable.
  user->setWindowModality(Qt::WindowModal);
  // Only OK changes what is known: a dialog closed with Esc or its close button keeps the stored
  // profile.
  if (user->exec() == QDialog::Accepted) FYour = true;
}

void TFormZentrova::ActionHelpExecute() {
  if (deps_.help) deps_.help->ShowKeyword(help_keyword_);
}

void TFormZentrova::ActionAboutExecute() {
  TFormAbout* about = secondary_ ? secondary_->About() : nullptr;
  if (!about) return;
  about->setWindowModality(Qt::WindowModal);
  about->exec();
}

void TFormZentrova::ActionScreenExecute() {
  const std::unique_ptr<platform::SaverInstaller> installer = deps_.saver_installers->MakeSaverInstaller();
  ActionScreen(*installer, *deps_.messages, English(), static_cast<std::uintptr_t>(winId()));
}

void TFormZentrova::ActionCalendarExecute() {
  const int chosen = ChosenType();
  // The days ahead of the real date, whatever day the window shows.
  ExportCalendar(ExportContext(), texts_, English(), chosen, MemArr.at(static_cast<std::size_t>(chosen)),
                 FView, FBirth, deps_.clock->Now());
}

// Put together anew for each export, because the secondary windows can be set after construction.
// The struct owns nothing, and its wait window is null as long as there are no secondary windows.
ExportServices TFormZentrova::ExportContext() {
  return {.desktop = deps_.desktop,
          .word = deps_.word,
          .messages = deps_.messages,
          .wait = secondary_ ? secondary_->Wate() : nullptr,
          .owner = this};
}

// Takes the rows from the panels as they stand, so the export carries the texts on the screen and
// does not query the database again.
word::ListsSnapshot TFormZentrova::ExportSnapshot() const {
  return SnapshotOfLists(controls_.hint_panel->Rows(), controls_.point_panel->Rows(), MemArr, FCaption);
}

// The date text: the three date labels as shown, with a blank between them.
QString TFormZentrova::ExportDate() const {
  return word::ExportDateText(controls_.label_day->text(), controls_.label_month->text(),
                              controls_.label_year->text());
}

void TFormZentrova::ActionWordHintExecute() {
  word::HintToWord(WordExportFrame(ExportContext(), texts_, deps_.program_path), ExportSnapshot(),
                   FView == model::vAll, FName, ExportDate());
}

void TFormZentrova::ActionWordPointExecute() {
  word::PointToWord(WordExportFrame(ExportContext(), texts_, deps_.program_path), ExportSnapshot(),
                    ExportDate(), MemArr.at(static_cast<std::size_t>(ChosenType())).STitle);
}

void TFormZentrova::SetClientWidth() {
  // Both dimensions are fixed, so a change of width has to go through setFixedSize; a plain resize
  // would be held to the old size.
  setFixedSize(FShow ? kWidthWithPoints : kWidthWithoutPoints, kClientHeight);
}

void TFormZentrova::MakeLanguage() {
  // A memory table that cannot be read leaves the built-in titles, short names and colours in place, so
  // the clock, dial, strip and percents stay truthful; the failure is told once.
  const MemoryLoad load = LoadMemories(data_module_, English());
  // Copies the names, descriptions and colours and leaves BPercent alone, which belongs to
  // MakeBio. The percents thus survive a change of language.
  for (std::size_t n = 0; n < MemArr.size(); ++n) {
    view::TMemory& m = MemArr[n];
    m.STitle = load.memories[n].STitle;
    m.SShort = load.memories[n].SShort;
    m.SDescript = load.memories[n].SDescript;
    m.CColor = load.memories[n].CColor;
  }
  // Has to come before the two refreshes below, since the dial's title and the readings of the
  // strip are made from texts_.
  ApplyTexts(TextsFor(English()));
  RefreshStripFaces();
  RefreshDialScene();
  // Told last, when the window already shows its new texts and colours behind the message.
  if (load.message) deps_.messages->DatabaseError(*load.message);
}

void TFormZentrova::ApplyTexts(const UiTexts& t) {
  // Kept as a member because later drawing and messages, such as the dial's title and the export
  // texts, are made from it long after this call.
  texts_ = t;
  qt_translation_.SetEnglish(English());
  QGuiApplication::setApplicationDisplayName(t.app_title);
  setWindowTitle(t.app_title);
  const Actions& a = actions_;
  a.ActionHelp->setToolTip(t.help_hint);
  a.ActionHelp->setText(t.help_hint);
  a.ActionUser->setText(t.user_caption);
  a.ActionDescript->setText(t.descript_caption);
  a.ActionShow->setToolTip(t.show_hint);
  a.ActionShow->setText(t.show_hint);
  a.ActionSound->setText(t.sound_caption);
  a.ActionWordHint->setToolTip(t.word_hint_hint);
  a.ActionWordPoint->setToolTip(t.word_point_hint);
  controls_.hint_panel->SetWordToolTip(t.word_hint_hint);
  controls_.point_panel->SetWordToolTip(t.word_point_hint);
  // The title depends on the mode as well as on the language. ShowHints sets it by the same rule,
  // because a change of mode does not pass through here.
  controls_.hint_panel->SetTitle(FView == model::vBirth ? t.hint_header_title_birth : t.hint_header_title);
  controls_.point_panel->SetHeaderTexts(t.point_header_second_line, t.point_header_favourable_label);
  a.ActionAbout->setText(t.about_caption);
  a.ActionTime->setText(FRun ? t.time_stop : t.time_start);
  a.ActionTime->setToolTip(t.time_hint);
  a.ActionMenu->setToolTip(t.menu_hint);
  a.ActionNow->setToolTip(t.now_hint);
  a.ActionBirth->setToolTip(t.birth_hint);
  a.ActionYour->setToolTip(t.your_hint);
  controls_.speed_button_point->setToolTip(t.handle_hint);
  help_keyword_ = t.main_help_keyword;
  a.ActionScreen->setText(t.screen_caption);
  a.ActionCalendar->setText(t.calendar_caption);
  a.ActionRemind->setText(t.remind_caption);
  action_quit_->setText(t.quit_caption);
  a.ActionEnglish->setText(t.menu_english);
  a.ActionAutostart->setText(t.tray_autostart);
  tray_.SetTexts(t);
  ApplyReadings(t);
  if (deps_.help) deps_.help->SetEnglish(English());
  if (secondary_) secondary_->ApplyTexts(t);
}

void TFormZentrova::ApplyReadings(const UiTexts& t) { ReadControls(controls_, *this, t); }

// Builds the whole scene from the current members, so there is no partial update to keep in step.
// It does not recalculate the percents: after a change of FDate they are right only once MakeBio
// has run.
void TFormZentrova::RefreshDialScene() {
  view::DialScene scene;
  scene.minute_of_day = FDate.MinuteOfDay();
  scene.title = DialTitle(texts_, FView, FName);
  scene.bio_day = BioDay;
  for (int p = 0; p < 7; ++p) scene.colors[p] = MemArr[p].CColor;
  view::DialWidget* dial = controls_.paint_box_zentrova;
  dial->SetScene(scene);
  // A screen reader hears the mode's title and the shown minute, and each type with its percent.
  ReadDial(controls_, texts_, scene.title, FDate, MemArr);
}

void TFormZentrova::HandleMinuteRequested(int minute) {
  // Keeps the date and replaces the time of day, with seconds at zero: minute 90 becomes 5,400,000
  // milliseconds, which is 01:30:00.
  FDate = FDate.WithTimeOfDay(std::chrono::milliseconds(std::int64_t{minute} * 60'000));
  ShowTime();
  MakeBio();
}

view::MemoryButtonFace TFormZentrova::FaceOf(int k) const {
  const auto i = static_cast<std::size_t>(k);
  return {MemArr[i].SShort, MemArr[i].CColor, MemArr[i].BPercent, FSelect[i]};
}

void TFormZentrova::RefreshStripFaces() {
  for (std::size_t k = 0; k < 7; ++k) {
    view::MemoryButton* button = controls_.paint_boxes[k];
    button->SetFace(FaceOf(static_cast<int>(k)));
    ReadStripButton(controls_, static_cast<int>(k), texts_, MemArr[k]);
  }
}

// The one place where the percents are calculated. It reads FDate, FBirth and FView, so callers
// have to set these first. The percents are stored before the dial and the strip are refreshed,
// because both draw them from MemArr.
void TFormZentrova::MakeBio() {
  const model::Rhythms<float> rhythms = model::CalcRhythms<float>(FDate, FBirth, FView);
  BioDay = rhythms.day;
  BioMin = rhythms.combined;
  for (int p = 0; p < 7; ++p) MemArr[p].BPercent = rhythms.percent[p];
  RefreshDialScene();
  RefreshStripFaces();
  // A minute check can arrive while the user is dragging. The handle then belongs to the pointer
  // and must not be moved, and the lists wait: the release of the button clears FDrag and calls
  // this method again.
  if (FDrag) return;
  PlaceHandle(FDate.MinuteOfDay());
  ShowHints();
  ShowPoints();
}

void TFormZentrova::MakeDial() {
  FPointList = view::MakeDialPoints(controls_.paint_box_zentrova->Geometry());
  // FormShow calls MakeBio before the points of the dial are worked out, so the handle is moved
  // once more here, to the slot already chosen.
  controls_.speed_button_point->move(view::HandleCorner(FPointList[handle_slot_]));
}

void TFormZentrova::PlaceHandle(int minute) {
  // The slot is remembered because a later drag searches from it. The button is given the exact
  // minute and not one worked back from the slot.
  handle_slot_ = view::SlotOfMinute(minute);
  controls_.speed_button_point->move(view::HandleCorner(FPointList[handle_slot_]));
  controls_.speed_button_point->SetMinute(minute);
}

void TFormZentrova::ShowTime() {
  controls_.label_day->setText(TwoDigits(FDate.Day()));
  controls_.label_month->setText(MonthName(FDate.Month(), English()));
  controls_.label_year->setText(QString::number(FDate.Year()));
  controls_.label_hour->setText(TwoDigits(FDate.Hour()));
  controls_.label_minute->setText(TwoDigits(FDate.Minute()));
  controls_.label_second->setText(TwoDigits(FDate.Second()));
  // Named with their values, so that a screen reader reads "Day 15".
  ReadClock(controls_, texts_);
}

void TFormZentrova::UpdateTime(bool stalled) {
  if (!FRun) {
    // A standing clock forgets what it last showed, so the time it stood is not measured against
    // the old value when it runs again.
    shown_clock_.Reset();
    return;
  }
  // The step is in milliseconds and is 1000 on a regular tick. After a jump that lands on second 7
  // the dial and lists are recalculated below; if it lands on second 0 that is left to UpdateBio,
  // so the work is not done twice.
  const std::int64_t step = shown_clock_.Step(FDate, deps_.clock->Now(), stalled);
  FDate = AddMillisecondsClamped(FDate, step);
  // Reports the moment really shown, which differs from the planned one when the step was refused
  // at the end of the range.
  shown_clock_.Shown(FDate);
  ShowTime();
  // After a jump the dial and lists follow at once, not at the next whole minute.
  if (step != 1000 && FDate.Second() != 0) MakeBio();
}

// Runs after every tick but acts on second 0 alone, so a running clock recalculates once a minute.
void TFormZentrova::UpdateBio() {
  if (FRun && FDate.Second() == 0) MakeBio();
}

void TFormZentrova::OnTickTimer() {
  // A minute check still pending from the previous tick runs first, so a catch-up never skips one.
  if (bio_timer_.isActive()) {
    bio_timer_.stop();
    RunShowingErrors([this] { UpdateBio(); });
  }
  const bool stalled = schedule_.Stalled(MonotonicMs());
  // Each step has its own error wrapper, so a failure in the clock does not keep the reminder
  // check from running or the timers from being started again.
  RunShowingErrors([this, stalled] { UpdateTime(stalled); });
  RunShowingErrors([this] { CheckReminder(); });
  // The delay is asked for after the work is done, so the schedule can take the time spent on this
  // tick into account.
  tick_timer_.start(static_cast<int>(schedule_.TickDone(MonotonicMs())));
  // The minute check gets its own turn of the event loop, so a recalculation of the lists does not
  // lengthen the tick itself.
  bio_timer_.start(0);
}

// Goes by the real clock and runs on each tick, also while the shown clock stands or shows another
// day. The chosen type and the mode are the window's current ones.
void TFormZentrova::CheckReminder() {
  const ReminderChoice choice{static_cast<std::uint8_t>(ChosenType()), FView, FBirth};
  tray_.CheckReminders(choice, deps_.clock->Now(), actions_.ActionRemind->isChecked(),
                       MemArr.at(static_cast<std::size_t>(choice.type)).STitle, texts_);
}

// Milliseconds since FormShow, taken from the steady clock, so setting the computer's time does
// not look like a stall to the schedule.
std::int64_t TFormZentrova::MonotonicMs() const { return deps_.clock->SteadyMs() - steady_origin_ms_; }

// The Tag of PaintBoxPoint: the points panel holds the chosen type.
int TFormZentrova::ChosenType() const { return controls_.point_panel->Chosen(); }

void TFormZentrova::PaintBox0Click(int tag) {
  // The panel itself holds the chosen type, so it has to be set before ShowPoints, which reads it
  // back from there for both the list and the tray.
  controls_.point_panel->SetChosen(tag);
  ShowPoints();
}

void TFormZentrova::PaintBox0MouseEnter(int tag) {
  // FSelect is shared by the strip and the advice list: the mark is stored once and then shown in
  // both, so pointing at a button also marks its rows.
  FSelect[static_cast<std::size_t>(tag)] = true;
  controls_.paint_boxes[static_cast<std::size_t>(tag)]->SetFace(FaceOf(tag));
  controls_.hint_panel->SetMarks(FSelect);
}

void TFormZentrova::PaintBox0MouseLeave(int tag) {
  FSelect[static_cast<std::size_t>(tag)] = false;
  controls_.paint_boxes[static_cast<std::size_t>(tag)]->SetFace(FaceOf(tag));
  controls_.hint_panel->SetMarks(FSelect);
}

void TFormZentrova::HintMarkChanged(int memory, bool marked) {
  FSelect[static_cast<std::size_t>(memory)] = marked;
  // The way back from the list to the strip. The panel has changed its own marks already, so only
  // the button is brought in line, and SetMarks is not called from here.
  controls_.paint_boxes[static_cast<std::size_t>(memory)]->SetMarkQuietly(marked);
}

void TFormZentrova::SpeedButtonPointMouseDown(Qt::MouseButton button, QPoint position) {
  // Only the left button drags; pressing another one also ends a drag in progress. The position is
  // kept as the point at which the handle was gripped.
  FDrag = button == Qt::LeftButton;
  FPoint = position;
}

void TFormZentrova::SpeedButtonPointMouseMove(QPoint position) {
  if (!FDrag) return;
  // The pointer's position counts from the handle's corner, so the grip is subtracted to keep the
  // handle from jumping under the pointer. With the handle at 100, gripped at 5 and the pointer
  // now at 12, the wanted corner is 107, which is then drawn to a slot of the dial.
  const int nx = controls_.speed_button_point->x() + position.x() - FPoint.x();
  const int ny = controls_.speed_button_point->y() + position.y() - FPoint.y();
  handle_slot_ = view::FindDragSlot(FPointList, nx, ny, handle_slot_);
  controls_.speed_button_point->move(view::HandleCorner(FPointList[handle_slot_]));
  const int minute = view::MinuteOfSlot(handle_slot_);
  controls_.speed_button_point->SetMinute(minute);
  FDate = FDate.WithTimeOfDay(std::chrono::milliseconds(std::int64_t{minute} * 60'000));
  ShowTime();
  // Refreshes the dial alone. Percents and lists keep their values until the button is released,
  // so the drag stays free of database lookups.
  RefreshDialScene();
}

void TFormZentrova::SpeedButtonPointMouseUp(Qt::MouseButton, QPoint) {
  // Cleared before MakeBio, which would otherwise stop halfway and leave the lists at the time
  // before the drag.
  FDrag = false;
  MakeBio();
}

void TFormZentrova::ActionTimeExecute() {
  FRun = !FRun;
  actions_.ActionTime->setIcon(view::GlyphIcon(FRun ? view::Glyph::kTimeRun : view::Glyph::kTimeStop));
  actions_.ActionTime->setText(FRun ? texts_.time_stop : texts_.time_start);
}

// The mark has already changed when this runs, so English() gives the new language. MakeBio is
// needed although no percent changes, because it refills the lists in that language.
void TFormZentrova::ActionEnglishExecute() {
  MakeLanguage();
  ShowTime();  // the month label is a text of the language too
  MakeBio();
}

void TFormZentrova::ActionMenuExecute() {
  popup_menu_->popup(QPoint(x() + controls_.panel_main->x() + 10, y() + 100));
}

void TFormZentrova::ActionShowExecute() {
  // The points panel is hidden in the birthday mode, so a switch of FShow would have no visible
  // effect there and would surprise the user on return to another mode.
  if (FView == model::vBirth) return;
  FShow = !FShow;
  SetClientWidth();
}

void TFormZentrova::ActionNowExecute() {
  PlaySounds(QStringLiteral("ACTION"));
  FDate = deps_.clock->Now();
  FView = model::vAll;
  MakeBio();
  ShowTime();  // as in ActionYourExecute
  SetClientWidth();
}

void TFormZentrova::ShowHints() {
  // Set before the test for a refiller, so the title follows the mode even when there is no
  // database behind the list.
  controls_.hint_panel->SetTitle(FView == model::vBirth ? texts_.hint_header_title_birth
                                                        : texts_.hint_header_title);
  if (!refiller_) return;
  refiller_->ShowHints(MemArr, actions_.ActionDescript->isChecked());
}

void TFormZentrova::ShowPoints() {
  // Comes before the test for a refiller, so the tray follows a newly chosen type or new percents
  // without a database too.
  RefreshTray();
  if (!refiller_) return;
  // The caption is kept for ExportSnapshot, which puts it beside the rows shown with it.
  FCaption = refiller_->ShowPoints(MemArr, FDate, FBirth, FView, English());
}

}  // namespace zentrova::app
