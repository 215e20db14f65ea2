// The user dialog as it shows: the name field's face, given when the dialog is first shown; and what it
// reads from and writes to its host, and tells through the message boxes.

#include "app/dialogs/user_dialog.h"

#include <gtest/gtest.h>

#include <QFontInfo>
#include <QLineEdit>
#include <QTest>
#include <string>
#include <vector>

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

// The host the dialog works for, recording each call in order.
class RecordingHost : public UserDialogHost {
 public:
  model::Moment GetBirth() const override { return birth; }
  void SetBirth(const model::Moment& value) override {
    calls.push_back("birth " + value.ToIso());
    birth = value;
  }
  void SetUser(const QString& name) override { calls.push_back("user " + name.toStdString()); }
  void RepaintDial() override { calls.push_back("repaint"); }
  void Help(const QString& keyword) override { calls.push_back("help " + keyword.toStdString()); }

  model::Moment birth = testing::At(1980, 5, 17, 6, 45);
  std::vector<std::string> calls;
};

// The dialog shows the host's birth, stores the name and the birth through the host on OK, asks it for
// help at F1, and tells a missing name in a box without storing anything.
TEST(UserDialog, ReadsAndWritesThroughItsHost) {
  testing::EnsureApplication();
  RecordingHost host;
  testing::RecordingBoxes boxes;
  TFormUser dialog(nullptr);
  dialog.SetHost(&host, &boxes);
  dialog.ApplyTexts(TextsFor(true));
  dialog.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
  EXPECT_EQ(dialog.DateTimePickerYear()->value(), 1980);
  EXPECT_EQ(dialog.DateTimePickerMonth()->value(), 5);
  EXPECT_EQ(dialog.DateTimePickerDay()->value(), 17);
  EXPECT_EQ(dialog.DateTimePickerHour()->value(), 6);

  QTest::keyClick(&dialog, Qt::Key_F1);
  ASSERT_EQ(host.calls.size(), 1u);
  EXPECT_EQ(host.calls[0], "help " + dialog.HelpKeyword().toStdString());

  dialog.EditName()->setText(QStringLiteral("  "));
  dialog.accept();
  EXPECT_EQ(host.calls.size(), 1u) << "a blank name stores nothing";
  ASSERT_EQ(boxes.shown.size(), 1u);
  EXPECT_EQ(boxes.shown[0].text, TextsFor(true).user_name_prompt);

  dialog.EditName()->setText(QStringLiteral(" ANNA "));
  dialog.DateTimePickerYear()->setValue(1990);
  dialog.accept();
  const model::Moment stored = testing::At(1990, 5, 17, 6, 45);
  EXPECT_EQ(host.calls, (std::vector<std::string>{"help " + dialog.HelpKeyword().toStdString(), "user ANNA",
                                                  "repaint", "birth " + stored.ToIso()}));
  EXPECT_EQ(dialog.result(), QDialog::Accepted);
}

}  // namespace
}  // namespace zentrova::app
