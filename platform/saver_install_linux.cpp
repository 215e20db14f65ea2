// Linux: XScreenSaver is the system's screen-saver machinery. The saver is the package's entry in
// XScreenSaver's folder of display programs for the installed copy it belongs to, and the saver beside
// the program for every other copy (run by its full path, with its password component beside it); it is
// listed and chosen in the user's ~/.xscreensaver, and XScreenSaver's settings program is started on it.

#include <fcntl.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QProcess>
#include <QString>
#include <QStringList>
#include <cerrno>
#include <cstdlib>
#include <optional>
#include <system_error>

#include "platform/companion_files.h"
#include "platform/file_replace.h"
#include "platform/posix_descriptor.h"
#include "platform/saver_install.h"
#include "platform/xscreensaver_settings.h"

namespace zentrova::platform {
namespace {

namespace fs = std::filesystem;

constexpr char kSettingsProgram[] = "/usr/bin/xscreensaver-settings";
constexpr char kUserSwitcher[] = "/usr/sbin/runuser";
constexpr char kBackupSuffix[] = ".zentrova-backup";
// ~/.xscreensaver is a few kilobytes; anything far larger is not a settings file of XScreenSaver's.
constexpr std::uintmax_t kMaxSettingsSize = 16u << 20;

std::string ErrorText(int error) { return std::generic_category().message(error); }

// Fills a new file beside `target` through `fill` and renames it over `target`, so that readers see the
// old file or the new one, never a part. Nothing is left behind on failure. Returns the error, if any.
// The user a file written as root is handed to.
struct Owner {
  uid_t uid;
  gid_t gid;
};

template <typename Fill>
std::optional<std::string> ReplaceFile(const fs::path& target, mode_t mode, const std::optional<Owner>& owner,
                                       Fill fill) {
  std::string hidden = ".";
  hidden += target.filename().string();
  hidden += ".XXXXXX";
  std::string name = (target.parent_path() / hidden).string();
  Descriptor out(::mkostemp(name.data(), O_CLOEXEC));
  if (out.Get() < 0) return ErrorText(errno) + ": " + target.parent_path().string();
  int error = 0;
  if (!fill(out.Get())) error = errno != 0 ? errno : EIO;
  if (error == 0 && ::fchmod(out.Get(), mode) != 0) error = errno;
  if (error == 0 && owner && ::fchown(out.Get(), owner->uid, owner->gid) != 0) error = errno;
  if (error == 0 && ::fsync(out.Get()) != 0) error = errno;
  if (!out.Close() && error == 0) error = errno;
  if (error == 0 && ::rename(name.c_str(), target.c_str()) != 0) error = errno;
  if (error != 0) {
    ::unlink(name.c_str());
    return ErrorText(error) + ": " + target.string();
  }
  SyncFolder(target.parent_path());
  return std::nullopt;
}

std::optional<std::string> WriteText(const fs::path& target, const std::string& text, mode_t mode,
                                     const std::optional<Owner>& owner) {
  return ReplaceFile(target, mode, owner, [&text](int fd) { return WriteAll(fd, text); });
}

// Keeps `text` as the backup at `backup` unless a backup is there already: the first backup, the file as
// it was before the saver was ever listed, is never overwritten, and no second one is made. The new file
// takes the name by a hard link, which never replaces anything, so two installs at once cannot overwrite
// each other's backup either. Something other than a regular file at the name is refused.
std::optional<std::string> KeepBackup(const fs::path& backup, const std::string& text, mode_t mode,
                                      const std::optional<Owner>& owner) {
  struct stat info {};
  if (::lstat(backup.c_str(), &info) == 0) {
    if (S_ISREG(info.st_mode)) return std::nullopt;
    return "not a file: " + backup.string();
  }
  if (errno != ENOENT) return ErrorText(errno) + ": " + backup.string();
  std::string name = (backup.parent_path() / ("." + backup.filename().string() + ".XXXXXX")).string();
  Descriptor out(::mkostemp(name.data(), O_CLOEXEC));
  if (out.Get() < 0) return ErrorText(errno) + ": " + backup.parent_path().string();
  int error = 0;
  if (!WriteAll(out.Get(), text)) error = errno != 0 ? errno : EIO;
  if (error == 0 && ::fchmod(out.Get(), mode) != 0) error = errno;
  if (error == 0 && owner && ::fchown(out.Get(), owner->uid, owner->gid) != 0) error = errno;
  if (error == 0 && ::fsync(out.Get()) != 0) error = errno;
  if (!out.Close() && error == 0) error = errno;
  if (error == 0 && ::link(name.c_str(), backup.c_str()) != 0 && errno != EEXIST) error = errno;
  ::unlink(name.c_str());
  if (error == 0) SyncFolder(backup.parent_path());
  if (error != 0) return ErrorText(error) + ": " + backup.string();
  return std::nullopt;
}

// Reads a whole regular file; as root a link in its place is refused (O_NOFOLLOW), and so is a file with
// other names (hard links), so that no file of the system can be read into the user's settings.
std::optional<std::string> ReadSettings(const fs::path& file, bool administrator, std::string& text,
                                        struct stat& info) {
  // Non-blocking, so that a FIFO in its place is refused below instead of waiting for a writer; it
  // changes nothing for a regular file.
  Descriptor in(::open(file.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | (administrator ? O_NOFOLLOW : 0)));
  if (in.Get() < 0) return ErrorText(errno) + ": " + file.string();
  if (::fstat(in.Get(), &info) != 0) return ErrorText(errno) + ": " + file.string();
  if (!S_ISREG(info.st_mode)) return "not a file: " + file.string();
  if (administrator && info.st_nlink != 1) return "a file with several names: " + file.string();
  if (static_cast<std::uintmax_t>(info.st_size) > kMaxSettingsSize) return "too large: " + file.string();
  char buffer[1 << 14];
  while (true) {
    const ssize_t got = ::read(in.Get(), buffer, sizeof buffer);
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) return ErrorText(errno) + ": " + file.string();
    if (got == 0) return std::nullopt;
    text.append(buffer, static_cast<std::size_t>(got));
    if (text.size() > kMaxSettingsSize) return "too large: " + file.string();
  }
}

std::optional<Owner> UserOwner(const std::string& user) {
  if (user.empty()) return std::nullopt;
  const passwd* entry = ::getpwnam(user.c_str());
  if (entry == nullptr) return std::nullopt;
  return Owner{entry->pw_uid, entry->pw_gid};
}

fs::path HomeFolder() {
  if (const char* home = std::getenv("HOME"); home != nullptr && fs::path(home).is_absolute()) return home;
  if (const passwd* entry = ::getpwuid(::getuid()); entry != nullptr && entry->pw_dir != nullptr) {
    const fs::path home(entry->pw_dir);
    if (home.is_absolute()) return home;
  }
  return {};
}

// The user who started the program through sudo or pkexec, when it runs as root for them.
const passwd* AskingUser() {
  for (const char* name : {"SUDO_UID", "PKEXEC_UID"}) {
    const char* value = std::getenv(name);
    if (value == nullptr || *value == '\0') continue;
    char* end = nullptr;
    errno = 0;
    const unsigned long uid = std::strtoul(value, &end, 10);
    if (errno != 0 || *end != '\0' || uid == 0 || uid > 0x7fffffffUL) continue;
    if (const passwd* entry = ::getpwuid(static_cast<uid_t>(uid));
        entry != nullptr && entry->pw_dir != nullptr) {
      return entry;
    }
  }
  return nullptr;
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

  bool Copy() override { return CopyTo(paths_.installed_file); }

  bool ListedForUser() const override {
    // A file that cannot be read lists nothing; the listing step then says why it cannot be changed.
    fs::path file;
    std::string text;
    struct stat info {};
    if (SettingsFile(file) || ReadSettings(file, paths_.administrator, text, info)) return false;
    return XScreenSaverListsCommand(text, XScreenSaverCommand(paths_.installed_file));
  }

  ControlPanelResult StartControlPanel(std::uintptr_t /*owner*/) override {
    if (std::optional<std::string> error = ChooseInSettings()) {
      return {ControlPanelResult::Status::kSettingsNotWritten, *error};
    }
    const fs::path& program = paths_.settings_program;
    if (!Executable(program)) return {ControlPanelResult::Status::kNoSettingsProgram, program.string()};
    // Whether the settings program then runs well is its own matter, as with the system's installer.
    if (!paths_.administrator) {
      start_(program, {}, paths_.working_folder);
    } else if (!paths_.settings_user.empty() && Executable(paths_.user_switcher)) {
      start_(paths_.user_switcher, {"-u", paths_.settings_user, "--", program.string()},
             paths_.working_folder);
    } else {
      return {ControlPanelResult::Status::kAdministratorOnly, {}};
    }
    return {ControlPanelResult::Status::kStarted, {}};
  }

 private:
  bool CopyTo(const fs::path& target) const {
    Descriptor in(::open(paths_.source_file.c_str(), O_RDONLY | O_CLOEXEC));
    struct stat info {};
    if (in.Get() < 0 || ::fstat(in.Get(), &info) != 0 || !S_ISREG(info.st_mode)) return false;
    // Without XScreenSaver its folder may not exist yet; only an administrator can make it.
    std::error_code error;
    // An installed copy made read-only is left alone, by root too.
    if (fs::exists(target, error) && !WritableFile(target)) return false;
    fs::create_directories(target.parent_path(), error);
    // A program: everybody may run it, only its owner may change it.
    return !ReplaceFile(target, 0755, std::nullopt, [&in](int out) {
      char buffer[1 << 16];
      while (true) {
        const ssize_t got = ::read(in.Get(), buffer, sizeof buffer);
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) return false;
        if (got == 0) return true;
        if (!WriteAll(out, std::string_view(buffer, static_cast<std::size_t>(got)))) return false;
      }
    });
  }

