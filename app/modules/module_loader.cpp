/*
 * Turns a folder and a module name into one full path, loads that file through QLibrary and, if
 * asked, looks up a C symbol in it. Failures come back as false or null with a text in `error`,
 * which is left untouched on success.
 */
#include "app/modules/module_loader.h"

#include <QFile>
#include <QLibrary>

namespace zentrova::modules {

namespace {

QString NativeName(const std::filesystem::path& path) { return QFile::decodeName(path.c_str()); }

// A library for the module's full path. No unloading: objects the module made may outlive any caller.
bool Load(QLibrary& library, const std::filesystem::path& file, QString* error) {
  std::error_code ignored;
  // Checked first because QLibrary may try variants of a name with other prefixes and suffixes;
  // this way only an existing file at the exact path is loaded. The error_code overload makes an
  // unreadable path a plain false instead of an exception.
  if (!std::filesystem::is_regular_file(file, ignored)) {
    if (error) *error = QStringLiteral("%1: no such file").arg(NativeName(file));
    return false;
  }
  library.setFileName(NativeName(file));
  if (library.load()) return true;
  if (error) *error = library.errorString();
  return false;
}

}  // namespace

std::filesystem::path ModuleFile(const std::filesystem::path& folder, std::string_view name) {
#ifdef _WIN32
  constexpr std::string_view kSuffix = ".dll";
#else
  constexpr std::string_view kSuffix = ".so";
#endif
  return folder / (std::string(name) + std::string(kSuffix));
}

bool LoadModule(const std::filesystem::path& folder, std::string_view name, QString* error) {
  QLibrary library;
  return Load(library, ModuleFile(folder, name), error);
}

void* ModuleEntry(const std::filesystem::path& folder, std::string_view name, const char* symbol, QString* error) {
  // Destroying this local object does not unload the module, so the returned entry point stays
  // valid.
  QLibrary library;
  const std::filesystem::path file = ModuleFile(folder, name);
  if (!Load(library, file, error)) return nullptr;
  QFunctionPointer entry = library.resolve(symbol);
  if (!entry && error) *error = QStringLiteral("%1: no entry point %2").arg(NativeName(file), QLatin1String(symbol));
  // The caller must cast the pointer back to the exact function type of the symbol, such as
  // MakeAudioPlayerEntry, before calling it.
  return reinterpret_cast<void*>(entry);
}

}  // namespace zentrova::modules
