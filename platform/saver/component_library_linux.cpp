#include <dlfcn.h>

#include <system_error>

#include "platform/saver/saver_services.h"

namespace zentrova::platform {

std::filesystem::path ExecutableFolder() {
  std::error_code error;
  const std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe", error);
  // An empty path signals failure; Load skips an empty folder.
  return error ? std::filesystem::path() : program.parent_path();
}

std::vector<std::filesystem::path> ComponentFolders(const std::filesystem::path& program_folder) {
  if (program_folder.empty() || !program_folder.is_absolute()) return {};
  return {program_folder};
}

std::unique_ptr<ComponentLibrary> ComponentLibrary::Load(std::string_view file_name,
                                                         const std::filesystem::path& program_folder) {
  // A bare name would let dlopen search LD_LIBRARY_PATH and the system paths; only absolute paths in the
  // trusted folders are ever tried, and the name must not climb out of them.
  const std::filesystem::path name(file_name);
  if (name.empty() || name.has_parent_path() || name.is_absolute()) return nullptr;
  for (const std::filesystem::path& folder : ComponentFolders(program_folder)) {
    const std::filesystem::path candidate = folder / name;
    std::error_code error;
    if (!std::filesystem::is_regular_file(candidate, error)) continue;
    if (void* handle = dlopen(candidate.c_str(), RTLD_NOW | RTLD_LOCAL)) {
      return std::unique_ptr<ComponentLibrary>(new ComponentLibrary(handle));
    }
  }
  return nullptr;
}

ComponentLibrary::~ComponentLibrary() { dlclose(handle_); }

void* ComponentLibrary::Find(const char* entry) const { return dlsym(handle_, entry); }

// The entry is called without a null check, so a failed Find must be handled by the caller.
bool CallVerifyScreenSavePwd(void* entry, NativeWindow window) {
  using Verify = int (*)(std::uintptr_t);
  return reinterpret_cast<Verify>(entry)(window) != 0;
}

void CallPwdChangePasswordA(void* entry, const char* provider, NativeWindow parent) {
  using Change = unsigned (*)(const char*, std::uintptr_t, unsigned, void*);
  reinterpret_cast<Change>(entry)(provider, parent, 0, nullptr);
}

}  // namespace zentrova::platform
