/*
 * Checks a callback tied to a widget's first paint through two counters, one raised by the
 * widget's paint handler and one by the callback. The three tests take the ways the wait can end:
 * a paint, the longest wait without one, and the widget's destruction.
 */
#include "app/after_first_paint.h"

#include <gtest/gtest.h>

#include <QPainter>
#include <QTest>
#include <QWidget>
#include <memory>

#include "tests/support/app_support.h"

namespace zentrova::app {
namespace {

class CountingWidget : public QWidget {
 public:
  int paints = 0;

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter(this).fillRect(rect(), Qt::white);
    ++paints;
  }
};

TEST(AfterFirstPaint, RunsOnceAfterThePaintPass) {
  testing::EnsureApplication();
  CountingWidget window;
  window.resize(200, 100);
  int runs = 0;
  // Starts at -1 because 0 would mean that the callback ran before any paint; either value fails
  // the check for at least 1.
  int paints_seen = -1;
  RunAfterFirstPaint(&window, [&] {
    ++runs;
    paints_seen = window.paints;
  });
  window.show();
  EXPECT_TRUE(QTest::qWaitFor([&] { return runs > 0; }, 10000));
  EXPECT_EQ(runs, 1);
  EXPECT_GE(paints_seen, 1) << "ran before the window painted";
  // Later paints and the longest wait run nothing more.
  const int painted = window.paints;
  // A repaint is only scheduled here, so the test waits for the paint count to pass its old value.
  window.update();
  ASSERT_TRUE(QTest::qWaitFor([&] { return window.paints > painted; }, 10000));
  ASSERT_TRUE(testing::RunTimersDueWithin(kLongestWaitMs));
  EXPECT_EQ(runs, 1);
}

TEST(AfterFirstPaint, AWindowThatDoesNotPaintRunsItAfterTheLongestWait) {
  testing::EnsureApplication();
  // Never shown, so no paint can start the callback and only the longest wait is left to do it.
  CountingWidget hidden;
  int runs = 0;
  RunAfterFirstPaint(&hidden, [&] { ++runs; });
  ASSERT_TRUE(testing::RunTimersDueWithin(kLongestWaitMs / 2));
  EXPECT_EQ(runs, 0) << "ran without a paint before the longest wait";
  EXPECT_TRUE(QTest::qWaitFor([&] { return runs > 0; }, 10000));
  EXPECT_EQ(runs, 1);
  EXPECT_EQ(hidden.paints, 0);
}

TEST(AfterFirstPaint, NothingRunsOnceTheWidgetIsGone) {
  testing::EnsureApplication();
  // Declared outside the inner block so that a late callback would still have a live counter to
  // raise.
  int runs = 0;
  {
    auto window = std::make_unique<CountingWidget>();
    RunAfterFirstPaint(window.get(), [&] { ++runs; });
  }
  ASSERT_TRUE(testing::RunTimersDueWithin(kLongestWaitMs));
  EXPECT_EQ(runs, 0);
}

}  // namespace
}  // namespace zentrova::app
