#include "app/secondary_windows.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QWindow>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>

#include "app/message_boxes.h"
#include "app/view/artwork.h"

namespace zentrova::app {
namespace {

constexpr int kBorder = 5;
// The earliest year of birth the dialog takes.
constexpr int kFirstBirthYear = 1900;
// How long the wait window may take to reach the screen, in milliseconds.
constexpr int kExposeWaitMs = 300;

QLabel* MakeLabel(QWidget* parent, int x, int y, const QString& text = {}) {
  auto* label = new QLabel(text, parent);
  label->move(x, y);
  return label;
}

// Letters typed become capitals; nothing else changes.
class UpperCaseValidator : public QValidator {
 public:
  using QValidator::QValidator;
  State validate(QString& input, int&) const override {
    input = input.toUpper();
    return Acceptable;
  }
};

}  // namespace

FieldPicker::FieldPicker(int minimum, int maximum, int digits, QWidget* parent)
    : QSpinBox(parent), digits_(digits) {
  setRange(minimum, maximum);
  setWrapping(false);
  setAlignment(Qt::AlignRight);
}

QString FieldPicker::textFromValue(int value) const {
  return QStringLiteral("%1").arg(value, digits_, 10, QLatin1Char('0'));
}

TFormUser::TFormUser(QWidget* parent) : QDialog(parent) {
  setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
  setFixedSize(200 + 2 * kBorder, 165 + 2 * kBorder);
  const int x = kBorder;
  label_name_ = MakeLabel(this, x, kBorder);
  edit_name_ = new QLineEdit(this);
  edit_name_->setGeometry(x, 22, 200, 24);
  edit_name_->setMaxLength(15);
  edit_name_->setValidator(new UpperCaseValidator(edit_name_));
  QFont serif(QStringLiteral("Times New Roman"));
  serif.setPixelSize(16);
  edit_name_->setFont(serif);

  label_day_ = MakeLabel(this, x, 52);
  // Each picker holds its own field.
  day_ = new FieldPicker(1, 31, 2, this);
  day_->setGeometry(x, 68, 50, 24);
  MakeLabel(this, x + 52, 72, QStringLiteral("."));
  month_ = new FieldPicker(1, 12, 2, this);
  month_->setGeometry(x + 60, 68, 50, 24);
  MakeLabel(this, x + 112, 72, QStringLiteral("."));
  // Any year can be typed; one before 1900 is refused with a message when OK is pressed, instead of
  // being put back silently by the picker.
  year_ = new FieldPicker(model::kMinYear, model::kMaxYear, 4, this);
  year_->setGeometry(x + 120, 68, 80, 24);

  label_time_ = MakeLabel(this, x, 98);
  hour_ = new FieldPicker(0, 23, 2, this);
  hour_->setGeometry(x, 114, 50, 24);
  MakeLabel(this, x + 53, 118, QStringLiteral(":"));
  minute_ = new FieldPicker(0, 59, 2, this);
  minute_->setGeometry(x + 60, 114, 50, 24);

  ok_ = new QPushButton(QStringLiteral("OK"), this);
  ok_->setGeometry(x + 60, 145, 80, 25);
  ok_->setDefault(true);
  ok_->setAutoDefault(true);
  connect(ok_, &QPushButton::clicked, this, &TFormUser::accept);
  setObjectName(QStringLiteral("FormUser"));
  edit_name_->setObjectName(QStringLiteral("EditName"));
  day_->setObjectName(QStringLiteral("DateTimePickerDay"));
  month_->setObjectName(QStringLiteral("DateTimePickerMonth"));
  year_->setObjectName(QStringLiteral("DateTimePickerYear"));
  hour_->setObjectName(QStringLiteral("DateTimePickerHour"));
  minute_->setObjectName(QStringLiteral("DateTimePickerMinute"));
  ok_->setObjectName(QStringLiteral("BitBtnOk"));
}

void TFormUser::ApplyTexts(const UiTexts& t) {
  texts_ = t;
  setWindowTitle(t.user_window_caption);
  label_name_->setText(t.user_name_label);
  label_day_->setText(t.user_day_label);
  label_time_->setText(t.user_time_label);
  for (QLabel* label : {label_name_, label_day_, label_time_}) label->adjustSize();
  help_keyword_ = t.user_help_keyword;
}

void TFormUser::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  if (host_.GetBirth) {
    const model::Moment birth = host_.GetBirth();
    year_->setValue(birth.Year());
    month_->setValue(birth.Month());
    day_->setValue(birth.Day());
    hour_->setValue(birth.Hour());
    minute_->setValue(birth.Minute());
  }
  if (parentWidget()) move(parentWidget()->geometry().center() - rect().center());
  edit_name_->setFocus();
}

