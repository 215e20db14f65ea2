#include "app/modules/module_loader.h"

#include <dlfcn.h>
#include <malloc.h>

#include <utility>

namespace zentrova::modules {

namespace {

// The module's handle, or null with `problem` filled in. The path goes to the loader as the bytes it is, and
// only after the file has been found whole: a file cut short would make the loader touch pages past its end.
void* Open(const std::filesystem::path& folder, std::string_view name, ModuleProblem& problem) {
  problem = ModuleProblem();
  problem.file = ModuleFile(folder, name);
  if (!problem.file.is_absolute()) {
    problem.kind = ModuleProblem::Kind::kNotAbsolute;
    return nullptr;
  }
  problem.file_check = platform::CheckLibraryFile(problem.file);
  if (!problem.file_check.ok()) {
    problem.kind = ModuleProblem::Kind::kFile;
    return nullptr;
  }
  ::dlerror();
  if (void* handle = ::dlopen(problem.file.c_str(), RTLD_NOW | RTLD_LOCAL)) return handle;
  problem.kind = ModuleProblem::Kind::kNotLoaded;
  if (const char* said = ::dlerror()) problem.loader_message = said;
  return nullptr;
}

}  // namespace

ModuleError::ModuleError(ModuleProblem problem)
    : std::runtime_error(problem.file.string() + ": the module cannot be used"),
      problem_(std::move(problem)) {}

std::filesystem::path ModuleFile(const std::filesystem::path& folder, std::string_view name) {
  return folder / (std::string(name) + ".so");
}

bool LoadModule(const std::filesystem::path& folder, std::string_view name, ModuleProblem* problem) {
  ModuleProblem found;
  const bool loaded = Open(folder, name, found) != nullptr;
  if (problem) *problem = std::move(found);
  return loaded;
}

void* ModuleEntry(const std::filesystem::path& folder, std::string_view name, const char* symbol,
                  ModuleProblem* problem) {
  ModuleProblem found;
  void* entry = nullptr;
  if (void* handle = Open(folder, name, found)) {
    ::dlerror();
    entry = ::dlsym(handle, symbol);
    if (!entry) {
      found.kind = ModuleProblem::Kind::kNoEntry;
      found.entry = symbol;
    }
  }
  if (problem) *problem = std::move(found);
  return entry;
}

std::unique_ptr<LoadedModule> LoadedModule::Load(const std::filesystem::path& folder, std::string_view name,
                                                 ModuleProblem* problem) {
  ModuleProblem found;
  void* handle = Open(folder, name, found);
  std::unique_ptr<LoadedModule> loaded;
  if (handle) loaded.reset(new LoadedModule(handle, found.file));
  if (problem) *problem = std::move(found);
  return loaded;
}

LoadedModule::~LoadedModule() {
  ::dlclose(handle_);
#ifdef __GLIBC__
  // What the module and its libraries allocated is free now; the allocator keeps freed memory for later
  // unless told to give it back.
  ::malloc_trim(0);
#endif
}

void* LoadedModule::Entry(const char* symbol, ModuleProblem* problem) const {
  ::dlerror();
  void* entry = ::dlsym(handle_, symbol);
  if (problem) {
    *problem = ModuleProblem();
    if (!entry) {
      problem->kind = ModuleProblem::Kind::kNoEntry;
      problem->file = file_;
      problem->entry = symbol;
    }
  }
  return entry;
}

bool IsModuleLoaded(const std::filesystem::path& folder, std::string_view name) {
  const std::filesystem::path file = ModuleFile(folder, name);
  if (!file.is_absolute()) return false;
  void* handle = ::dlopen(file.c_str(), RTLD_NOW | RTLD_LOCAL | RTLD_NOLOAD);
  if (!handle) return false;
  ::dlclose(handle);
  return true;
}

}  // namespace zentrova::modules
