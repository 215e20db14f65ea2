#include "platform/xscreensaver_settings.h"

#include <gtest/gtest.h>

#include <string>

namespace zentrova::platform {
namespace {

constexpr char kCommand[] = "zentrova-kalvimo --root";
// The entry as XScreenSaver's settings program lays it out: four tabs, the command, tabs to column 72.
constexpr char kEntry[] = "\t\t\t\tzentrova-kalvimo --root\t\t\t    \\n";

// The head and tail of a file as xscreensaver-settings 6 writes it.
constexpr char kHead[] =
    "# XScreenSaver Preferences File\n"
    "# Written by xscreensaver-settings 6.06 for user on Mon Dec 14 08:57:40 2026.\n"
    "# https://www.jwz.org/xscreensaver/\n"
    "\n"
    "timeout:\t0:10:00\n"
    "mode:\t\trandom\n"
    "selected:\t-1\n"
    "\n"
    "programs:\t\t\t\t\t\t\t\t      \\\n"
    "\t\t\t\tmaze --root\t\t\t\t    \\n\\\n"
    "- GL: \t\t\t\tsuperquadrics --root\t\t\t    \\n\\\n"
    "-\t\t\t\tnoseguy --root\t\t\t\t    \\n\\\n";
constexpr char kTail[] =
    "\n"
    "\n"
    "pointerHysteresis:  10\n"
    "authWarningSlack:   20\n";

TEST(XScreenSaverSettingsTest, CommandIsTheBareNameInXScreenSaversFolderElseTheFullPath) {
  const struct {
    const char* installed;
    const char* command;
  } cases[] = {
      {"/usr/libexec/xscreensaver/zentrova-kalvimo", "zentrova-kalvimo --root"},
      {"/tmp/root/usr/libexec/xscreensaver/zentrova-kalvimo",
       "/tmp/root/usr/libexec/xscreensaver/zentrova-kalvimo --root"},
      {"/opt/my savers/zentrova-kalvimo", "'/opt/my savers/zentrova-kalvimo' --root"},
      {"/opt/it's/zentrova-kalvimo", "'/opt/it'\\''s/zentrova-kalvimo' --root"},
  };
  for (const auto& c : cases) EXPECT_EQ(XScreenSaverCommand(c.installed), c.command) << c.installed;
}

TEST(XScreenSaverSettingsTest, EntryIsAddedAndEveryOtherByteKept) {
  const std::string entry = std::string(kEntry) + "\\";
  const struct {
    const char* name;
    std::string before;
    std::string after;
  } cases[] = {
      {"written_by_xscreensaver", std::string(kHead) + kTail, std::string(kHead) + entry + "\n" + kTail},
      {"new_file", "", "programs:\t\t\t\t\t\t\t\t      \\\n" + entry + "\n\n"},
      {"no_programs_list", "timeout:\t0:10:00\n",
       "timeout:\t0:10:00\n\nprograms:\t\t\t\t\t\t\t\t      \\\n" + entry + "\n\n"},
      {"no_programs_list_no_last_newline", "timeout:\t0:10:00",
       "timeout:\t0:10:00\n\nprograms:\t\t\t\t\t\t\t\t      \\\n" + entry + "\n\n"},
      {"programs_only_in_a_comment", "# programs: maze -root\n",
       "# programs: maze -root\n\nprograms:\t\t\t\t\t\t\t\t      \\\n" + entry + "\n\n"},
      // A programs line inside another value is part of that value, not a list of its own.
      {"programs_inside_another_value", "textLiteral:\tsome \\\nprograms: x\n",
       "textLiteral:\tsome \\\nprograms: x\n\nprograms:\t\t\t\t\t\t\t\t      \\\n" + entry + "\n\n"},
      {"one_line_list", "programs: maze -root\nlock: False\n",
       "programs: maze -root\\n\\\n" + std::string(kEntry) + "\nlock: False\n"},
      {"one_line_list_ending_in_separator", "programs: maze -root \\n\nlock: False\n",
       "programs: maze -root \\n\\\n" + std::string(kEntry) + "\nlock: False\n"},
      {"list_without_closing_blank_line", "programs: \\\n  maze -root \\n\\\n  qix -root \\n\nlock: False\n",
       "programs: \\\n  maze -root \\n\\\n" + entry + "\n  qix -root \\n\nlock: False\n"},
      // A command continued over two lines stays whole.
      {"command_over_two_lines", "programs: \\\n  maze -root \\n\\\n  foo -a \\\n    -b \\n\n",
       "programs: \\\n  maze -root \\n\\\n" + entry + "\n  foo -a \\\n    -b \\n\n"},
      {"list_cut_off_at_the_end", "programs: \\\n  maze -root \\n\\",
       "programs: \\\n" + entry + "\n  maze -root \\n\\"},
      {"empty_list_cut_off", "programs: \\", "programs: \\\n" + std::string(kEntry) + "\n"},
      {"crlf_file", "mode:\trandom\r\nprograms: \\\r\n  maze -root \\n\\\r\n\r\nlock: False\r\n",
       "mode:\trandom\r\nprograms: \\\r\n  maze -root \\n\\\r\n" + entry + "\r\n\r\nlock: False\r\n"},
  };
  for (const auto& c : cases) {
    const std::string after = AddXScreenSaverCommand(c.before, kCommand);
    EXPECT_EQ(after, c.after) << c.name;
    EXPECT_FALSE(XScreenSaverListsCommand(c.before, kCommand)) << c.name;
    EXPECT_TRUE(XScreenSaverListsCommand(after, kCommand)) << c.name;
  }
}

TEST(XScreenSaverSettingsTest, ListedInAnyFormOfEntry) {
  const auto list = [](const std::string& entry) {
    return "programs: \\\n  maze -root \\n\\\n" + entry + " \\n\\\n  qix -root \\n\\\n\n";
  };
  const struct {
    const char* name;
    std::string settings;
    bool listed;
  } cases[] = {
      {"enabled", list("zentrova-kalvimo --root"), true},
      {"disabled", list("-\t\t\t\tzentrova-kalvimo --root"), true},
      {"with_visual", list("  GL: \t\tzentrova-kalvimo -root"), true},
      {"disabled_with_visual_and_name", list("- default-n: \"Kalvimo\" zentrova-kalvimo"), true},
      {"single_line_list", "programs: zentrova-kalvimo --root\n", true},
      {"longer_name", list("zentrova-kalvimo2 --root"), false},
      {"other_path", list("/opt/zentrova-kalvimo --root"), false},
      {"as_an_argument", list("maze --program zentrova-kalvimo"), false},
      {"in_a_comment", "# programs: zentrova-kalvimo --root\n", false},
      {"in_another_value", "textProgram:\tzentrova-kalvimo --root\n", false},
      {"no_file", "", false},
  };
  for (const auto& c : cases) EXPECT_EQ(XScreenSaverListsCommand(c.settings, kCommand), c.listed) << c.name;
}

// The settings program shows the quoted name instead of the command's; the entry still counts as the
// saver's, and a name that cannot be written in quotes is left out.
TEST(XScreenSaverSettingsTest, DisplayNameIsQuotedBeforeTheCommand) {
  const std::string named =
      AddXScreenSaverCommand(std::string(kHead) + kTail, kCommand, kXScreenSaverDisplayName);
  EXPECT_NE(named.find("\t\t\t\t\"Kalvimo\"  zentrova-kalvimo --root"), std::string::npos) << named;
  EXPECT_TRUE(XScreenSaverListsCommand(named, kCommand));
  const std::string fresh = AddXScreenSaverCommand("", kCommand, kXScreenSaverDisplayName);
  EXPECT_NE(fresh.find("\"Kalvimo\"  zentrova-kalvimo --root"), std::string::npos) << fresh;
  EXPECT_TRUE(XScreenSaverListsCommand(fresh, kCommand));
  for (const char* bad : {"Kal\"vimo", "Kal\\vimo", "Kal\nvimo"}) {
    const std::string plain = AddXScreenSaverCommand("", kCommand, bad);
    EXPECT_EQ(plain, AddXScreenSaverCommand("", kCommand)) << bad;
  }
}

TEST(XScreenSaverSettingsTest, FullPathCommandsCompareWhole) {
  const std::string command = XScreenSaverCommand("/opt/my savers/zentrova-kalvimo");
  const std::string after = AddXScreenSaverCommand(std::string(kHead) + kTail, command);
  EXPECT_NE(after.find("\t\t\t\t'/opt/my savers/zentrova-kalvimo' --root"), std::string::npos);
  EXPECT_TRUE(XScreenSaverListsCommand(after, command));
  EXPECT_FALSE(XScreenSaverListsCommand(after, kCommand));
}

}  // namespace
}  // namespace zentrova::platform
