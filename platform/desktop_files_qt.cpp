#include <QCoreApplication>
#include <QDesktopServices>
#include <QEventLoop>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTimer>
#include <QUrl>
#include <array>
#include <system_error>

#include "platform/desktop_files.h"

namespace zentrova::platform {
namespace {

// A handler started in xdg-open's foreground has had this long to fail; xdg-open itself takes one to
// three seconds to find that nothing can open a file on a busy machine.
constexpr std::chrono::milliseconds kAnswerWait{6000};

// xdg-open from the system's own folders only: never one found through PATH.
std::filesystem::path SystemOpener() {
  static constexpr std::array<const char*, 2> kPlaces = {"/usr/bin/xdg-open", "/bin/xdg-open"};
  for (const char* place : kPlaces) {
    std::error_code error;
    if (std::filesystem::is_regular_file(place, error)) return place;
  }
  return {};
}

}  // namespace

std::filesystem::path DocumentsFolder() {
  const QString folder = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
  if (folder.isEmpty()) return {};
  return std::filesystem::path(QFile::encodeName(folder).toStdString());
}

bool OpenWithProgram(const std::filesystem::path& opener, const std::filesystem::path& file,
                     std::chrono::milliseconds answer_wait) {
  // Owned by the application while it runs on after the wait; it deletes itself when it ends.
  auto* process = new QProcess(QCoreApplication::instance());
  process->setProcessChannelMode(QProcess::ForwardedChannels);
  process->setStandardInputFile(QProcess::nullDevice());
  QEventLoop loop;
  bool finished = false;
  QObject::connect(process, &QProcess::finished, &loop, [&] {
    finished = true;
    loop.quit();
  });
  QObject::connect(process, &QProcess::errorOccurred, &loop, [&](QProcess::ProcessError error) {
    if (error == QProcess::FailedToStart) loop.quit();
  });
  QObject::connect(process, &QProcess::finished, process, &QObject::deleteLater);
  QTimer limit;
  limit.setSingleShot(true);
  QObject::connect(&limit, &QTimer::timeout, &loop, &QEventLoop::quit);
  process->start(QFile::decodeName(opener.c_str()), {QFile::decodeName(file.c_str())});
  limit.start(answer_wait);
  if (process->state() != QProcess::NotRunning) loop.exec(QEventLoop::ExcludeUserInputEvents);
  if (process->state() == QProcess::NotRunning && !finished) {
    process->deleteLater();  // it never started
    return false;
  }
  if (!finished) return true;  // the handler is running in the opener's foreground
  return process->exitStatus() == QProcess::NormalExit && process->exitCode() == 0;
}

bool OpenWithDesktop(const std::filesystem::path& file) {
  const std::filesystem::path opener = SystemOpener();
  if (!opener.empty()) return OpenWithProgram(opener, file, kAnswerWait);
  return QDesktopServices::openUrl(QUrl::fromLocalFile(QFile::decodeName(file.c_str())));
}

}  // namespace zentrova::platform
