#pragma once
// Where the screen saver's menu item gets its installer from, chosen once in main; tests hand the program
// a fake. Each request gets an installer of its own, which looks at the system afresh.

#include <filesystem>
#include <memory>

namespace zentrova::platform {
class SaverInstaller;
}

namespace zentrova::app {

class SaverInstallerFactory {
 public:
  virtual ~SaverInstallerFactory() = default;
  virtual std::unique_ptr<platform::SaverInstaller> MakeSaverInstaller() = 0;
};

// The platform's installer (platform/saver_install.h) over the default places for the program at
// `program_path`.
std::unique_ptr<SaverInstallerFactory> MakeRealSaverInstallerFactory(
    const std::filesystem::path& program_path);

}  // namespace zentrova::app
