/*
 * Shows modal message boxes and turns the button pressed into a return value. Each call builds its
 * box on the stack, asks a callback for the parent window, sets the icon and blocks in exec(). The
 * factory functions differ in how that callback finds the parent: one widget for as long as it
 * lives, or whichever window is visible at the moment.
 */
#include "app/dialogs/message_boxes.h"

#include <QIcon>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <utility>
#include <vector>

#include "app/texts/language_texts.h"

namespace zentrova::app {
namespace {

class QtMessageBoxes : public MessageBoxes {
 public:
  QtMessageBoxes(std::function<QWidget*()> window, std::function<bool()> english, QIcon icon)
      : window_(std::move(window)), english_(std::move(english)), icon_(std::move(icon)) {}

  void Notice(const QString& text) override {
    QMessageBox box(QMessageBox::NoIcon, QString(), text, QMessageBox::Ok, Parent());
    Dress(box);
    box.exec();
  }
  void Attention(const QString& text, const QString& caption) override {
    QMessageBox box(QMessageBox::Information, caption, text, QMessageBox::Ok, Parent());
    Dress(box);
    box.exec();
  }
  // Esc counts as No: Qt takes the single No button as the escape button.
  bool Question(const QString& text, const QString& caption) override {
    QMessageBox box(QMessageBox::Question, caption, text, QMessageBox::Yes | QMessageBox::No, Parent());
    Dress(box);
    return box.exec() == QMessageBox::Yes;
  }
  // Returns the index of the chosen text. The last choice doubles as the cancel answer: with three
  // choices, Esc gives 2. An empty list gives -1.
  int Choose(const QString& text, const QString& caption, const QStringList& choices) override {
    QMessageBox box(QMessageBox::Question, caption, text, QMessageBox::NoButton, Parent());
    Dress(box);
    std::vector<QAbstractButton*> buttons;
    for (qsizetype i = 0; i < choices.size(); ++i) {
      const bool last = i + 1 == choices.size();
      buttons.push_back(box.addButton(choices[i], last ? QMessageBox::RejectRole : QMessageBox::AcceptRole));
    }
    if (!buttons.empty()) {
      // The cast holds because addButton with a text returns a QPushButton. With a single choice,
      // the same button is both default and escape.
      box.setDefaultButton(static_cast<QPushButton*>(buttons.front()));
      box.setEscapeButton(buttons.back());
    }
    box.exec();
    // Compares pointers, so the result follows the order of `choices` even where the platform lays
    // the buttons out differently.
    for (std::size_t i = 0; i < buttons.size(); ++i)
      if (box.clickedButton() == buttons[i]) return static_cast<int>(i);
    return static_cast<int>(choices.size()) - 1;
  }
  void DatabaseError(const QString& text) override {
    QMessageBox box(QMessageBox::Critical, Texts().database_error_caption, text, QMessageBox::Ok, Parent());
    Dress(box);
    box.exec();
  }
  void UncaughtError(const QString& text) override {
    QMessageBox box(QMessageBox::Critical, Texts().error_caption, text, QMessageBox::Ok, Parent());
    Dress(box);
    box.exec();
  }

 private:
  // Asked anew for each box, so a language switch shows in the next one; without a callback the
  // switch counts as English.
  UiTexts Texts() const { return TextsFor(!english_ || english_()); }
  void Dress(QMessageBox& box) const {
    if (!icon_.isNull()) box.setWindowIcon(icon_);
  }

  QWidget* Parent() const { return window_ ? window_() : nullptr; }

  std::function<QWidget*()> window_;
  std::function<bool()> english_;
  QIcon icon_;
};

}  // namespace

// The null icon makes Dress leave the window icon alone.
std::unique_ptr<MessageBoxes> MakeQtMessageBoxes(QWidget* parent, std::function<bool()> english) {
  return MakeQtMessageBoxes(parent, std::move(english), QIcon());
}

std::unique_ptr<MessageBoxes> MakeQtMessageBoxes(QWidget* parent, std::function<bool()> english,
                                                 const QIcon& icon) {
  // A parent given once is the boxes' parent, shown or not, while it lives.
  return std::make_unique<QtMessageBoxes>(
      [window = QPointer<QWidget>(parent)]() -> QWidget* { return window; }, std::move(english), icon);
}

std::unique_ptr<MessageBoxes> MakeQtMessageBoxesOver(std::function<QWidget*()> window,
                                                     std::function<bool()> english, const QIcon& icon) {
  // Runs again for every box: a window hidden since the last one yields no parent, and the box
  // then stands on its own.
  auto shown = [window = std::move(window)]() -> QWidget* {
    QWidget* over = window ? window() : nullptr;
    return over && over->isVisible() ? over : nullptr;
  };
  return std::make_unique<QtMessageBoxes>(std::move(shown), std::move(english), icon);
}

}  // namespace zentrova::app
