#pragma once
// Manual pages and --help texts read as a reader does: which options a text names, which options the
// OPTIONS section of a roff page documents, and a command's output.

#include <filesystem>
#include <set>
#include <string>

namespace zentrova::testing {

using Options = std::set<std::string>;

// Runs a command through /bin/sh; its standard output, and its exit status in `status` (-1 when it did
// not end normally).
std::string CommandOutput(const std::string& command, int& status);

// A word for the shell, in single quotes.
std::string ShellQuoted(const std::string& word);

// The whole file; empty when it cannot be read.
std::string ReadWholeFile(const std::filesystem::path& path);

// Every option a text names: a word of one or two dashes and lower-case letters that starts after a
// blank, a bracket, a bar or a parenthesis ("YYYY-MM-DD" and "day's" are no options).
Options OptionsIn(const std::string& text);

// The options a manual page in roff documents: the bold words that open the entries of its OPTIONS section.
Options OptionsOfPage(const std::string& roff);

}  // namespace zentrova::testing
