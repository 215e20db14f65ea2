// Runs the screen saver program under an Xvfb server of its own: a full-screen run that a key press
// ends, an XScreenSaver "-window-id" run and a preview into windows that the test creates, each checked
// on a screenshot of the server's root window, and handles that name no window.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <pwd.h>

#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <xcb/xcb.h>
#include <cmath>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "platform/saver/saver_services.h"
#include "tests/support/processes.h"
#include "tests/support/test_files.h"

namespace {

using Clock = std::chrono::steady_clock;
using namespace std::chrono_literals;
using zentrova::testing::Spawn;
using zentrova::testing::Stop;
using zentrova::testing::WaitExit;

constexpr const char* kXvfb = "/usr/bin/Xvfb";
constexpr const char* kXdotool = "/usr/bin/xdotool";
constexpr int kScreenWidth = 1280;
constexpr int kScreenHeight = 1024;

// Starts `argv` with `env` added to a clean environment; stdout and stderr go to `output` when given.

// A log file as far as it was written; empty when the program wrote none.
std::string ReadLog(const std::filesystem::path& path) {
  std::ifstream in(path);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

struct Rgb {
  int r, g, b;
  friend bool operator==(const Rgb&, const Rgb&) = default;
};

// A picture of the root window: 32 bits a pixel, blue in the low byte, as Xvfb's 24-bit screen gives.
struct Screenshot {
  int width = 0;
  int height = 0;
  std::vector<std::uint8_t> data;
  Rgb At(int x, int y) const {
    const std::uint8_t* p = data.data() + (static_cast<std::size_t>(y) * width + x) * 4;
    return {p[2], p[1], p[0]};
  }
  int Count(int left, int top, int right, int bottom, const std::function<bool(Rgb)>& match) const {
    int count = 0;
    for (int y = top; y < bottom; ++y)
      for (int x = left; x < right; ++x) count += match(At(x, y));
    return count;
  }
};

constexpr Rgb kBackground{0, 0, 30};
constexpr Rgb kWhite{255, 255, 255};
constexpr Rgb kGrey{128, 128, 128};
const Rgb kCurveColours[] = {{255, 6, 6},   {255, 128, 64}, {249, 249, 0}, {0, 121, 0},
                             {0, 249, 249}, {45, 45, 255},  {251, 0, 251}};

bool IsCurve(Rgb c) {
  for (const Rgb& curve : kCurveColours)
    if (c == curve) return true;
  return false;
}

// An Xvfb server on a display number it picks itself, with a client connection for the test.
class XvfbTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (access(kXvfb, X_OK) != 0) GTEST_SKIP() << kXvfb << " is not installed";
    ASSERT_EQ(access(kXdotool, X_OK), 0) << kXdotool << " is needed to press a key";
    const char* bin = std::getenv("ZENTROVA_BIN_DIR");
    ASSERT_NE(bin, nullptr);
    program_ = std::filesystem::path(bin) / "Zentrova.scr";
    ASSERT_TRUE(std::filesystem::exists(program_)) << program_;
    folder_ = std::make_unique<zentrova::testing::TempFolder>();
    work_ = folder_->path();
    // The runtime folder is the user's alone, as the XDG rules ask.
    std::filesystem::create_directory(work_ / "runtime");
    std::filesystem::permissions(work_ / "runtime", std::filesystem::perms::owner_all);

    int fds[2];
    ASSERT_EQ(pipe(fds), 0);
    xvfb_ = Spawn(
        {kXvfb, "-displayfd", std::to_string(fds[1]), "-screen", "0",
         std::to_string(screen_width_) + "x" + std::to_string(screen_height_) + "x24", "-nolisten", "tcp"},
        {}, (work_ / "xvfb.log").string(), fds[1]);
    close(fds[1]);
    std::string number;
    char c = 0;
    while (read(fds[0], &c, 1) == 1 && c != '\n') number += c;
    close(fds[0]);
    ASSERT_FALSE(number.empty()) << "Xvfb did not start: " << ReadLog(work_ / "xvfb.log");
    display_ = ":" + number;
    connection_ = xcb_connect(display_.c_str(), nullptr);
    ASSERT_EQ(xcb_connection_has_error(connection_), 0);
    screen_ = xcb_setup_roots_iterator(xcb_get_setup(connection_)).data;
  }

  void TearDown() override {
    Stop(saver_, 3s);
    if (connection_ != nullptr) xcb_disconnect(connection_);
    Stop(xvfb_, 3s);
    folder_.reset();
  }

  std::vector<std::string> Environment() const {
    std::vector<std::string> env = extra_env_;
    // A sanitizer build hands its options (and the suppressions of system libraries' leaks) to the program.
    for (const char* name : {"ASAN_OPTIONS", "LSAN_OPTIONS", "UBSAN_OPTIONS"}) {
      if (const char* value = std::getenv(name)) env.push_back(std::string(name) + "=" + value);
    }
    env.insert(env.end(),
               {"DISPLAY=" + display_, "QT_QPA_PLATFORM=xcb", "HOME=" + work_.string(),
                "XDG_CONFIG_HOME=" + (work_ / "config").string(),
                "XDG_RUNTIME_DIR=" + (work_ / "runtime").string(), "LANG=C.UTF-8", "PATH=/usr/bin:/bin"});
    return env;
  }

  pid_t StartSaver(const std::vector<std::string>& args) {
    std::vector<std::string> argv = {program_.string()};
    argv.insert(argv.end(), args.begin(), args.end());
    return Spawn(argv, Environment(), (work_ / "saver.log").string());
  }

