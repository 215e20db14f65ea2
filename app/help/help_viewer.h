#pragma once
// Where the windows send their help requests (F1, the help button): the program's help window, or a
// recorder in tests.

#include <QString>
#include <filesystem>

namespace zentrova::app {

// The window's own texts in one language: they live in the program's one table of interface texts.
struct HelpWindowTexts {
  QString caption;  // the window's title
  QString back, back_tip, forward, forward_tip, index_label, filter_placeholder;
  // A keyword without a topic: heading, text ("%1": the keyword), hint.
  QString no_topic_heading, no_topic_text, no_topic_hint;
  // No help at all: heading, a missing file ("%1": its path), a damaged one ("%1": its path, "%2": the
  // engine's words in brackets or nothing), and what to do.
  QString unavailable_heading, file_missing, file_damaged, reinstall;
  // A page that cannot be read: heading, text ("%1": the page, "%2": the help file), what to do.
  QString page_heading, page_not_readable, page_reinstall;
};

// Both languages' texts, chosen by the language switch.
struct HelpWindowLanguages {
  HelpWindowTexts english, russian;
};

// The help collection of a program: its companion file with the extension ".qhc"
// (platform/companion_files.h).
std::filesystem::path HelpCollectionPath(const std::filesystem::path& program_path);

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
