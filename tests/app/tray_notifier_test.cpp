#include "app/tray_notifier.h"

#include <gtest/gtest.h>

#include <QSystemTrayIcon>

#include "tests/support/app_support.h"

namespace zentrova::app {
namespace {

// Where the desktop has no system tray (as on the offscreen platform) the tray cannot stand in either,
// and says so, so that the caller knows nothing was shown.
TEST(TrayNotifier, WithoutSystemTrayNothingIsShown) {
  testing::EnsureApplication();
  if (QSystemTrayIcon::isSystemTrayAvailable()) GTEST_SKIP() << "this desktop has a system tray";
  EXPECT_FALSE(MakeTrayNotifier(QIcon())->Notify(QStringLiteral("summary"), QStringLiteral("body")));
}

}  // namespace
}  // namespace zentrova::app