  static bool Executable(const fs::path& program) {
    struct stat info {};
    return ::stat(program.c_str(), &info) == 0 && S_ISREG(info.st_mode) &&
           ::access(program.c_str(), X_OK) == 0;
  }

  // The user's settings file to read and write: the link in its place followed for the user, never for
  // root. Returns the error, if any.
  std::optional<std::string> SettingsFile(fs::path& file) const {
    if (paths_.settings_file.empty()) {
      return std::string("no home folder to keep the XScreenSaver settings in");
    }
    std::error_code error;
    file = paths_.settings_file;
    if (fs::is_symlink(fs::symlink_status(file, error))) {
      // As root a link is not followed: it could point anywhere in the system.
      if (paths_.administrator) return "a link, not changed as administrator: " + file.string();
      // The user's own settings kept elsewhere through a link are changed where they lie.
      const fs::path resolved = fs::weakly_canonical(file, error);
      if (error) return error.message() + ": " + file.string();
      file = resolved;
    }
    return std::nullopt;
  }

  // Lists the saver in the user's settings file unless it is there already and chooses it as the one
  // XScreenSaver runs, so that the settings program opens on it; the file as it was is kept beside it
  // first. A file that already has it chosen is not touched. Returns the error, if any.
  std::optional<std::string> ChooseInSettings() const {
    fs::path file;
    if (std::optional<std::string> failed = SettingsFile(file)) return failed;
    std::error_code error;
    const std::optional<Owner> owner = paths_.administrator ? UserOwner(paths_.settings_user) : std::nullopt;
    const std::string command = XScreenSaverCommand(paths_.installed_file);
    if (!fs::exists(fs::symlink_status(file, error))) {
      if (error && error != std::errc::no_such_file_or_directory)
        return error.message() + ": " + file.string();
      return WriteText(file, ChooseXScreenSaverCommand({}, command, kXScreenSaverDisplayName), 0644, owner);
    }
    std::string text;
    struct stat info {};
    if (std::optional<std::string> failed = ReadSettings(file, paths_.administrator, text, info))
      return failed;
    const std::string chosen = ChooseXScreenSaverCommand(text, command, kXScreenSaverDisplayName);
    if (chosen == text) return std::nullopt;
    // A read-only file stays as it is, for root too.
    if (!WritableFile(file)) return ErrorText(EACCES) + ": " + file.string();
    const mode_t mode = info.st_mode & 07777;
    // The file keeps its owner when root rewrites it.
    const std::optional<Owner> keep =
        paths_.administrator ? std::optional<Owner>(Owner{info.st_uid, info.st_gid}) : std::nullopt;
    fs::path backup = file;
    backup += kBackupSuffix;
    if (std::optional<std::string> failed = KeepBackup(backup, text, mode, keep)) return failed;
    return WriteText(file, chosen, mode, keep);
  }

