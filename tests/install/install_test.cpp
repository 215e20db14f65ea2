// Installs the build into a temporary prefix with `cmake --install` and checks the tree file by file, then
// runs the installed programs from there under an Xvfb server of their own: the desktop program from a
// folder made read-only, with settings allowed only under a temporary XDG_CONFIG_HOME, and the screen saver
// through XScreenSaver's entry into a window the test creates.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <xcb/xcb.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "platform/companion_files.h"
#include "tests/support/processes.h"
#include "tests/support/test_files.h"

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;
using namespace std::chrono_literals;
using zentrova::testing::ReadFile;
using zentrova::testing::Spawn;
using zentrova::testing::Stop;
using zentrova::testing::TempFolder;
using zentrova::testing::WaitExit;

// Runs a command to its end; its exit code (127 when it could not start).
int RunToEnd(const std::vector<std::string>& argv, const fs::path& log) {
  std::vector<std::string> env = {"PATH=/usr/bin:/bin", "LANG=C.UTF-8"};
  const pid_t pid = Spawn(argv, env, log.string());
  return WaitExit(pid, 600s).value_or(-1);
}

// What a path of the tree is: "dir", "file 0755", or "link -> target".
std::string Kind(const fs::path& path) {
  struct stat info {};
  if (lstat(path.c_str(), &info) != 0) return "missing";
  if (S_ISLNK(info.st_mode)) return "link -> " + fs::read_symlink(path).string();
  if (S_ISDIR(info.st_mode)) return "dir";
  char mode[16];
  std::snprintf(mode, sizeof mode, "file %04o", static_cast<unsigned>(info.st_mode & 07777));
  return mode;
}

// Every file and link below `root` (folders only through what they hold), relative to it.
std::map<std::string, std::string> Tree(const fs::path& root) {
  std::map<std::string, std::string> tree;
  for (const fs::directory_entry& entry : fs::recursive_directory_iterator(root)) {
    const std::string kind = Kind(entry.path());
    if (kind != "dir") tree[entry.path().lexically_relative(root).string()] = kind;
  }
  return tree;
}

// Each file's kind with its size and change time: a program that writes anything changes one of them.
std::map<std::string, std::string> Snapshot(const fs::path& root) {
  std::map<std::string, std::string> snapshot;
  for (const fs::directory_entry& entry : fs::recursive_directory_iterator(root)) {
    struct stat info {};
    lstat(entry.path().c_str(), &info);
    snapshot[entry.path().lexically_relative(root).string()] =
        Kind(entry.path()) + " " + std::to_string(info.st_size) + " " + std::to_string(info.st_mtim.tv_sec) +
        "." + std::to_string(info.st_mtim.tv_nsec);
  }
  return snapshot;
}

void SetWritable(const fs::path& root, bool writable) {
  const fs::perms write = fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write;
  const auto apply = [&](const fs::path& path) {
    if (fs::is_symlink(path)) return;
    std::error_code error;
    if (writable)
      fs::permissions(path, fs::perms::owner_write, fs::perm_options::add, error);
    else
      fs::permissions(path, write, fs::perm_options::remove, error);
  };
  apply(root);
  for (const fs::directory_entry& entry : fs::recursive_directory_iterator(root)) apply(entry.path());
}

class InstallTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    folder_ = std::make_unique<TempFolder>();
    const fs::path log = *folder_ / "install.log";
    install_status_ = RunToEnd(
        {ZENTROVA_CMAKE_COMMAND, "--install", ZENTROVA_BUILD_DIR, "--prefix", (*folder_ / "prefix").string()},
        log);
    install_log_ = ReadFile(log);
  }
  static void TearDownTestSuite() {
    if (fs::exists(*folder_ / "prefix")) SetWritable(*folder_ / "prefix", true);
    folder_.reset();
  }
  void SetUp() override { ASSERT_EQ(install_status_, 0) << install_log_; }

  static fs::path Prefix() { return *folder_ / "prefix"; }

  static inline std::unique_ptr<TempFolder> folder_;
  static inline int install_status_ = -1;
  static inline std::string install_log_;
};

