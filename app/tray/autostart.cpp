/*
 * Builds the desktop entry that starts the program hidden in the tray, and writes, removes or
 * looks for it in a folder the caller passes in. AutostartFolder picks that folder and may return
 * an empty path: writing then throws, removing does nothing and looking answers false. The entry's
 * text is escaped in two layers, first for the Exec line, then for the file's strings.
 */
#include "app/tray/autostart.h"

#include <QDir>
#include <QFile>
#include <cerrno>
#include <cstring>
#include <system_error>

#include "platform/file_replace.h"

namespace zentrova::app {

std::filesystem::path AutostartFolder(const QString& xdg_config_home, const QString& home) {
  // The XDG rules ignore a relative $XDG_CONFIG_HOME.
  if (!xdg_config_home.isEmpty() && QDir::isAbsolutePath(xdg_config_home))
    return std::filesystem::path(QFile::encodeName(xdg_config_home).toStdString()) / "autostart";
  if (!home.isEmpty() && QDir::isAbsolutePath(home))
    return std::filesystem::path(QFile::encodeName(home).toStdString()) / ".config" / "autostart";
  return {};
}

bool StartInTrayRequested(const QStringList& arguments) {
  // mid(1) drops the program's name, so a program that is itself called "--tray" does not count as
  // a request.
  return arguments.mid(1).contains(QLatin1String(kStartInTraySwitch));
}

// The path `/opt/my app/50%` comes out as `"/opt/my app/50%%"`. A backslash is doubled here and
// again by EscapeDesktopString, so one in a path ends up as four in the file.
QString QuoteExecArgument(const QString& argument) {
  static const QString kReserved = QStringLiteral(" \t\n\"'\\><~|&;$*?#()`");
  bool quote = argument.isEmpty();
  for (const QChar c : argument)
    if (kReserved.contains(c)) quote = true;
  QString out;
  if (quote) out += u'"';
  for (const QChar c : argument) {
    if (quote && (c == u'"' || c == u'`' || c == u'$' || c == u'\\')) out += u'\\';
    out += c;
    if (c == u'%') out += u'%';  // a field code otherwise
  }
  if (quote) out += u'"';
  return out;
}

QString EscapeDesktopString(const QString& value) {
  QString out;
  for (const QChar c : value) {
    if (c == u'\\') out += u'\\';
    out += c;
  }
  return out;
}

std::string AutostartEntry(const std::filesystem::path& program, const QString& name_en,
                           const QString& name_ru) {
  const QString path = QFile::decodeName(program.c_str());
  // Quoting would let a line break through, and the rest of the path would then be read as further
  // lines of the entry.
  for (const QChar c : path) {
    if (c.category() == QChar::Other_Control)
      throw AutostartError(program,
                           "the program's path holds a control character, which an autostart "
                           "entry cannot carry");
  }
  // The switch is added after the quoting, or path and switch would be read as one argument.
  const QString exec = QuoteExecArgument(path) + u' ' + QString::fromLatin1(kStartInTraySwitch);
  // One arg() call fills all three places in a single pass. Chained calls would also replace a
  // "%2" that came in with a name or the path.
  const QString text =
      QStringLiteral(
          "[Desktop Entry]\n"
          "Type=Application\n"
          "Name=%1\n"
          "Name[ru]=%2\n"
          "Exec=%3\n"
          "Icon=zentrova\n"
          "Terminal=false\n"
          "X-GNOME-Autostart-enabled=true\n")
          .arg(EscapeDesktopString(name_en), EscapeDesktopString(name_ru), EscapeDesktopString(exec));
  return text.toStdString();
}

void WriteAutostart(const std::filesystem::path& folder, const std::string& entry) {
  if (folder.empty()) throw AutostartError(folder, "the system names no configuration folder");
  if (!platform::MakeFolders(folder)) throw AutostartError(folder, "the folder cannot be created");
  int error = 0;
  if (!platform::ReplaceFile(folder / kAutostartFileName, entry, &error))
    throw AutostartError(folder / kAutostartFileName,
                         error != 0 ? std::strerror(error) : "it is not writable");
}

void RemoveAutostart(const std::filesystem::path& folder) {
  if (folder.empty()) return;
  std::error_code error;
  // A missing file sets no error, so removing twice is fine and a real failure still throws.
  std::filesystem::remove(folder / kAutostartFileName, error);
  if (error) throw AutostartError(folder / kAutostartFileName, error.message());
}

bool HasAutostart(const std::filesystem::path& folder) {
  std::error_code error;
  return !folder.empty() && std::filesystem::is_regular_file(folder / kAutostartFileName, error);
}

}  // namespace zentrova::app
