// Linux: XScreenSaver is the system's screen-saver machinery. The saver is copied into XScreenSaver's
// folder of display programs (root's to write, so a user without the right gets the administrator
// message), listed in the user's ~/.xscreensaver, and XScreenSaver's settings program is started.

#include <fcntl.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QProcess>
#include <QString>
#include <QStringList>
#include <cerrno>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <optional>
#include <system_error>

#include "platform/saver_install.h"
#include "platform/xscreensaver_settings.h"

namespace zentrova::platform {
namespace {

namespace fs = std::filesystem;

constexpr char kSettingsProgram[] = "/usr/bin/xscreensaver-settings";
constexpr char kBackupSuffix[] = ".zentrova-backup";
// ~/.xscreensaver is a few kilobytes; anything far larger is not a settings file of XScreenSaver's.
constexpr std::uintmax_t kMaxSettingsSize = 16u << 20;

std::string ErrorText(int error) { return std::generic_category().message(error); }

class Descriptor {
 public:
  explicit Descriptor(int fd) : fd_(fd) {}
  ~Descriptor() {
    if (fd_ >= 0) ::close(fd_);
  }
  Descriptor(const Descriptor&) = delete;
  Descriptor& operator=(const Descriptor&) = delete;
  int get() const { return fd_; }
  // Closes now; the error of close() counts as a failed write.
  int Close() {
    const int result = ::close(fd_);
    fd_ = -1;
    return result;
  }

