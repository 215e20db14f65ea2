#pragma once
// The program's help window: the compiled help (the collection Zentrova.qhc with Zentrova.qch beside the
// program) looked up by keyword and shown in a browser with back and forward and an index of the current
// language's keywords. A missing or damaged help file, a page that cannot be read and a keyword without a
// topic are reported inside the window, in the current language. Main thread only.

#include <QString>
#include <QStringList>
#include <QWidget>
#include <filesystem>
#include <memory>

#include "app/help/help_viewer.h"

class QHelpEngineCore;
class QLabel;
class QLineEdit;
class QListWidget;
class QTextBrowser;
class QToolButton;
class QUrl;

namespace zentrova::app {

// The help collection of a program: its companion file with the extension ".qhc" (platform/companion_files.h).
std::filesystem::path HelpCollectionPath(const std::filesystem::path& program_path);

class HelpWindow : public QWidget, public HelpViewer {
 public:
  // Opens `collection_file` read-only; a missing file is never created. `english` chooses the language of
  // the window's texts and of its index.
  HelpWindow(const QString& collection_file, bool english, QWidget* parent = nullptr);
  ~HelpWindow() override;
  HelpWindow(const HelpWindow&) = delete;
  HelpWindow& operator=(const HelpWindow&) = delete;

  // Sets the window's texts and the index to the language. The page shown stays; a message is shown
  // again in the new language.
  void SetEnglish(bool english) override;
  bool IsEnglish() const { return english_; }

  // Shows and raises the window with the keyword's topic, looked up in the current language's index
  // first and then in the other's; without one, the window says so.
  void ShowKeyword(const QString& keyword) override;

  // True when the collection opened and its documentation file is there.
  bool IsHelpAvailable() const { return engine_ != nullptr; }
  // The keywords the index offers in the current language, sorted; all of them, whatever the filter.
  const QStringList& IndexKeywords() const { return index_keywords_; }

  QTextBrowser* Browser() const;
  QToolButton* BackButton() const { return back_; }
  QToolButton* ForwardButton() const { return forward_; }
  QLineEdit* IndexFilter() const { return filter_; }
  QListWidget* IndexList() const { return index_; }

 private:
  class HelpBrowser;
  friend class HelpBrowser;

  QUrl FindTopic(const QString& keyword) const;
  void Open(const QUrl& url);
  void FillIndex();
  void ApplyFilter(const QString& text);
  void OpenFirstShownKeyword();
  // The page a message URL stands for, or the page of an unreadable help page `page`.
  QString MessagePage(const QUrl& url) const;
  QString PageNotReadable(const QUrl& page) const;
  QByteArray HelpData(const QUrl& url) const;

  // Why there is no engine: the file that is missing or damaged, and the engine's own words.
  enum class Problem { kNone, kMissingFile, kDamagedFile };

  const QString collection_file_;
  Problem problem_ = Problem::kNone;
  QString problem_path_;
  QString problem_detail_;
  std::unique_ptr<QHelpEngineCore> engine_;  // null exactly when problem_ is not kNone
  bool english_;
  QStringList index_keywords_;

  HelpBrowser* browser_;
  QToolButton* back_;
  QToolButton* forward_;
  QLabel* index_label_;
  QLineEdit* filter_;
  QListWidget* index_;
};

}  // namespace zentrova::app
