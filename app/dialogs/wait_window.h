#pragma once
// The wait window `TFormWate`, shown while a list goes to the word processor. It exists once for the whole
// run; the main window reaches it through its single instance.

#include <QDialog>

#include "app/texts/language_texts.h"

class QLabel;

namespace zentrova::app {

// The small window shown while a list goes to the word processor, with the busy cursor while it shows.
class TFormWate : public QDialog {
 public:
  explicit TFormWate(QWidget* parent = nullptr);
  void ApplyTexts(const UiTexts& texts);
  QLabel* LabelWate() const { return label_wate_; }
  // Shows the window over the centre of `owner` and paints it at once.
  void ShowOver(QWidget* owner);

 protected:
  void showEvent(QShowEvent* event) override;
  void hideEvent(QHideEvent* event) override;

 private:
  QLabel* label_wate_;
  bool busy_cursor_ = false;
};

}  // namespace zentrova::app
