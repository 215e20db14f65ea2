#include "app/tray/single_instance.h"

#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>
#include <QDir>
#include <QFile>
#include <QLocalServer>
#include <QLocalSocket>

namespace zentrova::app {

namespace {

constexpr int kAnswerMs = 2000;
const QByteArray kShow = QByteArrayLiteral("show\n");
const QByteArray kShown = QByteArrayLiteral("shown\n");

// A folder owned by `uid`, not a link, and closed to group and others.
bool PrivateFolder(const std::filesystem::path& folder, uid_t uid) {
  struct stat info {};
  return ::lstat(folder.c_str(), &info) == 0 && S_ISDIR(info.st_mode) && info.st_uid == uid &&
         (info.st_mode & 077) == 0;
}

// The user on the other end of a connected local socket.
bool PeerIsUs(qintptr descriptor) {
  struct ucred peer {};
  socklen_t size = sizeof peer;
  return ::getsockopt(static_cast<int>(descriptor), SOL_SOCKET, SO_PEERCRED, &peer, &size) == 0 &&
         peer.uid == ::getuid();
}

QString Name(const std::filesystem::path& path) { return QFile::decodeName(path.c_str()); }

}  // namespace

std::filesystem::path InstanceSocketPath(const QString& runtime_dir, const QString& temp_dir, uid_t uid) {
  if (!runtime_dir.isEmpty() && QDir::isAbsolutePath(runtime_dir)) {
    const std::filesystem::path folder(QFile::encodeName(runtime_dir).toStdString());
    if (PrivateFolder(folder, uid)) return folder / "zentrova.instance";
  }
  if (temp_dir.isEmpty() || !QDir::isAbsolutePath(temp_dir)) return {};
  const std::filesystem::path folder =
      std::filesystem::path(QFile::encodeName(temp_dir).toStdString()) / ("zentrova-" + std::to_string(uid));
  ::mkdir(folder.c_str(), 0700);  // fails harmlessly when it exists; the check below decides
  return PrivateFolder(folder, uid) ? folder / "instance" : std::filesystem::path();
}

SingleInstance::SingleInstance(std::filesystem::path socket_path, QObject* parent)
    : QObject(parent), path_(std::move(socket_path)) {}

SingleInstance::~SingleInstance() {
  if (server_) server_->close();  // removes the socket file
}

SingleInstance::Claim SingleInstance::ClaimInstance() {
  if (path_.empty()) return Claim::kAlone;
  for (int attempt = 0; attempt < 2; ++attempt) {
    QLocalSocket other;
    other.connectToServer(Name(path_));
    if (other.waitForConnected(kAnswerMs)) {
      if (!PeerIsUs(other.socketDescriptor())) return Claim::kAlone;
      other.write(kShow);
      other.waitForBytesWritten(kAnswerMs);
      // An instance that answers nothing hangs; this start then runs beside it rather than not at all.
      while (other.bytesAvailable() < kShown.size() && other.waitForReadyRead(kAnswerMs)) {
      }
      if (other.readAll().startsWith(kShown)) return Claim::kOtherShown;
      return Claim::kAlone;
    }
    // Nobody listens: a socket file left by an instance that was killed is ours to replace, never
    // another user's (the folder is ours alone, so the check is for a file put there before).
    struct stat info {};
    if (::lstat(path_.c_str(), &info) == 0) {
      if (info.st_uid != ::getuid() || !S_ISSOCK(info.st_mode)) return Claim::kAlone;
      ::unlink(path_.c_str());
    }
    auto server = std::make_unique<QLocalServer>(this);
    server->setSocketOptions(QLocalServer::UserAccessOption);
    if (server->listen(Name(path_))) {
      server_ = server.release();
      connect(server_, &QLocalServer::newConnection, this, &SingleInstance::Answer);
      return Claim::kFirst;
    }
    // Another start took the name in the meantime: ask it instead.
  }
  return Claim::kAlone;
}

void SingleInstance::Answer() {
  while (QLocalSocket* caller = server_->nextPendingConnection()) {
    connect(caller, &QLocalSocket::disconnected, caller, &QObject::deleteLater);
    if (!PeerIsUs(caller->socketDescriptor())) {
      caller->abort();
      continue;
    }
    connect(caller, &QLocalSocket::readyRead, this, [this, caller] {
      if (caller->bytesAvailable() < kShow.size()) return;
      if (caller->read(kShow.size()) != kShow) {
        caller->abort();
        return;
      }
      if (show_) show_();
      caller->write(kShown);
      caller->flush();
      caller->disconnectFromServer();
    });
  }
}

std::unique_ptr<SingleInstance> ClaimProgramInstance() {
  auto instance = std::make_unique<SingleInstance>(
      InstanceSocketPath(qEnvironmentVariable("XDG_RUNTIME_DIR"), QDir::tempPath(), ::getuid()));
  if (instance->ClaimInstance() == SingleInstance::Claim::kOtherShown) return nullptr;
  return instance;
}

}  // namespace zentrova::app
