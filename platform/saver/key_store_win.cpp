#include <windows.h>

#include "platform/saver/saver_services.h"

namespace zentrova::platform {

std::filesystem::path ScreenSaverKeyStorePath() { return {}; }

std::optional<std::int32_t> ReadScreenSaveUsePassword() {
  HKEY key = nullptr;
  if (RegOpenKeyExW(HKEY_CURRENT_USER, L"Control Panel\\Desktop", 0, KEY_READ, &key) != ERROR_SUCCESS)
    return std::nullopt;
  std::int32_t value = 0;
  DWORD size = sizeof(value);
  const LONG status = RegQueryValueExW(key, L"ScreenSaveUsePassword", nullptr, nullptr,
                                       reinterpret_cast<BYTE*>(&value), &size);
  RegCloseKey(key);
  if (status != ERROR_SUCCESS) return std::nullopt;
  return value;
}

}  // namespace zentrova::platform
