/*
 * The data folder is found by comparing path names: the end of the program's folder is matched
 * with the layout's program folder, and what precedes it is joined to the data folder. Without a
 * match the program's own folder comes back, which InstalledCopy reads as not installed.
 */
#include "platform/companion_files.h"

#include <algorithm>
#include <vector>

namespace zentrova::platform {

namespace fs = std::filesystem;

namespace {

// The names of a path, the root first; a trailing separator adds none.
std::vector<fs::path> Parts(const fs::path& path) {
  std::vector<fs::path> parts;
  for (const fs::path& part : path.lexically_normal())
    if (!part.empty()) parts.push_back(part);
  return parts;
}

}  // namespace

InstalledLayout BuiltLayout() { return {ZENTROVA_INSTALL_PROGRAM_DIR, ZENTROVA_INSTALL_DATA_DIR}; }

fs::path CompanionFolder(const fs::path& program_path, const InstalledLayout& layout) {
  const fs::path folder = program_path.parent_path().lexically_normal();
  const std::vector<fs::path> tail = Parts(layout.program_dir);
  const std::vector<fs::path> parts = Parts(folder);
  // A layout given with absolute folders says nothing about where a program lies relative to its data.
  if (tail.empty() || layout.program_dir.is_absolute() || layout.data_dir.is_absolute() ||
      layout.data_dir.empty() || parts.size() <= tail.size())
    return folder;
  // The size check above leaves at least one part before this point. For /usr/lib/zentrova and
  // lib/zentrova it stands at "lib", so the prefix is /usr.
  const auto prefix_end = parts.end() - static_cast<std::ptrdiff_t>(tail.size());
  if (!std::equal(tail.begin(), tail.end(), prefix_end)) return folder;
  fs::path prefix;
  for (auto part = parts.begin(); part != prefix_end; ++part) prefix /= *part;
  return (prefix / layout.data_dir).lexically_normal();
}

bool InstalledCopy(const fs::path& program_path, const InstalledLayout& layout) {
  // CompanionFolder returns normalised paths, so this side is normalised too; otherwise a mere
  // difference in spelling would count as installed.
  return CompanionFolder(program_path, layout) != program_path.parent_path().lexically_normal();
}

bool InstalledCopy(const fs::path& program_path) { return InstalledCopy(program_path, BuiltLayout()); }

fs::path CompanionFile(const fs::path& program_path, std::string_view extension) {
  return CompanionFolder(program_path, BuiltLayout()) /
         fs::path(program_path.filename()).replace_extension(extension);
}

}  // namespace zentrova::platform
