// Every test runs with a home and a runtime folder of its own: nothing of the machine's own user (root's
// ~/.config, an installed copy's settings, a Zentrova already running with its instance socket) reaches it.

#include <gtest/gtest.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>

namespace {

namespace fs = std::filesystem;

std::string Variable(const char* name) {
  const char* value = std::getenv(name);
  return value != nullptr ? value : "";
}

TEST(PrivateHome, HomeAndRuntimeFolderAreTheRunsOwn) {
  const fs::path home = Variable("HOME");
  const fs::path runtime = Variable("XDG_RUNTIME_DIR");
  ASSERT_TRUE(home.is_absolute()) << home;
  ASSERT_TRUE(runtime.is_absolute()) << runtime;
  // Both lie in one folder made for this run, which only this user may enter.
  const fs::path root = home.parent_path();
  EXPECT_EQ(runtime.parent_path(), root);
  struct stat info {};
  for (const fs::path& folder : {root, runtime}) {
    ASSERT_EQ(::stat(folder.c_str(), &info), 0) << folder;
    EXPECT_EQ(info.st_mode & 07777, 0700u) << folder;
    EXPECT_EQ(info.st_uid, ::geteuid()) << folder;
  }
  if (const passwd* user = ::getpwuid(::geteuid()); user != nullptr && user->pw_dir != nullptr) {
    EXPECT_NE(home, fs::path(user->pw_dir));
  }
  for (const char* name : {"XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_CACHE_HOME", "XDG_STATE_HOME"}) {
    const std::string value = Variable(name);
    EXPECT_EQ(value.rfind(home.string() + "/", 0), 0u) << name << "=" << value;
    EXPECT_TRUE(fs::is_directory(value)) << name << "=" << value;
  }
  // Nothing of the caller's desktop (the suite's registration gives this run a stand-in desktop's variables):
  // no display, no session bus, no sound server, no desktop named.
  for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "DBUS_SESSION_BUS_ADDRESS", "XDG_CURRENT_DESKTOP",
                           "XAUTHORITY", "PULSE_SERVER", "PIPEWIRE_REMOTE", "PIPEWIRE_RUNTIME_DIR"})
    EXPECT_EQ(std::getenv(name), nullptr) << name << "=" << Variable(name);
}

}  // namespace
