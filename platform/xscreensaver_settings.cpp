#include "platform/xscreensaver_settings.h"

#include <optional>
#include <vector>

namespace zentrova::platform {
namespace {

struct Line {
  std::size_t begin;  // first character
  std::size_t end;    // one past the last character before the line ending
};

std::vector<Line> SplitLines(std::string_view text) {
  std::vector<Line> lines;
  std::size_t pos = 0;
  while (pos < text.size()) {
    const std::size_t newline = text.find('\n', pos);
    const std::size_t end = newline == std::string_view::npos ? text.size() : newline;
    lines.push_back({pos, end});
    pos = newline == std::string_view::npos ? text.size() : newline + 1;
  }
  return lines;
}

// A line without its line ending (a CR before the LF included).
std::string_view Content(std::string_view text, const Line& line) {
  std::string_view content = text.substr(line.begin, line.end - line.begin);
  if (!content.empty() && content.back() == '\r') content.remove_suffix(1);
  return content;
}

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

std::string_view Trim(std::string_view s) {
  while (!s.empty() && (IsBlank(s.front()) || s.front() == '\r')) s.remove_prefix(1);
  while (!s.empty() && (IsBlank(s.back()) || s.back() == '\r')) s.remove_suffix(1);
  return s;
}

// An odd number of backslashes at the end continues the value on the next line.
bool Continues(std::string_view content) {
  std::size_t count = 0;
  while (count < content.size() && content[content.size() - 1 - count] == '\\') ++count;
  return count % 2 == 1;
}

// The lines [first, last] of one resource.
struct Resource {
  std::size_t first, last;
};

// Every resource called `name`, in file order; comments and the lines that continue another value are
// skipped. XScreenSaver reads the bare name only ("*mode:" or "XScreenSaver.mode:" are not its settings).
std::vector<Resource> FindResources(std::string_view text, const std::vector<Line>& lines,
                                    std::string_view name) {
  std::vector<Resource> found;
  std::size_t i = 0;
  while (i < lines.size()) {
    const std::string_view content = Content(text, lines[i]);
    std::string_view head = content;
    while (!head.empty() && IsBlank(head.front())) head.remove_prefix(1);
    if (!head.empty() && (head.front() == '#' || head.front() == '!')) {
      ++i;
      continue;
    }
    std::size_t last = i;
    while (last + 1 < lines.size() && Continues(Content(text, lines[last]))) ++last;
    if (head.substr(0, name.size()) == name) {
      const std::string_view rest = Trim(head.substr(name.size()));
      if (!rest.empty() && rest.front() == ':') found.push_back(Resource{i, last});
    }
    i = last + 1;
  }
  return found;
}

// The last "programs" resource, if any.
std::optional<Resource> FindPrograms(std::string_view text, const std::vector<Line>& lines) {
  const std::vector<Resource> found = FindResources(text, lines, "programs");
  if (found.empty()) return std::nullopt;
  return found.back();
}

// The file's own line ending, taken from its first line: CRLF or LF.
std::string LineEnding(std::string_view text, const std::vector<Line>& lines) {
  return !lines.empty() && lines[0].end < text.size() && lines[0].end > lines[0].begin &&
                 text[lines[0].end - 1] == '\r'
             ? "\r\n"
             : "\n";
}

// `text` made ready for a new line at its end: its last line ended, and a value that the last line
// continues ended too, so that what follows is a resource of its own.
void EndLastLine(std::string& text, const std::vector<Line>& lines, std::string_view original,
                 const std::string& eol) {
  if (text.empty()) return;
  if (text.back() != '\n') text += eol;
  if (Continues(Content(original, lines.back()))) text += eol;
}

// The value of lines [first, upto] of a resource: continuation backslashes removed, the name dropped.
std::string ValueText(std::string_view text, const std::vector<Line>& lines, std::size_t first,
                      std::size_t upto) {
  std::string value;
  for (std::size_t k = first; k <= upto; ++k) {
    std::string_view content = Content(text, lines[k]);
    if (k == first) content.remove_prefix(content.find(':') + 1);
    if (Continues(content)) content.remove_suffix(1);
    value += content;
  }
  return value;
}

// The program an entry runs: its first word after the disabled mark, the visual and the display name.
std::string FirstWord(std::string_view entry) {
  entry = Trim(entry);
  if (!entry.empty() && entry.front() == '-') entry = Trim(entry.substr(1));
  std::size_t token_end = 0;
  while (token_end < entry.size() && !IsBlank(entry[token_end])) ++token_end;
  if (token_end > 1 && entry[token_end - 1] == ':') {
    bool visual = true;
    for (std::size_t k = 0; k + 1 < token_end; ++k) {
      const char c = entry[k];
      visual = visual && ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') ||
                          c == '-' || c == '_');
    }
    if (visual) entry = Trim(entry.substr(token_end));
  }
  if (!entry.empty() && entry.front() == '"') {
    const std::size_t close = entry.find('"', 1);
    entry = close == std::string_view::npos ? std::string_view() : Trim(entry.substr(close + 1));
  }
  if (!entry.empty() && entry.front() == '\'') {
    const std::size_t close = entry.find('\'', 1);
    if (close != std::string_view::npos) return std::string(entry.substr(1, close - 1));
  }
  std::size_t end = 0;
  while (end < entry.size() && !IsBlank(entry[end])) ++end;
  return std::string(entry.substr(0, end));
}

std::vector<std::string_view> Entries(std::string_view value) {
  std::vector<std::string_view> entries;
  std::size_t pos = 0;
  while (true) {
    const std::size_t separator = value.find("\\n", pos);
    entries.push_back(value.substr(pos, separator == std::string_view::npos ? value.npos : separator - pos));
    if (separator == std::string_view::npos) break;
    pos = separator + 2;
  }
  return entries;
}

bool EndsWithSeparator(std::string_view value) {
  value = Trim(value);
  return value.empty() || (value.size() >= 2 && value.substr(value.size() - 2) == "\\n");
}

// One entry as XScreenSaver's settings program lays it out: the command after four tabs, padded with
// tabs to column 72, then the separator.
std::string EntryLine(std::string_view command) {
  std::string line = "\t\t\t\t";
  line += command;
  std::size_t column = 32 + command.size();
  if (column < 72) {
    while (column < 72) {
      line += '\t';
      column = (column / 8 + 1) * 8;
    }
    line += "    ";
  } else {
    line += ' ';
  }
  line += "\\n";
  return line;
}

}  // namespace

