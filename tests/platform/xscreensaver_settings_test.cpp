/*
 * Checks the text edits that put a saver into an XScreenSaver preferences file and select it
 * there. The functions under test take the file's contents as a string and return new contents or
 * a lookup result, so the tests compare whole strings and need no files. A command is first formed
 * from the installed path; that same command then serves to add the entry, to find it and to get
 * its index. The last test joins these steps: the entry is listed if absent, and its index is
 * written as the selected value. Line endings, continuation lines and unrelated settings must come
 * through unchanged.
 */
#include "platform/xscreensaver_settings.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace zentrova::platform {
namespace {

// The bare-name form of the command, which most tests use both to add the entry and to look it up.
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
// The first newline is the blank line that ends the continued programs value, because the head
// stops right after a backslash and newline. The second is an ordinary blank line.
constexpr char kTail[] =
    "\n"
    "\n"
    "pointerHysteresis:  10\n"
    "authWarningSlack:   20\n";

// The whole folder decides, not its ending: the same path below /tmp/root keeps its full form. A
// path with a space is put in single quotes for the shell. An apostrophe inside it closes the
// quotes, is escaped, and opens them again, so it's becomes it'\''s.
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

// Where the entry goes depends on how the list ends. After a closing blank line it is the last
// entry; if the final line still holds a command, it goes before that command, so the unfinished
// or unterminated end is left as it was. In the row with foo continued over two lines, it lands
// before foo rather than between its halves. A list on a single line is instead extended, gaining
// a separator and a continuation if it lacks them.
TEST(XScreenSaverSettingsTest, EntryIsAddedAndEveryOtherByteKept) {
  // The added backslash continues the value onto the next line. Rows where the entry ends the
  // value use kEntry without it, since a backslash there would pull the following setting into the
  // list.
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
  // The lookup is run on both sides, so a row also fails if the added entry cannot be found again
  // or if the input already counted as listing it.
  for (const auto& c : cases) {
    const std::string after = AddXScreenSaverCommand(c.before, kCommand);
    EXPECT_EQ(after, c.after) << c.name;
    EXPECT_FALSE(XScreenSaverListsCommand(c.before, kCommand)) << c.name;
    EXPECT_TRUE(XScreenSaverListsCommand(after, kCommand)) << c.name;
  }
}

// Only the program word of an entry is compared, after a leading dash, a visual such as "GL:" and
// a quoted name are passed over. Arguments do not matter, so "-root" or none at all still matches,
// while a longer name, another path or the name used as an argument does not.
TEST(XScreenSaverSettingsTest, ListedInAnyFormOfEntry) {
  // Places the entry between two others, so a match has to come from splitting the list properly
  // and not from its first or last position.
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
  // A quote, a backslash and a newline would each break the quoted form or the line structure of
  // the list. The result must equal the one made with no display name at all.
  for (const char* bad : {"Kal\"vimo", "Kal\\vimo", "Kal\nvimo"}) {
    const std::string plain = AddXScreenSaverCommand("", kCommand, bad);
    EXPECT_EQ(plain, AddXScreenSaverCommand("", kCommand)) << bad;
  }
}

// The quoted path contains a space, so the program word must be read with its quotes; cutting at
// the first space would leave only '/opt/my. The bare name does not match the full path, although
// both end in the same file name.
TEST(XScreenSaverSettingsTest, FullPathCommandsCompareWhole) {
  const std::string command = XScreenSaverCommand("/opt/my savers/zentrova-kalvimo");
  const std::string after = AddXScreenSaverCommand(std::string(kHead) + kTail, command);
  EXPECT_NE(after.find("\t\t\t\t'/opt/my savers/zentrova-kalvimo' --root"), std::string::npos);
  EXPECT_TRUE(XScreenSaverListsCommand(after, command));
  EXPECT_FALSE(XScreenSaverListsCommand(after, kCommand));
}

// The settings program numbers its list by the user's own entries, in their order, disabled ones and
// duplicates included, blank ones not; the system's entries that the list lacks come after them.
TEST(XScreenSaverSettingsTest, EntryIndexCountsTheUsersOwnEntries) {
  // The entries passed in end with a backslash and newline, so the extra newline becomes the blank
  // line that closes the value.
  const auto list = [](const std::string& entries) { return "programs: \\\n" + entries + "\n"; };
  const struct {
    const char* name;
    std::string settings;
    // Indexes start at zero, so an absent entry needs an empty optional to stay distinct from the
    // first place. In the row with a disabled and two GL entries, those take 0, 1 and 2 and the
    // saver gets 3; two blank entries after maze take no number, which leaves the saver at 1.
    std::optional<std::size_t> index;
  } cases[] = {
      {"first", list("  zentrova-kalvimo --root \\n\\\n  maze --root \\n\\\n"), 0},
      {"after_disabled_and_visual",
       list("-  maze --root \\n\\\n  GL: gears --root \\n\\\n- GL: pipes --root \\n\\\n"
            "  \"Kalvimo\"  zentrova-kalvimo --root \\n\\\n"),
       3},
      {"duplicates_count",
       list("  maze --root \\n\\\n  maze --root \\n\\\n  zentrova-kalvimo --root \\n\\\n"), 2},
      {"blank_entries_do_not",
       list("  maze --root \\n\\\n   \\n\\\n\\n\\\n  zentrova-kalvimo --root \\n\\\n"), 1},
      // An entry that XScreenSaver's settings program wrapped over three lines is one entry.
      {"wrapped_entry_before",
       list("\t\t     \"Long\"\t\t\\\n\t\t\t\t  /opt/long/name   \\\n\t\t\t\t  --root\t\\n\\\n"
            "  zentrova-kalvimo --root \\n\\\n"),
       1},
      {"first_of_two",
       list("  maze --root \\n\\\n  zentrova-kalvimo \\n\\\n  zentrova-kalvimo --root \\n\\\n"), 1},
      {"single_line_list", "programs: maze -root \\n zentrova-kalvimo --root\n", 1},
      {"not_listed", list("  maze --root \\n\\\n"), std::nullopt},
      {"no_list", "mode:\t\tone\n", std::nullopt},
      {"no_file", "", std::nullopt},
  };
  for (const auto& c : cases) EXPECT_EQ(XScreenSaverEntryIndex(c.settings, kCommand), c.index) << c.name;
}

// Replacing keeps the name, the blanks around the colon and the line ending, and swaps the rest of
// the value, continuation lines included. If nothing follows the colon, a tab is put in. When a
// name occurs twice, both values are changed, so it does not matter which one a reader takes. A
// setting that is missing is added at the end, padded to column 16: "mode:" is 5 characters and
// takes two tabs, "selected:" is 9 and takes one.
TEST(XScreenSaverSettingsTest, ResourceIsSetInPlaceOrAddedAtTheEnd) {
  const struct {
    const char* name;
    std::string before;
    const char* resource;
    const char* value;
    std::string after;
  } cases[] = {
      {"replaced", "timeout:\t0:10:00\nmode:\t\trandom\nlock:\tFalse\n", "mode", "one",
       "timeout:\t0:10:00\nmode:\t\tone\nlock:\tFalse\n"},
      {"blanks_before_the_colon_kept", "  selected :  -1\n", "selected", "7", "  selected :  7\n"},
      {"no_blank_after_the_colon", "mode:off\n", "mode", "one", "mode:\tone\n"},
      {"empty_value", "selected:\n", "selected", "3", "selected:\t3\n"},
      {"continued_value", "mode:\t\\\n  random\nlock:\tFalse\n", "mode", "one", "mode:\tone\nlock:\tFalse\n"},
      {"every_one_of_two", "mode:\tblank\nx: 1\nmode:\toff\n", "mode", "one",
       "mode:\tone\nx: 1\nmode:\tone\n"},
      {"crlf_kept", "mode:\t\trandom\r\nselected:\t-1\r\n", "selected", "12",
       "mode:\t\trandom\r\nselected:\t12\r\n"},
      {"last_line_without_newline", "mode:\t\trandom", "mode", "one", "mode:\t\tone"},
      {"added", "timeout:\t0:10:00\n", "mode", "one", "timeout:\t0:10:00\nmode:\t\tone\n"},
      {"added_long_name", "timeout:\t0:10:00\n", "selected", "0", "timeout:\t0:10:00\nselected:\t0\n"},
      {"added_to_empty", "", "mode", "one", "mode:\t\tone\n"},
      {"added_after_a_last_line_without_newline", "lock:\tFalse", "mode", "one",
       "lock:\tFalse\nmode:\t\tone\n"},
      {"added_crlf", "lock:\tFalse\r\n", "mode", "one", "lock:\tFalse\r\nmode:\t\tone\r\n"},
      // A value cut off by the end of the file would swallow the next line: a blank line ends it first.
      {"added_after_a_cut_off_value", "programs: \\\n  maze -root \\n\\\n", "mode", "one",
       "programs: \\\n  maze -root \\n\\\n\nmode:\t\tone\n"},
      // Only the bare name is XScreenSaver's own setting; these stay and the setting is added.
      {"other_names_untouched", "*mode:\t\toff\nXScreenSaver.mode: off\nmodel: x\n# mode: off\n", "mode",
       "one", "*mode:\t\toff\nXScreenSaver.mode: off\nmodel: x\n# mode: off\nmode:\t\tone\n"},
      {"inside_another_value", "textLiteral:\tsome \\\nmode: off\n", "mode", "one",
       "textLiteral:\tsome \\\nmode: off\nmode:\t\tone\n"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(SetXScreenSaverResource(c.before, c.resource, c.value), c.after) << c.name;
}

// Installing chooses the saver: listed unless it is, "mode" one and "selected" its place, whatever the
// person had chosen before; the rest of the file is kept.
TEST(XScreenSaverSettingsTest, ChoosingListsAndSelectsTheSaver) {
  // The longer text needs less padding than the plain entry: four tabs reach column 32, the quoted
  // name, two spaces and the command bring it to 66, and one tab reaches 72.
  const std::string entry = "\t\t\t\t\"Kalvimo\"  zentrova-kalvimo --root\t    \\n\\";
  // A full list as the settings program writes it: every program of the system's list, here forty.
  std::string full = "# XScreenSaver Preferences File\nmode:\t\trandom\nselected:\t-1\n\nprograms:\t\\\n";
  // Every third program is disabled and has a visual, so the expected index also shows that such
  // entries are counted. The programs take 0 to 39, which gives the added saver 40.
  for (int i = 0; i < 40; ++i)
    full +=
        (i % 3 == 0 ? "- GL: \t\t\t\thack" : "\t\t\t\thack") + std::to_string(i) + " --root\t\t\t    \\n\\\n";
  full += "\n\npointerHysteresis:  10\n";
  // Builds the expected text by finding the newline that ends the last program line, followed by
  // two blank lines. The entry is inserted just after that newline, before the blank line that
  // closes the list.
  const auto with_entry = [&](const std::string& settings) {
    const std::size_t at = settings.find("\n\n\npointerHysteresis");
    return settings.substr(0, at + 1) + entry + "\n" + settings.substr(at + 1);
  };
  // The saver is already here, disabled, between maze at 0 and qix at 2. The expected result keeps
  // the list from "programs" onward untouched, dash included, and only changes the selected value
  // from 5 to 1.
  const std::string listed =
      "mode:\toff\nselected:\t5\nprograms: \\\n  maze --root \\n\\\n-  zentrova-kalvimo --root \\n\\\n  qix "
      "--root \\n\\\n\n";
  // Settings already present change where they stand, while missing ones are appended. With no
  // file, the list therefore comes first, followed by mode and then selected; with only mode
  // present, the new list goes after it and selected after the list.
  const struct {
    const char* name;
    std::string before;
    std::string after;
  } cases[] = {
      {"no_file", "", "programs:\t\t\t\t\t\t\t\t      \\\n" + entry + "\n\nmode:\t\tone\nselected:\t0\n"},
      {"no_programs_list", "timeout:\t0:10:00\nmode:\t\trandom\n",
       "timeout:\t0:10:00\nmode:\t\tone\n\nprograms:\t\t\t\t\t\t\t\t      \\\n" + entry +
           "\n\nselected:\t0\n"},
      {"full_list_mode_random", full,
       with_entry("# XScreenSaver Preferences File\nmode:\t\tone\nselected:\t40" +
                  full.substr(full.find("\n\nprograms")))},
      {"mode_off", "mode:\t\toff\nprograms: \\\n  maze --root \\n\\\n  qix --root \\n\\\n\n",
       "mode:\t\tone\nprograms: \\\n  maze --root \\n\\\n  qix --root \\n\\\n" + entry +
           "\n\nselected:\t2\n"},
      {"mode_blank", "mode:\t\tblank\nselected:\t1\nprograms: \\\n  maze --root \\n\\\n\n",
       "mode:\t\tone\nselected:\t1\nprograms: \\\n  maze --root \\n\\\n" + entry + "\n\n"},
      {"crlf",
       "mode:\t\trandom\r\nselected:\t-1\r\nprograms: \\\r\n  maze --root \\n\\\r\n\r\nlock:\tFalse\r\n",
       "mode:\t\tone\r\nselected:\t1\r\nprograms: \\\r\n  maze --root \\n\\\r\n" + entry +
           "\r\n\r\nlock:\tFalse\r\n"},
      // Already listed (here disabled): the entry stays as the person left it and is selected where it is.
      {"already_listed", listed, "mode:\tone\nselected:\t1\n" + listed.substr(listed.find("programs"))},
  };
  for (const auto& c : cases) {
    const std::string after = ChooseXScreenSaverCommand(c.before, kCommand, kXScreenSaverDisplayName);
    EXPECT_EQ(after, c.after) << c.name;
    // Reads the number back from the result and compares it with the index lookup, so the two
    // cannot drift apart. The 10 skips "selected:" and its tab, and std::stoul stops at the line
    // ending. This relies on the rows having exactly one tab there.
    EXPECT_EQ(XScreenSaverEntryIndex(after, kCommand),
              std::stoul(after.substr(after.find("selected:\t") + 10)))
        << c.name;
    // Choosing again changes nothing.
    EXPECT_EQ(ChooseXScreenSaverCommand(after, kCommand, kXScreenSaverDisplayName), after) << c.name;
  }
}

}  // namespace
}  // namespace zentrova::platform