 private:
  int fd_;
};

bool WriteAll(int fd, const char* data, std::size_t size) {
  while (size > 0) {
    const ssize_t written = ::write(fd, data, size);
    if (written < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    data += written;
    size -= static_cast<std::size_t>(written);
  }
  return true;
}

// Fills a new file beside `target` through `fill` and renames it over `target`, so that readers see the
// old file or the new one, never a part. Nothing is left behind on failure. Returns the error, if any.
template <typename Fill>
std::optional<std::string> ReplaceFile(const fs::path& target, mode_t mode, Fill fill) {
  std::string hidden = ".";
  hidden += target.filename().string();
  hidden += ".XXXXXX";
  std::string name = (target.parent_path() / hidden).string();
  Descriptor out(::mkostemp(name.data(), O_CLOEXEC));
  if (out.get() < 0) return ErrorText(errno) + ": " + target.parent_path().string();
  int error = 0;
  if (!fill(out.get())) error = errno != 0 ? errno : EIO;
  if (error == 0 && ::fchmod(out.get(), mode) != 0) error = errno;
  if (error == 0 && ::fsync(out.get()) != 0) error = errno;
  if (out.Close() != 0 && error == 0) error = errno;
  if (error == 0 && ::rename(name.c_str(), target.c_str()) != 0) error = errno;
  if (error != 0) {
    ::unlink(name.c_str());
    return ErrorText(error) + ": " + target.string();
  }
  return std::nullopt;
}

std::optional<std::string> WriteText(const fs::path& target, const std::string& text, mode_t mode) {
  return ReplaceFile(target, mode, [&text](int fd) { return WriteAll(fd, text.data(), text.size()); });
}

fs::path HomeFolder() {
  if (const char* home = std::getenv("HOME"); home != nullptr && fs::path(home).is_absolute()) return home;
  if (const passwd* entry = ::getpwuid(::getuid()); entry != nullptr && entry->pw_dir != nullptr) {
    const fs::path home(entry->pw_dir);
    if (home.is_absolute()) return home;
  }
  return {};
}

bool DefaultStart(const fs::path& program, const std::vector<std::string>& arguments,
                  const fs::path& working_folder) {
  QStringList list;
  for (const std::string& argument : arguments) list << QString::fromStdString(argument);
  return QProcess::startDetached(QString::fromStdString(program.string()), list,
                                 QString::fromStdString(working_folder.string()));
}

class XScreenSaverInstaller : public SaverInstaller {
 public:
  XScreenSaverInstaller(SaverInstallPaths paths, ProcessStarter start)
      : paths_(std::move(paths)), start_(start ? std::move(start) : ProcessStarter(&DefaultStart)) {}

  bool Installed() const override {
    std::error_code error;
    return fs::exists(paths_.installed_file, error);
  }

  bool Copy() override {
    Descriptor in(::open(paths_.source_file.c_str(), O_RDONLY | O_CLOEXEC));
    struct stat info {};
    if (in.get() < 0 || ::fstat(in.get(), &info) != 0 || !S_ISREG(info.st_mode)) return false;
    // Without XScreenSaver its folder may not exist yet; only an administrator can make it.
    std::error_code error;
    fs::create_directories(paths_.installed_file.parent_path(), error);
    // A program: everybody may run it, only its owner (root) may change it.
    return !ReplaceFile(paths_.installed_file, 0755, [&in](int out) {
      char buffer[1 << 16];
      while (true) {
        const ssize_t got = ::read(in.get(), buffer, sizeof buffer);
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) return false;
        if (got == 0) return true;
        if (!WriteAll(out, buffer, static_cast<std::size_t>(got))) return false;
      }
    });
  }

  ControlPanelResult StartControlPanel(std::uintptr_t /*owner*/) override {
    if (std::optional<std::string> error = ListInSettings()) {
      return {ControlPanelResult::Status::kSettingsNotWritten, *error};
    }
    struct stat info {};
    const fs::path& program = paths_.settings_program;
    if (::stat(program.c_str(), &info) != 0 || !S_ISREG(info.st_mode) ||
        ::access(program.c_str(), X_OK) != 0) {
      return {ControlPanelResult::Status::kNoSettingsProgram, program.string()};
    }
    // Whether the settings program then runs well is its own matter, as with the system's installer.
    start_(program, {}, paths_.working_folder);
    return {ControlPanelResult::Status::kStarted, {}};
  }

 private:
  // Adds the saver to the programs list of the user's settings file unless it is there already; the
  // file as it was is kept beside it first. Returns the error, if any.
  std::optional<std::string> ListInSettings() const {
    if (paths_.settings_file.empty())
      return std::string("no home folder to keep the XScreenSaver settings in");
    std::error_code error;
    // A settings file kept elsewhere through a symbolic link is changed where it lies.
    fs::path file = paths_.settings_file;
    if (fs::is_symlink(fs::symlink_status(file, error))) {
      const fs::path resolved = fs::weakly_canonical(file, error);
      if (error) return error.message() + ": " + file.string();
      file = resolved;
    }
    const std::string command = XScreenSaverCommand(paths_.installed_file);
    struct stat info {};
    if (::stat(file.c_str(), &info) != 0) {
      if (errno != ENOENT) return ErrorText(errno) + ": " + file.string();
      return WriteText(file, AddXScreenSaverCommand({}, command), 0644);
    }
    if (!S_ISREG(info.st_mode)) return "not a file: " + file.string();
    if (static_cast<std::uintmax_t>(info.st_size) > kMaxSettingsSize) return "too large: " + file.string();
    std::ifstream in(file, std::ios::binary);
    if (!in) return "cannot read " + file.string();
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (in.bad()) return "cannot read " + file.string();
    if (XScreenSaverListsCommand(text, command)) return std::nullopt;
    const mode_t mode = info.st_mode & 07777;
    fs::path backup = file;
    backup += kBackupSuffix;
    if (std::optional<std::string> failed = WriteText(backup, text, mode)) return failed;
    return WriteText(file, AddXScreenSaverCommand(text, command), mode);
  }

  SaverInstallPaths paths_;
  ProcessStarter start_;
};

}  // namespace

SaverInstallPaths DefaultSaverInstallPaths(const std::filesystem::path& program_path) {
  SaverInstallPaths paths;
  paths.source_file = program_path.parent_path() / "Zentrova.scr";
  paths.installed_file = fs::path(kXScreenSaverProgramsFolder) / kXScreenSaverProgramName;
  const fs::path home = HomeFolder();
  if (!home.empty()) paths.settings_file = home / ".xscreensaver";
  paths.settings_program = kSettingsProgram;
  paths.working_folder = home.empty() ? fs::path("/") : home;
  return paths;
}

std::unique_ptr<SaverInstaller> MakeSaverInstaller(SaverInstallPaths paths, ProcessStarter start) {
  return std::make_unique<XScreenSaverInstaller>(std::move(paths), std::move(start));
}

}  // namespace zentrova::platform
