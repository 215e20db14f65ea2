// A real word processor opens what the export saves: LibreOffice Writer converts one document of each
// kind to PDF, and the PDF's text holds what the lists held.

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QStringList>
#include <string>

#include "app/export/word_export.h"
#include "export_test_support.h"

namespace zentrova::word {
namespace {

using testing::EngineFrame;
using testing::SampleLists;
using testing::TempFolder;

QString RunProgram(const QString& program, const QStringList& arguments, int timeout_ms) {
  QProcess process;
  process.setProcessChannelMode(QProcess::SeparateChannels);
  process.start(program, arguments);
  if (!process.waitForFinished(timeout_ms)) {
    process.kill();
    process.waitForFinished();
    ADD_FAILURE() << program.toStdString() << " did not finish";
    return {};
  }
  EXPECT_EQ(process.exitStatus(), QProcess::NormalExit);
  EXPECT_EQ(process.exitCode(), 0) << process.readAllStandardError().toStdString();
  return QString::fromUtf8(process.readAllStandardOutput());
}

TEST(LibreOfficeTest, WriterOpensBothKindsOfDocument) {
  int argc = 1;
  char name[] = "libreoffice_test";
  char* argv[] = {name, nullptr};
  const QCoreApplication app(argc, argv);
  const QString soffice = QStandardPaths::findExecutable(QStringLiteral("soffice"));
  if (soffice.isEmpty()) GTEST_SKIP() << "LibreOffice (soffice) is not installed";
  const QString pdftotext = QStandardPaths::findExecutable(QStringLiteral("pdftotext"));
  ASSERT_FALSE(pdftotext.isEmpty()) << "pdftotext (poppler-utils) is missing";

  TempFolder folder;
  EngineFrame engine;
  engine.folder = folder / "Documents";
  const ExportFrame frame = engine.Frame(testing::BuiltTemplate());
  HintToWord(frame, SampleLists(), true, {}, QStringLiteral("07 Apr 2017"));
  PointToWord(engine.Frame(testing::BuiltTemplate(), false), SampleLists(), QString::fromUtf8("07 Апр 2017"),
              QString::fromUtf8("Моторный Тип"));
  ASSERT_TRUE(engine.notices.empty()) << engine.notices.front().toStdString();
  ASSERT_EQ(engine.opened.size(), 2u);

  const QString pdf_folder = QString::fromStdString((folder / "pdf").string());
  QStringList arguments = {
      QStringLiteral("-env:UserInstallation=file://") + QString::fromStdString((folder / "profile").string()),
      QStringLiteral("--headless"),
      QStringLiteral("--norestore"),
      QStringLiteral("--convert-to"),
      QStringLiteral("pdf"),
      QStringLiteral("--outdir"),
      pdf_folder};
  for (const auto& file : engine.opened) arguments << QString::fromStdString(file.string());
  RunProgram(soffice, arguments, 300'000);

  auto text_of = [&](const std::filesystem::path& docx) {
    const QString pdf =
        pdf_folder + u'/' + QString::fromStdString(docx.stem().string()) + QStringLiteral(".pdf");
    EXPECT_TRUE(QFile::exists(pdf)) << pdf.toStdString();
    return RunProgram(pdftotext, {QStringLiteral("-enc"), QStringLiteral("UTF-8"), pdf, QStringLiteral("-")},
                      60'000);
  };

  const QString advice = text_of(engine.opened[0]);
  for (const char* expected : {"Solvanta", "For Everybody", "07 Apr 2017", "Type 0 title", "57%",
                               "Description 0", "Advice 0", "Type 6 title", "0%", "Advice 6"}) {
    EXPECT_TRUE(advice.contains(QString::fromUtf8(expected))) << expected << "\n" << advice.toStdString();
  }
  EXPECT_FALSE(advice.contains(QStringLiteral("#TITLE#")));

  const QString points = text_of(engine.opened[1]);
  for (const char* expected :
       {"Точки удачи", "07 Апр 2017", "Моторный Тип", "Благоприятное время:", "20:24 ~ 00:19, 06:32 ~ 10:27",
        "Type 1 title", "88%", "00:17 - Point text 0", "Level text 5", "3%"}) {
    EXPECT_TRUE(points.contains(QString::fromUtf8(expected))) << expected << "\n" << points.toStdString();
  }
  EXPECT_FALSE(points.contains(QStringLiteral("Description")));
}

}  // namespace
}  // namespace zentrova::word
