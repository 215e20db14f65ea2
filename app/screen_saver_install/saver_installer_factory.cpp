/*
 * Makes platform installers on request for one program path, given when the factory is created.
 * Each call works out the default paths again and returns a new installer, which the caller owns.
 */
#include "app/screen_saver_install/saver_installer_factory.h"

#include <utility>

#include "platform/saver_install.h"

namespace zentrova::app {
namespace {

class RealSaverInstallerFactory final : public SaverInstallerFactory {
 public:
  explicit RealSaverInstallerFactory(std::filesystem::path program_path)
      : program_path_(std::move(program_path)) {}

  std::unique_ptr<platform::SaverInstaller> MakeSaverInstaller() override {
    return platform::MakeSaverInstaller(platform::DefaultSaverInstallPaths(program_path_));
  }

 private:
  // A copy of its own, because requests can come after the creator's path is gone.
  std::filesystem::path program_path_;
};

}  // namespace

std::unique_ptr<SaverInstallerFactory> MakeRealSaverInstallerFactory(
    const std::filesystem::path& program_path) {
  return std::make_unique<RealSaverInstallerFactory>(program_path);
}

}  // namespace zentrova::app
