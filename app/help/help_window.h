#pragma once
// The program's help window: the compiled help (the collection Zentrova.qhc with Zentrova.qch beside the
// program) looked up by keyword and shown in a browser with back and forward and an index of the current
// language's keywords. A missing or damaged help file, a page that cannot be read and a keyword without a
// topic are reported inside the window, in the current language. The help file is opened, and the index
// filled, when they are first needed (the window shown, a keyword looked up, the index asked for), not
// when the window is made: the program's start does not wait for the help. Main thread only.

#include <QString>
#include <QStringList>
#include <QWidget>
#include <filesystem>
#include <functional>
#include <memory>

#include "app/help/help_viewer.h"

class QCloseEvent;
class QHelpEngineCore;
class QLabel;
class QLineEdit;
class QListWidget;
class QTextBrowser;
class QToolButton;
class QUrl;

namespace zentrova::app {

class HelpWindow : public QWidget, public HelpViewer {
 public:
  // The window over `collection_file`, which is opened read-only on first use; a missing file is never
  // created. `english` chooses the language of the window's texts (from `texts`) and of its index.
  HelpWindow(const QString& collection_file, HelpWindowLanguages texts, bool english,
             QWidget* parent = nullptr);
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
  bool IsHelpAvailable() const;
  // The keywords the index offers in the current language, sorted; all of them, whatever the filter.
  const QStringList& IndexKeywords() const;

  QTextBrowser* Browser() const;
  QToolButton* BackButton() const { return back_; }
  QToolButton* ForwardButton() const { return forward_; }
  // The index's filter and list, filled for the current language.
  QLineEdit* IndexFilter() const;
  QListWidget* IndexList() const;

  void setVisible(bool visible) override;

  // Called each time the window is closed (Escape, the window's close button), after it is hidden.
  void SetClosedHandler(std::function<void()> closed) { closed_ = std::move(closed); }

 protected:
  void closeEvent(QCloseEvent* event) override;

 private:
  class HelpBrowser;
  friend class HelpBrowser;

  // Opens the collection once, on first use, and notes what is wrong with it.
  void OpenCollection() const;
  // Fills the index for the current language when it is not filled for it yet.
  void EnsureIndex() const;
  QUrl FindTopic(const QString& keyword) const;
  void Open(const QUrl& url);
  void FillIndex() const;
  void ApplyFilter(const QString& text) const;
  void OpenFirstShownKeyword();
  // The page a message URL stands for, or the page of an unreadable help page `page`.
  QString MessagePage(const QUrl& url) const;
  QString PageNotReadable(const QUrl& page) const;
  QByteArray HelpData(const QUrl& url) const;
  const HelpWindowTexts& Texts() const { return english_ ? texts_.english : texts_.russian; }

  // Why there is no engine: the file that is missing or damaged, and the engine's own words.
  enum class Problem { kNone, kMissingFile, kDamagedFile };

  const QString collection_file_;
  const HelpWindowLanguages texts_;
  // What is known of the collection, filled by OpenCollection on first use.
  mutable bool collection_opened_ = false;
  mutable Problem problem_ = Problem::kNone;
  mutable QString problem_path_;
  mutable QString problem_detail_;
  mutable std::unique_ptr<QHelpEngineCore> engine_;  // once opened: null exactly when problem_ is not kNone
  bool english_;
  // The index, filled by EnsureIndex when first needed after a change of language.
  mutable bool index_filled_ = false;
  mutable QStringList index_keywords_;

  HelpBrowser* browser_;
  QToolButton* back_;
  QToolButton* forward_;
  QLabel* index_label_;
  QLineEdit* filter_;
  QListWidget* index_;
  std::function<void()> closed_;
};

}  // namespace zentrova::app
