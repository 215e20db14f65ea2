// The running program's name on the desktop is its menu entry's, zentrova (zentrova.desktop with
// StartupWMClass=zentrova), by whatever path it was started: the menu entry's command `zentrova` (a link
// to the program, as /usr/bin/zentrova is) or the program's real path (the autostart entry's Exec). A
// desktop matches windows to their launcher by it: on Wayland the window's app_id (asked of sway over its
// IPC), on X11 the class of WM_CLASS (asked of the display with xprop). Run inside the desktop session
// wrapper, on sway (--wayland sway) or on an X display with a window manager.
#include <gtest/gtest.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QRegularExpression>
#include <chrono>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "tests/support/processes.h"
#include "tests/support/test_files.h"

extern char** environ;

namespace zentrova::testing {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

// What a tool printed, or nullopt when it failed.
std::optional<QString> Output(const QString& program, const QStringList& arguments) {
  QProcess process;
  process.start(program, arguments);
  if (!process.waitForFinished(20000) || process.exitStatus() != QProcess::NormalExit ||
      process.exitCode() != 0) {
    return std::nullopt;
  }
  return QString::fromUtf8(process.readAllStandardOutput());
}

// sway's app_id of the window of process `pid`, once it has one.
std::optional<QString> SwayAppId(pid_t pid) {
  const std::optional<QString> tree = Output("swaymsg", {"-r", "-t", "get_tree"});
  if (!tree) return std::nullopt;
  std::optional<QString> found;
  const std::function<void(const QJsonObject&)> walk = [&](const QJsonObject& node) {
    if (node.value("pid").toInteger() == pid && node.value("type").toString() != "workspace") {
      found = node.value("app_id").toString();
    }
    for (const char* list : {"nodes", "floating_nodes"}) {
      for (const QJsonValue child : node.value(list).toArray()) walk(child.toObject());
    }
  };
  walk(QJsonDocument::fromJson(tree->toUtf8()).object());
  return found;
}

// The class (the second string) of WM_CLASS of the mapped window of process `pid` on the X display.
std::optional<QString> X11Class(pid_t pid) {
  const std::optional<QString> windows =
      Output("xdotool", {"search", "--onlyvisible", "--pid", QString::number(pid), "--name", "."});
  if (!windows || windows->trimmed().isEmpty()) return std::nullopt;
  const std::optional<QString> wm_class = Output("xprop", {"-id", windows->split('\n').first(), "WM_CLASS"});
  if (!wm_class) return std::nullopt;
  // WM_CLASS(STRING) = "instance", "class"
  const QRegularExpressionMatch match = QRegularExpression(R"re("([^"]*)",\s*"([^"]*)")re").match(*wm_class);
  if (!match.hasMatch()) return std::nullopt;
  return match.captured(2);
}

TEST(ProgramIdentity, TheWindowCarriesTheMenuEntrysNameOnEveryStartPath) {
  int argc = 1;
  char name0[] = "identity_test";
  char* argv[] = {name0, nullptr};
  const QCoreApplication application(argc, argv);
  const bool wayland = !qEnvironmentVariable("WAYLAND_DISPLAY").isEmpty();
  ASSERT_TRUE(wayland ? qEnvironmentVariable("ZENTROVA_DESKTOP_COMPOSITOR") == "sway"
                      : !qEnvironmentVariable("DISPLAY").isEmpty())
      << "needs sway or an X display (the desktop session wrapper)";
  const char* bin = std::getenv("ZENTROVA_BIN_DIR");
  ASSERT_NE(bin, nullptr);
  // The program in a folder of its own (its settings go beside it), and the command the menu entry runs.
  TempFolder folder;
  const fs::path program = folder / "lib" / "Zentrova";
  fs::create_directories(program.parent_path());
  fs::copy_file(fs::path(bin) / "Zentrova", program);
  fs::copy_file(fs::path(bin) / "Zentrova.dat", program.parent_path() / "Zentrova.dat");
  fs::create_directories(folder / "bin");
  fs::create_symlink(program, folder / "bin" / "zentrova");
  // The session's own environment: its home, runtime folder, display and bus.
  std::vector<std::string> env;
  for (char** variable = environ; *variable; ++variable) env.emplace_back(*variable);

  const struct {
    const char* name;
    fs::path command;
  } starts[] = {
      {"the menu entry's command zentrova", folder / "bin" / "zentrova"},
      {"the program's own path, as the autostart entry starts it", program},
  };
  for (const auto& start : starts) {
    SCOPED_TRACE(start.name);
    const pid_t pid = Spawn({start.command.string()}, env, (folder / "program.log").string());
    ASSERT_GT(pid, 0);
    std::optional<QString> name;
    for (int i = 0; i < 600 && !name; ++i) {
      name = wayland ? SwayAppId(pid) : X11Class(pid);
      if (!name) std::this_thread::sleep_for(50ms);
      if (!name && WaitExit(pid, 0ms)) break;
    }
    Stop(pid, 5s);
    ASSERT_TRUE(name.has_value()) << "no window of the program appeared: "
                                  << ReadFile(folder / "program.log");
    EXPECT_EQ(name->toStdString(), "zentrova") << (wayland ? "app_id" : "WM_CLASS class");
  }
}

}  // namespace
}  // namespace zentrova::testing