std::string XScreenSaverCommand(const std::filesystem::path& installed_file) {
  std::string program;
  if (installed_file.parent_path() == std::filesystem::path(kXScreenSaverProgramsFolder)) {
    program = installed_file.filename().string();
  } else {
    program = installed_file.string();
  }
  bool plain = !program.empty();
  for (const char c : program) {
    plain = plain && ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') ||
                      c == '/' || c == '.' || c == '_' || c == '+' || c == '-');
  }
  if (!plain) {
    std::string quoted = "'";
    for (const char c : program) quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
    program = quoted + "'";
  }
  return program + " --root";
}

std::optional<std::size_t> XScreenSaverEntryIndex(std::string_view settings, std::string_view command) {
  const std::vector<Line> lines = SplitLines(settings);
  const std::optional<Resource> programs = FindPrograms(settings, lines);
  const std::string wanted = FirstWord(command);
  if (!programs || wanted.empty()) return std::nullopt;
  const std::string value = ValueText(settings, lines, programs->first, programs->last);
  std::size_t index = 0;
  for (const std::string_view entry : Entries(value)) {
    const std::string program = FirstWord(entry);
    if (program.empty()) continue;  // a blank entry is no line of the settings program's list
    if (program == wanted) return index;
    ++index;
  }
  return std::nullopt;
}

bool XScreenSaverListsCommand(std::string_view settings, std::string_view command) {
  return XScreenSaverEntryIndex(settings, command).has_value();
}

