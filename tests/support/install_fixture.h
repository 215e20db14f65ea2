#pragma once
// Fixtures of the version and installation tests: whole files written (with their folders) and read
// back, and a process starter that records instead of starting.

#include <filesystem>
#include <string>
#include <vector>

#include "platform/saver_install.h"
#include "tests/support/test_files.h"

namespace zentrova::testing {

using InstallTempFolder = TempFolder;

inline void WriteWholeFile(const std::filesystem::path& path, const std::string& bytes) {
  std::filesystem::create_directories(path.parent_path());
  WriteFile(path, bytes);
}

inline std::string ReadWholeFile(const std::filesystem::path& path) { return ReadFile(path); }

struct StartedProcess {
  std::filesystem::path program;
  std::vector<std::string> arguments;
  std::filesystem::path working_folder;
};

// A process starter that records each start and reports success.
class RecordingStarter {
 public:
  platform::ProcessStarter Starter() {
    return [this](const std::filesystem::path& program, const std::vector<std::string>& arguments,
                  const std::filesystem::path& working_folder) {
      started.push_back({program, arguments, working_folder});
      return true;
    };
  }
  std::vector<StartedProcess> started;
};

// A folder laid out like a machine: the program folder with Zentrova.scr, XScreenSaver's folder of display
// programs and its settings program, and a home folder. Nothing exists there until a test puts it there.
struct InstallLayout {
  explicit InstallLayout(const std::filesystem::path& root) {
    paths.source_file = root / "lib/zentrova/Zentrova.scr";
    paths.installed_file = root / "usr/libexec/xscreensaver/zentrova-kalvimo";
    paths.settings_file = root / "home/user/.xscreensaver";
    paths.settings_program = root / "usr/bin/xscreensaver-settings";
    paths.working_folder = root / "home/user";
  }
  // The saver to install, and an executable settings program.
  void AddSource(const std::string& bytes =
                     "\x7f"
                     "ELF the saver") const {
    WriteWholeFile(paths.source_file, bytes);
  }
  void AddSettingsProgram() const {
    WriteWholeFile(paths.settings_program, "#!/bin/sh\nexit 0\n");
    std::filesystem::permissions(paths.settings_program, std::filesystem::perms::owner_all);
  }
  void AddHome() const { std::filesystem::create_directories(paths.working_folder); }

  platform::SaverInstallPaths paths;
};

}  // namespace zentrova::testing
