#include "app/main_window.h"

#include <QAction>
#include <QCloseEvent>
#include <QFont>
#include <QGuiApplication>
#include <QLabel>
#include <QMenu>
#include <QScreen>
#include <QShowEvent>
#include <QToolButton>
#include <exception>

#include "app/data/data_module.h"
#include "app/list_refill.h"
#include "app/secondary_windows.h"
#include "app/view/artwork.h"
#include "app/view/dial_widget.h"
#include "app/view/handle_button.h"
#include "app/view/header_widget.h"
#include "app/view/hint_panel.h"
#include "app/view/memory_button.h"
#include "app/view/point_panel.h"
#include "model/bands.h"

namespace zentrova::app {
namespace {

constexpr int kPanelSide = 290;
constexpr int kPanelMainWidth = 336;
constexpr int kHeaderHeight = 80;
constexpr int kStripHeight = 45;
constexpr int kDialPanelHeight = 385;

QWidget* MakePanel(QWidget* parent, QRect geometry, QColor colour) {
  auto* panel = new QWidget(parent);
  panel->setGeometry(geometry);
  QPalette palette = panel->palette();
  palette.setColor(QPalette::Window, colour);
  panel->setPalette(palette);
  panel->setAutoFillBackground(true);
  return panel;
}

QToolButton* MakeFlatButton(QWidget* parent, QRect geometry) {
  auto* button = new QToolButton(parent);
  button->setAutoRaise(true);
  button->setGeometry(geometry);
  button->setFocusPolicy(Qt::NoFocus);
  button->setToolButtonStyle(Qt::ToolButtonIconOnly);
  return button;
}

QLabel* MakeClockLabel(QWidget* parent, QRect geometry, Qt::Alignment horizontal) {
  auto* label = new QLabel(parent);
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

model::Moment AddMillisecondsClamped(const model::Moment& m, std::int64_t ms) {
  const auto next = m.AddMilliseconds(ms);
  return next ? *next : m;
}

}  // namespace

TFormZentrova::TFormZentrova(ProgramDeps deps, QWidget* parent) : QWidget(parent), deps_(std::move(deps)) {
  BuildActions();
  BuildControls();
  // FormCreate.
  setFixedSize(kWidthWithPoints, kClientHeight);
  FDate = deps_.clock->Now();
  FBmp = view::BackPicture();
  paint_box_zentrova_->SetBackground(FBmp);
  FDrag = false;
  FRun = true;
  FSelect.fill(false);
  help_file_ = deps_.program_path;
  help_file_.replace_extension(".chm");
  FView = model::vAll;

  tick_timer_.setSingleShot(true);
  tick_timer_.setTimerType(Qt::PreciseTimer);
  bio_timer_.setSingleShot(true);
  QObject::connect(&tick_timer_, &QTimer::timeout, this, [this] { OnTickTimer(); });
  QObject::connect(&bio_timer_, &QTimer::timeout, this, [this] { Guarded([this] { UpdateBio(); }); });
  RefreshDialScene();
  RefreshStripFaces();
}

TFormZentrova::~TFormZentrova() { FormClose(); }

void TFormZentrova::SetDataModule(data::TDataModuleDM* data_module) {
  data_module_ = data_module;
  refiller_.reset();
  if (!data_module_) return;
  refiller_ = std::make_unique<ListRefiller>(*data_module_, *hint_panel_, *point_panel_);
  // A failing refill is reported once, not at every recalculation.
  QObject::connect(refiller_.get(), &ListRefiller::databaseError, this,
                   [this](const QString& message) { deps_.messages->DatabaseError(message); });
}

void TFormZentrova::SetSecondaryWindows(TFormAbout* about, TFormUser* user, TFormWate* wate) {
  form_about_ = about;
  form_user_ = user;
  form_wate_ = wate;
}

void TFormZentrova::BuildActions() {
  const auto make = [this](const QKeySequence& key, bool checkable) {
    auto* action = new QAction(this);
    if (!key.isEmpty()) action->setShortcut(key);
    action->setCheckable(checkable);
    addAction(action);
    return action;
  };
  Actions& a = actions_;
  a.ActionHelp = make(Qt::Key_F1, false);
  a.ActionMenu = make(Qt::Key_F2, false);
  a.ActionTime = make(Qt::Key_F3, false);
  a.ActionNow = make(Qt::Key_F4, false);
  a.ActionYour = make(Qt::Key_F5, false);
  a.ActionBirth = make(Qt::Key_F6, false);
  a.ActionUser = make(Qt::Key_F7, false);
  a.ActionShow = make(Qt::Key_F8, false);
  a.ActionDescript = make({}, true);
  a.ActionSound = make({}, true);
  a.ActionEnglish = make({}, true);
  a.ActionAbout = make({}, false);
  a.ActionScreen = make({}, false);
  a.ActionWordHint = make({}, false);
  a.ActionWordPoint = make({}, false);

  a.ActionHelp->setIcon(view::GlyphIcon(view::Glyph::kHelp));
  a.ActionMenu->setIcon(view::GlyphIcon(view::Glyph::kMenu));
  a.ActionTime->setIcon(view::GlyphIcon(view::Glyph::kTimeRun));
  a.ActionNow->setIcon(view::GlyphIcon(view::Glyph::kNow));
  a.ActionYour->setIcon(view::GlyphIcon(view::Glyph::kYour));
  a.ActionBirth->setIcon(view::GlyphIcon(view::Glyph::kBirth));
  a.ActionShow->setIcon(view::GlyphIcon(view::Glyph::kPointView));
  a.ActionWordHint->setIcon(view::GlyphIcon(view::Glyph::kWord));
  a.ActionWordPoint->setIcon(view::GlyphIcon(view::Glyph::kWord));
  a.ActionEnglish->setText(QStringLiteral("English"));
  a.ActionDescript->setChecked(true);
  a.ActionSound->setChecked(true);

  popup_menu_ = new QMenu(this);
  popup_menu_->addAction(a.ActionUser);
  popup_menu_->addSeparator();
  popup_menu_->addAction(a.ActionDescript);
  popup_menu_->addAction(a.ActionSound);
  popup_menu_->addAction(a.ActionEnglish);
  popup_menu_->addSeparator();
  popup_menu_->addAction(a.ActionAbout);
  popup_menu_->addAction(a.ActionScreen);

  const auto on = [this](QAction* action, void (TFormZentrova::*handler)()) {
    QObject::connect(action, &QAction::triggered, this,
                     [this, handler] { Guarded([&] { (this->*handler)(); }); });
  };
  on(a.ActionTime, &TFormZentrova::ActionTimeExecute);
  on(a.ActionEnglish, &TFormZentrova::ActionEnglishExecute);
  on(a.ActionMenu, &TFormZentrova::ActionMenuExecute);
  on(a.ActionShow, &TFormZentrova::ActionShowExecute);
  on(a.ActionNow, &TFormZentrova::ActionNowExecute);
  on(a.ActionDescript, &TFormZentrova::ShowHints);
}

void TFormZentrova::BuildControls() {
  const QColor cream(255, 251, 240);
  const QColor navy(0, 0, 30);
  const QColor bevel(160, 160, 160);

  panel_hint_ = MakePanel(this, QRect(0, 0, kPanelSide, kClientHeight), cream);
  panel_hint_->setObjectName(QStringLiteral("PanelHint"));
  MakePanel(this, QRect(kPanelSide, 0, 1, kClientHeight), bevel);
  panel_main_ = MakePanel(this, QRect(kPanelSide + 1, 0, kPanelMainWidth, kClientHeight), navy);
  panel_main_->setObjectName(QStringLiteral("PanelMain"));
  MakePanel(this, QRect(kPanelSide + 1 + kPanelMainWidth, 0, 1, kClientHeight), bevel);
  panel_point_ =
      MakePanel(this, QRect(kPanelSide + 2 + kPanelMainWidth, 0, kPanelSide, kClientHeight), cream);
  panel_point_->setObjectName(QStringLiteral("PanelPoint"));

  // The advice list and the lucky-points list fill their columns.
  hint_panel_ = new view::HintPanel(panel_hint_);
  hint_panel_->setGeometry(0, 0, kPanelSide, kClientHeight);
  QObject::connect(hint_panel_, &view::HintPanel::typeChosen, this,
                   [this](int memory) { Guarded([&] { PaintBox0Click(memory); }); });
  QObject::connect(hint_panel_, &view::HintPanel::markChanged, this,
                   [this](int memory, bool marked) { HintMarkChanged(memory, marked); });
  QObject::connect(hint_panel_, &view::HintPanel::wordRequested, actions_.ActionWordHint, &QAction::trigger);
  point_panel_ = new view::PointPanel(panel_point_);
  point_panel_->setGeometry(0, 0, kPanelSide, kClientHeight);
  QObject::connect(point_panel_, &view::PointPanel::wordRequested, actions_.ActionWordPoint,
                   &QAction::trigger);

  // Clock header.
  panel_zentrova_ =
      MakePanel(panel_main_, QRect(0, 0, kPanelMainWidth, kHeaderHeight), QColor(176, 176, 176));
  panel_zentrova_->setObjectName(QStringLiteral("PanelZentrova"));
  paint_box_main_ = new view::HeaderWidget(panel_zentrova_);
  paint_box_main_->setGeometry(0, 0, kPanelMainWidth, kHeaderHeight);
  label_day_ = MakeClockLabel(panel_zentrova_, QRect(50, 2, 35, 35), Qt::AlignRight);
  label_month_ = MakeClockLabel(panel_zentrova_, QRect(110, 2, 65, 35), Qt::AlignHCenter);
  label_year_ = MakeClockLabel(panel_zentrova_, QRect(200, 2, 65, 35), Qt::AlignRight);
  label_hour_ = MakeClockLabel(panel_zentrova_, QRect(90, 38, 35, 35), Qt::AlignRight);
  label_minute_ = MakeClockLabel(panel_zentrova_, QRect(150, 38, 35, 35), Qt::AlignRight);
  label_second_ = MakeClockLabel(panel_zentrova_, QRect(210, 38, 35, 35), Qt::AlignRight);
  // The stepping buttons; what a step does arrives with time navigation. The tag is the direction.
  const struct {
    int x, y;
    const char* name;
  } steps[] = {{85, 5, "Day"}, {175, 5, "Month"}, {265, 5, "Year"}, {125, 40, "Hour"}, {185, 40, "Minute"}};
  for (const auto& step : steps) {
    for (int tag : {1, -1}) {
      QToolButton* button =
          MakeFlatButton(panel_zentrova_, QRect(step.x, step.y + (tag > 0 ? 0 : 15), 23, 17));
      button->setIcon(view::GlyphIcon(tag > 0 ? view::Glyph::kArrowUp : view::Glyph::kArrowDown));
      button->setIconSize(QSize(15, 9));
      button->setProperty("Tag", tag);
      button->setObjectName(
          QStringLiteral("SpeedButton%1%2")
              .arg(QLatin1String(step.name), tag > 0 ? QStringLiteral("Inc") : QStringLiteral("Dec")));
    }
  }
  QToolButton* menu_button = MakeFlatButton(panel_zentrova_, QRect(5, 35, 40, 40));
  menu_button->setDefaultAction(actions_.ActionMenu);
  menu_button->setIconSize(QSize(32, 32));
  QToolButton* help_button = MakeFlatButton(panel_zentrova_, QRect(291, 35, 40, 40));
  help_button->setDefaultAction(actions_.ActionHelp);
  help_button->setIconSize(QSize(32, 32));

  // Memory strip.
  panel_button_ = MakePanel(panel_main_, QRect(0, kHeaderHeight, kPanelMainWidth, kStripHeight), navy);
  panel_button_->setObjectName(QStringLiteral("PanelButton"));
  for (int k = 0; k < 7; ++k) {
    auto* box = new view::MemoryButton(k, panel_button_);
    box->move(k * view::kStripButtonWidth, 0);
    QObject::connect(box, &view::MemoryButton::clicked, this,
                     [this](int tag) { Guarded([&] { PaintBox0Click(tag); }); });
    QObject::connect(box, &view::MemoryButton::entered, this, [this](int tag) { PaintBox0MouseEnter(tag); });
    QObject::connect(box, &view::MemoryButton::left, this, [this](int tag) { PaintBox0MouseLeave(tag); });
    paint_boxes_[k] = box;
  }

  // Dial.
  panel_bio_ =
      MakePanel(panel_main_, QRect(0, kHeaderHeight + kStripHeight, kPanelMainWidth, kDialPanelHeight), navy);
  panel_bio_->setObjectName(QStringLiteral("PanelBio"));
  paint_box_zentrova_ = new view::DialWidget(panel_bio_);
  paint_box_zentrova_->setGeometry(0, 0, view::kDialWidth, view::kDialHeight);
  const auto corner = [this](QRect geometry, QAction* action) {
    QToolButton* button = MakeFlatButton(panel_bio_, geometry);
    button->setDefaultAction(action);
    button->setIconSize(QSize(36, 36));
    return button;
  };
  corner(QRect(5, 5, 45, 45), actions_.ActionShow);
  corner(QRect(286, 5, 45, 45), actions_.ActionNow);
  corner(QRect(5, 335, 45, 45), actions_.ActionBirth);
  corner(QRect(286, 335, 45, 45), actions_.ActionYour);
  speed_button_time_ = MakeFlatButton(panel_bio_, QRect(125, 355, 80, 25));
  speed_button_time_->setDefaultAction(actions_.ActionTime);
  speed_button_time_->setToolButtonStyle(Qt::ToolButtonTextOnly);
  QFont time_font(QStringLiteral("Tahoma"));
  time_font.setPixelSize(13);
  speed_button_time_->setFont(time_font);
  QPalette time_palette = speed_button_time_->palette();
  time_palette.setColor(QPalette::ButtonText, QColor(192, 192, 192));
  speed_button_time_->setPalette(time_palette);

  speed_button_point_ = new view::HandleButton(panel_bio_);
  speed_button_point_->setIcon(view::GlyphIcon(view::Glyph::kStopwatch));
  speed_button_point_->move(90, 205);
  speed_button_point_->raise();
  QObject::connect(speed_button_point_, &view::HandleButton::pressed, this,
                   [this](Qt::MouseButton b, QPoint p) { SpeedButtonPointMouseDown(b, p); });
  QObject::connect(speed_button_point_, &view::HandleButton::moved, this,
                   [this](QPoint p) { Guarded([&] { SpeedButtonPointMouseMove(p); }); });
  QObject::connect(speed_button_point_, &view::HandleButton::released, this,
                   [this](Qt::MouseButton b, QPoint p) { Guarded([&] { SpeedButtonPointMouseUp(b, p); }); });
}

bool TFormZentrova::Guarded(const std::function<void()>& step) {
  try {
    step();
    return true;
  } catch (const std::exception& error) {
    deps_.messages->UncaughtError(QString::fromUtf8(error.what()));
  } catch (...) {
    deps_.messages->UncaughtError(QStringLiteral("Unknown error"));
  }
  return false;
}

bool TFormZentrova::English() const { return actions_.ActionEnglish->isChecked(); }

std::uint8_t TFormZentrova::SmileImage(std::uint8_t V) const { return model::SmileImage(V); }

void TFormZentrova::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  if (first_show_done_) return;
  first_show_done_ = true;
  Guarded([this] { FormShow(); });
}

void TFormZentrova::closeEvent(QCloseEvent* event) {
  FormClose();
  QWidget::closeEvent(event);
}

void TFormZentrova::FormShow() {
  first_show_done_ = true;
  // Settings: until a settings file exists every start uses the defaults.
  if (const QScreen* screen = QGuiApplication::primaryScreen()) {
    const QRect area = screen->geometry();
    move((area.width() - width()) / 2, (area.height() - height()) / 2);
  }
  FName.clear();
  FBirth = deps_.clock->Now();
  FYour = false;
  FShow = true;
  actions_.ActionDescript->setChecked(true);
  actions_.ActionSound->setChecked(true);
  actions_.ActionEnglish->setChecked(!(deps_.detect_language && deps_.detect_language()));

  MakeLanguage();
  MakeBio();
  PaintBox0Click(0);
  MakeDial();
  monotonic_.start();
  schedule_.Start(monotonic_.elapsed());
  tick_timer_.start(0);
  SetClientWidth();
}

void TFormZentrova::FormClose() {
  tick_timer_.stop();
  bio_timer_.stop();
}

void TFormZentrova::SetClientWidth() {
  setFixedSize(FShow ? kWidthWithPoints : kWidthWithoutPoints, kClientHeight);
}

void TFormZentrova::MakeLanguage() {
  if (!data_module_) throw data::DatabaseError("The content database is not available.");
  const std::vector<data::MemoryTexts> rows = data_module_->LoadMemoryTable();
  for (std::size_t n = 0; n < rows.size() && n < MemArr.size(); ++n) {
    const data::MemoryTexts& row = rows[n];
    view::TMemory& m = MemArr[n];
    m.STitle = QString::fromStdString(English() ? row.title_eng : row.title);
    m.SShort = QString::fromStdString(English() ? row.short_eng : row.short_name);
    m.SDescript = QString::fromStdString(English() ? row.descript_eng : row.descript);
    m.CColor = row.Color();
  }
  ApplyTexts(TextsFor(English()));
  RefreshStripFaces();
  RefreshDialScene();
}

void TFormZentrova::ApplyTexts(const UiTexts& t) {
  texts_ = t;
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
  hint_panel_->SetWordToolTip(t.word_hint_hint);
  point_panel_->SetWordToolTip(t.word_point_hint);
  hint_panel_->SetTitle(t.hint_header_title);
  point_panel_->SetHeaderTexts(t.point_header_second_line, t.point_header_favourable_label);
  a.ActionAbout->setText(t.about_caption);
  a.ActionTime->setText(TimeCaption(FRun, English()));
  a.ActionTime->setToolTip(t.time_hint);
  a.ActionMenu->setToolTip(t.menu_hint);
  a.ActionNow->setToolTip(t.now_hint);
  a.ActionBirth->setToolTip(t.birth_hint);
  a.ActionYour->setToolTip(t.your_hint);
  speed_button_point_->setToolTip(t.handle_hint);
  help_keyword_ = t.main_help_keyword;
  a.ActionScreen->setText(t.screen_caption);
  if (form_about_) form_about_->ApplyTexts(t);
  if (form_user_) form_user_->ApplyTexts(t);
  if (form_wate_) form_wate_->ApplyTexts(t);
}

void TFormZentrova::RefreshDialScene() {
  view::DialScene scene;
  scene.minute_of_day = FDate.MinuteOfDay();
  scene.title = DialTitle(texts_, FView, FName);
  scene.bio_day = BioDay;
  for (int p = 0; p < 7; ++p) scene.colors[p] = MemArr[p].CColor;
  paint_box_zentrova_->SetScene(scene);
}

view::MemoryButtonFace TFormZentrova::FaceOf(int k) const {
  const auto i = static_cast<std::size_t>(k);
  return {MemArr[i].SShort, MemArr[i].CColor, MemArr[i].BPercent, FSelect[i]};
}

void TFormZentrova::RefreshStripFaces() {
  for (int k = 0; k < 7; ++k) paint_boxes_[static_cast<std::size_t>(k)]->SetFace(FaceOf(k));
}

void TFormZentrova::MakeBio() {
  const model::Rhythms<float> rhythms = model::CalcRhythms<float>(FDate, FBirth, FView);
  BioDay = rhythms.day;
  BioMin = rhythms.combined;
  for (int p = 0; p < 7; ++p) MemArr[p].BPercent = rhythms.percent[p];
  RefreshDialScene();
  RefreshStripFaces();
  if (FDrag) return;
  PlaceHandle(FDate.MinuteOfDay());
  ShowHints();
  ShowPoints();
}

void TFormZentrova::MakeDial() {
  FPointList = view::MakeDialPoints(paint_box_zentrova_->Geometry());
  speed_button_point_->move(view::HandleCorner(FPointList[handle_slot_]));
}

void TFormZentrova::PlaceHandle(int minute) {
  handle_slot_ = view::SlotOfMinute(minute);
  speed_button_point_->move(view::HandleCorner(FPointList[handle_slot_]));
}

void TFormZentrova::ShowTime() {
  label_day_->setText(TwoDigits(FDate.Day()));
  label_month_->setText(MonthName(FDate.Month(), English()));
  label_year_->setText(QString::number(FDate.Year()));
  label_hour_->setText(TwoDigits(FDate.Hour()));
  label_minute_->setText(TwoDigits(FDate.Minute()));
  label_second_->setText(TwoDigits(FDate.Second()));
}

void TFormZentrova::UpdateTime() {
  if (!FRun) return;
  FDate = AddMillisecondsClamped(FDate, 1000);
  ShowTime();
}

void TFormZentrova::UpdateBio() {
  if (FRun && FDate.Second() == 0) MakeBio();
}

void TFormZentrova::OnTickTimer() {
  // A minute check still pending from the previous tick runs first, so a catch-up never skips one.
  if (bio_timer_.isActive()) {
    bio_timer_.stop();
    Guarded([this] { UpdateBio(); });
  }
  Guarded([this] { UpdateTime(); });
  tick_timer_.start(static_cast<int>(schedule_.TickDone(monotonic_.elapsed())));
  bio_timer_.start(0);
}

// The Tag of PaintBoxPoint: the points panel holds the chosen type.
int TFormZentrova::ChosenType() const { return point_panel_->Chosen(); }

void TFormZentrova::PaintBox0Click(int tag) {
  point_panel_->SetChosen(tag);
  ShowPoints();
}

void TFormZentrova::PaintBox0MouseEnter(int tag) {
  FSelect[static_cast<std::size_t>(tag)] = true;
  paint_boxes_[static_cast<std::size_t>(tag)]->SetFace(FaceOf(tag));
  hint_panel_->SetMarks(FSelect);
}

void TFormZentrova::PaintBox0MouseLeave(int tag) {
  FSelect[static_cast<std::size_t>(tag)] = false;
  paint_boxes_[static_cast<std::size_t>(tag)]->SetFace(FaceOf(tag));
  hint_panel_->SetMarks(FSelect);
}

void TFormZentrova::HintMarkChanged(int memory, bool marked) {
  FSelect[static_cast<std::size_t>(memory)] = marked;
  paint_boxes_[static_cast<std::size_t>(memory)]->SetMarkQuietly(marked);
}

void TFormZentrova::SpeedButtonPointMouseDown(Qt::MouseButton button, QPoint position) {
  FDrag = button == Qt::LeftButton;
  FPoint = position;
}

void TFormZentrova::SpeedButtonPointMouseMove(QPoint position) {
  if (!FDrag) return;
  const int nx = speed_button_point_->x() + position.x() - FPoint.x();
  const int ny = speed_button_point_->y() + position.y() - FPoint.y();
  handle_slot_ = view::FindDragSlot(FPointList, nx, ny, handle_slot_);
  speed_button_point_->move(view::HandleCorner(FPointList[handle_slot_]));
  const int minute = view::MinuteOfSlot(handle_slot_);
  FDate = FDate.WithTimeOfDay(std::chrono::milliseconds(std::int64_t{minute} * 60'000));
  ShowTime();
  RefreshDialScene();
}

void TFormZentrova::SpeedButtonPointMouseUp(Qt::MouseButton, QPoint) {
  FDrag = false;
  MakeBio();
}

void TFormZentrova::ActionTimeExecute() {
  FRun = !FRun;
  actions_.ActionTime->setIcon(view::GlyphIcon(FRun ? view::Glyph::kTimeRun : view::Glyph::kTimeStop));
  actions_.ActionTime->setText(TimeCaption(FRun, English()));
}

void TFormZentrova::ActionEnglishExecute() {
  MakeLanguage();
  MakeBio();
}

void TFormZentrova::ActionMenuExecute() {
  popup_menu_->popup(QPoint(x() + panel_main_->x() + 10, y() + 100));
}

void TFormZentrova::ActionShowExecute() {
  if (FView == model::vBirth) return;
  FShow = !FShow;
  SetClientWidth();
}

void TFormZentrova::ActionNowExecute() {
  FDate = deps_.clock->Now();
  FView = model::vAll;
  MakeBio();
  SetClientWidth();
}

void TFormZentrova::ShowHints() {
  if (!refiller_) return;
  refiller_->ShowHints(MemArr, actions_.ActionDescript->isChecked());
}

void TFormZentrova::ShowPoints() {
  if (!refiller_) return;
  FCaption = refiller_->ShowPoints(MemArr, FDate, FBirth, FView, English());
}

}  // namespace zentrova::app
