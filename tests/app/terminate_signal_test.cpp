// SIGTERM at any time: before the message loop runs it ends the process at once; once it runs it closes
// the main window, which is what writes the settings.
#include "app/terminate_signal.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QCloseEvent>
#include <QTimer>
#include <QWidget>
#include <csignal>

namespace zentrova::app {
namespace {

class CountingWindow : public QWidget {
 public:
  int closes = 0;

 protected:
  void closeEvent(QCloseEvent* event) override {
    ++closes;
    QWidget::closeEvent(event);
  }
};

QApplication& Application() {
  static int argc = 1;
  static char name[] = "app_terminate_test";
  static char* argv[] = {name, nullptr};
  static QApplication* app = new QApplication(argc, argv);
  return *app;
}

TEST(TerminateSignalDeathTest, BeforeTheLoopRunsASignalEndsTheProgramAtOnce) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  for (const int signal : {SIGTERM, SIGINT}) {
    EXPECT_EXIT(
        {
          EndOnTerminate();
          std::raise(signal);
          // A program still busy with its start would get here and keep going.
          std::_Exit(0);
        },
        ::testing::ExitedWithCode(128 + signal), "")
        << signal;
    // Handed a window, but the loop has not run yet: still ends at once.
    EXPECT_EXIT(
        {
          Application();
          EndOnTerminate();
          QWidget window;
          CloseOnTerminate(&window);
          std::raise(signal);
          std::_Exit(0);
        },
        ::testing::ExitedWithCode(128 + signal), "")
        << signal;
  }
}

TEST(TerminateSignalTest, OnceTheLoopRunsASignalClosesTheWindow) {
  Application();
  EndOnTerminate();
  CountingWindow window;
  window.show();
  CloseOnTerminate(&window);
  QTimer::singleShot(50, [] { std::raise(SIGTERM); });
  QTimer::singleShot(5000, [] { QCoreApplication::exit(1); });
  QObject::connect(&Application(), &QGuiApplication::lastWindowClosed, [] { QCoreApplication::exit(0); });
  EXPECT_EQ(QApplication::exec(), 0);
  EXPECT_EQ(window.closes, 1);
  EXPECT_FALSE(window.isVisible());
}

}  // namespace
}  // namespace zentrova::app