  // A black window at the root, mapped at once; one that bypasses a window manager unless told.
  xcb_window_t CreateWindow(int x, int y, int width, int height, bool override_redirect = true) {
    const xcb_window_t window = xcb_generate_id(connection_);
    const std::uint32_t values[] = {screen_->black_pixel, override_redirect ? 1u : 0u};
    xcb_create_window(connection_, XCB_COPY_FROM_PARENT, window, screen_->root, static_cast<std::int16_t>(x),
                      static_cast<std::int16_t>(y), static_cast<std::uint16_t>(width),
                      static_cast<std::uint16_t>(height), 0, XCB_WINDOW_CLASS_INPUT_OUTPUT,
                      screen_->root_visual, XCB_CW_BACK_PIXEL | XCB_CW_OVERRIDE_REDIRECT, values);
    xcb_map_window(connection_, window);
    xcb_flush(connection_);
    return window;
  }

  void DestroyWindow(xcb_window_t window) {
    xcb_destroy_window(connection_, window);
    xcb_flush(connection_);
  }

  Screenshot Grab() {
    Screenshot shot;
    xcb_get_image_reply_t* image =
        xcb_get_image_reply(connection_,
                            xcb_get_image(connection_, XCB_IMAGE_FORMAT_Z_PIXMAP, screen_->root, 0, 0,
                                          static_cast<std::uint16_t>(screen_width_),
                                          static_cast<std::uint16_t>(screen_height_), ~0u),
                            nullptr);
    if (image == nullptr) return shot;
    const std::uint8_t* data = xcb_get_image_data(image);
    const int length = xcb_get_image_data_length(image);
    if (length == screen_width_ * screen_height_ * 4) {
      shot.width = screen_width_;
      shot.height = screen_height_;
      shot.data.assign(data, data + length);
    }
    std::free(image);
    return shot;
  }

  // Grabs until `shows` holds (true) or the time is up; the last grab.
  Screenshot WaitFor(const std::function<bool(const Screenshot&)>& shows,
                     std::chrono::seconds timeout = 20s) {
    const auto deadline = Clock::now() + timeout;
    Screenshot shot;
    do {
      std::this_thread::sleep_for(200ms);
      shot = Grab();
      if (shot.width > 0 && shows(shot)) break;
    } while (Clock::now() < deadline);
    return shot;
  }

  int PressKey(const std::string& key) { return Run({kXdotool, "key", key}); }

  // Runs a tool against the test's server; its exit code, or -1.
  int Run(const std::vector<std::string>& argv) {
    const pid_t pid = Spawn(argv, Environment(), (work_ / "tool.log").string());
    return WaitExit(pid, 10s).value_or(-1);
  }

  xcb_window_t InputFocus() {
    xcb_get_input_focus_reply_t* focus =
        xcb_get_input_focus_reply(connection_, xcb_get_input_focus(connection_), nullptr);
    const xcb_window_t window = focus != nullptr ? focus->focus : 0;
    std::free(focus);
    return window;
  }

  // The children of the root window, lowest first.
  std::vector<xcb_window_t> RootChildren() {
    std::vector<xcb_window_t> children;
    xcb_query_tree_reply_t* tree =
        xcb_query_tree_reply(connection_, xcb_query_tree(connection_, screen_->root), nullptr);
    if (tree == nullptr) return children;
    const xcb_window_t* first = xcb_query_tree_children(tree);
    children.assign(first, first + xcb_query_tree_children_length(tree));
    std::free(tree);
    return children;
  }

  xcb_window_t TopChild() {
    const std::vector<xcb_window_t> children = RootChildren();
    return children.empty() ? xcb_window_t{XCB_WINDOW_NONE} : children.back();
  }

  // The topmost mapped child of the root that covers the rectangle exactly; XCB_WINDOW_NONE for none.
  xcb_window_t ViewableWindowAt(int x, int y, int width, int height) {
    xcb_window_t found = XCB_WINDOW_NONE;
    for (const xcb_window_t window : RootChildren()) {
      xcb_get_window_attributes_reply_t* attributes = xcb_get_window_attributes_reply(
          connection_, xcb_get_window_attributes(connection_, window), nullptr);
      const bool viewable = attributes != nullptr && attributes->map_state == XCB_MAP_STATE_VIEWABLE;
      std::free(attributes);
      xcb_get_geometry_reply_t* geometry =
          xcb_get_geometry_reply(connection_, xcb_get_geometry(connection_, window), nullptr);
      if (viewable && geometry != nullptr && geometry->x == x && geometry->y == y &&
          geometry->width == width && geometry->height == height)
        found = window;
      std::free(geometry);
    }
    return found;
  }

  // Asks until `holds` is true or the time is up; its last answer.
  static bool WaitUntil(const std::function<bool()>& holds, std::chrono::seconds timeout = 10s) {
    const auto deadline = Clock::now() + timeout;
    while (!holds()) {
      if (Clock::now() >= deadline) return false;
      std::this_thread::sleep_for(50ms);
    }
    return true;
  }

  // The peak memory of a running process in kB, from /proc; 0 when it cannot be read.
  static long PeakMemoryKb(pid_t pid) {
    std::ifstream in("/proc/" + std::to_string(pid) + "/status");
    std::string line;
    while (std::getline(in, line))
      if (line.rfind("VmHWM:", 0) == 0) return std::atol(line.c_str() + 6);
    return 0;
  }

  std::string SaverLog() const { return ReadLog(work_ / "saver.log"); }

  std::vector<std::string> extra_env_;  // for the saver and the tools
  int screen_width_ = kScreenWidth;
  int screen_height_ = kScreenHeight;
  std::filesystem::path program_;
  std::unique_ptr<zentrova::testing::TempFolder> folder_;
  std::filesystem::path work_;
  std::string display_;
  pid_t xvfb_ = -1;
  pid_t saver_ = -1;
  xcb_connection_t* connection_ = nullptr;
  xcb_screen_t* screen_ = nullptr;
};

