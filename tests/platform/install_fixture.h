#pragma once
// Small fixtures for the version and installation tests: a temporary folder that removes itself, whole
// files written and read back, and a process starter that records instead of starting.

#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/saver_install.h"

namespace zentrova::testing {

class InstallTempFolder {
 public:
  InstallTempFolder() {
    std::random_device random;
    const auto base = std::filesystem::temp_directory_path();
    for (int attempt = 0; attempt < 100; ++attempt) {
      auto candidate = base / ("zentrova-install-test-" + std::to_string(random()));
      if (std::filesystem::create_directory(candidate)) {
        path_ = std::move(candidate);
        return;
      }
    }
    throw std::runtime_error("cannot create a temporary folder");
  }
  ~InstallTempFolder() {
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
  }
  InstallTempFolder(const InstallTempFolder&) = delete;
  InstallTempFolder& operator=(const InstallTempFolder&) = delete;

  const std::filesystem::path& path() const { return path_; }
  std::filesystem::path operator/(const std::filesystem::path& name) const { return path_ / name; }

 private:
  std::filesystem::path path_;
};

inline void WriteWholeFile(const std::filesystem::path& path, const std::string& bytes) {
  std::filesystem::create_directories(path.parent_path());
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  if (!out) throw std::runtime_error("cannot write " + path.string());
}

inline std::string ReadWholeFile(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) throw std::runtime_error("cannot read " + path.string());
  return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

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
