// The real desktop as the program asks it: the language of a first start follows the system's locale, and
// calendar files and Word documents go to the documents folder the person's desktop names. Each case runs
// in a child of its own, since the process reads its locale once.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <memory>
#include <string>

#include "app/desktop/desktop.h"
#include "tests/support/test_files.h"

namespace zentrova::app {
namespace {

using testing::TempFolder;

TEST(RealDesktopDeathTest, AFirstStartSpeaksTheSystemsLanguage) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  struct Case {
    const char* locale;
    bool russian;
  };
  const Case cases[] = {{"ru_RU.UTF-8", true},  {"be_BY.UTF-8", true},  {"uk_UA.UTF-8", true},
                        {"en_US.UTF-8", false}, {"de_DE.UTF-8", false}, {"C", false}};
  for (const Case& c : cases) {
    EXPECT_EXIT(
        {
          setenv("LC_ALL", c.locale, 1);
          setenv("LANG", c.locale, 1);
          std::exit(MakeRealDesktop()->RussianSystem() ? 1 : 0);
        },
        ::testing::ExitedWithCode(c.russian ? 1 : 0), "")
        << c.locale;
  }
}

TEST(RealDesktopDeathTest, DocumentsGoWhereThePersonsDesktopSays) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  const TempFolder home;
  const std::string documents = (home / "Papers").string();
  std::filesystem::create_directories(home / ".config");
  std::filesystem::create_directories(home / "Papers");
  std::ofstream(home / ".config" / "user-dirs.dirs") << "XDG_DOCUMENTS_DIR=\"$HOME/Papers\"\n";
  EXPECT_EXIT(
      {
        setenv("HOME", home.path().c_str(), 1);
        setenv("XDG_CONFIG_HOME", (home / ".config").c_str(), 1);
        unsetenv("XDG_DOCUMENTS_DIR");
        std::exit(MakeRealDesktop()->DocumentsFolder() == documents ? 0 : 1);
      },
      ::testing::ExitedWithCode(0), "");
}

}  // namespace
}  // namespace zentrova::app
