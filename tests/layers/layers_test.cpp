// The layers of the source tree, checked on every #include "..." of every source file:
//   model/ <- platform/ <- app/data/ <- app/view/ <- app/export/, app/dialogs/ <- app/
//   app/people/ (the list of people) stands on model/ alone; app/settings/ on it, model/ and platform/;
//   app/sound/ and app/help/ stand on model/ and platform/ alone; app/texts/ (the one table
//   of texts and Qt's own texts) holds the words of the Word export, the help and the modules; the dialogs
//   read it. app/modules/ packs sound, help and the Word engine into modules and loads them, reporting
//   through the message boxes. saver/ uses model/ and platform/, never app/; tools/ use model/ and
//   app/data/ only, except tools/demo/, which shows the program's own windows. app/tray/ (the tray
//   companion and its presenter) stands on model/, platform/ and app/favourable/, reads the texts and takes
//   its colours as the views do (app/view/paint_primitives.h); app/favourable/, app/session/ (one copy per
//   user, the autostart entry, the session's end), app/clock/, app/placement/ and app/program_icon/ stand on
//   model/ and platform/ alone; app/desktop/ (what the program asks of the desktop) on app/favourable/;
//   app/content/ (what the window shows from the content database) on app/data/ and app/view/;
//   app/settings_bridge/ (the window's settings file and the messages about it) stands on app/settings/ and
//   tells through the message boxes, as app/screen_saver_install/ does; app/export_flows/ (the exports once
//   asked) on the export, the desktop, the dialogs and the modules; the main window uses them all.
// Every folder of app/ is a room: a library of its own (its own CMakeLists.txt), a layer of the table below
// and a folder of tests of the same name under tests/app/. The root of app/ keeps the program's entry, its
// start-up and the main window only. Every test's name says where it lives (TestNameOf).
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <regex>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

struct Layer {
  std::string folder;                // relative to the source root, with a trailing slash
  std::vector<std::string> may_use;  // folders (trailing slash) or generated headers it may include
};

// The most specific folder comes first: a file belongs to the first layer whose folder holds it.
const std::vector<Layer>& Layers() {
  static const std::vector<Layer> layers = {
      {"model/", {"model/"}},
      {"platform/", {"model/", "platform/", "product_info.h"}},
      {"app/data/", {"model/", "platform/", "app/data/"}},
      {"app/view/", {"model/", "platform/", "app/data/", "app/view/"}},
      {"app/people/", {"model/", "app/people/"}},
      {"app/settings/", {"model/", "platform/", "app/people/", "app/settings/"}},
      {"app/sound/", {"model/", "platform/", "app/sound/"}},
      {"app/export/", {"model/", "platform/", "app/data/", "app/view/", "app/export/"}},
      {"app/help/", {"model/", "platform/", "app/help/"}},
      {"app/texts/",
       {"model/", "platform/", "app/export/", "app/help/", "app/modules/module_texts.h", "app/texts/"}},
      {"app/dialogs/", {"model/", "platform/", "app/view/", "app/dialogs/", "app/texts/", "product_info.h"}},
      {"app/favourable/", {"model/", "platform/", "app/favourable/"}},
      {"app/modules/",
       {"model/", "platform/", "app/sound/", "app/help/", "app/export/", "app/dialogs/message_boxes.h",
        "app/modules/"}},
      {"app/tray/",
       {"model/", "platform/", "app/favourable/", "app/tray/", "app/texts/", "app/view/paint_primitives.h"}},
      {"app/session/", {"model/", "platform/", "app/session/"}},
      {"app/clock/", {"model/", "platform/", "app/clock/"}},
      {"app/placement/", {"model/", "platform/", "app/placement/"}},
      {"app/program_icon/", {"model/", "platform/", "app/program_icon/"}},
      {"app/desktop/", {"model/", "platform/", "app/favourable/", "app/desktop/"}},
      {"app/content/", {"model/", "platform/", "app/data/", "app/view/", "app/texts/", "app/content/"}},
      {"app/screen_saver_install/",
       {"model/", "platform/", "app/texts/", "app/dialogs/message_boxes.h", "app/screen_saver_install/"}},
      {"app/export_flows/",
       {"model/", "platform/", "app/data/", "app/view/", "app/export/", "app/texts/", "app/dialogs/",
        "app/favourable/", "app/modules/", "app/desktop/", "app/export_flows/"}},
      {"app/settings_bridge/",
       {"model/", "platform/", "app/settings/", "app/settings_bridge/", "app/texts/",
        "app/dialogs/message_boxes.h"}},
      {"app/", {"model/", "platform/", "app/", "product_info.h"}},
      {"saver/", {"model/", "platform/", "saver/", "product_info.h"}},
      {"tools/demo/", {"model/", "platform/", "app/", "tools/demo/", "product_info.h"}},
      {"tools/", {"model/", "app/data/", "tools/", "product_info.h"}},
  };
  return layers;
}

