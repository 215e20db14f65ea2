// The program's one guard against errors no step handled: a step that returns is let be, an exception that
// leaves a step is told in one error box with its own text (an exception of no standard type as "Unknown
// error"), and without boxes nothing is told and nothing ends the program.

#include "app/dialogs/message_boxes.h"

#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>

#include "tests/support/app_support.h"

namespace zentrova::app {
namespace {

TEST(RunTellingErrors, AnErrorThatLeavesAStepIsToldOnceAndTheProgramGoesOn) {
  const struct {
    const char* what;
    std::function<void()> step;
    bool returns;
    const char* told;  // null: no box
  } cases[] = {
      {"a step that returns", [] {}, true, nullptr},
      {"a standard exception", [] { throw std::runtime_error("the file is gone"); }, false,
       "the file is gone"},
      {"an exception of no standard type", [] { throw 42; }, false, "Unknown error"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    testing::RecordingBoxes boxes;
    int ran = 0;
    EXPECT_EQ(RunTellingErrors(&boxes,
                               [&] {
                                 ++ran;
                                 c.step();
                               }),
              c.returns);
    EXPECT_EQ(ran, 1);
    if (!c.told) {
      EXPECT_TRUE(boxes.shown.empty());
      continue;
    }
    ASSERT_EQ(boxes.shown.size(), 1u);
    EXPECT_EQ(boxes.shown[0].kind, "error");
    EXPECT_EQ(boxes.shown[0].text, QString::fromUtf8(c.told));
    EXPECT_FALSE(RunTellingErrors(nullptr, c.step)) << "no boxes: nothing told, nothing thrown";
  }
}

}  // namespace
}  // namespace zentrova::app