TEST_F(InstallTest, EveryFileInItsPlaceAndNothingElse) {
  std::map<std::string, std::string> expected = {
      {"bin/zentrova", "link -> ../lib/zentrova/Zentrova"},
      {"bin/zentrova-calc", "link -> ../lib/zentrova/zentrova-calc"},
      {"lib/zentrova/Zentrova", "file 0755"},
      {"lib/zentrova/Zentrova.scr", "file 0755"},
      {"lib/zentrova/zentrova-calc", "file 0755"},
      {"share/zentrova/Zentrova.dat", "file 0644"},
      {"share/zentrova/Zentrova.dotx", "file 0644"},
      {"share/zentrova/Zentrova.qch", "file 0644"},
      {"share/zentrova/Zentrova.qhc", "file 0644"},
      {"lib/zentrova/PASSWORD.CPL", "link -> components/PASSWORD.CPL"},
      {"lib/zentrova/components/PASSWORD.CPL", "file 0644"},
      {"lib/zentrova/zentrova-audio.so", "link -> components/zentrova-audio.so"},
      {"lib/zentrova/components/zentrova-audio.so", "file 0644"},
      {"lib/zentrova/zentrova-help.so", "link -> components/zentrova-help.so"},
      {"lib/zentrova/zentrova-password-check", "file 0755"},
      {"lib/zentrova/components/zentrova-help.so", "file 0644"},
      {"lib/zentrova/zentrova-word.so", "link -> components/zentrova-word.so"},
      {"lib/zentrova/components/zentrova-word.so", "file 0644"},
      {"lib/pam.d/zentrova-saver", "file 0644"},
      {"libexec/xscreensaver/zentrova-kalvimo", "link -> ../../lib/zentrova/Zentrova.scr"},
      {"share/xscreensaver/config/zentrova-kalvimo.xml", "file 0644"},
      {"share/applications/zentrova.desktop", "file 0644"},
      {"share/metainfo/org.example.zentrova.zentrova.metainfo.xml", "file 0644"},
      {"share/icons/hicolor/scalable/apps/zentrova.svg", "file 0644"},
      {"share/man/man1/zentrova.1", "file 0644"},
      {"share/man/man1/zentrova-calc.1", "file 0644"},
      {"share/man/man6/zentrova-kalvimo.6", "file 0644"},
      {"share/bash-completion/completions/zentrova-calc", "file 0644"},
  };
  for (const int size : {16, 22, 24, 32, 48, 64, 128, 256}) {
    const std::string edge = std::to_string(size);
    expected["share/icons/hicolor/" + edge + "x" + edge + "/apps/zentrova.png"] = "file 0644";
  }
  EXPECT_EQ(Tree(Prefix()), expected);

  // The links lead to the installed files, so the programs' real paths are in their own folder.
  EXPECT_EQ(fs::canonical(Prefix() / "bin/zentrova"), fs::canonical(Prefix() / "lib/zentrova/Zentrova"));
  EXPECT_EQ(fs::canonical(Prefix() / "bin/zentrova-calc"),
            fs::canonical(Prefix() / "lib/zentrova/zentrova-calc"));
  // From its real path, the installed program looks for its companions where they were installed.
  const fs::path program = fs::canonical(Prefix() / "bin/zentrova");
  for (const char* extension : {".dat", ".qhc", ".qch", ".dotx"})
    EXPECT_TRUE(fs::is_regular_file(zentrova::platform::CompanionFile(program, extension)))
        << zentrova::platform::CompanionFile(program, extension);
  EXPECT_EQ(fs::canonical(Prefix() / "libexec/xscreensaver/zentrova-kalvimo"),
            fs::canonical(Prefix() / "lib/zentrova/Zentrova.scr"));
  // The saver finds its password component in its own folder.
  EXPECT_EQ(fs::canonical(Prefix() / "lib/zentrova/PASSWORD.CPL"),
            fs::canonical(Prefix() / "lib/zentrova/components/PASSWORD.CPL"));
  // The password check's PAM service takes the system's own rules for the user's password.
  const std::string pam = ReadFile(Prefix() / "lib/pam.d/zentrova-saver");
  EXPECT_NE(pam.find("\n@include common-auth\n"), std::string::npos) << pam;
  EXPECT_NE(pam.find("\n@include common-account\n"), std::string::npos) << pam;
  // ... under the service name that the component asks PAM for.
  const std::string component = ReadFile(Prefix() / "lib/zentrova/components/PASSWORD.CPL");
  EXPECT_NE(component.find(std::string("zentrova-saver") + '\0'), std::string::npos);
  // The installed metainfo carries the project's version, not the template's placeholder.
  const std::string metainfo =
      ReadFile(Prefix() / "share/metainfo/org.example.zentrova.zentrova.metainfo.xml");
  EXPECT_EQ(metainfo.find('@'), std::string::npos);
  EXPECT_NE(metainfo.find("version=\"" ZENTROVA_VERSION "\""), std::string::npos);
}

