// The desktop session the window tests run in (desktop_session.sh): it must be a desktop as a person has
// one, or the tests that rely on it would pass for the wrong reason. A window manager frames and focuses a
// window and keeps a moved window where it was put; xdg-open finds no handler until one is registered in the
// session's own folders; nothing points outside the session's folder.

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QProcess>
#include <QScreen>
#include <QTest>
#include <QWidget>
#include <functional>

namespace zentrova::testing {
namespace {

QApplication& App() {
  static int argc = 1;
  static char name[] = "desktop_session_test";
  static char* argv[] = {name, nullptr};
  static QApplication app(argc, argv);
  return app;
}

QString Session() { return qEnvironmentVariable("ZENTROVA_DESKTOP_SESSION"); }

// How long a window manager on a busy machine (two builds beside the suite) may take to map, frame or focus
// a window: generous, since a wait that ends early only costs time when something is really wrong.
constexpr int kPatienceMs = 30000;

// Processes events until `done` holds; false after kPatienceMs.
// xdg-open on `file`; the exit status and what it said.
std::pair<int, QString> XdgOpen(const QString& file) {
  QProcess process;
  process.setProcessChannelMode(QProcess::MergedChannels);
  process.start("xdg-open", {file});
  EXPECT_TRUE(process.waitForFinished(20000)) << "xdg-open did not end";
  return {process.exitCode(), QString::fromUtf8(process.readAll())};
}

TEST(DesktopSession, EveryFolderAndServiceIsTheSessionsOwn) {
  ASSERT_FALSE(Session().isEmpty()) << "not run inside desktop_session.sh";
  for (const char* name : {"HOME", "XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_CACHE_HOME", "XDG_RUNTIME_DIR",
                           "XDG_DATA_DIRS", "MAILCAPS"}) {
    EXPECT_TRUE(qEnvironmentVariable(name).startsWith(Session() + "/"))
        << name << "=" << qPrintable(qEnvironmentVariable(name));
  }
  EXPECT_EQ(qEnvironmentVariable("DBUS_SESSION_BUS_ADDRESS"), "unix:path=" + Session() + "/bus");
  EXPECT_TRUE(QDir(qEnvironmentVariable("HOME") + "/Documents").exists());
  // A runtime folder others may read is refused by the programs (and by Qt).
  struct stat runtime {};
  ASSERT_EQ(::stat(qgetenv("XDG_RUNTIME_DIR").constData(), &runtime), 0);
  EXPECT_EQ(runtime.st_mode & 07777, 0700u);
  EXPECT_TRUE(qEnvironmentVariable("XDG_CURRENT_DESKTOP").isEmpty());
}

TEST(DesktopSession, TheWindowManagerFramesFocusesAndKeepsAWindowWhereItWasPut) {
  App();
  ASSERT_EQ(QGuiApplication::platformName(), "xcb");
  ASSERT_FALSE(qEnvironmentVariable("ZENTROVA_DESKTOP_WM").isEmpty());
  QWidget window;
  auto* edit = new QLineEdit(&window);
  window.resize(300, 120);
  window.move(120, 90);  // the frame's top-left corner, as Qt's own geometry calls count it
  window.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&window, kPatienceMs));
  // Decorations: the frame is larger than the client area and the title bar lies above it.
  ASSERT_TRUE(QTest::qWaitFor([&] { return window.frameGeometry() != window.geometry(); }, kPatienceMs))
      << "no frame around the window";
  EXPECT_GT(window.geometry().top(), window.frameGeometry().top());
  EXPECT_TRUE(QTest::qWaitFor([&] { return window.pos() == QPoint(120, 90); }, kPatienceMs))
      << "the frame is at " << window.pos().x() << "," << window.pos().y();
  // Focus: the window manager gives the window the keyboard, and typed keys arrive.
  window.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&window, kPatienceMs));
  edit->setFocus();
  QTest::keyClicks(edit, "ok");
  EXPECT_EQ(edit->text(), "ok");
}

TEST(DesktopSession, XdgOpenFindsNoHandlerUntilOneIsRegistered) {
  const QString file = Session() + "/home/Documents/note.txt";
  {
    QFile out(file);
    ASSERT_TRUE(out.open(QIODevice::WriteOnly));
    out.write("a plain text\n");
  }
  const auto [refused, said] = XdgOpen(file);
  EXPECT_NE(refused, 0) << qPrintable(said);
  EXPECT_TRUE(said.contains("no method available")) << qPrintable(said);

  // A handler of the session's own: a desktop entry whose program records the file it is given (xdg-open
  // splits Exec at blanks without reading quotes, so the program is a script of its own).
  const QString data = qEnvironmentVariable("XDG_DATA_HOME");
  const QString marker = Session() + "/opened";
  const QString recorder = Session() + "/recorder.sh";
  QFile script(recorder);
  ASSERT_TRUE(script.open(QIODevice::WriteOnly));
  script.write(("#!/bin/sh\nprintf '%s\\n' \"$1\" > " + marker + "\n").toUtf8());
  script.close();
  ASSERT_TRUE(script.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
  ASSERT_TRUE(QDir().mkpath(data + "/applications"));
  QFile entry(data + "/applications/recorder.desktop");
  ASSERT_TRUE(entry.open(QIODevice::WriteOnly));
  entry.write(
      ("[Desktop Entry]\nType=Application\nName=Recorder\nMimeType=text/plain;\nExec=" + recorder + " %f\n")
          .toUtf8());
  entry.close();
  QFile list(qEnvironmentVariable("XDG_CONFIG_HOME") + "/mimeapps.list");
  ASSERT_TRUE(list.open(QIODevice::WriteOnly));
  list.write("[Default Applications]\ntext/plain=recorder.desktop\n");
  list.close();
  const auto [opened, told] = XdgOpen(file);
  EXPECT_EQ(opened, 0) << qPrintable(told);
  ASSERT_TRUE(QTest::qWaitFor([&] { return QFile::exists(marker); }, kPatienceMs)) << qPrintable(told);
  QFile recorded(marker);
  ASSERT_TRUE(recorded.open(QIODevice::ReadOnly));
  EXPECT_EQ(recorded.readAll().trimmed(), file.toUtf8());
}

}  // namespace
}  // namespace zentrova::testing
