#pragma once
// Stand-ins for the desktop program's seams: a fixed clock, recorded message boxes, the application
// object, and renders of widgets into images.

#include <QImage>
#include <QString>
#include <QWidget>
#include <filesystem>
#include <string>
#include <vector>

#include "app/dialogs/message_boxes.h"
#include "model/moment.h"
#include "platform/clock.h"
#include "tests/support/fixed_clock.h"
#include "tests/support/test_files.h"

namespace zentrova::testing {

// Creates the program's application object (with its error guard) once per test program.
void EnsureApplication();

class RecordingBoxes : public app::MessageBoxes {
 public:
  struct Box {
    std::string kind;
    QString text, caption;
  };
  void Notice(const QString& text) override { shown.push_back({"notice", text, {}}); }
  void Attention(const QString& text, const QString& caption) override {
    shown.push_back({"attention", text, caption});
  }
  bool Question(const QString& text, const QString& caption) override {
    shown.push_back({"question", text, caption});
    return answer;
  }
  int Choose(const QString& text, const QString& caption, const QStringList& choices) override {
    shown.push_back({"choose", text, caption});
    offered = choices;
    return choice;
  }
  void DatabaseError(const QString& text) override { shown.push_back({"database", text, {}}); }
  void UncaughtError(const QString& text) override { shown.push_back({"error", text, {}}); }

  std::vector<Box> shown;
  bool answer = false;
  int choice = 0;       // what Choose answers
  QStringList offered;  // the choices of the last Choose
};

// Renders `widget` (and its children) into an image of its size.
QImage Render(QWidget& widget);

// Runs the events until a timer of `ms` started now has fired, so that every timer started before it and
// due by then has run too (Qt runs timers in the order they fall due): the way to see that something
// a timer would have done has not happened. True unless the event loop stalled for a minute past it.
bool RunTimersDueWithin(int ms);

// The folder of the programs and the generated Zentrova.dat (ZENTROVA_BIN_DIR).
std::filesystem::path BinDir();

}  // namespace zentrova::testing
