// The program's own command line: the switches it reads, `zentrova --help` in both languages (also with no
// display), a switch it does not know refused before it starts, and its manual page documenting exactly
// the switches the program has.
#include <gtest/gtest.h>

#include <QString>
#include <QStringList>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "app/session/command_line.h"
#include "tests/support/manual_pages.h"

namespace zentrova::app {
namespace {

namespace fs = std::filesystem;
using testing::CommandOutput;
using testing::Options;
using testing::ShellQuoted;

// Each row gives the whole argument list with the program's name first, and the switches are read
// from the second entry on. A switch has to match as a whole, so "--trayx" and "-tray" both come
// back as unknown. When several arguments are unknown, the first one is reported: "picture.png"
// hides "--bogus".
TEST(ReadCommandLine, KnowsItsSwitchesAfterTheProgramsName) {
  struct Case {
    QStringList arguments;
    bool in_tray;
    bool help;
    // Empty when nothing unknown is expected. The row with an empty argument expects the same, so
    // an empty argument does not show up here as a switch.
    const char* unknown;
  };
  const Case cases[] = {
      {{"Zentrova"}, false, false, ""},
      {{"Zentrova", "--tray"}, true, false, ""},
      {{"Zentrova", "--help"}, false, true, ""},
      {{"Zentrova", "--tray", "--help"}, true, true, ""},
      {{"--tray"}, false, false, ""},  // the program's own name is no switch
      {{"Zentrova", "--trayx"}, false, false, "--trayx"},
      {{"Zentrova", "-tray"}, false, false, "-tray"},
      {{"Zentrova", "picture.png", "--bogus"}, false, false, "picture.png"},
      {{"Zentrova", "--tray", ""}, true, false, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.arguments.join(u' ').toStdString());
    const CommandLine line = ReadCommandLine(c.arguments);
    EXPECT_EQ(line.in_tray, c.in_tray);
    EXPECT_EQ(line.help, c.help);
    EXPECT_EQ(line.unknown, QString::fromUtf8(c.unknown));
  }
}

// Runs the built program through a shell, each time with an environment made from nothing, and
// hands back its output and exit status.
class ProgramCommandLine : public ::testing::Test {
 protected:
  void SetUp() override {
    const char* bin = std::getenv("ZENTROVA_BIN_DIR");
    const char* home = std::getenv("HOME");
    // Both variables must be set before a path or a string is made from them, since neither can be
    // built from a null pointer. A fatal failure in SetUp also keeps the test body from running.
    ASSERT_NE(bin, nullptr);
    ASSERT_NE(home, nullptr);
    program_ = (fs::path(bin) / "Zentrova").string();
    home_ = home;
  }

  // The program with exactly these variables (no display unless one is given) and `arguments`; standard
  // error joins the output when `with_errors`.
  std::string Run(const std::string& variables, const std::string& arguments, int& status,
                  bool with_errors = false) const {
    // "env -i" drops the caller's environment, so the language and display of the machine running
    // the suite cannot change the result. The paths are quoted, but `variables` and `arguments` go
    // in as they are, which lets one string hold several assignments separated by blanks.
    const std::string command = "env -i HOME=" + ShellQuoted(home_) + " PATH=/usr/bin:/bin " + variables +
                                " " + ShellQuoted(program_) + " " + arguments +
                                (with_errors ? " 2>&1" : " 2>/dev/null");
    return CommandOutput(command, status);
  }

  std::string program_;
  std::string home_;
};

TEST_F(ProgramCommandLine, HelpNamesEverySwitchInTheSystemsLanguageWithoutADisplay) {
  // Taken from the program's own list, so a switch added there without a line in the help fails
  // here, as does a help line for a switch that is gone.
  const Options switches(kProgramSwitches.begin(), kProgramSwitches.end());
  const struct {
    const char* lang;
    const char* opening;
  } languages[] = {{"LANG=C.UTF-8", "Usage: zentrova [--tray]"},
                   {"LANG=en_GB.UTF-8", "Usage: zentrova [--tray]"},
                   {"LANG=ru_RU.UTF-8", "Запуск: zentrova [--tray]"},
                   {"LANG=uk_UA.UTF-8", "Запуск: zentrova [--tray]"}};
  for (const auto& language : languages) {
    SCOPED_TRACE(language.lang);
    int status = -1;
    const std::string help = Run(language.lang, "--help", status);
    EXPECT_EQ(status, 0) << help;
    // Searching backwards from position 0 can match only at the very start, so nothing may be
    // printed before the usage line.
    EXPECT_EQ(help.rfind(language.opening, 0), 0u) << help;
    EXPECT_EQ(testing::OptionsIn(help), switches) << help;
  }
}

TEST_F(ProgramCommandLine, ASwitchItDoesNotKnowEndsItBeforeItStarts) {
  const struct {
    const char* lang;
    const char* said;
  } languages[] = {{"LANG=C.UTF-8", "zentrova: unknown option --bogus (see zentrova --help)"},
                   {"LANG=ru_RU.UTF-8", "zentrova: неизвестный параметр --bogus (см. zentrova --help)"}};
  for (const auto& language : languages) {
    SCOPED_TRACE(language.lang);
    int status = -1;
    // The offscreen platform needs no display, so status 2 cannot come from a missing one.
    // Standard error is joined in because the message is looked for in both streams.
    const std::string said =
        Run(std::string(language.lang) + " QT_QPA_PLATFORM=offscreen", "--bogus", status, true);
    EXPECT_EQ(status, 2) << said;
    EXPECT_NE(said.find(language.said), std::string::npos) << said;
  }
}

TEST(ProgramManualPage, DocumentsExactlyTheProgramsSwitches) {
  const std::string roff = testing::ReadWholeFile(ZENTROVA_MAN_PAGE);
  // Stops here when the text read is not the expected page, since comparing switches would then
  // say nothing useful.
  ASSERT_NE(roff.find(".TH \"zentrova\" \"1\""), std::string::npos) << roff;
  EXPECT_EQ(testing::OptionsOfPage(roff), Options(kProgramSwitches.begin(), kProgramSwitches.end()));
  EXPECT_EQ(roff.find("no options"), std::string::npos);
}

}  // namespace
}  // namespace zentrova::app