// The dial of a scene drawn at (x0, y0) in a window of `width` x `height`: the background, and the white
// circle outline found all round. The hand's end dot, the badges and the hour dots may cover a few places
// of the outline (which ones depends on the time of day), so most, not all, must show it.
bool ShowsDial(const Screenshot& shot, int x0, int y0, int width, int height) {
  const int side = std::min(width, height);
  const int off_x = (width - side) / 2;
  const int off_y = (height - side) / 2;
  const int r = (side - 460) / 2;
  const double cx = x0 + off_x + 230 + r;
  const double cy = y0 + off_y + 230 + r;
  constexpr int kPlaces = 48;
  int found = 0;
  for (int i = 0; i < kPlaces; ++i) {
    const double a = 2.0 * 3.14159265358979 * i / kPlaces;
    const int px = static_cast<int>(std::lround(cx + (r - 0.5) * std::cos(a)));
    const int py = static_cast<int>(std::lround(cy + (r - 0.5) * std::sin(a)));
    bool white = false;
    for (int dy = -1; dy <= 1 && !white; ++dy)
      for (int dx = -1; dx <= 1 && !white; ++dx) white = shot.At(px + dx, py + dy) == kWhite;
    found += white;
  }
  // The bottom corners hold nothing but background; the sides may hold long description lines.
  const bool background = shot.At(x0 + 3, y0 + height - 4) == kBackground &&
                          shot.At(x0 + width - 4, y0 + height - 4) == kBackground;
  return background && found >= kPlaces * 3 / 4;
}

// "Press any key to close" in grey at the top left, where nothing else of the scene is drawn.
bool ShowsCloseHint(const Screenshot& s) {
  return s.Count(1, 1, 250, 34, [](Rgb c) { return c == kGrey; }) > 20;
}

TEST_F(XvfbTest, FullScreenRunEndsOnAKeyPress) {
  saver_ = StartSaver({"/s"});
  const Screenshot shot =
      WaitFor([](const Screenshot& s) { return ShowsDial(s, 0, 0, kScreenWidth, kScreenHeight); });
  ASSERT_TRUE(ShowsDial(shot, 0, 0, kScreenWidth, kScreenHeight)) << SaverLog();
  EXPECT_TRUE(ShowsCloseHint(shot)) << "no password is asked for, so a key closes the saver";
  EXPECT_GT(shot.Count(0, 0, kScreenWidth, kScreenHeight, IsCurve), 200);
  // The whole scene: grey texts at the top (close hint and title line) and the white time below the middle.
  EXPECT_GT(shot.Count(0, 0, kScreenWidth, 80, [](Rgb c) { return c == kGrey; }), 50);
  EXPECT_GT(shot.Count(0, 522, kScreenWidth, 600, [](Rgb c) { return c == kWhite; }), 100);
  EXPECT_EQ(shot.At(0, 0), (Rgb{0, 0, 0}));  // the black frame

  ASSERT_EQ(PressKey("space"), 0);
  const std::optional<int> code = WaitExit(saver_, 5s);
  ASSERT_TRUE(code.has_value()) << "the key press did not end the run";
  EXPECT_EQ(*code, 0) << SaverLog();
  saver_ = -1;
}

// The full-screen scene says that a key closes it only when no password is asked for: a screen that the
// key store locks, also one whose key file is not understood, says nothing of the kind.
TEST_F(XvfbTest, ALockedScreenNeverSaysThatAKeyClosesIt) {
  std::string utf16 = "\xFF\xFE";
  for (const char c : std::string_view("ScreenSaveUsePassword=1\r\n")) utf16 += std::string{c, '\0'};
  const struct {
    const char* name;
    std::optional<std::string> keys;  // nullopt: no key file
    bool hint;
  } cases[] = {
      {"NoKeyFile", std::nullopt, true},          {"Off", "ScreenSaveUsePassword=0\n", true},
      {"On", "ScreenSaveUsePassword=1\n", false}, {"Utf16On", utf16, false},
      {"Nuls", std::string(24, '\0'), false},
  };
  const std::filesystem::path keys = work_ / "config" / "zentrova" / "desktop.keys";
  std::filesystem::create_directories(keys.parent_path());
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    std::filesystem::remove(keys);
    if (c.keys) std::ofstream(keys, std::ios::binary) << *c.keys;
    saver_ = StartSaver({"/s"});
    const Screenshot shot =
        WaitFor([](const Screenshot& s) { return ShowsDial(s, 0, 0, kScreenWidth, kScreenHeight); });
    ASSERT_TRUE(ShowsDial(shot, 0, 0, kScreenWidth, kScreenHeight)) << SaverLog();
    EXPECT_EQ(ShowsCloseHint(shot), c.hint);
    EXPECT_GT(shot.Count(0, 0, kScreenWidth, 80, [](Rgb px) { return px == kGrey; }), 50) << "the title line";
    Stop(saver_, 3s);
    saver_ = -1;
  }
}

