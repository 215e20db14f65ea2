// zentrova-calc's manual page and bash completion against the tool itself: the page documents, and the
// completion offers, exactly the options that `zentrova-calc --help` lists.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "tests/support/manual_pages.h"

namespace {

namespace fs = std::filesystem;
using zentrova::testing::CommandOutput;
using zentrova::testing::Options;
using zentrova::testing::OptionsIn;
using zentrova::testing::OptionsOfPage;
using zentrova::testing::ReadWholeFile;
using zentrova::testing::ShellQuoted;

// Runs the tool's --help before each test and keeps the options parsed from that text as the
// yardstick for the rest. One test pins five known options in that set, so that a misparsed list
// cannot make the comparisons agree by accident. The others compare the set with the roff page and
// with what bash offers when the registered completion function is really called. ZENTROVA_BIN_DIR
// must name the folder of the binary; a failed assertion in SetUp keeps the test body from
// running.
class CalcDocumentationTest : public ::testing::Test {
 protected:
  void SetUp() override {
    const char* bin = std::getenv("ZENTROVA_BIN_DIR");
    ASSERT_NE(bin, nullptr) << "ZENTROVA_BIN_DIR is not set";
    int status = 0;
    help_ = CommandOutput(ShellQuoted((fs::path(bin) / "zentrova-calc").string()) + " --help", status);
    ASSERT_EQ(status, 0) << help_;
    help_options_ = OptionsIn(help_);
    ASSERT_FALSE(help_options_.empty()) << help_;
  }

  // What the completion function registered for zentrova-calc offers for the words typed so far (the last
  // one is the word being completed), one candidate a line.
  static Options Completions(const std::vector<std::string>& words) {
    // The command itself takes index 0, so the number of typed words is also the index of the last
    // one: --type, 3, --j make an array of four with COMP_CWORD 3.
    std::string array = "COMP_WORDS=(zentrova-calc";
    for (const std::string& word : words) array += " " + ShellQuoted(word);
    array += "); COMP_CWORD=" + std::to_string(words.size()) + ";";
    // The sed step takes the function's name from the -F part of the registration. The function
    // then gets the arguments bash would pass: command, current word, previous word. Exit codes 10
    // and 11 tell an unloadable file from a missing registration.
    const std::string script =
        "source " + ShellQuoted(ZENTROVA_BASH_COMPLETION) + " || exit 10; " + array +
        " function=$(complete -p zentrova-calc | sed -n 's/.* -F \\([^ ]*\\) .*/\\1/p');"
        " [ -n \"$function\" ] || exit 11; \"$function\" zentrova-calc \"${COMP_WORDS[COMP_CWORD]}\""
        " \"${COMP_WORDS[COMP_CWORD-1]}\"; printf '%s\\n' \"${COMPREPLY[@]}\"";
    int status = 0;
    const std::string out = CommandOutput("/bin/bash -c " + ShellQuoted(script) + " 2>&1", status);
    EXPECT_EQ(status, 0) << out;
    Options offered;
    std::istringstream lines(out);
    // With no candidates printf still prints one blank line; skipping it makes "no guess" an empty
    // set.
    for (std::string line; std::getline(lines, line);)
      if (!line.empty()) offered.insert(line);
    return offered;
  }

  std::string help_;
  Options help_options_;
};

TEST_F(CalcDocumentationTest, HelpListsTheOptionsTheToolTakes) {
  // A fixed point for the comparisons below: the list itself must hold the tool's options.
  for (const char* option : {"--at", "--forecast", "--batch", "--help", "-h"})
    EXPECT_EQ(help_options_.count(option), 1u) << option << " missing from:\n" << help_;
}

TEST_F(CalcDocumentationTest, ManualPageDocumentsEveryOptionOfTheHelp) {
  const std::string roff = ReadWholeFile(ZENTROVA_CALC_MAN_PAGE);
  ASSERT_NE(roff.find(".TH \"zentrova-calc\" \"1\""), std::string::npos) << roff;
  EXPECT_EQ(OptionsOfPage(roff), help_options_);
}

TEST_F(CalcDocumentationTest, CompletionOffersTheHelpsLongOptionsAndTheirValues) {
  Options long_options;
  // A match at position 0 is a prefix test, so -h is left out here.
  for (const std::string& option : help_options_)
    if (option.rfind("--", 0) == 0) long_options.insert(option);
  EXPECT_EQ(Completions({""}), long_options);
  EXPECT_EQ(Completions({"--"}), long_options);

  const struct {
    const char* name;
    std::vector<std::string> words;
    Options expected;
  } cases[] = {
      {"option by prefix", {"--fo"}, {"--forecast"}},
      {"after a value", {"--type", "3", "--j"}, {"--json"}},
      {"views", {"--view", ""}, {"all", "your", "birth"}},
      {"view by prefix", {"--view", "b"}, {"birth"}},
      {"storages", {"--storage", ""}, {"single", "double"}},
      {"types", {"--type", ""}, {"0", "1", "2", "3", "4", "5", "6"}},
      {"languages", {"--forecast", "7", "--type", "3", "--lang", ""}, {"en", "ru"}},
      {"no guess for a moment", {"--at", ""}, {}},
      {"no guess for a second birth", {"--birth", "1990-03-01T08:30", "--with", ""}, {}},
      {"no guess for a number of days", {"--forecast", ""}, {}},
      {"unknown prefix", {"--zz"}, {}},
  };
  for (const auto& c : cases) EXPECT_EQ(Completions(c.words), c.expected) << c.name;
}

}  // namespace
