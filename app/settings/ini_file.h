#pragma once
// A small initialisation file with the semantics of the Windows profile functions, which the settings
// file keeps: section and key names are matched without regard to case; the first of duplicate sections
// or keys is the one read and the one replaced; a written key replaces its old value in place, or is added
// after the last key of its section, or comes with a new section at the end of the file; nothing is ever
// deleted, and every other byte (other sections and keys, comments, blank lines, line endings, even bytes
// that are no text) stays as it was. Text is UTF-8.
//
// Every write reads the file as it is now, and replaces it as a whole through a temporary file in the same
// folder that is flushed to disk and renamed over the old one, so that the file is never half-written.
// Nothing is cached between calls: each read and each write sees the file as it is then.
// Main thread only, like the rest of the settings.

#include <QAnyStringView>
#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <filesystem>
#include <optional>
#include <utility>
#include <vector>

#include "app/settings/settings_error.h"

namespace zentrova::app {

// A key line as the file holds it: its name and its value (blanks around each removed), UTF-8 or not.
struct IniKey {
  QByteArray name;
  QByteArray value;
};

// The keys of one reading of the file.
class IniValues {
 public:
  IniValues() = default;
  explicit IniValues(QByteArray content) : content_(std::move(content)) {}

  // The value with the blanks around it removed; nullopt when the section or the key is missing.
  std::optional<QString> ReadString(QAnyStringView section, QAnyStringView key) const;
  // nullopt also when the value is no integer (see ParseIniInteger).
  std::optional<int> ReadInteger(QAnyStringView section, QAnyStringView key) const;
  // Any integer other than 0 is true.
  std::optional<bool> ReadBool(QAnyStringView section, QAnyStringView key) const;
  // Every key of the first `section`, in the file's order, duplicates included: one pass over the file.
  std::vector<IniKey> SectionKeys(QAnyStringView section) const;

 private:
  QByteArray content_;
};

class IniFile {
 public:
  // Larger files are no settings file of ours: they read as empty and are never rewritten, so that a
  // stray huge file costs neither time nor memory and loses nothing.
  static constexpr qsizetype kMaxBytes = 4 * 1024 * 1024;

  // The path is made absolute now, so that messages name the full path.
  explicit IniFile(const std::filesystem::path& path);

  const std::filesystem::path& Path() const { return path_; }

  // The file as it is now. A missing file, or one that cannot be read as settings (a folder, a pipe, a
  // device, unreadable, too large), has no keys.
  IniValues Read() const;
  // True when a regular file is at the path but is larger than kMaxBytes: it is then neither read nor
  // written.
  bool TooLarge() const;
  // Each of these reads the file anew.
  std::optional<QString> ReadString(QAnyStringView section, QAnyStringView key) const {
    return Read().ReadString(section, key);
  }
  std::optional<int> ReadInteger(QAnyStringView section, QAnyStringView key) const {
    return Read().ReadInteger(section, key);
  }
  std::optional<bool> ReadBool(QAnyStringView section, QAnyStringView key) const {
    return Read().ReadBool(section, key);
  }

  // Writes one key at once. Blanks around a value are not part of it, as with the profile functions: a
  // value written with them reads back without. Throws SettingsError("Unable to write to <full path>") when
  // the file cannot be read as it is, cannot be replaced, is read-only, or would grow beyond kMaxBytes; the
  // file then stays as it was. Missing folders on the way are created (owner access only). REQUIRES: no line
  // break in `section`, `key` or `value`; no "]" in `section`; `key` not empty, without "=", blanks around
  // it, or a leading "[" or ";" (else throws std::invalid_argument).
  void WriteString(QAnyStringView section, QAnyStringView key, QStringView value);
  // Several keys of one section in one replacement of the file, in order, under the rules of
  // WriteString: all of them are written, or none.
  void WriteStrings(QAnyStringView section, const std::vector<std::pair<QString, QString>>& keys);
  void WriteInteger(QAnyStringView section, QAnyStringView key, int value);
  // "1" or "0".
  void WriteBool(QAnyStringView section, QAnyStringView key, bool value);

 private:
  [[noreturn]] void ThrowUnableToWrite() const;

  std::filesystem::path path_;
};

// Decimal text with an optional sign, or "0x"/"0X" and hexadecimal digits; nullopt for anything else,
// including values outside the range of int.
std::optional<int> ParseIniInteger(QStringView text);

// The editing rules on the bytes of a file, with UTF-8 names and values.
// The raw value (blanks around it removed) of the first `key` in the first `section`, or nullopt.
std::optional<QByteArray> FindIniValue(QByteArrayView content, QByteArrayView section, QByteArrayView key);
// Every key line of the first `section`, in order.
std::vector<IniKey> IniSectionKeys(QByteArrayView content, QByteArrayView section);
// `content` with `key` set to `value`; new lines take the file's dominant line ending ("\n" for a file
// without any).
QByteArray SetIniValue(QByteArrayView content, QByteArrayView section, QByteArrayView key,
                       QByteArrayView value);

}  // namespace zentrova::app