TEST_F(InstallTest, CalcCommandRunsThroughItsLinkOnThePath) {
  const fs::path log = *folder_ / "calc-help.log";
  EXPECT_EQ(RunToEnd({(Prefix() / "bin/zentrova-calc").string(), "--help"}, log), 0) << ReadFile(log);
  EXPECT_EQ(ReadFile(log).rfind("usage: zentrova-calc ", 0), 0u) << ReadFile(log);
}

// An Xvfb server of the test's own, with an X connection for windows and pictures.
class InstalledRunTest : public InstallTest {
 protected:
  void SetUp() override {
    InstallTest::SetUp();
    int fds[2];
    ASSERT_EQ(pipe(fds), 0);
    xvfb_ = Spawn({"/usr/bin/Xvfb", "-displayfd", std::to_string(fds[1]), "-screen", "0", "1280x1024x24",
                   "-nolisten", "tcp"},
                  {}, *folder_ / "xvfb.log", fds[1]);
    close(fds[1]);
    std::string number;
    char c = 0;
    while (read(fds[0], &c, 1) == 1 && c != '\n') number += c;
    close(fds[0]);
    ASSERT_FALSE(number.empty()) << "Xvfb did not start: " << ReadFile(*folder_ / "xvfb.log");
    display_ = ":" + number;
    connection_ = xcb_connect(display_.c_str(), nullptr);
    ASSERT_EQ(xcb_connection_has_error(connection_), 0);
    screen_ = xcb_setup_roots_iterator(xcb_get_setup(connection_)).data;
  }
  void TearDown() override {
    Stop(program_);
    if (connection_ != nullptr) xcb_disconnect(connection_);
    Stop(xvfb_);
  }

  std::vector<std::string> Environment(const fs::path& home) const {
    std::vector<std::string> env = {"DISPLAY=" + display_,
                                    "HOME=" + home.string(),
                                    "XDG_CONFIG_HOME=" + (home / "config").string(),
                                    "XDG_RUNTIME_DIR=" + (home / "runtime").string(),
                                    "PATH=/usr/bin:/bin",
                                    "LANG=C.UTF-8",
                                    "QT_QPA_PLATFORM=xcb"};
    // A sanitizer build hands its settings on to the programs it installed.
    for (const char* name : {"ASAN_OPTIONS", "LSAN_OPTIONS", "UBSAN_OPTIONS"})
      if (const char* value = std::getenv(name)) env.push_back(std::string(name) + "=" + value);
    return env;
  }

  // The number of top-level windows whose class is `window_class` and that are mapped.
  int MappedWindowsOfClass(const std::string& window_class) {
    xcb_query_tree_reply_t* tree =
        xcb_query_tree_reply(connection_, xcb_query_tree(connection_, screen_->root), nullptr);
    if (tree == nullptr) return 0;
    int found = 0;
    const xcb_window_t* children = xcb_query_tree_children(tree);
    for (int i = 0; i < xcb_query_tree_children_length(tree); ++i) {
      xcb_get_window_attributes_reply_t* attributes = xcb_get_window_attributes_reply(
          connection_, xcb_get_window_attributes(connection_, children[i]), nullptr);
      const bool mapped = attributes != nullptr && attributes->map_state == XCB_MAP_STATE_VIEWABLE;
      free(attributes);
      if (!mapped) continue;
      xcb_get_property_reply_t* property = xcb_get_property_reply(
          connection_,
          xcb_get_property(connection_, 0, children[i], XCB_ATOM_WM_CLASS, XCB_ATOM_STRING, 0, 256), nullptr);
      if (property != nullptr) {
        // WM_CLASS holds the instance name and the class name, each ended by a zero byte.
        const std::string value(static_cast<const char*>(xcb_get_property_value(property)),
                                static_cast<std::size_t>(xcb_get_property_value_length(property)));
        if (value.find(window_class + '\0') != std::string::npos) ++found;
      }
      free(property);
    }
    free(tree);
    return found;
  }

  xcb_window_t CreateWindow(int width, int height) {
    const xcb_window_t window = xcb_generate_id(connection_);
    const std::uint32_t values[] = {0xffffff};
    xcb_create_window(connection_, XCB_COPY_FROM_PARENT, window, screen_->root, 100, 100,
                      static_cast<std::uint16_t>(width), static_cast<std::uint16_t>(height), 0,
                      XCB_WINDOW_CLASS_INPUT_OUTPUT, screen_->root_visual, XCB_CW_BACK_PIXEL, values);
    xcb_map_window(connection_, window);
    xcb_flush(connection_);
    return window;
  }

