// The real installer factory: each installer it makes is the platform's over the default places of the
// program it was made for, so the saver beside that program is what counts as installed, looked for anew by
// each installer.
#include "app/screen_saver_install/saver_installer_factory.h"

#include <gtest/gtest.h>

#include <fstream>
#include <memory>

#include "platform/saver_install.h"
#include "tests/support/test_files.h"

namespace zentrova::app {
namespace {

TEST(RealSaverInstallerFactory, EachInstallerLooksBesideTheProgramAfresh) {
  const testing::TempFolder program_folder;
  const std::unique_ptr<SaverInstallerFactory> factory =
      MakeRealSaverInstallerFactory(program_folder / "Zentrova");
  EXPECT_FALSE(factory->MakeSaverInstaller()->Installed()) << "no saver beside the program";
  std::ofstream(program_folder / "Zentrova.scr") << "the program's own saver";
  EXPECT_TRUE(factory->MakeSaverInstaller()->Installed()) << "the saver beside the program";
}

}  // namespace
}  // namespace zentrova::app
