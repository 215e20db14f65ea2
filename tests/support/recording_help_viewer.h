#pragma once
// A help viewer that only remembers the keywords it was asked for, in order, so that window tests can check
// which topic F1 and the help button ask for in each language.

#include <QString>
#include <QStringList>

#include "app/help/help_viewer.h"

namespace zentrova::testing {

class RecordingHelpViewer : public app::HelpViewer {
 public:
  void ShowKeyword(const QString& keyword) override { keywords.push_back(keyword); }
  void SetEnglish(bool value) override { english = value; }

  QStringList keywords;
  bool english = true;
};

}  // namespace zentrova::testing
