#pragma once
// The desktop program's application object: the last guard around every event handler. An error that
// escapes a handler is shown with its own text and the program goes on, as the platform's default error
// box would have it. It gives every window the program's icon.

#include <QApplication>

namespace zentrova::app {

class MessageBoxes;

class ZentrovaApplication : public QApplication {
 public:
  ZentrovaApplication(int& argc, char** argv);
  // REQUIRES: `boxes` outlives the application, or is reset to nullptr first.
  void SetMessageBoxes(MessageBoxes* boxes) { boxes_ = boxes; }
  bool notify(QObject* receiver, QEvent* event) override;

 private:
  MessageBoxes* boxes_ = nullptr;
};

}  // namespace zentrova::app
