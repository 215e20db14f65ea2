/*
 * Runs commands through a pipe and picks option names out of help text and roff source by regular
 * expression, gathering them in sets so that repeats count once.
 */
#include "tests/support/manual_pages.h"

#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <fstream>
#include <regex>
#include <sstream>

namespace zentrova::testing {

std::string CommandOutput(const std::string& command, int& status) {
  std::string out;
  FILE* pipe = ::popen(command.c_str(), "r");
  if (pipe == nullptr) {
    status = -1;
    return out;
  }
  std::array<char, 4096> buffer{};
  std::size_t n = 0;
  while ((n = std::fread(buffer.data(), 1, buffer.size(), pipe)) > 0) out.append(buffer.data(), n);
  const int raw = ::pclose(pipe);
  // pclose gives a wait status, not the exit code: on Linux, exit code 2 arrives as 512 until
  // WEXITSTATUS unpacks it.
  status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
  return out;
}

std::string ShellQuoted(const std::string& word) {
  std::string quoted = "'";
  // Nothing can be escaped inside single quotes, so each quote closes the string, adds \' and
  // reopens it: it's becomes 'it'\''s'.
  for (const char c : word) quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return quoted + "'";
}

std::string ReadWholeFile(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

Options OptionsIn(const std::string& text) {
  // Group 1 leaves out the character before the dashes: [--help|-h] gives --help and -h.
  static const std::regex option(R"((?:^|[\s\[|(])(--?[a-z][a-z-]*))");
  Options found;
  for (auto it = std::sregex_iterator(text.begin(), text.end(), option); it != std::sregex_iterator(); ++it)
    found.insert((*it)[1]);
  return found;
}

Options OptionsOfPage(const std::string& roff) {
  static const std::regex bold(R"(\\fB(--?[a-z][a-z-]*)\\fR)");
  Options found;
  std::istringstream lines(roff);
  std::string line;
  bool in_options = false;
  while (std::getline(lines, line)) {
    if (line.rfind(".SH", 0) == 0) in_options = line == ".SH OPTIONS";
    // An entry line such as \fB-h\fR, \fB--help\fR gives both names; a line that opens otherwise
    // is passed over.
    if (!in_options || line.rfind("\\fB-", 0) != 0) continue;
    for (auto it = std::sregex_iterator(line.begin(), line.end(), bold); it != std::sregex_iterator(); ++it)
      found.insert((*it)[1]);
  }
  return found;
}

}  // namespace zentrova::testing
