#pragma once
// The user dialog `TFormUser`: the person's name and moment of birth. It exists once for the whole run;
// the main window reaches it through its single instance.

#include <QDialog>
#include <QSpinBox>
#include <QString>
#include <optional>

#include "app/texts/language_texts.h"
#include "model/moment.h"

class QLabel;
class QLineEdit;
class QPushButton;

namespace zentrova::app {

class MessageBoxes;

// A picker that holds one field of a moment and shows it with a fixed number of digits ("dd", "MM",
// "yyyy", "HH", "mm").
class FieldPicker : public QSpinBox {
 public:
  FieldPicker(int minimum, int maximum, int digits, QWidget* parent);

 protected:
  QString textFromValue(int value) const override;

 private:
  int digits_;
};

// What the dialog reads from and writes to the main window; tests stand in for it.
class UserDialogHost {
 public:
  virtual ~UserDialogHost() = default;
  virtual model::Moment GetBirth() const = 0;
  virtual void SetBirth(const model::Moment& birth) = 0;
  virtual void SetUser(const QString& name) = 0;
  virtual void RepaintDial() = 0;
  // Shows the help topic `keyword`.
  virtual void Help(const QString& keyword) = 0;
};

class TFormUser : public QDialog {
  Q_OBJECT

 public:
  explicit TFormUser(QWidget* parent = nullptr);
  // The window the dialog works for, and where it tells what it cannot take; either may be null (then
  // nothing is read, stored or told). REQUIRES: both outlive the dialog.
  void SetHost(UserDialogHost* host, MessageBoxes* messages) {
    host_ = host;
    messages_ = messages;
  }
  void ApplyTexts(const UiTexts& texts);
  const QString& HelpKeyword() const { return help_keyword_; }

  QLabel* LabelName() const { return label_name_; }
  QLineEdit* EditName() const { return edit_name_; }
  FieldPicker* DateTimePickerDay() const { return day_; }
  FieldPicker* DateTimePickerMonth() const { return month_; }
  FieldPicker* DateTimePickerYear() const { return year_; }
  FieldPicker* DateTimePickerHour() const { return hour_; }
  FieldPicker* DateTimePickerMinute() const { return minute_; }
  QPushButton* BitBtnOk() const { return ok_; }

  // The close request with the result OK: checks the name and the date, stores them and closes; otherwise
  // tells the user and stays open.
  void accept() override;
  // Gives the name field its serif face when the dialog is first shown: resolving that face costs the
  // program's start more than the rest of the dialog.
  void setVisible(bool visible) override;

 protected:
  void showEvent(QShowEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;

 private:
  UserDialogHost* host_ = nullptr;
  MessageBoxes* messages_ = nullptr;
  QLabel* label_name_;
  QLineEdit* edit_name_;
  QLabel* label_day_;
  FieldPicker *day_, *month_, *year_, *hour_, *minute_;
  QLabel* label_time_;
  QPushButton* ok_;
  QString help_keyword_;
  UiTexts texts_ = TextsFor(true);
};

}  // namespace zentrova::app
