/*
 * Turns a database failure into the text of a message box: the kind picks a sentence in the chosen
 * language, the path and for two kinds the lost part fill it in, and the technical detail may
 * follow as a last paragraph.
 */
#include "app/content/database_messages.h"

#include "app/texts/language_texts.h"

namespace zentrova::app {
namespace {

// Goes through UTF-8 on both sides, so the result does not hang on the narrow encoding of the
// path; the cast is there because u8string yields char8_t.
QString PathText(const std::filesystem::path& path) {
  const std::u8string utf8 = path.u8string();
  return QString::fromUtf8(reinterpret_cast<const char*>(utf8.data()), static_cast<qsizetype>(utf8.size()));
}

// What the user loses with one table, in plain words.
QString PartOf(const std::string& table, const UiTexts& t) {
  if (table == "memory") return t.db_part_memory;
  if (table == "hint") return t.db_part_hint;
  if (table == "point") return t.db_part_point;
  // An unlisted name, the empty one included, gets the general wording.
  return t.db_part_other;
}

}  // namespace

QString DatabaseMessage(const data::DatabaseFailure& failure, bool english) {
  using data::FailureKind;
  const UiTexts t = TextsFor(english);
  const QString path = PathText(failure.path);
  QString text;
  // The kinds whose own sentence says all there is; the detail would only repeat it in English.
  bool with_detail = true;
  switch (failure.kind) {
    case FailureKind::kMissing:
      // Leaves at once: this sentence takes neither the path nor a detail.
      return t.missing_database;
    case FailureKind::kNotRegularFile:
      text = t.db_not_regular_file.arg(path);
      with_detail = false;
      break;
    case FailureKind::kNotReadable:
      text = t.db_not_readable.arg(path);
      break;
    case FailureKind::kEmpty:
      text = t.db_empty.arg(path);
      with_detail = false;
      break;
    case FailureKind::kNotDatabase:
      text = t.db_not_database.arg(path);
      break;
    case FailureKind::kDamaged:
      text = t.db_damaged.arg(path);
      break;
    case FailureKind::kLocked:
      text = t.db_locked.arg(path);
      break;
    case FailureKind::kMissingTable:
      // Both values go in with one arg call, so a "%2" inside the path stays part of the path.
      text = t.db_incomplete.arg(path, PartOf(failure.table, t));
      break;
    case FailureKind::kBadContent:
      text = t.db_part_unreadable.arg(path, PartOf(failure.table, t));
      break;
    case FailureKind::kNoConnection:
    case FailureKind::kOther:
      text = t.db_unreadable.arg(path);
      break;
  }
  if (with_detail && !failure.detail.empty()) {
    QString detail = QString::fromStdString(failure.detail);
    // Only kBadContent names its table in the detail: table "hint" with the detail "no column"
    // gives: table "hint", no column.
    if (!failure.table.empty() && failure.kind == FailureKind::kBadContent) {
      detail = QStringLiteral("table \"%1\", %2").arg(QString::fromStdString(failure.table), detail);
    }
    text += QStringLiteral("\n\n") + t.db_detail.arg(detail);
  }
  return text;
}

}  // namespace zentrova::app
