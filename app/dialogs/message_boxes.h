#pragma once
// The program's own message boxes, behind one interface so that tests can record them instead of
// showing them. Main thread only.

#include <QString>
#include <QStringList>
#include <exception>
#include <functional>
#include <memory>

class QIcon;
class QWidget;

namespace zentrova::app {

class MessageBoxes {
 public:
  virtual ~MessageBoxes() = default;
  // A plain box without caption or icon: notices and the program's own errors.
  virtual void Notice(const QString& text) = 0;
  // Captioned "Attention!" / "Внимание!" (the caller passes the caption), information icon, OK.
  virtual void Attention(const QString& text, const QString& caption) = 0;
  // Same caption, question icon, Yes and No; true for Yes.
  virtual bool Question(const QString& text, const QString& caption) = 0;
  // Captioned `caption`, question icon, one button per entry of `choices` (the last one also answers
  // Escape and the close button); the index of the button chosen.
  virtual int Choose(const QString& text, const QString& caption, const QStringList& choices) = 0;
  // A caught database error: caption "Ошибка!", error icon.
  virtual void DatabaseError(const QString& text) = 0;
  // An error that escaped an event handler, shown with its own text in an error box.
  virtual void UncaughtError(const QString& text) = 0;
};

// QMessageBox boxes, modal to `parent` when one is given. `english` tells the language of the captions
// the boxes choose themselves (English when it is empty).
std::unique_ptr<MessageBoxes> MakeQtMessageBoxes(QWidget* parent = nullptr,
                                                 std::function<bool()> english = {});
// The same, each box with `icon` in its title bar, also when it comes before the main window has given
// every window the program's.
std::unique_ptr<MessageBoxes> MakeQtMessageBoxes(QWidget* parent, std::function<bool()> english,
                                                 const QIcon& icon);
// The same, each box over the window `window` returns when the box opens, which the desktop then keeps it
// over and out of its task list (a transient window): the boxes are made before the main window exists.
// A box has no parent while `window` returns null or a hidden window (the program only in the tray).
std::unique_ptr<MessageBoxes> MakeQtMessageBoxesOver(std::function<QWidget*()> window,
                                                     std::function<bool()> english, const QIcon& icon);

// The program's one guard against an error no step of its own handled: runs `step`, and tells an
// exception that leaves it in an error box of `boxes` (none when null) instead of ending the program.
// False when it threw.
template <typename Step>
bool RunTellingErrors(MessageBoxes* boxes, Step&& step) {
  try {
    step();
    return true;
  } catch (const std::exception& error) {
    if (boxes) boxes->UncaughtError(QString::fromUtf8(error.what()));
  } catch (...) {
    if (boxes) boxes->UncaughtError(QStringLiteral("Unknown error"));
  }
  return false;
}

}  // namespace zentrova::app
