#pragma once
// The About box, the user dialog and the wait window as the language sets them: captions, labels and
// help keywords. Their behaviour (version and web link, name and birth entry, the export's wait) arrives
// with the features that use them; the main window reaches each through its single instance.

#include <QDialog>
#include <QString>

#include "app/language_texts.h"

class QLabel;

namespace zentrova::app {

class TFormAbout : public QDialog {
 public:
  explicit TFormAbout(QWidget* parent = nullptr);
  void ApplyTexts(const UiTexts& texts);
  const QString& HelpKeyword() const { return help_keyword_; }
  QLabel* LabelTitle() const { return label_title_; }

 private:
  QLabel* label_title_;
  QLabel* label_copyright_;
  QLabel* label_developer_;
  QLabel* label_programmer_;
  QLabel* label_ware_;
  QLabel* label_use_;
  QString help_keyword_;
};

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
