/*
 * Reads and edits settings text as raw bytes. ReadLine classifies one line and gives its offsets,
 * and Locate walks the lines to find a key or the spot where it would go. Lookups and SetIniValue
 * build on Locate, while IniSectionKeys makes its own pass. IniValues decodes text and numbers
 * from one snapshot; IniFile takes that snapshot from disk or, to write, edits a copy in memory
 * and then replaces the file. Since lines are kept as offsets, an edit splices around the other
 * bytes instead of rebuilding the file from a parsed form.
 */
#include "app/settings/ini_file.h"

#include <QDir>
#include <limits>
#include <stdexcept>
#include <string_view>

#include "platform/file_replace.h"

namespace zentrova::app {

namespace {

bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\r'; }

QByteArrayView Trimmed(QByteArrayView s) {
  qsizetype b = 0;
  qsizetype e = s.size();
  while (b < e && IsBlank(s[b])) ++b;
  while (e > b && IsBlank(s[e - 1])) --e;
  return s.sliced(b, e - b);
}

bool IsAscii(QByteArrayView s) {
  for (const char c : s)
    if (static_cast<unsigned char>(c) >= 0x80) return false;
  return true;
}

char AsciiLower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

// Names compare without regard to case, as the profile functions do; beyond ASCII by Unicode case folding.
bool SameName(QByteArrayView a, QByteArrayView b) {
  // Byte lengths can be compared only here: beyond ASCII, names that differ only in case may take
  // different numbers of bytes.
  if (IsAscii(a) && IsAscii(b)) {
    if (a.size() != b.size()) return false;
    for (qsizetype i = 0; i < a.size(); ++i)
      if (AsciiLower(a[i]) != AsciiLower(b[i])) return false;
    return true;
  }
  return QString::fromUtf8(a).compare(QString::fromUtf8(b), Qt::CaseInsensitive) == 0;
}

enum class LineKind { kOther, kSection, kKey };

// One line of the file as offsets into its bytes.
struct Line {
  qsizetype begin = 0;  // first byte
  qsizetype end = 0;    // end of the text, before the line ending
  qsizetype next = 0;   // first byte of the next line
  bool has_ending = false;
  bool crlf = false;
  LineKind kind = LineKind::kOther;
  // Both views point into the content given to ReadLine, so a Line must not outlive those bytes.
  QByteArrayView name;        // section or key name, blanks removed
  qsizetype value_begin = 0;  // kKey: first byte after "=" and the blanks that follow it
  QByteArrayView value;       // kKey: the value, blanks removed
};

Line ReadLine(QByteArrayView content, qsizetype begin) {
  Line line;
  line.begin = begin;
  const qsizetype newline = content.indexOf('\n', begin);
  if (newline < 0) {
    // The last line may lack a newline; setting next to the size ends the loops that step by it.
    line.end = line.next = content.size();
  } else {
    line.has_ending = true;
    line.next = newline + 1;
    // The first test keeps an empty first line from looking at the byte before the content.
    line.crlf = newline > begin && content[newline - 1] == '\r';
    line.end = line.crlf ? newline - 1 : newline;
  }

  // A byte-order mark belongs to no line's text.
  qsizetype s = begin;
  if (begin == 0 && content.startsWith("\xEF\xBB\xBF")) s = 3;
  while (s < line.end && (content[s] == ' ' || content[s] == '\t')) ++s;
  const QByteArrayView text = content.sliced(s, line.end - s);
  if (text.startsWith('[')) {
    const qsizetype close = text.indexOf(']');
    // A "[" line without "]" stays kOther, so it neither ends the current section nor counts as a
    // key, even when it holds "=".
    if (close > 0) {
      line.kind = LineKind::kSection;
      line.name = Trimmed(text.sliced(1, close - 1));
    }
    return line;
  }
  if (text.startsWith(';')) return line;
  const qsizetype equals = text.indexOf('=');
  if (equals < 0) return line;
  line.name = Trimmed(text.first(equals));
  if (line.name.isEmpty()) return line;
  line.kind = LineKind::kKey;
  // The offset is counted in the content, not in the text. For a first line "  Name = Ann", s is 2
  // and equals is 5, so v starts at 8 and moves past the blank to 9, where "Ann" begins.
  qsizetype v = s + equals + 1;
  while (v < line.end && (content[v] == ' ' || content[v] == '\t')) ++v;
  line.value_begin = v;
  line.value = Trimmed(content.sliced(v, line.end - v));
  return line;
}

// Where a key lives in the file, or where it would go.
struct Place {
  std::optional<Line> section;   // the first header of the section
  std::optional<Line> key;       // the first line of the key within that section
  std::optional<Line> last_key;  // the section's last key line
  qsizetype crlf_endings = 0;
  qsizetype lf_endings = 0;
};

// With count_endings false the walk stops at the key or at the header that ends the section. With
// it true the walk goes on to the end of the content, because the choice of line ending for new
// lines needs the count of both kinds.
Place Locate(QByteArrayView content, QByteArrayView section, QByteArrayView key, bool count_endings) {
  Place place;
  bool inside = false;
  for (qsizetype pos = 0; pos < content.size();) {
    const Line line = ReadLine(content, pos);
    pos = line.next;
    if (line.has_ending) ++(line.crlf ? place.crlf_endings : place.lf_endings);
    if (line.kind == LineKind::kSection) {
      if (inside) {
        inside = false;
        if (!count_endings) break;
      } else if (!place.section && SameName(line.name, section)) {
        place.section = line;
        inside = true;
      }
    } else if (inside && line.kind == LineKind::kKey) {
      // Only key lines move this mark, so comments and blank lines that follow the last key stay
      // behind an inserted one.
      place.last_key = line;
      if (!place.key && SameName(line.name, key)) {
        place.key = line;
        if (!count_endings) break;
      }
    }
  }
  return place;
}

bool HasLineBreak(QByteArrayView s) { return s.contains('\n') || s.contains('\r'); }

}  // namespace

std::optional<QByteArray> FindIniValue(QByteArrayView content, QByteArrayView section, QByteArrayView key) {
  const Place place = Locate(content, section, key, false);
  if (!place.key) return std::nullopt;
  return place.key->value.toByteArray();
}

std::vector<IniKey> IniSectionKeys(QByteArrayView content, QByteArrayView section) {
  std::vector<IniKey> keys;
  bool inside = false;
  bool seen = false;
  for (qsizetype pos = 0; pos < content.size();) {
    const Line line = ReadLine(content, pos);
    pos = line.next;
    if (line.kind == LineKind::kSection) {
      if (inside) break;
      if (!seen && SameName(line.name, section)) inside = seen = true;
    } else if (inside && line.kind == LineKind::kKey) {
      keys.push_back({line.name.toByteArray(), line.value.toByteArray()});
    }
  }
  return keys;
}

QByteArray SetIniValue(QByteArrayView content, QByteArrayView section, QByteArrayView key,
                       QByteArrayView value) {
  const Place place = Locate(content, section, key, true);
  // A tie takes "\n", which also covers content without any line ending.
  const QByteArrayView eol = place.crlf_endings > place.lf_endings ? "\r\n" : "\n";
  QByteArray result;
  result.reserve(content.size() + section.size() + key.size() + value.size() + 8);

  if (place.key) {
    // In place: everything up to the value and everything after the line's text stay as they were.
    result.append(content.first(place.key->value_begin));
    result.append(value);
    // Going on from the end of the line's text, not of the old value, drops blanks that stood
    // after that value and keeps the line ending.
    result.append(content.sliced(place.key->end));
    return result;
  }

  QByteArray line;
  line.append(key).append('=').append(value).append(eol);
  if (place.section) {
    // A section without keys gets the new line right under its header. Adding y=2 to section A of
    // "[A]\nx=1\n\n[B]\n" gives "[A]\nx=1\ny=2\n\n[B]\n", with the blank line still before [B].
    const Line& after = place.last_key ? *place.last_key : *place.section;
    result.append(content.first(after.next));
    // Without this, a last line "x=1" that has no ending would run together with the new key.
    if (!after.has_ending) result.append(eol);
    result.append(line);
    result.append(content.sliced(after.next));
    return result;
  }

  result.append(content);
  if (!content.isEmpty()) {
    if (!content.endsWith('\n')) result.append(eol);
    // A blank line sets the new section apart from what comes before it.
    const QByteArrayView text = content.endsWith('\n') ? content.chopped(1) : content;
    // When there is only one line, lastIndexOf gives -1 and the slice starts at 0. A "\r" left
    // over from a CRLF blank line is trimmed below, so that line counts as blank.
    const QByteArrayView last_line = text.sliced(text.lastIndexOf('\n') + 1);
    if (!Trimmed(last_line).isEmpty()) result.append(eol);
  }
  result.append('[').append(section).append(']').append(eol);
  result.append(line);
  return result;
}

std::optional<int> ParseIniInteger(QStringView text) {
  text = text.trimmed();
  bool negative = false;
  if (!text.isEmpty() && (text.front() == u'+' || text.front() == u'-')) {
    negative = text.front() == u'-';
    text = text.sliced(1);
  }
  int base = 10;
  // A bare "0x" stays decimal and is then refused at its "x". The sign is already gone, so "-0x10"
  // reads as -16.
  if (text.size() > 2 && text[0] == u'0' && (text[1] == u'x' || text[1] == u'X')) {
    base = 16;
    text = text.sliced(2);
  }
  if (text.isEmpty()) return std::nullopt;
  // This is 2147483648, one more than the largest int, because the smallest int has that
  // magnitude.
  constexpr long long kLimit = static_cast<long long>(std::numeric_limits<int>::max()) + 1;
  long long magnitude = 0;
  for (const QChar c : text) {
    const char16_t u = c.unicode();
    int digit = -1;
    if (u >= u'0' && u <= u'9')
      digit = u - u'0';
    else if (base == 16 && u >= u'a' && u <= u'f')
      digit = u - u'a' + 10;
    else if (base == 16 && u >= u'A' && u <= u'F')
      digit = u - u'A' + 10;
    if (digit < 0) return std::nullopt;
    magnitude = magnitude * base + digit;
    // Checking after each digit keeps the magnitude small enough that the next multiplication
    // cannot overflow, however long the text is.
    if (magnitude > kLimit) return std::nullopt;
  }
  // "-2147483648" is accepted, while "2147483648" and "0x80000000" are out of range.
  if (!negative && magnitude == kLimit) return std::nullopt;
  return static_cast<int>(negative ? -magnitude : magnitude);
}

std::optional<QString> IniValues::ReadString(QAnyStringView section, QAnyStringView key) const {
  const std::optional<QByteArray> raw =
      FindIniValue(content_, section.toString().toUtf8(), key.toString().toUtf8());
  if (!raw) return std::nullopt;
  // Bytes that are not UTF-8 become replacement characters here; a caller that must notice them
  // takes the raw bytes from SectionKeys.
  return QString::fromUtf8(*raw);
}

std::optional<int> IniValues::ReadInteger(QAnyStringView section, QAnyStringView key) const {
  const std::optional<QString> text = ReadString(section, key);
  return text ? ParseIniInteger(*text) : std::nullopt;
}

std::optional<bool> IniValues::ReadBool(QAnyStringView section, QAnyStringView key) const {
  const std::optional<int> value = ReadInteger(section, key);
  if (!value) return std::nullopt;
  // Words such as "true" never get here: they are no integers and give nullopt above.
  return *value != 0;
}

std::vector<IniKey> IniValues::SectionKeys(QAnyStringView section) const {
  return IniSectionKeys(content_, section.toString().toUtf8());
}

// An absolute path also keeps later reads and writes on the same file if the working directory
// changes.
IniFile::IniFile(const std::filesystem::path& path) : path_(std::filesystem::absolute(path)) {}

IniValues IniFile::Read() const {
  platform::SmallFile file = platform::ReadSmallFile(path_, static_cast<std::size_t>(kMaxBytes));
  // Every other state looks alike to the caller, who sees no keys and no error.
  if (file.state != platform::SmallFile::State::kRead) return IniValues();
  return IniValues(QByteArray::fromStdString(file.bytes));
}

bool IniFile::TooLarge() const {
  std::error_code error;
  const auto status = std::filesystem::status(path_, error);
  if (error || !std::filesystem::is_regular_file(status)) return false;
  const std::uintmax_t size = std::filesystem::file_size(path_, error);
  return !error && size > static_cast<std::uintmax_t>(kMaxBytes);
}

void IniFile::WriteString(QAnyStringView section, QAnyStringView key, QStringView value) {
  WriteStrings(section, {{key.toString(), value.toString()}});
}

void IniFile::WriteStrings(QAnyStringView section, const std::vector<std::pair<QString, QString>>& keys) {
  const QByteArray section_bytes = section.toString().toUtf8();
  // A "]" would end the name early when the header is read back, and a line break would split it.
  if (HasLineBreak(section_bytes) || section_bytes.contains(']'))
    throw std::invalid_argument("A settings key or value holds a character that the file cannot keep.");
  for (const auto& [key, value] : keys) {
    const QByteArray key_bytes = key.toUtf8();
    if (HasLineBreak(key_bytes) || key_bytes.contains('=') || Trimmed(key_bytes).size() != key_bytes.size() ||
        key_bytes.isEmpty() || key_bytes.startsWith('[') || key_bytes.startsWith(';') ||
        HasLineBreak(value.toUtf8()))
      throw std::invalid_argument("A settings key or value holds a character that the file cannot keep.");
  }

  const platform::SmallFile current = platform::ReadSmallFile(path_, static_cast<std::size_t>(kMaxBytes));
  // Read treats such a file as empty, but a write must refuse it, or the replacement would lose
  // what it holds.
  if (current.state == platform::SmallFile::State::kUnusable) ThrowUnableToWrite();
  QByteArray next = QByteArray::fromStdString(current.bytes);
  // Each key is applied to the result of the one before. A section added for the first key
  // therefore takes the later ones too, and a key given twice ends with its last value.
  for (const auto& [key, value] : keys) next = SetIniValue(next, section_bytes, key.toUtf8(), value.toUtf8());
  // A larger file would read back as empty from then on.
  if (next.size() > kMaxBytes) ThrowUnableToWrite();
  // Folders are made only after the checks above, so a refused write leaves none behind.
  if (current.state == platform::SmallFile::State::kMissing && !platform::MakeFolders(path_.parent_path()))
    ThrowUnableToWrite();
  if (!platform::ReplaceFile(path_,
                             std::string_view(next.constData(), static_cast<std::size_t>(next.size()))))
    ThrowUnableToWrite();
}

void IniFile::WriteInteger(QAnyStringView section, QAnyStringView key, int value) {
  WriteString(section, key, QString::number(value));
}

void IniFile::WriteBool(QAnyStringView section, QAnyStringView key, bool value) {
  WriteString(section, key, value ? u"1" : u"0");
}

void IniFile::ThrowUnableToWrite() const {
  const QString path = QString::fromStdU16String(path_.u16string());
  const std::string native = QDir::toNativeSeparators(path).toStdString();
  throw SettingsError("Unable to write to " + native, native);
}

}  // namespace zentrova::app
