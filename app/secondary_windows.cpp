#include "app/secondary_windows.h"

#include <QLabel>
#include <QVBoxLayout>

namespace zentrova::app {
namespace {

QLabel* AddLabel(QVBoxLayout* layout, QWidget* parent) {
  auto* label = new QLabel(parent);
  layout->addWidget(label);
  return label;
}

}  // namespace

TFormUser::TFormUser(QWidget* parent) : QDialog(parent) {
  auto* layout = new QVBoxLayout(this);
  label_name_ = AddLabel(layout, this);
  label_day_ = AddLabel(layout, this);
  label_time_ = AddLabel(layout, this);
}

void TFormUser::ApplyTexts(const UiTexts& t) {
  setWindowTitle(t.user_window_caption);
  label_name_->setText(t.user_name_label);
  label_day_->setText(t.user_day_label);
  label_time_->setText(t.user_time_label);
  help_keyword_ = t.user_help_keyword;
}

TFormWate::TFormWate(QWidget* parent) : QDialog(parent) {
  auto* layout = new QVBoxLayout(this);
  label_wate_ = AddLabel(layout, this);
}

void TFormWate::ApplyTexts(const UiTexts& t) {
  setWindowTitle(t.wait_caption);
  label_wate_->setText(t.wait_label);
}

}  // namespace zentrova::app
