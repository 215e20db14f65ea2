// Qt's own standard buttons follow the interface's language, switched back and forth at run time: a question
// box is shown through the program's own message boxes, rendered, read and answered with a click.

#include "app/texts/qt_translation.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include "app/dialogs/message_boxes.h"
#include "tests/support/app_support.h"

namespace zentrova::app {
namespace {

struct Shown {
  QString yes, no;
  QImage yes_image;
};

QMessageBox* VisibleMessageBox() {
  for (QWidget* w : QApplication::topLevelWidgets()) {
    if (auto* box = qobject_cast<QMessageBox*>(w); box && box->isVisible()) return box;
  }
  return nullptr;
}

// Asks a question through the program's boxes; while the box is up, reads and renders its buttons and
// clicks "No" as a person would.
Shown AskAndAnswerNo(bool english) {
  const auto boxes = MakeQtMessageBoxes(nullptr, [english] { return english; });
  Shown shown;
  bool found = false;
  QTimer::singleShot(0, [&] {
    QMessageBox* box = VisibleMessageBox();
    if (!box) return;
    found = true;
    QAbstractButton* yes = box->button(QMessageBox::Yes);
    QAbstractButton* no = box->button(QMessageBox::No);
    if (!yes || !no) {
      box->reject();
      return;
    }
    shown.yes = yes->text();
    shown.no = no->text();
    shown.yes_image = yes->grab().toImage();
    QTest::mouseClick(no, Qt::LeftButton);
  });
  const bool answer = boxes->Question(QStringLiteral("?"), QStringLiteral("!"));
  EXPECT_TRUE(found) << "no question box was shown";
  EXPECT_FALSE(answer) << "the click on No was not the answer";
  return shown;
}

TEST(QtTranslationTest, QuestionButtonsFollowTheLanguageBothWays) {
  testing::EnsureApplication();
  QtTranslation translation;
  const struct {
    bool english;
    const char *yes, *no;
  } cases[] = {{true, "&Yes", "&No"}, {false, "&Да", "&Нет"}, {true, "&Yes", "&No"}, {false, "&Да", "&Нет"}};
  std::vector<QImage> yes_images;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.english ? "English" : "Russian");
    ASSERT_TRUE(translation.SetEnglish(c.english))
        << "Qt's Russian texts (qt6-translations-l10n) are missing";
    const Shown shown = AskAndAnswerNo(c.english);
    EXPECT_EQ(shown.yes, QString::fromUtf8(c.yes));
    EXPECT_EQ(shown.no, QString::fromUtf8(c.no));
    ASSERT_FALSE(shown.yes_image.isNull());
    yes_images.push_back(shown.yes_image.convertToFormat(QImage::Format_RGB32));
  }
  // The rendered button reads differently in the two languages and the same again after switching back.
  EXPECT_NE(yes_images[0], yes_images[1]);
  EXPECT_EQ(yes_images[0], yes_images[2]);
  EXPECT_EQ(yes_images[1], yes_images[3]);
}

// Leaving scope removes the translation: nothing Russian stays behind for the next window.
TEST(QtTranslationTest, EndsWithItsOwner) {
  testing::EnsureApplication();
  {
    QtTranslation translation;
    ASSERT_TRUE(translation.SetEnglish(false));
    EXPECT_EQ(QCoreApplication::translate("QPlatformTheme", "&Yes"), QStringLiteral("&Да"));
  }
  EXPECT_EQ(QCoreApplication::translate("QPlatformTheme", "&Yes"), QStringLiteral("&Yes"));
}

}  // namespace
}  // namespace zentrova::app
