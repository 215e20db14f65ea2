#pragma once
// The user dialog and the wait window as the language sets them: captions, labels and help keywords.
// Their behaviour (name and birth entry, the export's wait) arrives with the features that use them; the
// main window reaches each through its single instance. The About box has a file of its own.

#include <QDialog>
#include <QString>

#include "app/about_box.h"
#include "app/language_texts.h"

class QLabel;

namespace zentrova::app {

class TFormUser : public QDialog {
 public:
  explicit TFormUser(QWidget* parent = nullptr);
  void ApplyTexts(const UiTexts& texts);
  const QString& HelpKeyword() const { return help_keyword_; }
  QLabel* LabelName() const { return label_name_; }

 private:
  QLabel* label_name_;
  QLabel* label_day_;
  QLabel* label_time_;
  QString help_keyword_;
};

class TFormWate : public QDialog {
 public:
  explicit TFormWate(QWidget* parent = nullptr);
  void ApplyTexts(const UiTexts& texts);
  QLabel* LabelWate() const { return label_wate_; }

 private:
  QLabel* label_wate_;
};

}  // namespace zentrova::app
