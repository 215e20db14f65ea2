// The message boxes over the main window: the boxes are made before the window, learn it when each box
// opens, and open as its transients (the window manager's WM_TRANSIENT_FOR names the window), so that
// the desktop keeps them over it and out of its task list; while the window is hidden (the program in
// the tray) or not yet made, a box stands alone.
#include <gtest/gtest.h>

#include <QApplication>
#include <QIcon>
#include <QMessageBox>
#include <QProcess>
#include <QTest>
#include <QTimer>
#include <QWidget>
#include <QWindow>
#include <functional>
#include <memory>

#include "app/dialogs/message_boxes.h"
#include "tests/support/app_support.h"

namespace zentrova::app {
namespace {

constexpr int kPatienceMs = 30000;

// The X window named by WM_TRANSIENT_FOR of the X window `id`, as xprop reads it; 0 when there is none.
quint64 TransientFor(WId id) {
  QProcess xprop;
  xprop.start(QStringLiteral("xprop"),
              {QStringLiteral("-id"), QString::number(id), QStringLiteral("WM_TRANSIENT_FOR")});
  if (!xprop.waitForFinished(kPatienceMs)) return 0;
  const QString out = QString::fromLocal8Bit(xprop.readAllStandardOutput());
  const qsizetype hash = out.indexOf(QStringLiteral("# "));
  if (hash < 0) return 0;
  return out.mid(hash + 2).trimmed().toULongLong(nullptr, 16);
}

struct Seen {
  bool opened = false;
  QWidget* parent = nullptr;
  QWindow* transient_parent = nullptr;
  quint64 transient_for = 0;
};

// Opens one box of each kind with `boxes` and looks at each from inside its own loop, then closes it.
std::vector<Seen> EachKind(MessageBoxes& boxes) {
  const std::vector<std::function<void()>> kinds = {
      [&] { boxes.Notice(QStringLiteral("notice")); },
      [&] { boxes.Attention(QStringLiteral("attention"), QStringLiteral("Attention!")); },
      [&] { boxes.Question(QStringLiteral("question"), QStringLiteral("Attention!")); },
      [&] {
        boxes.Choose(QStringLiteral("choose"), QStringLiteral("Calendar"), {"7", "30", "Cancel"});
      },
      [&] { boxes.DatabaseError(QStringLiteral("database")); },
      [&] { boxes.UncaughtError(QStringLiteral("error")); },
  };
  std::vector<Seen> seen;
  for (const auto& open : kinds) {
    Seen one;
    QTimer::singleShot(0, [&one] {
      QMessageBox* box = nullptr;
      if (!QTest::qWaitFor(
              [&] {
                return (box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) != nullptr;
              },
              kPatienceMs))
        return;
      one.opened = QTest::qWaitForWindowExposed(box, kPatienceMs);
      one.parent = box->parentWidget();
      one.transient_parent = box->windowHandle() ? box->windowHandle()->transientParent() : nullptr;
      one.transient_for = TransientFor(box->winId());
      box->done(0);
    });
    open();
    seen.push_back(one);
  }
  return seen;
}

TEST(MessageBoxesOverTheWindow, EachBoxIsATransientOfTheShownWindowAndStandsAloneWithout) {
  testing::EnsureApplication();
  ASSERT_EQ(QGuiApplication::platformName(), QStringLiteral("xcb")) << "needs an X11 session";
  std::unique_ptr<QWidget> window;
  const std::unique_ptr<MessageBoxes> boxes =
      MakeQtMessageBoxesOver([&window] { return window.get(); }, [] { return true; }, QIcon());

  const auto check = [&](const char* when, QWidget* over) {
    SCOPED_TRACE(when);
    for (const Seen& one : EachKind(*boxes)) {
      ASSERT_TRUE(one.opened) << "no box opened";
      EXPECT_EQ(one.parent, over);
      EXPECT_EQ(one.transient_parent, over ? over->windowHandle() : nullptr);
      // A box of no parent is a transient of Qt's own leader window, which no desktop shows.
      if (over) {
        EXPECT_EQ(one.transient_for, static_cast<quint64>(over->winId()))
            << "the window manager is not told the box belongs to the window";
      }
    }
  };
  check("before the window is made", nullptr);
  window = std::make_unique<QWidget>();
  window->resize(400, 300);
  window->show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get(), kPatienceMs));
  check("over the shown window", window.get());
  window->hide();
  check("while the window is hidden", nullptr);
}

}  // namespace
}  // namespace zentrova::app
