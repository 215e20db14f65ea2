#pragma once
// Qt's own texts in the interface's language: the standard buttons of message boxes and dialogs ("Yes",
// "No", "Cancel") and the context menus of edit fields. Debian's qt6-translations-l10n ships them as
// qtbase_<language>.qm in Qt's own translations folder; English needs none. Main thread only.

#include <QTranslator>

namespace zentrova::app {

class QtTranslation {
 public:
  QtTranslation() = default;
  ~QtTranslation();
  QtTranslation(const QtTranslation&) = delete;
  QtTranslation& operator=(const QtTranslation&) = delete;

  // Installs Qt's Russian texts, or removes them for English. False when they cannot be loaded: Qt's
  // texts then stay English. REQUIRES: a QCoreApplication exists.
  bool SetEnglish(bool english);

 private:
  QTranslator translator_;
  bool loaded_ = false;
  bool installed_ = false;
};

}  // namespace zentrova::app
