/*
 * Shows the program's messages as modal Qt boxes: each call builds a box on the stack, blocks in
 * exec until the person closes it, and so returns only after the answer. The caller supplies text
 * in the right language, while the two error boxes look up their own captions at the moment they
 * open.
 */
#include "app/message_boxes.h"

#include <QMessageBox>
#include <QPointer>
#include <utility>

#include "app/language_texts.h"

namespace zentrova::app {
namespace {

class QtMessageBoxes : public MessageBoxes {
 public:
  QtMessageBoxes(QWidget* parent, std::function<bool()> english)
      : parent_(parent), english_(std::move(english)) {}

  void Notice(const QString& text) override {
    QMessageBox box(QMessageBox::NoIcon, QString(), text, QMessageBox::Ok, parent_);
    box.exec();
  }
  void Attention(const QString& text, const QString& caption) override {
    QMessageBox box(QMessageBox::Information, caption, text, QMessageBox::Ok, parent_);
    box.exec();
  }
  bool Question(const QString& text, const QString& caption) override {
    QMessageBox box(QMessageBox::Question, caption, text, QMessageBox::Yes | QMessageBox::No, parent_);
    // Anything other than Yes counts as a refusal, including closing the box with Escape.
    return box.exec() == QMessageBox::Yes;
  }
  void DatabaseError(const QString& text) override {
    QMessageBox box(QMessageBox::Critical, Texts().database_error_caption, text, QMessageBox::Ok, parent_);
    box.exec();
  }
  void UncaughtError(const QString& text) override {
    QMessageBox box(QMessageBox::Critical, Texts().error_caption, text, QMessageBox::Ok, parent_);
    box.exec();
  }

 private:
  // Asked anew for each error box, so a language switch takes effect at the next one. With no
  // function given the captions are English; the check comes first because calling an empty
  // std::function throws.
  UiTexts Texts() const { return TextsFor(!english_ || english_()); }

  // Becomes null when the window is destroyed, so a later message opens without a parent instead
  // of using a dangling pointer.
  QPointer<QWidget> parent_;
  std::function<bool()> english_;
};

}  // namespace

std::unique_ptr<MessageBoxes> MakeQtMessageBoxes(QWidget* parent, std::function<bool()> english) {
  return std::make_unique<QtMessageBoxes>(parent, std::move(english));
}

}  // namespace zentrova::app
