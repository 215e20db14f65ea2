// The calendar export as the window asks it, with the program's clock fixed: the file is named and its
// events stamped with that clock's moment (in UTC), the first file of a minute carries no number and a
// second one in the same minute the number 2.

#include "app/export_flows/export_flows.h"

#include <gtest/gtest.h>

#include <QDateTime>
#include <QFile>
#include <filesystem>
#include <string>

#include "tests/support/app_support.h"
#include "tests/support/test_desktop.h"
#include "tests/support/test_files.h"

namespace zentrova::app {
namespace {

namespace fs = std::filesystem;
using testing::At;

TEST(ExportCalendar, TheFileIsNamedAndStampedWithTheProgramsClock) {
  testing::EnsureApplication();
  const struct {
    model::Moment now;
    const char* minute;  // as the file name writes it
  } cases[] = {
      {At(2024, 3, 10, 10, 59, 58), "2024-03-10 10-59"},
      {At(1999, 12, 31, 23, 5, 1), "1999-12-31 23-05"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.minute);
    testing::TempFolder documents;
    testing::TestDesktop desktop(documents.path());
    testing::RecordingBoxes boxes;
    boxes.choice = 0;  // a week
    view::TMemory memory;
    memory.STitle = QStringLiteral("Visual memory");
    memory.SShort = QStringLiteral("Visual");
    const ExportServices services{.desktop = &desktop, .messages = &boxes};
    const UiTexts& texts = TextsFor(true);
    ExportCalendar(services, texts, true, 0, memory, model::vAll, c.now, c.now);
    ExportCalendar(services, texts, true, 0, memory, model::vAll, c.now, c.now);

    const QString name = texts.calendar_file_name + QStringLiteral(" Visual ") + QString::fromUtf8(c.minute);
    const fs::path first = documents / QFile::encodeName(name + QStringLiteral(".ics")).toStdString();
    const fs::path second = documents / QFile::encodeName(name + QStringLiteral(" (2).ics")).toStdString();
    ASSERT_EQ(desktop.opened.size(), 2u);
    EXPECT_EQ(desktop.opened[0], first);
    EXPECT_EQ(desktop.opened[1], second);

    const QDateTime utc = QDateTime(QDate(c.now.Year(), c.now.Month(), c.now.Day()),
                                    QTime(c.now.Hour(), c.now.Minute(), c.now.Second()))
                              .toUTC();
    const std::string stamp =
        "DTSTAMP:" + utc.toString(QStringLiteral("yyyyMMdd'T'HHmmss")).toStdString() + "Z";
    const std::string text = testing::ReadFile(first);
    EXPECT_NE(text.find(stamp), std::string::npos) << text.substr(0, 400);
  }
}

}  // namespace
}  // namespace zentrova::app
