// Windows: the saver is copied into the system folder and handed to the display control panel's
// screen-saver installer, which Windows runs on its own.

// windows.h first: shellapi.h builds on its types.
#include <windows.h>

#include <shellapi.h>

#include "platform/saver_install.h"

namespace zentrova::platform {
namespace {

// The system folder is this fixed path; it is not asked from the system.
constexpr wchar_t kSystemFolder[] = L"C:\\Windows\\System32\\";

class ControlPanelInstaller : public SaverInstaller {
 public:
  ControlPanelInstaller(SaverInstallPaths paths, ProcessStarter start)
      : paths_(std::move(paths)), start_(std::move(start)) {}

  bool Installed() const override {
    return GetFileAttributesW(paths_.installed_file.c_str()) != INVALID_FILE_ATTRIBUTES;
  }

  // The display control panel lists every saver in the system folder.
  bool ListedForUser() const override { return true; }

  bool Copy() override {
    return CopyFileW(paths_.source_file.c_str(), paths_.installed_file.c_str(), FALSE) != 0;
  }

  ControlPanelResult StartControlPanel(std::uintptr_t owner) override {
    // The working folder makes the bare file name point at the copied file.
    const std::wstring parameters =
        L"desk.cpl,InstallScreenSaver " + paths_.installed_file.filename().wstring();
    if (start_) {
      const std::filesystem::path text(parameters);
      start_(paths_.settings_program, {text.string()}, paths_.working_folder);
    } else {
      // The result is not looked at: what the control panel does with the file is Windows' matter.
      ShellExecuteW(reinterpret_cast<HWND>(owner), L"open", paths_.settings_program.c_str(),
                    parameters.c_str(), paths_.working_folder.c_str(), SW_SHOWNORMAL);
    }
    return {ControlPanelResult::Status::kStarted, {}};
  }

 private:
  SaverInstallPaths paths_;
  ProcessStarter start_;
};

}  // namespace

SaverInstallPaths DefaultSaverInstallPaths(const std::filesystem::path& program_path,
                                           const std::filesystem::path& programs_folder) {
  const std::filesystem::path system_folder =
      programs_folder.empty() ? std::filesystem::path(kSystemFolder) : programs_folder;
  SaverInstallPaths paths;
  paths.source_file = program_path.parent_path() / L"Zentrova.scr";
  paths.installed_file = system_folder / L"Zentrova.scr";
  paths.settings_file.clear();
  // Started by its absolute path, so that no Rundll32.exe of another folder stands in.
  paths.settings_program = system_folder / L"Rundll32.exe";
  paths.working_folder = system_folder;
  return paths;
}

std::unique_ptr<SaverInstaller> MakeSaverInstaller(SaverInstallPaths paths, ProcessStarter start) {
  return std::make_unique<ControlPanelInstaller>(std::move(paths), std::move(start));
}

}  // namespace zentrova::platform
