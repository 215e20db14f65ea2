/*
 * Folds the results of two registry calls, opening the key and then querying the value, into one
 * PasswordSetting; a missing key and a missing value both come back as kAbsent.
 */
#include <windows.h>

#include "platform/saver/saver_services.h"

namespace zentrova::platform {

std::filesystem::path ScreenSaverKeyStorePath() { return {}; }

PasswordSetting ReadScreenSaveUsePassword() {
  using State = PasswordSetting::State;
  HKEY key = nullptr;
  const LONG opened = RegOpenKeyExW(HKEY_CURRENT_USER, L"Control Panel\\Desktop", 0, KEY_READ, &key);
  if (opened == ERROR_FILE_NOT_FOUND) return {};
  if (opened != ERROR_SUCCESS) return {State::kUnreadable, 0};
  // Zeroed first because a value shorter than four bytes fills only the low ones: a single byte 01
  // reads as 1.
  std::int32_t value = 0;
  DWORD size = sizeof(value);
  const LONG status = RegQueryValueExW(key, L"ScreenSaveUsePassword", nullptr, nullptr,
                                       reinterpret_cast<BYTE*>(&value), &size);
  RegCloseKey(key);
  if (status == ERROR_FILE_NOT_FOUND) return {};
  // A value longer than four bytes (ERROR_MORE_DATA) or any other failure: it cannot be told.
  if (status != ERROR_SUCCESS) return {State::kUnreadable, 0};
  return {State::kValue, value};
}

}  // namespace zentrova::platform
