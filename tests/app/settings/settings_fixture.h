#pragma once
// A temporary folder for settings files, with byte-exact helpers to write and read them.

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <filesystem>
#include <string>

#include "tests/support/test_files.h"

namespace zentrova::testing {

class SettingsFolder {
 public:
  std::filesystem::path Path(const std::string& name = "Zentrova.ini") const { return dir_ / name; }
  QString QtPath(const std::string& name = "Zentrova.ini") const {
    return QString::fromStdString(Path(name).string());
  }
  void Write(const QByteArray& bytes, const std::string& name = "Zentrova.ini") const {
    QFile file(QtPath(name));
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
      throw std::runtime_error("cannot write the fixture " + name);
  }
  QByteArray Read(const std::string& name = "Zentrova.ini") const {
    QFile file(QtPath(name));
    if (!file.open(QIODevice::ReadOnly)) return QByteArray("<missing>");
    return file.readAll();
  }
  const std::filesystem::path& Root() const { return dir_.path(); }
  // Every entry of the folder, hidden ones included: a failed or finished write leaves no temporary file.
  QStringList Entries() const {
    return QDir(QString::fromStdString(dir_.path().string()))
        .entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
  }

 private:
  TempFolder dir_;
};

}  // namespace zentrova::testing
