#include <windows.h>

#include "platform/saver/saver_services.h"

namespace zentrova::platform {

std::filesystem::path ExecutableFolder() {
  wchar_t buffer[MAX_PATH] = {};
  const DWORD length = GetModuleFileNameW(nullptr, buffer, MAX_PATH);
  // A path that does not fit is cut and reported with the buffer size as length, so a length of
  // MAX_PATH is refused instead of using a shortened path.
  if (length == 0 || length >= MAX_PATH) return {};
  return std::filesystem::path(buffer).parent_path();
}

std::vector<std::filesystem::path> ComponentFolders(const std::filesystem::path& program_folder) {
  std::vector<std::filesystem::path> folders;
  if (!program_folder.empty() && program_folder.is_absolute()) folders.push_back(program_folder);
  wchar_t buffer[MAX_PATH] = {};
  const UINT length = GetSystemDirectoryW(buffer, MAX_PATH);
  if (length != 0 && length < MAX_PATH) folders.emplace_back(buffer);
  return folders;
}

std::unique_ptr<ComponentLibrary> ComponentLibrary::Load(std::string_view file_name,
                                                         const std::filesystem::path& program_folder) {
  // The program's folder and System32 only: a bare LoadLibrary would also search the current directory.
  const std::filesystem::path name(file_name);
  if (name.empty() || name.has_parent_path() || name.is_absolute()) return nullptr;
  for (const std::filesystem::path& folder : ComponentFolders(program_folder)) {
    const std::filesystem::path candidate = folder / name;
    if (HMODULE module = LoadLibraryExW(candidate.c_str(), nullptr, LOAD_WITH_ALTERED_SEARCH_PATH)) {
      return std::unique_ptr<ComponentLibrary>(new ComponentLibrary(module));
    }
  }
  return nullptr;
}

ComponentLibrary::~ComponentLibrary() { FreeLibrary(static_cast<HMODULE>(handle_)); }

void* ComponentLibrary::Find(const char* entry) const {
  return reinterpret_cast<void*>(GetProcAddress(static_cast<HMODULE>(handle_), entry));
}

// WINAPI must match the exported function: in 32-bit code a different calling convention would
// unbalance the stack.
bool CallVerifyScreenSavePwd(void* entry, NativeWindow window) {
  using Verify = BOOL(WINAPI*)(HWND);
  return reinterpret_cast<Verify>(entry)(reinterpret_cast<HWND>(window)) != 0;
}

void CallPwdChangePasswordA(void* entry, const char* provider, NativeWindow parent) {
  using Change = DWORD(WINAPI*)(LPCSTR, HWND, DWORD, LPVOID);
  reinterpret_cast<Change>(entry)(provider, reinterpret_cast<HWND>(parent), 0, nullptr);
}

// The component is Windows' own, from the program's folder or System32, called as the system calls it.
PasswordCheck CheckScreenSavePassword(const std::filesystem::path& program_folder, NativeWindow window,
                                      std::chrono::milliseconds /*limit*/) {
  PasswordCheck check;
  const auto component = ComponentLibrary::Load("PASSWORD.CPL", program_folder);
  void* verify = component ? component->Find("VerifyScreenSavePwd") : nullptr;
  if (!component) {
    check.outcome = PasswordCheck::Outcome::kNoComponent;
  } else if (verify == nullptr) {
    check.outcome = PasswordCheck::Outcome::kNoEntry;
  } else {
    check.outcome = CallVerifyScreenSavePwd(verify, window) ? PasswordCheck::Outcome::kVerified
                                                            : PasswordCheck::Outcome::kRefused;
  }
  return check;
}

}  // namespace zentrova::platform
