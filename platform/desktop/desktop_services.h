#pragma once
// The desktop program's view of its own location.

#include <filesystem>

namespace zentrova::platform {

// The program's own full path, as the operating system reports it (not argv[0], not the current
// directory). REQUIRES: a QCoreApplication exists.
std::filesystem::path ProgramPath();

}  // namespace zentrova::platform