  // Pixels of `window` equal to the colour `rgb` (0xRRGGBB); Xvfb's 24-bit screen gives 32 bits a pixel.
  int CountColour(xcb_window_t window, int width, int height, std::uint32_t rgb) {
    xcb_get_image_reply_t* image = xcb_get_image_reply(
        connection_,
        xcb_get_image(connection_, XCB_IMAGE_FORMAT_Z_PIXMAP, window, 0, 0, static_cast<std::uint16_t>(width),
                      static_cast<std::uint16_t>(height), ~0u),
        nullptr);
    if (image == nullptr) return 0;
    const std::uint8_t* data = xcb_get_image_data(image);
    const int length = xcb_get_image_data_length(image);
    int count = 0;
    for (int i = 0; i + 3 < length; i += 4) {
      const std::uint32_t pixel = static_cast<std::uint32_t>(data[i + 2]) << 16 |
                                  static_cast<std::uint32_t>(data[i + 1]) << 8 | data[i];
      count += pixel == rgb;
    }
    free(image);
    return count;
  }

  std::string display_;
  pid_t xvfb_ = -1;
  pid_t program_ = -1;
  xcb_connection_t* connection_ = nullptr;
  xcb_screen_t* screen_ = nullptr;
};

TEST_F(InstalledRunTest, DesktopProgramRunsFromReadOnlyFolderAndWritesOnlyUnderXdgConfig) {
  const fs::path home = *folder_ / "home";
  fs::create_directories(home / "runtime");
  fs::permissions(home / "runtime", fs::perms::owner_all, fs::perm_options::replace);
  SetWritable(Prefix(), false);
  const std::map<std::string, std::string> before = Snapshot(Prefix());

  // Started through the command on the PATH, as the menu entry starts it; Qt names the window's class
  // after the command, which the menu entry's StartupWMClass names too.
  program_ = Spawn({(Prefix() / "bin/zentrova").string()}, Environment(home), *folder_ / "zentrova.log");
  const auto deadline = Clock::now() + 60s;
  int windows = 0;
  while (Clock::now() < deadline && (windows = MappedWindowsOfClass("zentrova")) == 0 &&
         !WaitExit(program_, 100ms)) {
  }
  EXPECT_GT(windows, 0) << "no window shown; the program said:\n" << ReadFile(*folder_ / "zentrova.log");
  EXPECT_FALSE(WaitExit(program_, 2s)) << "the program ended:\n" << ReadFile(*folder_ / "zentrova.log");
  Stop(program_);
  program_ = -1;

  EXPECT_EQ(Snapshot(Prefix()), before) << "the program wrote into its installed folders";
  SetWritable(Prefix(), true);
  // Settings, once written, lie under XDG_CONFIG_HOME and nowhere else in the home folder.
  for (const fs::directory_entry& entry : fs::recursive_directory_iterator(home)) {
    if (entry.path().filename() != "Zentrova.ini") continue;
    EXPECT_EQ(entry.path(), home / "config/zentrova/Zentrova.ini");
  }
}

TEST_F(InstalledRunTest, SaverDrawsIntoTheWindowXScreenSaverGivesIt) {
  constexpr int kWidth = 480;
  constexpr int kHeight = 360;
  constexpr std::uint32_t kWhite = 0xffffff;
  constexpr std::uint32_t kSaverBackground = 0x00001e;
  const fs::path home = *folder_ / "saver-home";
  fs::create_directories(home / "runtime");
  fs::permissions(home / "runtime", fs::perms::owner_all, fs::perm_options::replace);
  const xcb_window_t window = CreateWindow(kWidth, kHeight);
  ASSERT_EQ(CountColour(window, kWidth, kHeight, kWhite), kWidth * kHeight);

  program_ = Spawn(
      {(Prefix() / "libexec/xscreensaver/zentrova-kalvimo").string(), "-window-id", std::to_string(window)},
      Environment(home), *folder_ / "saver.log");
  const auto deadline = Clock::now() + 30s;
  int background = 0;
  while (Clock::now() < deadline && !WaitExit(program_, 200ms)) {
    background = CountColour(window, kWidth, kHeight, kSaverBackground);
    if (background > kWidth * kHeight / 4) break;
  }
  // The scene's dark background covers much of the window, and the window's white is gone.
  EXPECT_GT(background, kWidth * kHeight / 4) << ReadFile(*folder_ / "saver.log");
  EXPECT_LT(CountColour(window, kWidth, kHeight, kWhite), kWidth * kHeight / 4);
  EXPECT_FALSE(WaitExit(program_, 0ms)) << ReadFile(*folder_ / "saver.log");
}

}  // namespace
