#pragma once
// Where the programs find their architecture-independent companion files (the content database, the help
// collection, the Word template). In a build folder, or any copy kept in one folder, they lie beside the
// program. A program installed in <prefix>/lib/zentrova finds them in <prefix>/share/zentrova, as the
// file-system hierarchy wants shared data kept apart from programs. The decision rests on the folder's
// path alone, so a missing file is reported where it belongs; nothing here touches the disk.

#include <filesystem>
#include <string_view>

namespace zentrova::platform {

// The installed layout: both folders relative to the installation prefix ("lib/zentrova", "share/zentrova").
struct InstalledLayout {
  std::filesystem::path program_dir;
  std::filesystem::path data_dir;
};

// The layout this build installs.
InstalledLayout BuiltLayout();

// REQUIRES: `program_path` is the program's own full path (symbolic links resolved).
// The data folder of `layout` when the program's folder ends with its program folder, else the program's own
// folder.
std::filesystem::path CompanionFolder(const std::filesystem::path& program_path,
                                      const InstalledLayout& layout);

// REQUIRES: `program_path` is the program's own full path (symbolic links resolved).
// True when the program lies in the program folder of `layout` below some prefix: an installed copy, whose
// companions and settings are kept apart from it. A build folder or a copied program folder is none.
bool InstalledCopy(const std::filesystem::path& program_path, const InstalledLayout& layout);

// The same for the built layout.
bool InstalledCopy(const std::filesystem::path& program_path);

// A companion file named after the program ("Zentrova" -> "Zentrova.dat") in the folder above, for the built
// layout. `extension` includes the dot.
std::filesystem::path CompanionFile(const std::filesystem::path& program_path, std::string_view extension);

}  // namespace zentrova::platform