std::string SetXScreenSaverResource(std::string_view settings, std::string_view name,
                                    std::string_view value) {
  const std::vector<Line> lines = SplitLines(settings);
  const std::vector<Resource> found = FindResources(settings, lines, name);
  std::string result;
  if (found.empty()) {
    // Laid out as XScreenSaver's settings program writes it: the value after tabs to column 16.
    const std::string eol = LineEnding(settings, lines);
    result = std::string(settings);
    EndLastLine(result, lines, settings, eol);
    result += name;
    result += ':';
    std::size_t column = name.size() + 1;
    do {
      result += '\t';
      column = (column / 8 + 1) * 8;
    } while (column < 16);
    result += value;
    result += eol;
    return result;
  }
  // Each one gets the value (XScreenSaver would read one of them), keeping its name, the blanks after
  // the colon and its line ending; the lines that continued an old value go with it.
  std::size_t copied = 0;
  for (const Resource& resource : found) {
    const Line& first = lines[resource.first];
    const std::string_view head = Content(settings, first);
    std::size_t prefix = head.find(':') + 1;
    while (prefix < head.size() && IsBlank(head[prefix])) ++prefix;
    result += settings.substr(copied, first.begin + prefix - copied);
    if (prefix == head.find(':') + 1) result += '\t';
    result += value;
    const Line& last = lines[resource.last];
    copied = last.begin + Content(settings, last).size();
  }
  result += settings.substr(copied);
  return result;
}

std::string AddXScreenSaverCommand(std::string_view settings, std::string_view command_only,
                                   std::string_view display_name) {
  // A display name in double quotes before the command, as XScreenSaver writes its own entries. The
  // name is ours; a quote or backslash in it could not be written, so such a name is left out.
  std::string entry;
  if (!display_name.empty() && display_name.find_first_of("\"\\\n") == std::string_view::npos) {
    entry = "\"" + std::string(display_name) + "\"  ";
  }
  entry += command_only;
  const std::string_view command = entry;
  const std::vector<Line> lines = SplitLines(settings);
  const std::string eol = LineEnding(settings, lines);
  const std::optional<Resource> programs = FindPrograms(settings, lines);
  std::string result;

  if (!programs) {
    result = std::string(settings);
    EndLastLine(result, lines, settings, eol);
    if (!result.empty()) result += eol;
    result += "programs:\t\t\t\t\t\t\t\t      \\" + eol;
    result += EntryLine(command) + "\\" + eol;
    result += eol;
    return result;
  }

  // Before the last line of the list that starts a new entry, so that no entry is split in two.
  for (std::size_t k = programs->last; k > programs->first; --k) {
    if (EndsWithSeparator(ValueText(settings, lines, programs->first, k - 1))) {
      result = std::string(settings.substr(0, lines[k].begin));
      result += EntryLine(command) + "\\" + eol;
      result += settings.substr(lines[k].begin);
      return result;
    }
  }
  // The list ends on its own line: that line continues into the new entry, which ends the list.
  const Line& last = lines[programs->last];
  const std::size_t content_end = last.begin + Content(settings, last).size();
  result = std::string(settings.substr(0, content_end));
  // A list cut off by the end of the file still ends in its continuation mark: it is written anew.
  if (Continues(Content(settings, last))) result.pop_back();
  result += EndsWithSeparator(ValueText(settings, lines, programs->first, programs->last)) ? "\\" : "\\n\\";
  result += eol + EntryLine(command);
  const std::string_view after = settings.substr(content_end);
  result += after.empty() ? std::string_view(eol) : after;
  return result;
}

std::string ChooseXScreenSaverCommand(std::string_view settings, std::string_view command,
                                      std::string_view display_name) {
  std::string text = XScreenSaverListsCommand(settings, command)
                         ? std::string(settings)
                         : AddXScreenSaverCommand(settings, command, display_name);
  const std::optional<std::size_t> index = XScreenSaverEntryIndex(text, command);
  if (!index) return text;  // a command without a program: nothing can be chosen
  text = SetXScreenSaverResource(text, "mode", "one");
  return SetXScreenSaverResource(text, "selected", std::to_string(*index));
}

}  // namespace zentrova::platform
