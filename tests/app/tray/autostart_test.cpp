// "Start with the desktop": where the entry goes, how the program's path is quoted on its Exec line, and
// the entry written, accepted by desktop-file-validate, and removed, in a folder of the test's own.
#include "app/tray/autostart.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QProcess>
#include <fstream>
#include <sstream>

#include "tests/support/test_files.h"

namespace zentrova::app {
namespace {

// Copies the whole stream buffer, line breaks included, so a search can match a line together with
// its closing newline. A file that cannot be opened gives an empty string, not an error, and the
// searches on it then fail.
std::string Read(const std::filesystem::path& file) {
  std::ifstream in(file);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

TEST(AutostartFolder, TheXdgConfigFolderElseTheHomesConfig) {
  struct Case {
    const char *config, *home, *want;
  };
  // An absolute config folder wins. An empty or relative one falls back to .config under the home
  // folder, and with no absolute home either the answer is an empty path.
  const Case cases[] = {
      {"/tmp/cfg", "/home/a", "/tmp/cfg/autostart"},
      {"", "/home/a", "/home/a/.config/autostart"},
      {"relative/cfg", "/home/a", "/home/a/.config/autostart"},  // the XDG rules ignore a relative one
      {"", "", ""},
      {"", "relative", ""},
  };
  for (const Case& c : cases)
    EXPECT_EQ(AutostartFolder(QString::fromUtf8(c.config), QString::fromUtf8(c.home)),
              std::filesystem::path(c.want))
        << c.config << " | " << c.home;
}

TEST(QuoteExecArgument, QuotedAndEscapedAsTheDesktopEntryRulesRead) {
  struct Case {
    const char *argument, *want;
  };
  // Read through the C++ escapes: /opt/a\b/Z comes out quoted with two backslashes. An apostrophe
  // calls for quotes but no escape, a percent sign is doubled without quotes, and an empty
  // argument becomes a bare pair of quotes so that it still counts as an argument.
  const Case cases[] = {
      {"/usr/lib/zentrova/Zentrova", "/usr/lib/zentrova/Zentrova"},
      {"/home/a/My Programs/Zentrova", "\"/home/a/My Programs/Zentrova\""},
      {"/opt/a\"b/Z", "\"/opt/a\\\"b/Z\""},
      {"/opt/$HOME/Z", "\"/opt/\\$HOME/Z\""},
      {"/opt/a`b/Z", "\"/opt/a\\`b/Z\""},
      {"/opt/a\\b/Z", "\"/opt/a\\\\b/Z\""},
      {"/opt/100%/Z", "/opt/100%%/Z"},
      {"/opt/it's/Z", "\"/opt/it's/Z\""},
      {"", "\"\""},
  };
  for (const Case& c : cases)
    EXPECT_EQ(QuoteExecArgument(QString::fromUtf8(c.argument)), QString::fromUtf8(c.want)) << c.argument;
  // The second layer, applied on top of the quoting: a desktop entry's string value is unescaped
  // once before its quotes are read, so the two backslashes here become four while the quote marks
  // stay as they are.
  EXPECT_EQ(EscapeDesktopString(QStringLiteral("\"/a\\\\b\"")), QStringLiteral("\"/a\\\\\\\\b\""));
}

TEST(Autostart, WrittenValidAndRemovedForAwkwardProgramPaths) {
  const char* const programs[] = {"/usr/lib/zentrova/Zentrova", "/home/a/My Programs/Zentrova",
                                  "/home/a/$x \"q\" `c` 100% back\\slash/Zentrova",
                                  "/home/a/Сольванта/Zentrova"};
  for (const char* program : programs) {
    SCOPED_TRACE(program);
    testing::TempFolder home;
    // The test makes neither folder, so WriteAutostart has to create both.
    const std::filesystem::path folder = home.path() / "config" / "autostart";
    WriteAutostart(folder, AutostartEntry(std::filesystem::path(program), QStringLiteral("Solvanta"),
                                          QStringLiteral("Сольванта")));
    ASSERT_TRUE(HasAutostart(folder));
    const std::filesystem::path entry = folder / kAutostartFileName;
    const std::string text = Read(entry);
    EXPECT_NE(text.find("[Desktop Entry]\n"), std::string::npos);
    // The space before and the line break after pin the switch as a separate argument, the last on
    // its line.
    EXPECT_NE(text.find(" --tray\n"), std::string::npos) << "started hidden in the tray";
    QProcess validate;
    validate.start(QStringLiteral("desktop-file-validate"), {QFile::decodeName(entry.c_str())});
    // Also false when the tool could not be started, so the test needs desktop-file-validate on
    // the PATH. Stopping here keeps the exit code of a process that never ran from being read.
    ASSERT_TRUE(validate.waitForFinished(30000));
    EXPECT_EQ(validate.exitCode(), 0) << text << validate.readAllStandardOutput().toStdString()
                                      << validate.readAllStandardError().toStdString();
    RemoveAutostart(folder);
    EXPECT_FALSE(HasAutostart(folder));
    EXPECT_FALSE(std::filesystem::exists(entry));
    RemoveAutostart(folder);  // nothing there: nothing to do
  }
}

TEST(Autostart, APathWithALineBreakIsRefusedAndAnUnwritableFolderSaysSo) {
  // A raw line break would end the Exec line early and turn the rest of the path into a line of
  // its own.
  EXPECT_THROW(AutostartEntry("/home/a/two\nlines/Zentrova", QStringLiteral("S"), QStringLiteral("S")),
               AutostartError);
  // The empty folder is what AutostartFolder answers when it finds no usable place.
  EXPECT_THROW(WriteAutostart({}, "x"), AutostartError);
  testing::TempFolder home;
  const std::filesystem::path file = home.path() / "plain";
  std::ofstream(file) << "a file where the folder would go";
  // A folder cannot be made below a plain file, even by root, whom permission bits would not stop.
  EXPECT_THROW(WriteAutostart(file / "autostart", "x"), AutostartError);
}

TEST(StartInTrayRequested, OnlyTheSwitchAfterTheProgramsName) {
  EXPECT_TRUE(StartInTrayRequested({QStringLiteral("Zentrova"), QStringLiteral("--tray")}));
  EXPECT_FALSE(StartInTrayRequested({QStringLiteral("Zentrova")}));
  // The first argument is the program's own name, so it does not count even when it reads like the
  // switch.
  EXPECT_FALSE(StartInTrayRequested({QStringLiteral("--tray")}));
  EXPECT_FALSE(StartInTrayRequested({QStringLiteral("Zentrova"), QStringLiteral("--trayx")}));
}

}  // namespace
}  // namespace zentrova::app
