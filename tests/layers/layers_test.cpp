// The layers of the source tree, checked on every #include "..." of every source file:
//   model/ <- platform/ <- app/data/ <- app/view/ <- app/export/, app/dialogs/ <- app/
//   app/people/ (the list of people) stands on model/ alone; app/settings/ on it, model/ and platform/;
//   app/sound/ and app/help/ stand on model/ and platform/ alone; the dialogs read the one
//   table of texts (app/language_texts.h). app/modules/ packs sound, help and the Word engine into modules
//   and loads them, reporting through the message boxes. saver/ uses model/ and platform/, never app/; tools/
//   use model/ and app/data/ only, except tools/demo/, which shows the program's own windows. app/tray/ (the
//   tray companion and its presenter) stands on model/, platform/ and app/favourable/, reads the one table
//   of texts and takes its colours as the views do (app/view/paint_primitives.h); app/favourable/ and
//   app/session/ (one copy per user, the autostart entry) stand on model/ and platform/ alone;
//   app/settings_bridge/ (the window's settings file and the messages about it) stands on app/settings/ and
//   tells through the message boxes; the main window uses them all.
// Every folder of app/ is a room: a library of its own (its own CMakeLists.txt), a layer of the table below
// and a folder of tests of the same name under tests/app/.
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
      {"app/dialogs/",
       {"model/", "platform/", "app/view/", "app/dialogs/", "app/language_texts.h", "product_info.h"}},
      {"app/favourable/", {"model/", "platform/", "app/favourable/"}},
      {"app/modules/",
       {"model/", "platform/", "app/sound/", "app/help/", "app/export/", "app/dialogs/message_boxes.h",
        "app/modules/"}},
      {"app/tray/",
       {"model/", "platform/", "app/favourable/", "app/tray/", "app/language_texts.h",
        "app/view/paint_primitives.h"}},
      {"app/session/", {"model/", "platform/", "app/session/"}},
      {"app/settings_bridge/",
       {"model/", "platform/", "app/settings/", "app/settings_bridge/", "app/language_texts.h",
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
      {"app/tray/tray_companion.cpp", "app/language_texts.h", true},
      {"app/tray/tray_companion.cpp", "app/main_window.h", false},
      {"app/dialogs/user_dialog.cpp", "app/main_window.h", false},
      {"app/dialogs/user_dialog.cpp", "app/language_texts.h", true},
      {"app/favourable/calendar_export.cpp", "app/language_texts.h", false},
      {"app/main.cpp", "app/session/single_instance.h", true},
      {"app/session/single_instance.cpp", "app/tray/tray_companion.h", false},
      {"app/session/autostart.cpp", "app/language_texts.h", false},
      {"app/tray/tray_companion.cpp", "app/session/autostart.h", false},
      {"app/settings_bridge/settings_bridge.cpp", "app/dialogs/message_boxes.h", true},
      {"app/settings_bridge/settings_bridge.cpp", "app/main_window.h", false},
      {"app/settings/settings_file.cpp", "app/view/dial_widget.h", false},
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

}  // namespace
