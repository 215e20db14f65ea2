/*
 * Runs the form for a name and a moment of birth as a round trip with the host. Each showing
 * copies the host's birth into five separate pickers, and accept checks the name, then the year,
 * then the date as a whole before it writes anything back. A failed check leaves the form open and
 * the host untouched. The name is not filled from the host here, so the field keeps its text
 * between showings. ApplyTexts supplies the labels and also the messages that accept shows.
 */
#include "app/dialogs/user_dialog.h"

#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>

#include "app/dialogs/message_boxes.h"

namespace zentrova::app {
namespace {

constexpr int kBorder = 5;
// The earliest year of birth the dialog takes.
constexpr int kFirstBirthYear = 1900;

QLabel* MakeLabel(QWidget* parent, int x, int y, const QString& text = {}) {
  auto* label = new QLabel(text, parent);
  label->move(x, y);
  return label;
}

// Letters typed become capitals; nothing else changes.
class UpperCaseValidator : public QValidator {
 public:
  using QValidator::QValidator;
  // The input is rewritten in place and the line edit shows the result; as the answer is
  // Acceptable for whatever is typed, no key is refused.
  State validate(QString& input, int&) const override {
    input = input.toUpper();
    return Acceptable;
  }
};

}  // namespace

FieldPicker::FieldPicker(int minimum, int maximum, int digits, QWidget* parent)
    : QSpinBox(parent), digits_(digits) {
  setRange(minimum, maximum);
  // Stepping up from 31 stays at 31 instead of jumping to 1.
  setWrapping(false);
  setAlignment(Qt::AlignRight);
}

QString FieldPicker::textFromValue(int value) const {
  // Pads with zeros on the left: 7 with two digits gives "07". A value with more digits than that
  // is not cut.
  return QStringLiteral("%1").arg(value, digits_, 10, QLatin1Char('0'));
}

// All widgets are children of the dialog, which deletes them. The Tab key follows their order of
// creation, so moving a field's creation changes the order in which the keyboard visits them.
TFormUser::TFormUser(QWidget* parent) : QDialog(parent) {
  setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
  setFixedSize(200 + 2 * kBorder, 165 + 2 * kBorder);
  const int x = kBorder;
  label_name_ = MakeLabel(this, x, kBorder);
  edit_name_ = new QLineEdit(this);
  edit_name_->setGeometry(x, 22, 200, 24);
  edit_name_->setMaxLength(15);
  edit_name_->setValidator(new UpperCaseValidator(edit_name_));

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

  // Each label's mnemonic (Alt and its letter) takes the focus to the field it names.
  label_name_->setBuddy(edit_name_);
  label_day_->setBuddy(day_);
  label_time_->setBuddy(hour_);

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
  // The copy is kept because accept needs the messages long after this call.
  texts_ = t;
  setWindowTitle(t.user_window_caption);
  label_name_->setText(t.user_name_label);
  label_day_->setText(t.user_day_label);
  label_time_->setText(t.user_time_label);
  // A label placed with move keeps its old size when its text changes, so a longer text would be
  // cut off.
  for (QLabel* label : {label_name_, label_day_, label_time_}) label->adjustSize();
  help_keyword_ = t.user_help_keyword;
}

void TFormUser::setVisible(bool visible) {
  // setFont sets this attribute, so it doubles as the mark that the face is already in place. The
  // font must be set before the base call shows the field.
  if (visible && !edit_name_->testAttribute(Qt::WA_SetFont)) {
    QFont serif(QStringLiteral("Times New Roman"));
    serif.setPixelSize(16);
    edit_name_->setFont(serif);
  }
  QDialog::setVisible(visible);
}

void TFormUser::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  if (host_) {
    const model::Moment birth = host_->GetBirth();
    year_->setValue(birth.Year());
    month_->setValue(birth.Month());
    day_->setValue(birth.Day());
    hour_->setValue(birth.Hour());
    minute_->setValue(birth.Minute());
  }
  // Centres the dialog on its parent: a parent 800 by 600 at (100, 100) has its centre at (499,
  // 399), and this dialog's own is (104, 87), so it goes to (395, 312).
  if (parentWidget()) move(parentWidget()->geometry().center() - rect().center());
  edit_name_->setFocus();
}

void TFormUser::keyPressEvent(QKeyEvent* event) {
  if (event->key() == Qt::Key_F1) {
    if (host_) host_->Help(help_keyword_);
    return;
  }
  // Enter presses OK (the default button); Esc closes without storing anything.
  if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
    // Returning here keeps the base class from also clicking the default button, which would run
    // accept a second time.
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
  // Blanks inside the name stay; a name of blanks alone becomes empty and is refused below.
  const QString name = edit_name_->text().remove(kEdges);
  if (name.isEmpty()) {
    if (messages_) messages_->Attention(texts_.user_name_prompt, texts_.attention_caption);
    edit_name_->setFocus();
    return;
  }
  // 1899 is refused and 1900 passes.
  if (year_->value() < kFirstBirthYear) {
    if (messages_) {
      messages_->Attention(texts_.user_year_too_early.arg(kFirstBirthYear), texts_.attention_caption);
    }
    year_->setFocus();
    // With the year selected, the next digits typed replace it.
    year_->selectAll();
    return;
  }
  // The pickers are set one by one, so their parts may not form a date: such a day is never stored.
  const auto birth = model::Moment::FromFields(year_->value(), month_->value(), day_->value(), hour_->value(),
                                               minute_->value());
  // Day 31 with month 2 is such a case: each value is within its picker's range.
  if (!birth) {
    if (messages_) {
      const QString date =
          QString::fromStdString(model::TwoDigits(day_->value()) + '.' + model::TwoDigits(month_->value()) +
                                 '.' + std::to_string(year_->value()));
      messages_->Attention(texts_.user_no_such_date.arg(date), texts_.attention_caption);
    }
    day_->setFocus();
    return;
  }
  if (host_) {
    // Every check has passed by now, so a refused name or date never leaves the host with half of
    // the input.
    host_->SetUser(name);
    host_->RepaintDial();
    host_->SetBirth(*birth);
  }
  // The qualified call closes the dialog with the result Accepted; unqualified, it would call this
  // method again.
  QDialog::accept();
}

}  // namespace zentrova::app
