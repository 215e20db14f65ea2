#pragma once
// The program's optional parts, built as modules beside the program and loaded when first needed: the
// sound output (the audio system's libraries), the help viewer (the help engine) and the Word document
// engine (zip and XML). Keeping them out of the program's own list of libraries keeps their loading and
// linking out of the program's start; the window's first paint needs none of them.
//
// A module is looked for only in the program's own folder, by its full path, byte for byte as the system
// gave it (any folder name works, UTF-8 or not): nothing is searched for along library paths or in the
// current folder. Before the dynamic loader sees the file, it is checked to be a whole shared library for
// this machine (platform/library_file.h), so that a file cut short is refused instead of crashing the
// process. A module loaded by ModuleEntry or LoadModule stays loaded for the rest of the process; one held
// by a LoadedModule is unloaded when the last holder ends.

#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>

#include "platform/library_file.h"

namespace zentrova::modules {

inline constexpr std::string_view kAudioModule = "zentrova-audio";
inline constexpr std::string_view kHelpModule = "zentrova-help";
inline constexpr std::string_view kWordModule = "zentrova-word";

// Why a module cannot be used: a kind and its facts. The sentence a person reads comes from
// ProblemText (app/modules/module_texts.h), in the person's language.
struct ModuleProblem {
  enum class Kind {
    kNone,
    kNotAbsolute,  // the folder is not a full path, so nothing is looked for in it
    kFile,         // the file is missing or damaged: `file_check` says how
    kNotLoaded,    // the dynamic loader refused it: `loader_message` (its own words)
    kNoEntry,      // it loaded but lacks the entry point `entry`
  };

  Kind kind = Kind::kNone;
  std::filesystem::path file;  // the module's file, as it was looked for
  platform::LibraryFileCheck file_check;
  std::string loader_message;
  std::string entry;
};

// Raised where a module that cannot be used ends a call; what() only names the file.
class ModuleError : public std::runtime_error {
 public:
  explicit ModuleError(ModuleProblem problem);
  const ModuleProblem& problem() const { return problem_; }

 private:
  ModuleProblem problem_;
};

// The module's file in `folder`: "<folder>/<name>.so".
std::filesystem::path ModuleFile(const std::filesystem::path& folder, std::string_view name);

// Loads the module `name` from `folder` (once per process) and returns its entry point `symbol`. Null
// when the module cannot be used; `problem` (when given) then says which file and why, and is reset to
// kNone on success.
void* ModuleEntry(const std::filesystem::path& folder, std::string_view name, const char* symbol,
                  ModuleProblem* problem = nullptr);

// Loads the module without asking for an entry point, for loading ahead on a worker thread; true when
// it is loaded. Safe to call from any thread.
bool LoadModule(const std::filesystem::path& folder, std::string_view name, ModuleProblem* problem = nullptr);

// A module held loaded for as long as this object lives, for a part a person opens and closes again (the
// help window, the Word engine): when the last holder of the module in the process ends, the module and
// the libraries only it needed are unloaded, and the heap that was freed goes back to the system.
// REQUIRES: nothing the module made outlives the object.
class LoadedModule {
 public:
  // The module `name` of `folder`, or null with `problem` (when given) saying which file and why.
  static std::unique_ptr<LoadedModule> Load(const std::filesystem::path& folder, std::string_view name,
                                            ModuleProblem* problem = nullptr);
  ~LoadedModule();
  LoadedModule(const LoadedModule&) = delete;
  LoadedModule& operator=(const LoadedModule&) = delete;

  // The module's entry point `symbol`; null when it has none, with `problem` (when given) saying so.
  void* Entry(const char* symbol, ModuleProblem* problem = nullptr) const;

 private:
  LoadedModule(void* handle, std::filesystem::path file) : handle_(handle), file_(std::move(file)) {}
  void* handle_;
  std::filesystem::path file_;
};

// True when the module `name` of `folder` is loaded in this process now.
bool IsModuleLoaded(const std::filesystem::path& folder, std::string_view name);

}  // namespace zentrova::modules
