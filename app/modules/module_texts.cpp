#include "app/modules/module_texts.h"

#include <QDir>
#include <QFile>
#include <system_error>

namespace zentrova::modules {
namespace {

using FileKind = platform::LibraryFileCheck::Kind;

// The file's path as a person reads it; bytes that are not UTF-8 show as replacement characters.
QString Shown(const std::filesystem::path& file) {
  return QDir::toNativeSeparators(QFile::decodeName(file.c_str()));
}

QString SystemReason(int error) { return QString::fromLocal8Bit(std::system_category().message(error)); }

// The sentence about the file, and whether reinstalling would put a whole file in its place.
QString FileText(const ModuleProblem& problem, const ModuleTexts& texts, bool& reinstall) {
  const QString file = Shown(problem.file);
  const platform::LibraryFileCheck& check = problem.file_check;
  reinstall = true;
  switch (check.kind) {
    case FileKind::kOk:
      break;
    case FileKind::kMissing:
      return QString(texts.missing).arg(file);
    case FileKind::kNotRegularFile:
      return QString(texts.not_regular_file).arg(file);
    case FileKind::kUnreadable:
      // No right to read it, or the disk fails: a new copy would meet the same.
      reinstall = false;
      return QString(texts.unreadable).arg(file, SystemReason(check.error));
    case FileKind::kNotLibrary:
      return QString(texts.not_library).arg(file);
    case FileKind::kTruncated:
      return QString(texts.truncated).arg(file, QString::number(check.size), QString::number(check.needed));
  }
  reinstall = false;
  return {};
}

}  // namespace

QString ProblemText(const ModuleProblem& problem, const ModuleTexts& texts) {
  const QString file = Shown(problem.file);
  bool reinstall = false;
  QString text;
  switch (problem.kind) {
    case ModuleProblem::Kind::kNone:
      return {};
    case ModuleProblem::Kind::kNotAbsolute:
      text = QString(texts.not_absolute).arg(Shown(problem.file.parent_path()));
      break;
    case ModuleProblem::Kind::kFile:
      text = FileText(problem, texts, reinstall);
      break;
    case ModuleProblem::Kind::kNotLoaded:
      // Its own file is whole: what the loader misses (a library it needs) comes with the program's package.
      text = QString(texts.not_loaded).arg(file, QString::fromLocal8Bit(problem.loader_message));
      reinstall = true;
      break;
    case ModuleProblem::Kind::kNoEntry:
      text = QString(texts.no_entry).arg(file, QString::fromStdString(problem.entry));
      reinstall = true;
      break;
  }
  return reinstall ? text + u' ' + texts.reinstall : text;
}

}  // namespace zentrova::modules
