#include "app/main_window_readings.h"

#include <QDate>
#include <QEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLocale>
#include <QToolButton>
#include <QWidget>
#include <cstddef>
#include <utility>

#include "app/view/accessible_views.h"
#include "app/view/dial_widget.h"
#include "app/view/handle_button.h"
#include "app/view/hint_panel.h"
#include "app/view/memory_button.h"
#include "app/view/point_panel.h"
#include "model/bands.h"

namespace zentrova::app {

const QString& MoodWords(const UiTexts& texts, std::uint8_t percent) {
  const std::uint8_t mood = model::SmileImage(percent);
  return mood == model::kMoodGood     ? texts.mood_good
         : mood == model::kMoodNormal ? texts.mood_normal
                                      : texts.mood_bad;
}

void SetReading(QWidget* widget, const QString& text, bool description) {
  if (description) {
    if (widget->accessibleDescription() != text) widget->setAccessibleDescription(text);
  } else if (widget->accessibleName() != text) {
    widget->setAccessibleName(text);
  }
}

namespace {

// The shown date, read from the clock's labels, and whether its month is written in English; an invalid
// date when the month label is none of the months.
std::pair<QDate, bool> ShownDate(const MainWindowControls& c) {
  for (const bool english : {true, false}) {
    for (int month = 1; month <= 12; ++month) {
      if (MonthName(month, english) == c.label_month->text())
        return {QDate(c.label_year->text().toInt(), month, c.label_day->text().toInt()), english};
    }
  }
  return {QDate(), true};
}

// Up and Down on a stepping button step its field one on and one back, as on the spin box a screen reader
// reads the button as: each press goes to the field's own button of that direction.
class StepKeys final : public QObject {
 public:
  StepKeys(QToolButton* on, QToolButton* back, QToolButton* owner) : QObject(owner), on_(on), back_(back) {
    setObjectName(QLatin1String(kName));
    owner->installEventFilter(this);
  }
  static constexpr const char* kName = "zentrovaStepKeys";

  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() != QEvent::KeyPress) return false;
    const int key = static_cast<QKeyEvent*>(event)->key();
    QToolButton* target = key == Qt::Key_Up ? on_ : key == Qt::Key_Down ? back_ : nullptr;
    if (!target) return false;
    target->click();
    return true;
  }

 private:
  QToolButton* on_;
  QToolButton* back_;
};

}  // namespace

void ReadControls(const MainWindowControls& c, const QWidget& window, const UiTexts& t) {
  // The previous and the next of each field, in StepField's order.
  static_assert(static_cast<int>(StepField::kDay) == 0 && static_cast<int>(StepField::kMinute) == 4);
  const std::pair<const QString*, const QString*> steps[] = {{&t.step_day_previous, &t.step_day_next},
                                                             {&t.step_month_previous, &t.step_month_next},
                                                             {&t.step_year_previous, &t.step_year_next},
                                                             {&t.step_hour_previous, &t.step_hour_next},
                                                             {&t.step_minute_previous, &t.step_minute_next}};
  for (const SteppingButton& step : c.stepping_buttons) {
    const auto& [previous, next] = steps[static_cast<std::size_t>(step.field)];
    SetReading(step.button, step.tag > 0 ? *next : *previous);
    if (step.button->findChild<QObject*>(QLatin1String(StepKeys::kName), Qt::FindDirectChildrenOnly))
      continue;
    QToolButton* on = nullptr;
    QToolButton* back = nullptr;
    for (const SteppingButton& other : c.stepping_buttons) {
      if (other.field != step.field) continue;
      (other.tag > 0 ? on : back) = other.button;
    }
    if (on && back) new StepKeys(on, back, step.button);
  }
  // The picture buttons are named by what they do, as their tooltips say.
  const std::pair<const char*, const QString*> pictures[] = {
      {"SpeedButtonMenu", &t.menu_hint},      {"SpeedButtonHelp", &t.help_hint},
      {"SpeedButtonPointView", &t.show_hint}, {"SpeedButtonNow", &t.now_hint},
      {"SpeedButtonBirth", &t.birth_hint},    {"SpeedButtonYour", &t.your_hint}};
  for (const auto& [object_name, name] : pictures) {
    if (auto* button = window.findChild<QToolButton*>(QLatin1String(object_name))) SetReading(button, *name);
  }
  SetReading(c.speed_button_point, t.handle_name);
  SetReading(c.hint_panel->Grid(), t.hint_list_name);
  SetReading(c.point_panel->Grid(), t.point_list_name);
}

void ReadClock(const MainWindowControls& c, const UiTexts& t) {
  SetReading(c.label_day, t.clock_day.arg(c.label_day->text()));
  SetReading(c.label_month, t.clock_month.arg(c.label_month->text()));
  SetReading(c.label_year, t.clock_year.arg(c.label_year->text()));
  SetReading(c.label_hour, t.clock_hour.arg(c.label_hour->text()));
  SetReading(c.label_minute, t.clock_minute.arg(c.label_minute->text()));
  view::MarkTickingLabel(c.label_second);
  SetReading(c.label_second, t.clock_second);
  // Each stepping button is read as a spin box over its field, so that a screen reader says the new value
  // when the button steps it: the date for the day, month and year, "Hour 11" and "Minute 48".
  const auto [date, english] = ShownDate(c);
  // "5 January 2027", "5 января 2027".
  const QString date_words = date.isValid() ? QLocale(english ? QLocale::English : QLocale::Russian)
                                                  .toString(date, QStringLiteral("d MMMM yyyy"))
                                            : QString();
  const int day_number = date.isValid() ? static_cast<int>(date.toJulianDay()) : 0;
  for (const SteppingButton& step : c.stepping_buttons) {
    switch (step.field) {
      case StepField::kHour:
        view::SetSteppedValue(step.button, c.label_hour->accessibleName(), c.label_hour->text().toInt());
        break;
      case StepField::kMinute:
        view::SetSteppedValue(step.button, c.label_minute->accessibleName(), c.label_minute->text().toInt());
        break;
      default:
        view::SetSteppedValue(step.button, date_words, day_number);
    }
  }
}

void ReadDial(const MainWindowControls& c, const UiTexts& t, const QString& title, const model::Moment& shown,
              const view::MemoryArray& memories) {
  view::DialWidget* dial = c.paint_box_zentrova;
  view::DialReadout readout;
  for (std::size_t p = 0; p < 7; ++p) readout[p] = {memories[p].STitle, memories[p].BPercent};
  dial->SetReadout(readout);
  SetReading(dial, t.dial_name);
  SetReading(
      dial,
      title.trimmed() + QStringLiteral(", ") + TwoDigits(shown.Hour()) + u':' + TwoDigits(shown.Minute()),
      /*description=*/true);
}

void ReadStripButton(const MainWindowControls& c, int k, const UiTexts& t, const view::TMemory& memory) {
  SetReading(c.paint_boxes[static_cast<std::size_t>(k)],
             t.strip_button_reading.arg(memory.STitle, QString::number(memory.BPercent),
                                        MoodWords(t, memory.BPercent)));
}

}  // namespace zentrova::app
