// "Start with the desktop": where the entry goes, how the program is named on its Exec line (by its
// command when installed in the system prefix, else by its path, quoted, and refused when not UTF-8), and
// the entry written, accepted by desktop-file-validate, and removed, in a folder of the test's own.
#include "app/session/autostart.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QProcess>
#include <fstream>
#include <sstream>
#include <string_view>

#include "app/texts/language_texts.h"
#include "tests/support/test_files.h"

namespace zentrova::app {
namespace {

namespace fs = std::filesystem;

// A file that cannot be opened gives an empty string, which then fails the searches made in it.
std::string Read(const fs::path& file) {
  std::ifstream in(file);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// A layout whose system prefix is a folder of the test's own, so that what this machine has installed
// never changes an answer.
CommandLayout TestLayout(const fs::path& system_prefix) {
  // These are the places Install fills below a prefix, so a tree from Install(p, ...) is the
  // system's own copy when p is also passed as system_prefix.
  return {{"lib/zentrova", "share/zentrova"}, "bin/zentrova", system_prefix};
}

// The Exec line of the entry for `program`.
std::string ExecLine(const fs::path& program, const CommandLayout& layout) {
  const std::string entry = AutostartEntry(program, QStringLiteral("S"), QStringLiteral("S"), layout);
  // The leading line break ties the match to the start of a line, so a key that merely ends in
  // Exec, such as TryExec, is not taken.
  const std::size_t start = entry.find("\nExec=");
  if (start == std::string::npos) return {};
  // In "A\nExec=x\n" the match starts at 1 and the next line break is at 8, so 8 - 1 - 1 = 6
  // characters from position 2 give "Exec=x", without either line break.
  return entry.substr(start + 1, entry.find('\n', start + 1) - start - 1);
}

// An installed tree under `prefix`: the program in lib/zentrova and, unless `command` is empty, the
// command bin/zentrova as a relative link to `command` (relative to bin/).
fs::path Install(const fs::path& prefix, const std::string& command) {
  fs::create_directories(prefix / "lib" / "zentrova");
  fs::create_directories(prefix / "bin");
  const fs::path program = prefix / "lib" / "zentrova" / "Zentrova";
  testing::WriteFile(program, "program");
  // Gives the wrong-command case an existing file to link to, so that case is about a command that
  // starts another program and not about a broken link.
  testing::WriteFile(prefix / "lib" / "zentrova" / "Other", "another program");
  if (!command.empty()) fs::create_symlink(command, prefix / "bin" / "zentrova");
  return program;
}

// The cases with installed trees need real files and links, since the answer depends on where
// bin/zentrova leads. The later ones name programs that are not created here, as only the spelling
// of the path matters to them.
TEST(AutostartEntry, TheInstalledCopyByItsCommandEveryOtherByItsPathAsTheDesktopRulesRead) {
  testing::TempFolder work;
  const fs::path system = work / "usr";
  const fs::path installed = Install(system, "../lib/zentrova/Zentrova");
  const fs::path other_prefix = work / "opt";
  const fs::path installed_elsewhere = Install(other_prefix, "../lib/zentrova/Zentrova");
  const fs::path no_command = Install(work / "bare", "");
  const fs::path wrong_command = Install(work / "wrong", "../lib/zentrova/Other");
  // The byte 0xff never occurs in UTF-8, yet a Linux file name may hold it. The command's name
  // does not contain the prefix, so this copy is accepted where a path with such a byte is
  // refused.
  const fs::path not_utf8_prefix = work / "pre_\xff";
  const fs::path installed_not_utf8 = Install(not_utf8_prefix, "../lib/zentrova/Zentrova");
  const struct {
    const char* what;
    fs::path program, system_prefix;
    // For /opt/$HOME the Exec rules quote the argument and write \$HOME, then the file's escapes
    // double the backslash to \\$HOME. A single backslash in a path becomes two and then four. A
    // per cent sign is doubled once and needs no quotes.
    std::string exec;  // as the file holds it: the Exec rules' quoting, then the file's own escapes
  } cases[] = {
      {"installed in the system prefix", installed, system, "Exec=zentrova --tray"},
      {"installed elsewhere: its command is on no desktop's search path", installed_elsewhere, system,
       "Exec=" + installed_elsewhere.string() + " --tray"},
      {"the system prefix without the command", no_command, work / "bare",
       "Exec=" + no_command.string() + " --tray"},
      {"the system prefix's command starts another program", wrong_command, work / "wrong",
       "Exec=" + wrong_command.string() + " --tray"},
      {"the command needs no path, whatever the prefix's name", installed_not_utf8, not_utf8_prefix,
       "Exec=zentrova --tray"},
      {"a copy in a folder of its own", "/home/a/prog/Zentrova", system, "Exec=/home/a/prog/Zentrova --tray"},
      {"spaces", "/home/a/My Programs/Zentrova", system, "Exec=\"/home/a/My Programs/Zentrova\" --tray"},
      {"per cent", "/opt/100%/Zentrova", system, "Exec=/opt/100%%/Zentrova --tray"},
      {"dollar", "/opt/$HOME/Zentrova", system, "Exec=\"/opt/\\\\$HOME/Zentrova\" --tray"},
      {"double quote", "/opt/a\"b/Zentrova", system, "Exec=\"/opt/a\\\\\"b/Zentrova\" --tray"},
      {"single quote", "/opt/it's/Zentrova", system, "Exec=\"/opt/it's/Zentrova\" --tray"},
      {"backquote", "/opt/a`b/Zentrova", system, "Exec=\"/opt/a\\\\`b/Zentrova\" --tray"},
      {"backslash", "/opt/a\\b/Zentrova", system, "Exec=\"/opt/a\\\\\\\\b/Zentrova\" --tray"},
      {"Cyrillic", "/home/a/Сольванта/Zentrova", system, "Exec=/home/a/Сольванта/Zentrova --tray"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(ExecLine(c.program, TestLayout(c.system_prefix)), c.exec) << c.what;
  }
}

TEST(AutostartEntry, APathThatIsNotUtf8IsRefusedNamingTheFolder) {
  testing::TempFolder work;
  const struct {
    const char* what;
    // The path named ends with the first component that is not UTF-8: for a bad /opt/a\xd0
    // followed by /b/Zentrova, b is left out, and when the program's own name is bad the whole
    // path is named. The overlong case spells a slash (0x2f) in two bytes, and the surrogate case
    // would decode to U+D800.
    std::string program, named;
  } cases[] = {
      {"Latin-1 bytes", "/opt/prog_\xff\xfe_dir/Zentrova", "/opt/prog_\xff\xfe_dir"},
      {"a cut sequence", "/opt/a\xd0/b/Zentrova", "/opt/a\xd0"},
      {"an overlong slash", "/opt/a\xc0\xaf/Zentrova", "/opt/a\xc0\xaf"},
      {"a surrogate", "/opt/a\xed\xa0\x80/Zentrova", "/opt/a\xed\xa0\x80"},
      {"the program's own name", "/opt/prog/Zentrova\xff", "/opt/prog/Zentrova\xff"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    try {
      AutostartEntry(c.program, QStringLiteral("S"), QStringLiteral("S"), TestLayout(work.path()));
      // Reached only when nothing was thrown. The try block is written out because the error's
      // kind and path are checked too.
      ADD_FAILURE() << "no refusal";
    } catch (const AutostartError& error) {
      EXPECT_EQ(error.kind(), AutostartError::Kind::kNotUtf8);
      // Compares the raw bytes, since these names have no valid text form to convert to.
      EXPECT_EQ(error.path().native(), c.named);
    }
  }
  // The refusal in the person's language names the folder.
  for (const bool english : {true, false}) {
    // The folder can appear in the result only if the text has a place for it, so this also
    // catches a translation that lost its placeholder.
    const QString text = TextsFor(english).tray_autostart_not_utf8.arg(QStringLiteral("/opt/prog"));
    EXPECT_TRUE(text.contains(QStringLiteral("/opt/prog"))) << english;
    EXPECT_TRUE(text.contains(QStringLiteral("UTF-8"))) << english;
  }
}

TEST(AutostartFolder, TheXdgConfigFolderElseTheHomesConfig) {
  struct Case {
    const char *config, *home, *want;
  };
  // An empty string stands for a variable that is not set. An empty result means there is no
  // folder to use, and WriteAutostart refuses such a folder.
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

// This is the first of the two layers in an Exec line, so a dollar sign has one backslash here and
// two in the entry's text. A single quote makes the argument quoted without being escaped itself,
// and an empty argument becomes a pair of quotes so that it still counts as one.
TEST(QuoteExecArgument, QuotedAndEscapedAsTheDesktopEntryRulesRead) {
  struct Case {
    const char *argument, *want;
  };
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
  // The second layer, applied to an argument already quoted: its two backslashes become four and
  // the quotes stay as they are.
  EXPECT_EQ(EscapeDesktopString(QStringLiteral("\"/a\\\\b\"")), QStringLiteral("\"/a\\\\\\\\b\""));
}

// Only the first program is written as the bare command. The second lies outside the test's own
// system prefix, so it goes in by its path like the rest.
TEST(Autostart, WrittenValidAndRemovedForAwkwardProgramPaths) {
  testing::TempFolder work;
  const fs::path installed = Install(work / "usr", "../lib/zentrova/Zentrova");
  const std::string programs[] = {
      installed.string(), "/usr/lib/zentrova/Zentrova", "/home/a/My Programs/Zentrova",
      "/home/a/$x \"q\" `c` 100% back\\slash/Zentrova", "/home/a/Сольванта/Zentrova"};
  for (const std::string& program : programs) {
    SCOPED_TRACE(program);
    // A new home for each program, so the entry found is the one written in this turn.
    testing::TempFolder home;
    // Neither folder exists yet, so WriteAutostart has to create both.
    const std::filesystem::path folder = home.path() / "config" / "autostart";
    WriteAutostart(folder, AutostartEntry(std::filesystem::path(program), QStringLiteral("Solvanta"),
                                          QStringLiteral("Сольванта"), TestLayout(work / "usr")));
    ASSERT_TRUE(HasAutostart(folder));
    const std::filesystem::path entry = folder / kAutostartFileName;
    const std::string text = Read(entry);
    EXPECT_NE(text.find("[Desktop Entry]\n"), std::string::npos);
    // The line break in the search makes --tray the last word of its line.
    EXPECT_NE(text.find(" --tray\n"), std::string::npos) << "started hidden in the tray";
    QProcess validate;
    validate.start(QStringLiteral("desktop-file-validate"), {QFile::decodeName(entry.c_str())});
    // Fails as well when desktop-file-validate cannot be started, so the machine running the tests
    // must have it installed.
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
  // A raw line break would end the Exec line in the middle of the path. It is valid UTF-8, so the
  // check on encoding alone would let it through.
  EXPECT_THROW(AutostartEntry("/home/a/two\nlines/Zentrova", QStringLiteral("S"), QStringLiteral("S")),
               AutostartError);
  EXPECT_THROW(WriteAutostart({}, "x"), AutostartError);
  testing::TempFolder home;
  const std::filesystem::path file = home.path() / "plain";
  std::ofstream(file) << "a file where the folder would go";
  // The parent is a plain file, so the folder cannot be created whatever rights the tests run
  // with.
  EXPECT_THROW(WriteAutostart(file / "autostart", "x"), AutostartError);
}

}  // namespace
}  // namespace zentrova::app