void TFormUser::keyPressEvent(QKeyEvent* event) {
  if (event->key() == Qt::Key_F1) {
    if (host_.Help) host_.Help(help_keyword_);
    return;
  }
  // Enter presses OK (the default button); Esc closes without storing anything.
  if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
    accept();
    return;
  }
  if (event->key() == Qt::Key_Escape) {
    reject();
    return;
  }
  QDialog::keyPressEvent(event);
}

void TFormUser::accept() {
  // The name without leading and trailing blanks and control characters.
  static const QRegularExpression kEdges(QStringLiteral("^[\\s\\p{Cc}]+|[\\s\\p{Cc}]+$"));
  const QString name = edit_name_->text().remove(kEdges);
  if (name.isEmpty()) {
    if (host_.messages) host_.messages->Attention(texts_.user_name_prompt, texts_.attention_caption);
    edit_name_->setFocus();
    return;
  }
  if (year_->value() < kFirstBirthYear) {
    if (host_.messages) {
      host_.messages->Attention(texts_.user_year_too_early.arg(kFirstBirthYear), texts_.attention_caption);
    }
    year_->setFocus();
    year_->selectAll();
    return;
  }
  // The pickers are set one by one, so their parts may not form a date: such a day is never stored.
  const auto birth = model::Moment::FromFields(year_->value(), month_->value(), day_->value(), hour_->value(),
                                               minute_->value());
  if (!birth) {
    if (host_.messages) {
      const QString date =
          QString::fromStdString(model::TwoDigits(day_->value()) + '.' + model::TwoDigits(month_->value()) +
                                 '.' + std::to_string(year_->value()));
      host_.messages->Attention(texts_.user_no_such_date.arg(date), texts_.attention_caption);
    }
    day_->setFocus();
    return;
  }
  if (host_.SetUser) host_.SetUser(name);
  if (host_.RepaintDial) host_.RepaintDial();
  if (host_.SetBirth) host_.SetBirth(*birth);
  QDialog::accept();
}

TFormWate::TFormWate(QWidget* parent) : QDialog(parent) {
  setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
  setFixedSize(244, 55);
  setObjectName(QStringLiteral("FormWate"));
  auto* picture = new QLabel(this);
  picture->setGeometry(15, 10, 32, 32);
  picture->setPixmap(view::GlyphIcon(view::Glyph::kStopwatch).pixmap(32, 32));
  label_wate_ = MakeLabel(this, 70, 20);
  QFont serif(QStringLiteral("Times New Roman"));
  serif.setPixelSize(15);
  label_wate_->setFont(serif);
}

void TFormWate::ApplyTexts(const UiTexts& t) {
  setWindowTitle(t.wait_caption);
  label_wate_->setText(t.wait_label);
  label_wate_->adjustSize();
}

void TFormWate::ShowOver(QWidget* owner) {
  if (owner) move(owner->geometry().center() - rect().center());
  show();
  repaint();
  // The window manager maps the window only after it has framed it: give it a moment, so that the
  // window is on the screen before the work that it stands for blocks the main thread.
  QElapsedTimer waited;
  waited.start();
  do {
    QApplication::processEvents(QEventLoop::ExcludeUserInputEvents, 10);
  } while (!(windowHandle() && windowHandle()->isExposed()) && waited.elapsed() < kExposeWaitMs);
  repaint();
}

void TFormWate::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  if (!busy_cursor_) QApplication::setOverrideCursor(Qt::WaitCursor);
  busy_cursor_ = true;
}

void TFormWate::hideEvent(QHideEvent* event) {
  if (busy_cursor_) QApplication::restoreOverrideCursor();
  busy_cursor_ = false;
  QDialog::hideEvent(event);
}

}  // namespace zentrova::app
