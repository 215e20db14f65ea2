// Windows: the fixed file information of the file's version resource.

#include <windows.h>

#include <vector>

#include "platform/file_version.h"

namespace zentrova::platform {

std::optional<FileVersionParts> ReadFileVersion(const std::filesystem::path& FileName) {
  const std::wstring name = FileName.wstring();
  DWORD handle = 0;
  const DWORD size = GetFileVersionInfoSizeW(name.c_str(), &handle);
  if (size == 0) return std::nullopt;
  // Released when the function returns, on every path.
  std::vector<unsigned char> buffer(size);
  if (!GetFileVersionInfoW(name.c_str(), 0, size, buffer.data())) return std::nullopt;
  VS_FIXEDFILEINFO* info = nullptr;
  UINT length = 0;
  if (!VerQueryValueW(buffer.data(), L"\\", reinterpret_cast<void**>(&info), &length) || info == nullptr ||
      length < sizeof(VS_FIXEDFILEINFO)) {
    return std::nullopt;
  }
  return FileVersionParts{HIWORD(info->dwFileVersionMS), LOWORD(info->dwFileVersionMS),
                          HIWORD(info->dwFileVersionLS), LOWORD(info->dwFileVersionLS)};
}

}  // namespace zentrova::platform
