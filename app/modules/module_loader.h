#pragma once
// The program's optional parts, built as modules beside the program and loaded when first needed: the
// sound output (the audio system's libraries), the help viewer (the help engine) and the Word document
// engine (zip and XML). Keeping them out of the program's own list of libraries keeps their loading and
// linking out of the program's start; the window's first paint needs none of them.
//
// A module is looked for only in the program's own folder, by its full path: nothing is searched for along
// library paths or in the current folder. A module, once loaded, stays loaded for the rest of the process.

#include <QString>
#include <filesystem>
#include <string_view>

namespace zentrova::modules {

inline constexpr std::string_view kAudioModule = "zentrova-audio";
inline constexpr std::string_view kHelpModule = "zentrova-help";
inline constexpr std::string_view kWordModule = "zentrova-word";

// The module's file in `folder`: "<folder>/<name>.so" ("<name>.dll" on Windows).
std::filesystem::path ModuleFile(const std::filesystem::path& folder, std::string_view name);

// Loads the module `name` from `folder` (once per process) and returns its entry point `symbol`. Null
// when the file is missing, cannot be loaded or lacks the entry point; `error` (when given) then says
// which file and why.
void* ModuleEntry(const std::filesystem::path& folder, std::string_view name, const char* symbol,
                  QString* error = nullptr);

// Loads the module without asking for an entry point, for loading ahead on a worker thread; true when
// it is loaded. Safe to call from any thread.
bool LoadModule(const std::filesystem::path& folder, std::string_view name, QString* error = nullptr);

}  // namespace zentrova::modules
