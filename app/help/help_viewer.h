#pragma once
// Where the windows send their help requests (F1, the help button): the program's help window, or a
// recorder in tests.

#include <QString>

namespace zentrova::app {

class HelpViewer {
 public:
  virtual ~HelpViewer() = default;

  // Shows the topic that the help index holds under `keyword`. A missing help file or keyword is
  // reported by the viewer itself; callers do not check.
  virtual void ShowKeyword(const QString& keyword) = 0;
  // The language of the viewer's own texts and of its index.
  virtual void SetEnglish(bool english) = 0;
};

}  // namespace zentrova::app