const Layer* LayerOf(const std::string& relative) {
  for (const Layer& layer : Layers()) {
    if (relative.rfind(layer.folder, 0) == 0) return &layer;
  }
  return nullptr;
}

bool Allowed(const Layer& layer, const std::string& included) {
  for (const std::string& use : layer.may_use) {
    if (use.back() == '/' ? included.rfind(use, 0) == 0 : included == use) return true;
  }
  return false;
}

struct Include {
  std::string file, included;
  int line;
};

std::vector<Include> ProjectIncludes(const fs::path& root) {
  static const std::regex kInclude(R"re(^\s*#\s*include\s*"([^"]+)")re");
  std::vector<Include> found;
  for (const char* top : {"model", "platform", "app", "saver", "tools"}) {
    for (const auto& entry : fs::recursive_directory_iterator(root / top)) {
      const std::string ext = entry.path().extension().string();
      if (!entry.is_regular_file() || (ext != ".h" && ext != ".cpp")) continue;
      std::ifstream in(entry.path());
      std::string text;
      for (int line = 1; std::getline(in, text); ++line) {
        std::smatch match;
        if (std::regex_search(text, match, kInclude)) {
          found.push_back({fs::relative(entry.path(), root).generic_string(), match[1].str(), line});
        }
      }
    }
  }
  return found;
}

TEST(LayersTest, EveryIncludeStaysInItsLayerOrBelow) {
  const std::vector<Include> includes = ProjectIncludes(ZENTROVA_SOURCE_DIR);
  ASSERT_GT(includes.size(), 100u) << "the scan found too few includes; is the source root right?";
  for (const Include& include : includes) {
    const Layer* layer = LayerOf(include.file);
    ASSERT_NE(layer, nullptr) << include.file;
    EXPECT_TRUE(Allowed(*layer, include.included))
        << include.file << ":" << include.line << " (" << layer->folder << ") includes \"" << include.included
        << "\"";
  }
}

TEST(LayersTest, TheRulesCatchAReachUp) {
  struct Case {
    const char* file;
    const char* included;
    bool allowed;
  };
  const Case cases[] = {
      {"model/rhythm.cpp", "app/view/dial_geometry.h", false},
      {"model/rhythm.cpp", "platform/clock.h", false},
      {"platform/desktop/desktop_services.h", "app/clock.h", false},
      {"platform/clock_qt.cpp", "model/moment.h", true},
      {"app/data/data_module.cpp", "app/view/paint_primitives.h", false},
      {"app/view/hint_panel.h", "app/memory_record.h", false},
      {"app/view/hint_panel.h", "app/view/memory_record.h", true},
      {"app/view/list_refill.cpp", "app/data/data_module.h", true},
      {"app/main_window.cpp", "app/view/dial_widget.h", true},
      {"app/main_window.cpp", "app/tray/tray_companion.h", true},
      {"app/tray/tray_companion.cpp", "app/texts/language_texts.h", true},
      {"app/tray/tray_companion.cpp", "app/main_window.h", false},
      {"app/dialogs/user_dialog.cpp", "app/main_window.h", false},
      {"app/dialogs/user_dialog.cpp", "app/texts/language_texts.h", true},
      {"app/favourable/calendar_export.cpp", "app/texts/language_texts.h", false},
      {"app/main.cpp", "app/session/single_instance.h", true},
      {"app/session/single_instance.cpp", "app/tray/tray_companion.h", false},
      {"app/session/autostart.cpp", "app/texts/language_texts.h", false},
      {"app/tray/tray_companion.cpp", "app/session/autostart.h", false},
      {"app/settings_bridge/settings_bridge.cpp", "app/dialogs/message_boxes.h", true},
      {"app/settings_bridge/settings_bridge.cpp", "app/main_window.h", false},
      {"app/settings/settings_file.cpp", "app/view/dial_widget.h", false},
      {"app/texts/language_texts.cpp", "app/dialogs/message_boxes.h", false},
      {"app/desktop/desktop.cpp", "app/favourable/tray_notifier.h", true},
      {"app/desktop/desktop.cpp", "app/export/word_automation.h", false},
      {"app/placement/window_placer.cpp", "app/main_window.h", false},
      {"app/content/list_refill.cpp", "app/view/hint_panel.h", true},
      {"app/content/list_refill.cpp", "app/main_window.h", false},
      {"app/export_flows/word_processor.cpp", "app/modules/module_loader.h", true},
      {"app/export_flows/export_flows.cpp", "app/main_window.h", false},
      {"app/screen_saver_install/screen_saver_install.cpp", "app/export_flows/export_flows.h", false},
      {"app/clock/tick_schedule.cpp", "app/view/dial_widget.h", false},
      {"app/sound/sound_player.cpp", "app/export/word_export.h", false},
      {"tools/demo/about_demo.cpp", "app/dialogs/about_box.h", true},
      {"tools/zentrova_calc/calc.cpp", "app/dialogs/about_box.h", false},
      {"saver/scene.cpp", "app/view/paint_primitives.h", false},
      {"saver/scene.cpp", "platform/clock.h", true},
      {"tools/zentrova_calc/calc.cpp", "app/view/list_rows.h", false},
      {"tools/make_content_db/content_db_builder.cpp", "app/data/sqlite_handle.h", true},
  };
  for (const Case& c : cases) {
    const Layer* layer = LayerOf(c.file);
    ASSERT_NE(layer, nullptr) << c.file;
    EXPECT_EQ(Allowed(*layer, c.included), c.allowed) << c.file << " -> " << c.included;
  }
}

std::string FileText(const fs::path& path) {
  std::ifstream in(path);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

std::vector<std::string> FolderNames(const fs::path& folder) {
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(folder)) {
    if (entry.is_directory()) names.push_back(entry.path().filename().string());
  }
  return names;
}

TEST(LayersTest, EveryRoomOfTheProgramIsATargetALayerAndAFolderOfTests) {
  const fs::path root = ZENTROVA_SOURCE_DIR;
  const std::vector<std::string> rooms = FolderNames(root / "app");
  ASSERT_GE(rooms.size(), 10u) << "the scan found too few folders in app/; is the source root right?";
  const std::string app_build = FileText(root / "app" / "CMakeLists.txt");
  const std::string tests_build = FileText(root / "tests" / "app" / "CMakeLists.txt");
  for (const std::string& room : rooms) {
    const std::string folder = "app/" + room + "/";
    EXPECT_NE(FileText(root / folder / "CMakeLists.txt").find("add_library("), std::string::npos)
        << folder << " builds no library of its own";
    EXPECT_NE(app_build.find("add_subdirectory(" + room + ")"), std::string::npos)
        << "app/CMakeLists.txt does not build " << folder;
    const Layer* layer = LayerOf(folder + "x.cpp");
    ASSERT_NE(layer, nullptr) << folder;
    EXPECT_EQ(layer->folder, folder) << folder << " has no layer of its own";
    EXPECT_TRUE(fs::is_directory(root / "tests" / folder)) << folder << " has no tests/" << folder;
    EXPECT_NE(tests_build.find("add_subdirectory(" + room + ")"), std::string::npos)
        << "tests/app/CMakeLists.txt does not run the tests of " << folder;
  }
  for (const std::string& tested : FolderNames(root / "tests" / "app")) {
    EXPECT_TRUE(fs::is_directory(root / "app" / tested))
        << "tests/app/" << tested << "/ tests no room of app/";
  }
}

// The program's entry, its start-up and the main window (with its layout and readings) are all that
// app/ holds outside its rooms.
bool BelongsInTheRootOfApp(const std::string& name) {
  static const std::regex kRoot(
      R"re(CMakeLists\.txt|main\.cpp|program_deps\.h|(startup|application|after_first_paint|main_window(_[a-z]+)?)\.(h|cpp))re");
  return std::regex_match(name, kRoot);
}

TEST(LayersTest, TheRootOfTheProgramKeepsItsEntryStartUpAndMainWindowOnly) {
  for (const char* name : {"main.cpp", "startup.h", "application.cpp", "after_first_paint.h",
                           "program_deps.h", "main_window.cpp", "main_window_layout.h", "CMakeLists.txt"}) {
    EXPECT_TRUE(BelongsInTheRootOfApp(name)) << name;
  }
  for (const char* name : {"desktop.h", "list_refill.cpp", "tick_schedule.h", "main_windows.cpp", "main.h"}) {
    EXPECT_FALSE(BelongsInTheRootOfApp(name)) << name;
  }
  const fs::path app = fs::path(ZENTROVA_SOURCE_DIR) / "app";
  int files = 0;
  for (const auto& entry : fs::directory_iterator(app)) {
    if (!entry.is_regular_file()) continue;
    ++files;
    EXPECT_TRUE(BelongsInTheRootOfApp(entry.path().filename().string()))
        << "app/" << entry.path().filename().string() << " belongs in a room of its own";
  }
  EXPECT_GE(files, 5) << "the scan found too few files in app/; is the source root right?";
}

// The one pattern of the suite's test names: the folder of the test below tests/, its slashes as
// underscores, then what the test is about and "_test" (tests/app/view/ holds app_view_paint_test; a
// folder's only test may be called for its folder: tests/layers/ holds layers_test). A name made in CMake
// is checked by its fixed parts ("platform_windows_stand_in_${name}_test").
bool TestNameFits(const std::string& folder, const std::string& name) {
  std::string prefix = folder;
  for (char& c : prefix) {
    if (c == '/') c = '_';
  }
  const std::string suffix = "_test";
  if (name == prefix + suffix) return true;
  return name.size() > prefix.size() + 1 + suffix.size() && name.rfind(prefix + "_", 0) == 0 &&
         name.compare(name.size() - suffix.size(), suffix.size(), suffix) == 0;
}

struct TestName {
  std::string folder, name;
};

// Every test the suite's CMake files register, with the folder below tests/ that registers it.
std::vector<TestName> RegisteredTests(const fs::path& tests) {
  static const std::regex kRegister(
      R"re((zentrova_add_test|zentrova_register_test|add_test)\(\s*NAME\s+([^\s)]+))re");
  std::vector<TestName> found;
  for (const auto& entry : fs::recursive_directory_iterator(tests)) {
    if (!entry.is_regular_file() || entry.path().filename() != "CMakeLists.txt") continue;
    const std::string text = FileText(entry.path());
    const std::string folder = fs::relative(entry.path().parent_path(), tests).generic_string();
    for (auto it = std::sregex_iterator(text.begin(), text.end(), kRegister); it != std::sregex_iterator();
         ++it) {
      found.push_back({folder, (*it)[2].str()});
    }
  }
  return found;
}

TEST(LayersTest, EveryTestIsNamedForTheFolderItLivesIn) {
  struct Case {
    const char* folder;
    const char* name;
    bool fits;
  };
  const Case cases[] = {
      {"app/view", "app_view_paint_test", true},
      {"app/settings_bridge", "app_settings_bridge_test", true},
      {"layers", "layers_test", true},
      {"platform", "platform_windows_stand_in_${name}_test", true},
      {"app/view", "view_paint_test", false},
      {"app", "list_refill_test", false},
      {"app/view", "app_paint_test", false},
      {"install", "install_metainfo_valid", false},
      {"app/view", "app_view_test_paint", false},
      {"app", "app_", false},
  };
  for (const Case& c : cases) EXPECT_EQ(TestNameFits(c.folder, c.name), c.fits) << c.folder << ": " << c.name;

  const std::vector<TestName> tests = RegisteredTests(fs::path(ZENTROVA_SOURCE_DIR) / "tests");
  ASSERT_GT(tests.size(), 50u) << "the scan found too few tests; is the source root right?";
  for (const TestName& test : tests) {
    EXPECT_TRUE(TestNameFits(test.folder, test.name))
        << "tests/" << test.folder << "/ registers " << test.name;
  }
}

}  // namespace
