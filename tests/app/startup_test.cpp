// The program's objects reach only what main chose for them: the About box's link opens through the
// desktop, F1 in the About box and in the user dialog asks the help viewer, and the user dialog's OK
// stores the profile in the main window (offscreen, the generated content database beside the program).
#include "app/startup.h"

#include <gtest/gtest.h>

#include <QLineEdit>
#include <QTest>
#include <filesystem>
#include <memory>

#include "app/dialogs/about_box.h"
#include "app/dialogs/user_dialog.h"
#include "tests/support/app_support.h"
#include "tests/support/recording_help_viewer.h"
#include "tests/support/test_desktop.h"

namespace zentrova::app {
namespace {

using testing::At;

class StartupTest : public ::testing::Test {
 protected:
  void SetUp() override {
    testing::EnsureApplication();
    std::filesystem::copy_file(testing::BinDir() / "Zentrova.dat", folder_ / "Zentrova.dat");
    ProgramDeps deps{.clock = &clock_,
                     .messages = &boxes_,
                     .desktop = &desktop_,
                     .word = &desktop_,
                     .saver_installers = &desktop_,
                     .program_path = folder_ / "Zentrova"};
    deps.help = &help_;
    program_ = std::make_unique<ZentrovaProgram>(std::move(deps));
    ASSERT_TRUE(program_->Create());
    program_->MainWindow()->show();
  }
  void TearDown() override {
    if (program_) program_->MainWindow()->FormClose();
    program_.reset();
  }

  testing::TempFolder folder_;
  testing::FixedClock clock_{At(2024, 3, 10, 9, 30)};
  testing::RecordingBoxes boxes_;
  testing::TestDesktop desktop_;
  testing::RecordingHelpViewer help_;
  std::unique_ptr<ZentrovaProgram> program_;
};

TEST_F(StartupTest, TheAboutBoxsLinkOpensThroughTheDesktopAndItsHelpInTheViewer) {
  TFormAbout& about = *program_->About();
  about.LinkLabelZentrovaClick();
  ASSERT_EQ(desktop_.addresses.size(), 1u) << "the link reached no desktop of the test's";
  EXPECT_EQ(desktop_.addresses[0], about.LinkAddress());
  about.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&about));
  QTest::keyClick(&about, Qt::Key_F1);
  EXPECT_EQ(help_.keywords, QStringList{about.HelpKeyword()});
  about.hide();
}

TEST_F(StartupTest, TheUserDialogWorksForTheMainWindow) {
  TFormUser& user = *program_->User();
  user.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&user));
  QTest::keyClick(&user, Qt::Key_F1);
  EXPECT_EQ(help_.keywords, QStringList{user.HelpKeyword()});
  user.EditName()->setText(QStringLiteral("ANNA"));
  user.DateTimePickerYear()->setValue(1985);
  user.DateTimePickerMonth()->setValue(7);
  user.DateTimePickerDay()->setValue(4);
  user.DateTimePickerHour()->setValue(8);
  user.DateTimePickerMinute()->setValue(15);
  user.accept();
  EXPECT_EQ(program_->MainWindow()->GetBirth(), At(1985, 7, 4, 8, 15));
  EXPECT_TRUE(boxes_.shown.empty());
}

}  // namespace
}  // namespace zentrova::app