  SaverInstallPaths paths_;
  ProcessStarter start_;
};

}  // namespace

SaverInstallPaths DefaultSaverInstallPaths(const std::filesystem::path& program_path,
                                           const std::filesystem::path& programs_folder) {
  SaverInstallPaths paths;
  paths.source_file = program_path.parent_path() / "Zentrova.scr";
  paths.installed_file = paths.source_file;
  if (InstalledCopy(program_path)) {
    // The package's entry counts only when it leads to this copy's own saver: an entry of another
    // installation, or an older copy left in the folder, would run a saver other than the one beside
    // the program.
    const fs::path entry =
        (programs_folder.empty() ? fs::path(kXScreenSaverProgramsFolder) : programs_folder) /
        kXScreenSaverProgramName;
    std::error_code error;
    if (fs::equivalent(entry, paths.source_file, error) && !error) paths.installed_file = entry;
  }
  paths.settings_program = kSettingsProgram;
  paths.user_switcher = kUserSwitcher;
  paths.administrator = ::geteuid() == 0;
  fs::path home = HomeFolder();
  if (paths.administrator) {
    if (const passwd* user = AskingUser()) {
      home = user->pw_dir;
      paths.settings_user = user->pw_name;
    }
  }
  if (!home.empty() && home.is_absolute()) paths.settings_file = home / ".xscreensaver";
  paths.working_folder = home.empty() ? fs::path("/") : home;
  return paths;
}

std::unique_ptr<SaverInstaller> MakeSaverInstaller(SaverInstallPaths paths, ProcessStarter start) {
  return std::make_unique<XScreenSaverInstaller>(std::move(paths), std::move(start));
}

}  // namespace zentrova::platform
