// The user dialog as it shows: the name field's face, given when the dialog is first shown.

#include "app/dialogs/user_dialog.h"

#include <gtest/gtest.h>

#include <QFontInfo>
#include <QLineEdit>
#include <QTest>

#include "app/texts/language_texts.h"
#include "tests/support/app_support.h"

namespace zentrova::app {
namespace {

// The name is typed in a 16 pixel serif face, whether the dialog is shown once or again; the other
// controls keep the dialog's own face.
TEST(UserDialog, TheNameIsShownInTheSerifFace) {
  testing::EnsureApplication();
  TFormUser dialog(nullptr);
  dialog.ApplyTexts(TextsFor(true));
  for (int round = 0; round < 2; ++round) {
    SCOPED_TRACE(round);
    dialog.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
    const QFont font = dialog.EditName()->font();
    EXPECT_EQ(font.family(), QStringLiteral("Times New Roman"));
    EXPECT_EQ(font.pixelSize(), 16);
    EXPECT_EQ(QFontInfo(font).pixelSize(), 16);
    EXPECT_NE(dialog.DateTimePickerDay()->font().family(), QStringLiteral("Times New Roman"));
    dialog.hide();
  }
}

}  // namespace
}  // namespace zentrova::app
