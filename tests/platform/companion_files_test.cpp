/*
 * Checks the rule that tells an installed program from one run out of any other folder, and so
 * where its companion files are looked for. Tables pair a program path with the folder or file
 * expected; no test creates these paths, so the answers have to follow from the path and the
 * layout. The first test passes layouts of its own, while the second relies on the built one,
 * which CompanionFile uses without being given it.
 */
#include "platform/companion_files.h"

#include <gtest/gtest.h>

#include <string>

namespace zentrova::platform {
namespace {

namespace fs = std::filesystem;

// The program's folder has to end in the whole of program_dir with an absolute prefix, if only the
// root, left before it; that tail is then swapped for data_dir. From /opt/z/lib/zentrova the tail
// lib/zentrova goes, /opt/z stays, and /opt/z/share/zentrova results. In the other cases the
// answer is the program's own folder.
TEST(CompanionFiles, InstalledProgramsReadTheDataFolderOthersTheirOwn) {
  const InstalledLayout lib{"lib/zentrova", "share/zentrova"};
  // The trailing separator gives this path an empty last element, which must not count as a name
  // to be matched.
  const InstalledLayout libexec{"libexec/zentrova/", "share/zentrova"};
  const struct {
    const char* name;
    const char* program;
    InstalledLayout layout;
    const char* expected;
  } cases[] = {
      {"package", "/usr/lib/zentrova/Zentrova", lib, "/usr/share/zentrova"},
      {"other prefix", "/opt/z/lib/zentrova/Zentrova", lib, "/opt/z/share/zentrova"},
      {"root prefix", "/lib/zentrova/Zentrova", lib, "/share/zentrova"},
      {"libexec layout, trailing separator", "/usr/libexec/zentrova/Zentrova.scr", libexec,
       "/usr/share/zentrova"},
      {"build folder", "/home/u/zentrova/build/bin/Zentrova", lib, "/home/u/zentrova/build/bin"},
      {"only the last part matches", "/home/u/zentrova/Zentrova", lib, "/home/u/zentrova"},
      {"only the first part matches", "/usr/lib/Zentrova", lib, "/usr/lib"},
      {"matching part in the middle", "/usr/lib/zentrova/bin/Zentrova", lib, "/usr/lib/zentrova/bin"},
      {"names compared whole", "/usr/xlib/zentrova/Zentrova", lib, "/usr/xlib/zentrova"},
      {"dots resolved first", "/usr/lib/zentrova/./Zentrova", lib, "/usr/share/zentrova"},
      {"no prefix before the layout", "lib/zentrova/Zentrova", lib, "lib/zentrova"},
      {"nothing before the layout", "zentrova/Zentrova", InstalledLayout{"zentrova", "data"}, "zentrova"},
      {"absolute layout ignored", "/usr/lib/zentrova/Zentrova",
       InstalledLayout{"/usr/lib/zentrova", "/usr/share/zentrova"}, "/usr/lib/zentrova"},
      {"empty layout", "/usr/lib/zentrova/Zentrova", InstalledLayout{}, "/usr/lib/zentrova"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(CompanionFolder(c.program, c.layout), fs::path(c.expected)) << c.name;
    // An installed copy is exactly one whose companions lie elsewhere.
    EXPECT_EQ(InstalledCopy(c.program, c.layout),
              fs::path(c.expected) != fs::path(c.program).parent_path().lexically_normal())
        << c.name;
  }
  // The folder alone decides, so a program with an extension gets the same answers.
  EXPECT_TRUE(InstalledCopy("/opt/z/lib/zentrova/Zentrova.scr", lib));
  EXPECT_FALSE(InstalledCopy("/home/u/zentrova/build/bin/Zentrova.scr", lib));
}

TEST(CompanionFiles, NamedAfterTheProgramInTheBuiltLayout) {
  // The layout the build installs, so that the installed programs and the install rules agree.
  EXPECT_EQ(BuiltLayout().program_dir, fs::path(ZENTROVA_TEST_PROGRAM_DIR));
  EXPECT_EQ(BuiltLayout().data_dir, fs::path(ZENTROVA_TEST_DATA_DIR));
  // This needs a relative macro: an absolute right-hand side would replace /usr instead of being
  // appended to it.
  const fs::path installed = fs::path("/usr") / ZENTROVA_TEST_PROGRAM_DIR / "Zentrova";
  const struct {
    const char* name;
    fs::path program;
    const char* extension;
    fs::path expected;
  } cases[] = {
      {"installed database", installed, ".dat", fs::path("/usr") / ZENTROVA_TEST_DATA_DIR / "Zentrova.dat"},
      {"installed help", installed, ".qhc", fs::path("/usr") / ZENTROVA_TEST_DATA_DIR / "Zentrova.qhc"},
      {"build folder", "/b/bin/Zentrova", ".dotx", "/b/bin/Zentrova.dotx"},
      {"extension replaced", "/b/bin/Zentrova.exe", ".dat", "/b/bin/Zentrova.dat"},
  };
  for (const auto& c : cases) EXPECT_EQ(CompanionFile(c.program, c.extension), c.expected) << c.name;
}

}  // namespace
}  // namespace zentrova::platform
