#include "app/session/autostart.h"

#include <QDir>
#include <QFile>
#include <QStringDecoder>
#include <cerrno>
#include <cstring>
#include <optional>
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

namespace {

// `bytes` as text when they are UTF-8 throughout (no overlong forms, no surrogates).
std::optional<QString> StrictUtf8(const std::string& bytes) {
  QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
  QString text = decoder(QByteArrayView(bytes.data(), static_cast<qsizetype>(bytes.size())));
  if (decoder.hasError()) return std::nullopt;
  return text;
}

}  // namespace

CommandLayout BuiltCommandLayout() { return {platform::BuiltLayout(), ZENTROVA_INSTALL_COMMAND, "/usr"}; }

QString AutostartCommand(const std::filesystem::path& program, const CommandLayout& layout) {
  namespace fs = std::filesystem;
  const fs::path folder = program.parent_path().lexically_normal();
  // An installed copy finds its companions away from its own folder: its prefix is above the programs'
  // folder. Only the system prefix's command is on every desktop's search path; elsewhere the bare name
  // would start nothing, or another copy.
  if (platform::CompanionFolder(program, layout.installed) != folder) {
    fs::path prefix = folder;
    for (const fs::path& part : layout.installed.program_dir.lexically_normal())
      if (!part.empty()) prefix = prefix.parent_path();
    const fs::path command = prefix / layout.command;
    std::error_code error;
    if (prefix == layout.system_prefix.lexically_normal() && fs::equivalent(command, program, error))
      return QFile::decodeName(command.filename().c_str());
  }
  // The desktop file is UTF-8: a path in another encoding cannot be written into it as it is, and any
  // other text would name another file. The first name that is not UTF-8 tells the person what to rename.
  if (!StrictUtf8(program.native())) {
    fs::path named;
    for (const fs::path& part : program) {
      named /= part;
      if (!StrictUtf8(part.native())) break;
    }
    throw AutostartError(named, "the program's path is not UTF-8", AutostartError::Kind::kNotUtf8);
  }
  return *StrictUtf8(program.native());
}

std::string AutostartEntry(const std::filesystem::path& program, const QString& name_en,
                           const QString& name_ru, const CommandLayout& layout) {
  const QString command = AutostartCommand(program, layout);
  for (const QChar c : command) {
    if (c.category() == QChar::Other_Control)
      throw AutostartError(program,
                           "the program's path holds a control character, which an autostart "
                           "entry cannot carry",
                           AutostartError::Kind::kControl);
  }
  const QString exec = QuoteExecArgument(command) + u' ' + QString::fromLatin1(kStartInTraySwitch);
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
  std::filesystem::remove(folder / kAutostartFileName, error);
  if (error) throw AutostartError(folder / kAutostartFileName, error.message());
}

bool HasAutostart(const std::filesystem::path& folder) {
  std::error_code error;
  return !folder.empty() && std::filesystem::is_regular_file(folder / kAutostartFileName, error);
}

}  // namespace zentrova::app