// Without a window manager a window mapped or raised after the saver's would lie above it: the saver
// raises its window again, so that nothing stays over the locked screen.
TEST_F(XvfbTest, NothingStaysAboveTheFullScreenSaverWithoutAWindowManager) {
  const xcb_window_t earlier = CreateWindow(0, kScreenHeight - 200, 300, 200);  // under the saver
  saver_ = StartSaver({"/s"});
  const auto dial = [](const Screenshot& s) { return ShowsDial(s, 0, 0, kScreenWidth, kScreenHeight); };
  ASSERT_TRUE(dial(WaitFor(dial))) << SaverLog();
  const xcb_window_t saver = ViewableWindowAt(0, 0, kScreenWidth, kScreenHeight);
  ASSERT_NE(saver, xcb_window_t{XCB_WINDOW_NONE});
  ASSERT_EQ(TopChild(), saver);

  const struct {
    const char* name;
    std::function<void()> act;
  } cases[] = {
      // Each covers the bottom-left corner of the scene, which ShowsDial checks.
      {"MappedLater", [&] { CreateWindow(0, kScreenHeight - 200, 300, 200); }},
      {"MappedLaterForAWindowManager", [&] { CreateWindow(0, kScreenHeight - 150, 200, 150, false); }},
      {"RaisedLater",
       [&] {
         const std::uint32_t above[] = {XCB_STACK_MODE_ABOVE};
         xcb_configure_window(connection_, earlier, XCB_CONFIG_WINDOW_STACK_MODE, above);
       }},
      // Another client pushes the saver's window down.
      {"CirculatedDown",
       [&] { xcb_circulate_window(connection_, XCB_CIRCULATE_LOWER_HIGHEST, screen_->root); }},
      {"Lowered",
       [&] {
         const std::uint32_t below[] = {XCB_STACK_MODE_BELOW};
         xcb_configure_window(connection_, saver, XCB_CONFIG_WINDOW_STACK_MODE, below);
       }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    c.act();
    xcb_flush(connection_);
    EXPECT_TRUE(WaitUntil([&] { return TopChild() == saver; })) << "the saver's window stays under another";
    EXPECT_TRUE(dial(WaitFor(dial, 10s))) << "the scene is covered";
  }
  ASSERT_EQ(PressKey("space"), 0);
  const std::optional<int> code = WaitExit(saver_, 5s);
  ASSERT_TRUE(code.has_value());
  saver_ = -1;
  EXPECT_EQ(*code, 0) << SaverLog();
}

TEST_F(XvfbTest, WindowIdRunDrawsIntoTheHostWindowAndLeavesInputToIt) {
  const int x0 = 100, y0 = 50, width = 900, height = 700;
  const xcb_window_t host = CreateWindow(x0, y0, width, height);
  std::ostringstream id;
  id << "0x" << std::hex << host;
  saver_ = StartSaver({"-window-id", id.str()});
  const Screenshot shot = WaitFor([&](const Screenshot& s) { return ShowsDial(s, x0, y0, width, height); });
  ASSERT_TRUE(ShowsDial(shot, x0, y0, width, height)) << SaverLog();
  EXPECT_GT(shot.Count(x0, y0, x0 + width, y0 + height, IsCurve), 100);
  EXPECT_GT(shot.Count(x0, y0, x0 + width, y0 + 80, [](Rgb c) { return c == kGrey; }), 20);  // title texts
  EXPECT_EQ(shot.At(5, 5), (Rgb{0, 0, 0}));  // the root window around the host stays as it was

  ASSERT_EQ(PressKey("space"), 0);
  EXPECT_FALSE(WaitExit(saver_, 2s).has_value()) << "input belongs to the host";

  DestroyWindow(host);
  const std::optional<int> code = WaitExit(saver_, 5s);
  ASSERT_TRUE(code.has_value()) << "the run did not end with its window";
  EXPECT_EQ(*code, 0) << SaverLog();
  saver_ = -1;
}

TEST_F(XvfbTest, PreviewDrawsCircleAndCurvesOnlyAndEndsWithItsParent) {
  const int x0 = 200, y0 = 100, width = 640, height = 600;  // side 600: a dial of radius 70
  const xcb_window_t parent = CreateWindow(x0, y0, width, height);
  saver_ = StartSaver({"/p", std::to_string(parent)});
  const Screenshot shot = WaitFor([&](const Screenshot& s) { return ShowsDial(s, x0, y0, width, height); });
  ASSERT_TRUE(ShowsDial(shot, x0, y0, width, height)) << SaverLog();
  EXPECT_GT(shot.Count(x0, y0, x0 + width, y0 + height, IsCurve), 50);
  // No texts, hand or badges: only background, the black frame, white circle and curve colours.
  EXPECT_EQ(shot.Count(x0, y0, x0 + width, y0 + height,
                       [](Rgb c) {
                         return !(c == kBackground || c == kWhite || c == Rgb{0, 0, 0} || IsCurve(c));
                       }),
            0);

  DestroyWindow(parent);
  const std::optional<int> code = WaitExit(saver_, 5s);
  ASSERT_TRUE(code.has_value()) << "the preview did not end with its parent";
  EXPECT_EQ(*code, 0) << SaverLog();
  saver_ = -1;
}

TEST_F(XvfbTest, HandlesThatNameNoWindowEndWithAMessage) {
  const std::vector<std::vector<std::string>> cases = {
      {"-window-id", "0x3ffffe"}, {"/p", "12345"}, {"/p", "0"}, {"/p", "window"}};
  for (const auto& args : cases) {
    saver_ = StartSaver(args);
    const std::optional<int> code = WaitExit(saver_, 10s);
    ASSERT_TRUE(code.has_value()) << args[0] << " " << args[1];
    saver_ = -1;
    EXPECT_EQ(*code, 2) << args[0] << " " << args[1];
    EXPECT_NE(SaverLog().find("names no window"), std::string::npos) << SaverLog();
  }
}

TEST_F(XvfbTest, HugeHostWindowIsDrawnClippedWithBoundedMemory) {
  // The largest window X allows: its scene's top-left corner lies on the screen, the rest beyond it.
  const xcb_window_t host = CreateWindow(0, 0, 32767, 32767);
  std::ostringstream id;
  id << "0x" << std::hex << host;
  saver_ = StartSaver({"-window-id", id.str()});
  const auto drawn = [](const Screenshot& s) {
    // The close hint in grey at (10, 10) over the scene's background.
    return s.At(400, 400) == kBackground && s.Count(0, 0, 300, 40, [](Rgb c) { return c == kGrey; }) > 20;
  };
  const Screenshot shot = WaitFor(drawn, 30s);
  EXPECT_TRUE(drawn(shot)) << SaverLog();
  const long peak = PeakMemoryKb(saver_);
  EXPECT_GT(peak, 0);
  EXPECT_LT(peak, 250 * 1024) << "kB at the peak";
  DestroyWindow(host);
  const std::optional<int> code = WaitExit(saver_, 5s);
  ASSERT_TRUE(code.has_value());
  EXPECT_EQ(*code, 0) << SaverLog();
  saver_ = -1;
}

TEST_F(XvfbTest, SmallHostWindowShowsThePreviewScene) {
  const int x0 = 300, y0 = 200, width = 640, height = 480;
  const xcb_window_t host = CreateWindow(x0, y0, width, height);
  saver_ = StartSaver({"-window-id", std::to_string(host)});
  const auto drawn = [&](const Screenshot& s) {
    return s.Count(x0, y0, x0 + width, y0 + height, IsCurve) > 20;
  };
  const Screenshot shot = WaitFor(drawn);
  ASSERT_TRUE(drawn(shot)) << SaverLog();
  std::this_thread::sleep_for(500ms);
  const Screenshot settled = Grab();
  // Background, black frame, white circle and curves only: no texts piled on each other.
  EXPECT_EQ(settled.Count(x0, y0, x0 + width, y0 + height,
                          [](Rgb c) {
                            return !(c == kBackground || c == kWhite || c == Rgb{0, 0, 0} || IsCurve(c));
                          }),
            0);
}

// No window manager runs here: the focus must come back by the saver setting it itself.
TEST_F(XvfbTest, FullScreenRunGivesTheFocusBackWithoutAWindowManager) {
  const xcb_window_t editor = CreateWindow(50, 50, 300, 200);
  xcb_set_input_focus(connection_, XCB_INPUT_FOCUS_PARENT, editor, XCB_CURRENT_TIME);
  xcb_flush(connection_);
  ASSERT_EQ(InputFocus(), editor);

  saver_ = StartSaver({"/s"});
  const Screenshot shot =
      WaitFor([](const Screenshot& s) { return ShowsDial(s, 0, 0, kScreenWidth, kScreenHeight); });
  ASSERT_TRUE(ShowsDial(shot, 0, 0, kScreenWidth, kScreenHeight)) << SaverLog();
  EXPECT_NE(InputFocus(), editor) << "the saver takes the focus while it runs";
  ASSERT_EQ(PressKey("space"), 0);
  const std::optional<int> code = WaitExit(saver_, 5s);
  ASSERT_TRUE(code.has_value());
  saver_ = -1;
  EXPECT_EQ(*code, 0) << SaverLog();
  EXPECT_EQ(InputFocus(), editor);
}

// One wide screen split into two monitors, as a desktop with two displays side by side.
class TwoMonitorTest : public XvfbTest {
 protected:
  TwoMonitorTest() {
    screen_width_ = 2 * kScreenWidth;
    screen_height_ = kScreenHeight;
  }
  void SetUp() override {
    XvfbTest::SetUp();
    if (IsSkipped() || HasFatalFailure()) return;
    if (access(kXrandr, X_OK) != 0) GTEST_SKIP() << kXrandr << " is not installed";
    const std::string half = std::to_string(kScreenWidth) + "/338x" + std::to_string(kScreenHeight) + "/270";
    // The test's own connection stays open, so the server keeps the monitors (it resets with no client).
    ASSERT_EQ(Run({kXrandr, "--setmonitor", "LEFT", half + "+0+0", "screen"}), 0);
    ASSERT_EQ(
        Run({kXrandr, "--setmonitor", "RIGHT", half + "+" + std::to_string(kScreenWidth) + "+0", "none"}), 0);
  }
  static constexpr const char* kXrandr = "/usr/bin/xrandr";
};

TEST_F(TwoMonitorTest, FullScreenRunCoversBothMonitorsAndEndsOnTheMouseOnEither) {
  saver_ = StartSaver({"/s"});
  const auto covered = [](const Screenshot& s) {
    const int dark =
        s.Count(kScreenWidth, 0, 2 * kScreenWidth, kScreenHeight, [](Rgb c) { return c == kBackground; });
    return ShowsDial(s, 0, 0, kScreenWidth, kScreenHeight) && dark == kScreenWidth * kScreenHeight;
  };
  const Screenshot shot = WaitFor(covered);
  ASSERT_TRUE(ShowsDial(shot, 0, 0, kScreenWidth, kScreenHeight)) << "the scene on the first monitor";
  EXPECT_TRUE(covered(shot)) << "the second monitor is dark";

  // A window mapped later on the second monitor does not stay over its dark window.
  CreateWindow(kScreenWidth + 100, 100, 400, 300);
  EXPECT_TRUE(covered(WaitFor(covered, 10s))) << "a window stays over the second monitor";

  // Mouse moves on the second monitor: the third one ends the run.
  for (int i = 0; i < 4; ++i)
    ASSERT_EQ(Run({kXdotool, "mousemove", std::to_string(kScreenWidth + 300 + 100 * i), "500"}), 0);
  const std::optional<int> code = WaitExit(saver_, 5s);
  ASSERT_TRUE(code.has_value()) << "the mouse on the second monitor did not end the run";
  EXPECT_EQ(*code, 0) << SaverLog();
  saver_ = -1;
}

// The real password component beside the program, over a PAM stack of the test's own: pam_wrapper reads
// the service file from the test's folder and pam_matrix checks against a password file there.
class PasswordTest : public XvfbTest {
 protected:
  void SetUp() override {
    XvfbTest::SetUp();
    if (IsSkipped() || HasFatalFailure()) return;
    if (access(kPamWrapper, R_OK) != 0 || access(kPamMatrix, R_OK) != 0)
      GTEST_SKIP() << "libpam-wrapper is not installed";
    ASSERT_TRUE(std::filesystem::exists(program_.parent_path() / "PASSWORD.CPL"));
    std::filesystem::create_directories(work_ / "config" / "zentrova");
    std::ofstream(work_ / "config" / "zentrova" / "desktop.keys") << "ScreenSaveUsePassword=1\n";
    const passwd* me = getpwuid(getuid());
    ASSERT_NE(me, nullptr);
    user_ = me->pw_name;
    const std::filesystem::path passdb = work_ / "passdb";
    SetPassword("secret");
    std::filesystem::create_directories(work_ / "pam");
    std::ofstream service(work_ / "pam" / "zentrova-saver");
    for (const char* type : {"auth", "account"})
      service << type << " required " << kPamMatrix << " passdb=" << passdb.string() << "\n";
    service.close();
    extra_env_ = {std::string("LD_PRELOAD=") + kPamWrapper, "PAM_WRAPPER=1",
                  "PAM_WRAPPER_SERVICE_DIR=" + (work_ / "pam").string()};
  }

  // pam_matrix reads its password file at every check, so a test may change the password meanwhile.
  void SetPassword(const std::string& password) {
    std::ofstream(work_ / "passdb", std::ios::trunc) << user_ << ":" << password << ":zentrova-saver\n";
  }
  void WriteKeys(const std::string& text) {
    std::ofstream(work_ / "config" / "zentrova" / "desktop.keys", std::ios::binary | std::ios::trunc) << text;
  }
  int Type(const std::string& text) { return Run({kXdotool, "type", "--delay", "2", text}); }
  // The password window's line under the field, in red: "Wrong password" or the refusal of a long one.
  static bool ShowsRefusal(const Screenshot& s) {
    return s.Count(kScreenWidth / 2 - 214, kScreenHeight / 2 - 65 + 72, kScreenWidth / 2 + 214,
                   kScreenHeight / 2 - 65 + 92, [](Rgb c) { return c.r > 150 && c.g < 80 && c.b < 80; }) > 20;
  }

  std::string user_;

  static bool ShowsPasswordWindow(const Screenshot& s) {
    return s.Count(kScreenWidth / 2 - 230, kScreenHeight / 2 - 65, kScreenWidth / 2 + 230,
                   kScreenHeight / 2 + 65, [](Rgb c) {
                     return c == Rgb{224, 224, 224};
                   }) > 10000;
  }

  static constexpr const char* kPamWrapper = "/usr/lib/x86_64-linux-gnu/libpam_wrapper.so";
  static constexpr const char* kPamMatrix = "/usr/lib/x86_64-linux-gnu/pam_wrapper/pam_matrix.so";
};

TEST_F(PasswordTest, OnlyTheRightPasswordEndsTheRun) {
#if defined(__SANITIZE_ADDRESS__)
  GTEST_SKIP()
      << "libpam_wrapper is preloaded, which the AddressSanitizer runtime refuses; the ci build runs it";
#endif
  saver_ = StartSaver({"/s"});
  const Screenshot shot =
      WaitFor([](const Screenshot& s) { return ShowsDial(s, 0, 0, kScreenWidth, kScreenHeight); });
  ASSERT_TRUE(ShowsDial(shot, 0, 0, kScreenWidth, kScreenHeight)) << SaverLog();

  // A key asks for the password; a wrong one keeps the screen locked and the window open.
  ASSERT_EQ(PressKey("space"), 0);
  ASSERT_TRUE(ShowsPasswordWindow(WaitFor(ShowsPasswordWindow, 10s))) << SaverLog();
  ASSERT_EQ(Run({kXdotool, "type", "wrong"}), 0);
  ASSERT_EQ(PressKey("Return"), 0);
  EXPECT_FALSE(WaitExit(saver_, 2s).has_value()) << "a wrong password ended the run";
  EXPECT_TRUE(ShowsPasswordWindow(Grab()));

  // Cancelling closes the window and keeps the screen locked, with the saver holding the keyboard again.
  ASSERT_EQ(PressKey("Escape"), 0);
  const Screenshot after_cancel = WaitFor([](const Screenshot& s) { return !ShowsPasswordWindow(s); }, 10s);
  EXPECT_FALSE(ShowsPasswordWindow(after_cancel));
  EXPECT_FALSE(WaitExit(saver_, 2s).has_value()) << "cancelling ended the run";

  ASSERT_EQ(PressKey("space"), 0);
  ASSERT_TRUE(ShowsPasswordWindow(WaitFor(ShowsPasswordWindow, 10s))) << SaverLog();
  ASSERT_EQ(Run({kXdotool, "type", "secret"}), 0);
  ASSERT_EQ(PressKey("Return"), 0);
  const std::optional<int> code = WaitExit(saver_, 5s);
  ASSERT_TRUE(code.has_value()) << "the right password did not end the run";
  saver_ = -1;
  EXPECT_EQ(*code, 0) << SaverLog();
}

// A password is compared whole: the right 255 bytes with anything after them are wrong, a 300-byte password
// unlocks, and input beyond what PAM takes is refused on screen rather than cut off.
TEST_F(PasswordTest, LongPasswordsAreComparedWhole) {
#if defined(__SANITIZE_ADDRESS__)
  GTEST_SKIP()
      << "libpam_wrapper is preloaded, which the AddressSanitizer runtime refuses; the ci build runs it";
#endif
  SetPassword(std::string(255, 'A'));
  saver_ = StartSaver({"/s"});
  ASSERT_TRUE(
      ShowsDial(WaitFor([](const Screenshot& s) { return ShowsDial(s, 0, 0, kScreenWidth, kScreenHeight); }),
                0, 0, kScreenWidth, kScreenHeight))
      << SaverLog();
  ASSERT_EQ(PressKey("space"), 0);
  ASSERT_TRUE(ShowsPasswordWindow(WaitFor(ShowsPasswordWindow, 10s))) << SaverLog();
  ASSERT_EQ(Type(std::string(255, 'A') + "WRONGSUFFIX"), 0);
  ASSERT_EQ(PressKey("Return"), 0);
  EXPECT_FALSE(WaitExit(saver_, 3s).has_value()) << "the right 255 bytes with a suffix unlocked";
  EXPECT_TRUE(ShowsRefusal(WaitFor(ShowsRefusal, 5s)));

  // More than PAM takes: refused as it is typed, and Enter does not unlock with the first part.
  SetPassword(std::string(512, 'C'));
  ASSERT_EQ(Type(std::string(600, 'C')), 0);
  EXPECT_TRUE(ShowsRefusal(WaitFor(ShowsRefusal, 5s))) << "input past the buffer was dropped silently";
  ASSERT_EQ(PressKey("Return"), 0);
  EXPECT_FALSE(WaitExit(saver_, 3s).has_value()) << "input past the buffer was cut off and checked";

  SetPassword(std::string(300, 'B'));
  ASSERT_EQ(PressKey("Escape"), 0);
  EXPECT_FALSE(
      ShowsPasswordWindow(WaitFor([](const Screenshot& s) { return !ShowsPasswordWindow(s); }, 10s)));
  ASSERT_EQ(PressKey("space"), 0);
  ASSERT_TRUE(ShowsPasswordWindow(WaitFor(ShowsPasswordWindow, 10s))) << SaverLog();
  ASSERT_EQ(Type(std::string(300, 'B')), 0);
  ASSERT_EQ(PressKey("Return"), 0);
  const std::optional<int> code = WaitExit(saver_, 5s);
  ASSERT_TRUE(code.has_value()) << "the right 300-byte password did not unlock";
  saver_ = -1;
  EXPECT_EQ(*code, 0) << SaverLog();
}

// Every spelling of "on" that a writer may use, and a key store that cannot be read (a pipe), ask for the
// password at the first key; none ends the run.
TEST_F(PasswordTest, EverySpellingOfTheSettingAsksForThePassword) {
#if defined(__SANITIZE_ADDRESS__)
  GTEST_SKIP()
      << "libpam_wrapper is preloaded, which the AddressSanitizer runtime refuses; the ci build runs it";
#endif
  std::string utf16 = "\xFF\xFE";
  for (const char c : std::string_view("ScreenSaveUsePassword=1\r\n")) utf16 += std::string{c, '\0'};
  const std::pair<const char*, std::string> cases[] = {
      {"BomAndCrlf", "\xEF\xBB\xBFScreenSaveUsePassword=1\r\n"},
      {"Hex", "ScreenSaveUsePassword=0x1\n"},
      {"SpacesAndComment", "ScreenSaveUsePassword = 1 ; on\n"},
      {"Fifo", ""},
      // Files a damaged disk or a Windows editor leaves: never read as "no password".
      {"Utf16WithMark", utf16},
      {"CrOnlyLineEnds", "x=0\rScreenSaveUsePassword=1\r"},
      {"Nuls", std::string(24, '\0')},
      {"NameCutShort", "ScreenSaveUsePass"},
      {"NameWithoutValue", "ScreenSaveUsePassword"},
  };
  for (const auto& [name, keys] : cases) {
    const std::filesystem::path file = work_ / "config" / "zentrova" / "desktop.keys";
    std::filesystem::remove(file);
    if (std::string_view(name) == "Fifo")
      ASSERT_EQ(mkfifo(file.c_str(), 0600), 0);
    else
      WriteKeys(keys);
    saver_ = StartSaver({"/s"});
    ASSERT_TRUE(ShowsDial(
        WaitFor([](const Screenshot& s) { return ShowsDial(s, 0, 0, kScreenWidth, kScreenHeight); }), 0, 0,
        kScreenWidth, kScreenHeight))
        << name << SaverLog();
    ASSERT_EQ(PressKey("space"), 0);
    EXPECT_TRUE(ShowsPasswordWindow(WaitFor(ShowsPasswordWindow, 10s))) << name;
    EXPECT_FALSE(WaitExit(saver_, 1s).has_value()) << name << ": the first key ended the run";
    ASSERT_EQ(Type("secret"), 0);
    ASSERT_EQ(PressKey("Return"), 0);
    const std::optional<int> code = WaitExit(saver_, 5s);
    EXPECT_TRUE(code.has_value()) << name << ": the saver does not answer";
    if (!code) Stop(saver_, 3s);
    saver_ = -1;
  }
}

// The notice a locked saver shows when it cannot ask for the password: pale yellow, at the top.
bool ShowsLockNotice(const Screenshot& s) {
  return s.Count(0, 0, kScreenWidth, kScreenHeight / 3, [](Rgb c) { return c == Rgb{255, 255, 225}; }) > 5000;
}

// Without the password component the screen stays locked and says so; no key or mouse ends the run.
TEST_F(XvfbTest, MissingPasswordComponentKeepsTheScreenLocked) {
  const std::filesystem::path alone = work_ / "alone";
  std::filesystem::create_directories(alone);
  std::filesystem::copy_file(program_, alone / "Zentrova.scr");
  program_ = alone / "Zentrova.scr";
  std::filesystem::create_directories(work_ / "config" / "zentrova");
  std::ofstream(work_ / "config" / "zentrova" / "desktop.keys") << "ScreenSaveUsePassword=1\n";
  saver_ = StartSaver({"/s"});
  ASSERT_TRUE(
      ShowsDial(WaitFor([](const Screenshot& s) { return ShowsDial(s, 0, 0, kScreenWidth, kScreenHeight); }),
                0, 0, kScreenWidth, kScreenHeight))
      << SaverLog();
  ASSERT_EQ(PressKey("space"), 0);
  EXPECT_FALSE(WaitExit(saver_, 2s).has_value()) << "the first key ended the run";
  EXPECT_TRUE(ShowsLockNotice(WaitFor(ShowsLockNotice, 5s)));
  for (int i = 0; i < 6; ++i) Run({kXdotool, "mousemove", std::to_string(100 + 10 * i), "100"});
  ASSERT_EQ(PressKey("Return"), 0);
  EXPECT_FALSE(WaitExit(saver_, 2s).has_value()) << "the mouse or a second key ended the run";
}

// A damaged password component (a failed copy, a full disk during an update) can cost only the answer:
// the loader that would die by SIGBUS on a file cut short never maps it, the saver stays, says why, and no
// key or mouse ends the run.
TEST_F(XvfbTest, ADamagedPasswordComponentKeepsTheScreenLocked) {
  const std::filesystem::path bin = program_.parent_path();
  const std::string component = zentrova::testing::ReadFile(bin / "PASSWORD.CPL");
  ASSERT_GT(component.size(), 30000u);
  const struct {
    const char* name;
    std::function<void(const std::filesystem::path&)> make;
  } cases[] = {
      {"cut at 2000 bytes",
       [&](const std::filesystem::path& p) { zentrova::testing::WriteFile(p, component.substr(0, 2000)); }},
      {"cut at 5000 bytes",
       [&](const std::filesystem::path& p) { zentrova::testing::WriteFile(p, component.substr(0, 5000)); }},
      {"cut at 30000 bytes",
       [&](const std::filesystem::path& p) { zentrova::testing::WriteFile(p, component.substr(0, 30000)); }},
      {"one byte short",
       [&](const std::filesystem::path& p) {
         zentrova::testing::WriteFile(p, component.substr(0, component.size() - 1));
       }},
      {"empty", [](const std::filesystem::path& p) { zentrova::testing::WriteFile(p, ""); }},
      {"random bytes",
       [](const std::filesystem::path& p) {
         std::string noise(50000, '\0');
         unsigned state = 12345;
         for (char& c : noise) c = static_cast<char>((state = state * 1103515245u + 12345u) >> 24);
         zentrova::testing::WriteFile(p, noise);
       }},
      {"a folder", [](const std::filesystem::path& p) { std::filesystem::create_directory(p); }},
  };
  std::filesystem::create_directories(work_ / "config" / "zentrova");
  std::ofstream(work_ / "config" / "zentrova" / "desktop.keys") << "ScreenSaveUsePassword=1\n";
  const std::filesystem::path original = program_;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const std::filesystem::path folder = work_ / "damaged";
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    std::filesystem::copy_file(original, folder / "Zentrova.scr");
    std::filesystem::copy_file(bin / zentrova::platform::kPasswordChecker,
                               folder / zentrova::platform::kPasswordChecker);
    c.make(folder / "PASSWORD.CPL");
    program_ = folder / "Zentrova.scr";
    saver_ = StartSaver({"/s"});
    ASSERT_TRUE(ShowsDial(
        WaitFor([](const Screenshot& s) { return ShowsDial(s, 0, 0, kScreenWidth, kScreenHeight); }), 0, 0,
        kScreenWidth, kScreenHeight))
        << SaverLog();
    ASSERT_EQ(PressKey("space"), 0);
    EXPECT_TRUE(ShowsLockNotice(WaitFor(ShowsLockNotice, 10s))) << SaverLog();
    for (int i = 0; i < 6; ++i) Run({kXdotool, "mousemove", std::to_string(100 + 10 * i), "100"});
    ASSERT_EQ(PressKey("Return"), 0);
    EXPECT_TRUE(ShowsLockNotice(WaitFor(ShowsLockNotice, 10s))) << SaverLog();
    EXPECT_FALSE(WaitExit(saver_, 1s).has_value()) << "a key or the mouse ended the run: " << SaverLog();
    Stop(saver_, 3s);
    saver_ = -1;
  }
  program_ = original;
}

TEST_F(XvfbTest, ConfigureRequestEndsAtOnce) {
  saver_ = StartSaver({"/c"});
  const std::optional<int> code = WaitExit(saver_, 5s);
  ASSERT_TRUE(code.has_value());
  saver_ = -1;
  EXPECT_EQ(*code, 0);
  xcb_query_tree_reply_t* tree =
      xcb_query_tree_reply(connection_, xcb_query_tree(connection_, screen_->root), nullptr);
  ASSERT_NE(tree, nullptr);
  EXPECT_EQ(tree->children_len, 0);  // no window was ever made
  std::free(tree);
}

}  // namespace
