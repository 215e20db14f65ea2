#include "app/help/help_window.h"

#include <QAction>
#include <QCloseEvent>
#include <QCollator>
#include <QDir>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QHash>
#include <QHelpEngineCore>
#include <QHelpFilterEngine>
#include <QHelpLink>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QLocale>
#include <QResizeEvent>
#include <QSplitter>
#include <QStyle>
#include <QTextBrowser>
#include <QTimer>
#include <QToolButton>
#include <QUrl>
#include <QVBoxLayout>
#include <algorithm>
#include <utility>

namespace zentrova::app {
namespace {

// Messages of the window itself live under this scheme, so that they take part in back and forward.
constexpr char kMessageScheme[] = "zentrova-help";
constexpr char kUnavailablePath[] = "unavailable";
constexpr char kNoTopicPrefix[] = "no-topic/";

// The custom filters of the help project, one per language.
QString LanguageFilter(bool english) {
  return english ? QStringLiteral("English") : QStringLiteral("Russian");
}

QString MessageHtml(const QString& title, const QString& text, const QString& hint) {
  QString html = QStringLiteral("<html><body><h2>") + title.toHtmlEscaped() + QStringLiteral("</h2><p>") +
                 text.toHtmlEscaped() + QStringLiteral("</p>");
  if (!hint.isEmpty()) html += QStringLiteral("<p>") + hint.toHtmlEscaped() + QStringLiteral("</p>");
  return html + QStringLiteral("</body></html>");
}

QUrl NoTopicUrl(const QString& keyword) {
  // The keyword is kept percent-encoded in the path, so that any character survives the round trip.
  return QUrl(QString::fromLatin1(kMessageScheme) + QLatin1Char(':') + QString::fromLatin1(kNoTopicPrefix) +
              QString::fromLatin1(QUrl::toPercentEncoding(keyword)));
}

}  // namespace

// Reads pages, style sheets and pictures from the help file and messages from the window; nothing
// outside the help (no local file, no network) is ever loaded. A picture wider than the page is shown
// narrowed to the page's width, drawn from all of its own pixels (so it stays as sharp as the screen
// allows), and fitted again when the window's width changes.
class HelpWindow::HelpBrowser : public QTextBrowser {
 public:
  HelpBrowser(const HelpWindow* owner, QWidget* parent) : QTextBrowser(parent), owner_(owner) {
    refit_.setSingleShot(true);
    refit_.setInterval(40);
    connect(&refit_, &QTimer::timeout, this, [this] { Refit(); });
  }

  QVariant loadResource(int type, const QUrl& name) override {
    // The browser hands over names already resolved against the page shown.
    const QUrl& url = name;
    if (type == QTextDocument::HtmlResource) pictures_.clear();  // a new page brings its own
    if (url.scheme() == QLatin1String(kMessageScheme)) {
      if (type == QTextDocument::HtmlResource) showing_message_ = true;
      return owner_->MessagePage(url);
    }
    if (url.scheme() != QLatin1String("qthelp")) return {};
    const QByteArray bytes = owner_->HelpData(url.adjusted(QUrl::RemoveFragment));
    switch (type) {
      case QTextDocument::HtmlResource:
        showing_message_ = bytes.isEmpty();
        return bytes.isEmpty() ? owner_->PageNotReadable(url) : QString::fromUtf8(bytes);
      case QTextDocument::StyleSheetResource:
        return QString::fromUtf8(bytes);
      case QTextDocument::ImageResource: {
        const QImage picture = QImage::fromData(bytes);
        if (picture.isNull()) return bytes;  // left to the document, which shows its own mark
        pictures_.insert(url, picture);
        return Fitted(picture);
      }
      default:
        return bytes;
    }
  }

  // True when the page shown is a message of the window rather than a page of the help.
  bool ShowingMessage() const { return showing_message_; }

  // The width a picture may take: the page's, inside the document's margins.
  int PictureRoom() const {
    const int margins = 2 * static_cast<int>(document()->documentMargin()) + 4;
    return std::max(64, viewport()->width() - margins);
  }

 protected:
  void resizeEvent(QResizeEvent* event) override {
    QTextBrowser::resizeEvent(event);
    if (!pictures_.isEmpty() && PictureRoom() != fitted_room_) refit_.start();
  }

 private:
  // `picture` as wide as the page at most, in device pixels where the screen has more than one per point.
  QImage Fitted(const QImage& picture) {
    fitted_room_ = PictureRoom();
    if (picture.width() <= fitted_room_) return picture;
    const qreal ratio = devicePixelRatioF();
    const int device_width = std::min(picture.width(), static_cast<int>(fitted_room_ * ratio));
    QImage fitted = picture.scaledToWidth(device_width, Qt::SmoothTransformation);
    fitted.setDevicePixelRatio(static_cast<qreal>(device_width) / fitted_room_);
    return fitted;
  }

  void Refit() {
    for (auto it = pictures_.cbegin(); it != pictures_.cend(); ++it) {
      document()->addResource(QTextDocument::ImageResource, it.key(), Fitted(it.value()));
    }
    document()->markContentsDirty(0, document()->characterCount());
  }

  const HelpWindow* owner_;
  bool showing_message_ = false;
  QHash<QUrl, QImage> pictures_;  // the page's pictures as the help file holds them
  int fitted_room_ = 0;
  QTimer refit_;
};

HelpWindow::HelpWindow(const QString& collection_file, HelpWindowLanguages texts, bool english,
                       QWidget* parent)
    : QWidget(parent, Qt::Window),
      collection_file_(collection_file),
      texts_(std::move(texts)),
      english_(english) {
  browser_ = new HelpBrowser(this, this);
  browser_->setOpenExternalLinks(false);
  back_ = new QToolButton(this);
  back_->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
  back_->setEnabled(false);
  forward_ = new QToolButton(this);
  forward_->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
  forward_->setEnabled(false);
  index_label_ = new QLabel(this);
  filter_ = new QLineEdit(this);
  index_ = new QListWidget(this);
  // A long keyword wraps onto a second line rather than losing its end.
  index_->setWordWrap(true);
  index_->setTextElideMode(Qt::ElideNone);
  index_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  index_label_->setBuddy(filter_);

  auto* index_panel = new QWidget(this);
  auto* index_layout = new QVBoxLayout(index_panel);
  index_layout->setContentsMargins(0, 0, 0, 0);
  index_layout->addWidget(index_label_);
  index_layout->addWidget(filter_);
  index_layout->addWidget(index_);

  auto* page_panel = new QWidget(this);
  auto* page_layout = new QVBoxLayout(page_panel);
  page_layout->setContentsMargins(0, 0, 0, 0);
  auto* buttons = new QHBoxLayout;
  buttons->addWidget(back_);
  buttons->addWidget(forward_);
  buttons->addStretch();
  page_layout->addLayout(buttons);
  page_layout->addWidget(browser_);

  auto* splitter = new QSplitter(this);
  splitter->addWidget(index_panel);
  splitter->addWidget(page_panel);
  splitter->setStretchFactor(1, 1);
  splitter->setSizes({250, 730});
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(splitter);
  resize(980, 680);

  connect(browser_, &QTextBrowser::backwardAvailable, back_, &QWidget::setEnabled);
  connect(browser_, &QTextBrowser::forwardAvailable, forward_, &QWidget::setEnabled);
  connect(back_, &QToolButton::clicked, browser_, &QTextBrowser::backward);
  connect(forward_, &QToolButton::clicked, browser_, &QTextBrowser::forward);
  connect(filter_, &QLineEdit::textChanged, this, [this](const QString& text) { ApplyFilter(text); });
  connect(filter_, &QLineEdit::returnPressed, this, [this] { OpenFirstShownKeyword(); });
  const auto open_item = [this](QListWidgetItem* item) {
    if (item) Open(FindTopic(item->text()));
  };
  connect(index_, &QListWidget::itemClicked, this, open_item);
  connect(index_, &QListWidget::itemActivated, this, open_item);

  const auto add_key = [this](const QKeySequence& key, auto&& handler) {
    auto* action = new QAction(this);
    action->setShortcut(key);
    connect(action, &QAction::triggered, this, handler);
    addAction(action);
  };
  add_key(QKeySequence::Back, [this] { browser_->backward(); });
  add_key(QKeySequence::Forward, [this] { browser_->forward(); });
  add_key(QKeySequence(Qt::Key_Escape), [this] { close(); });

  SetEnglish(english);
}

HelpWindow::~HelpWindow() = default;

void HelpWindow::OpenCollection() const {
  if (collection_opened_) return;
  collection_opened_ = true;
  // The engine is made only for a file that is there: opening a missing collection would create one.
  if (!QFileInfo(collection_file_).isFile()) {
    problem_ = Problem::kMissingFile;
    problem_path_ = collection_file_;
    return;
  }
  auto engine = std::make_unique<QHelpEngineCore>(collection_file_);
  engine->setReadOnly(true);
  if (!engine->setupData() || engine->registeredDocumentations().isEmpty()) {
    problem_ = Problem::kDamagedFile;
    problem_path_ = collection_file_;
    problem_detail_ = engine->error();
  } else {
    for (const QString& name_space : engine->registeredDocumentations()) {
      const QString documentation = engine->documentationFileName(name_space);
      if (!QFileInfo(documentation).isFile()) {
        problem_ = Problem::kMissingFile;
        problem_path_ = documentation;
        break;
      }
    }
  }
  if (problem_ == Problem::kNone) engine_ = std::move(engine);
}

void HelpWindow::EnsureIndex() const {
  if (index_filled_) return;
  index_filled_ = true;
  FillIndex();
}

bool HelpWindow::IsHelpAvailable() const {
  OpenCollection();
  return engine_ != nullptr;
}

const QStringList& HelpWindow::IndexKeywords() const {
  EnsureIndex();
  return index_keywords_;
}

QLineEdit* HelpWindow::IndexFilter() const {
  EnsureIndex();
  return filter_;
}

QListWidget* HelpWindow::IndexList() const {
  EnsureIndex();
  return index_;
}

void HelpWindow::setVisible(bool visible) {
  // The style's arrows and the filter's clear button are read from the style's pictures: not at the
  // program's start, but when the window is first shown.
  if (visible && back_->icon().isNull()) {
    back_->setIcon(style()->standardIcon(QStyle::SP_ArrowBack));
    forward_->setIcon(style()->standardIcon(QStyle::SP_ArrowForward));
    filter_->setClearButtonEnabled(true);
  }
  if (visible) EnsureIndex();
  QWidget::setVisible(visible);
}

void HelpWindow::closeEvent(QCloseEvent* event) {
  QWidget::closeEvent(event);
  if (event->isAccepted() && closed_) closed_();
}

QTextBrowser* HelpWindow::Browser() const { return browser_; }

void HelpWindow::SetEnglish(bool english) {
  english_ = english;
  const HelpWindowTexts& t = Texts();
  setWindowTitle(t.caption);
  back_->setText(t.back);
  back_->setToolTip(t.back_tip);
  forward_->setText(t.forward);
  forward_->setToolTip(t.forward_tip);
  index_label_->setText(t.index_label);
  filter_->setPlaceholderText(t.filter_placeholder);
  // A window on the screen shows the new index at once; a hidden one fills it when it is next needed.
  index_filled_ = false;
  if (isVisible()) EnsureIndex();
  if (browser_->ShowingMessage()) browser_->reload();
}

void HelpWindow::ShowKeyword(const QString& keyword) {
  OpenCollection();
  if (!engine_) {
    Open(
        QUrl(QString::fromLatin1(kMessageScheme) + QLatin1Char(':') + QString::fromLatin1(kUnavailablePath)));
  } else {
    const QUrl topic = FindTopic(keyword);
    Open(topic.isEmpty() ? NoTopicUrl(keyword) : topic);
  }
  show();
  raise();
  activateWindow();
}

QUrl HelpWindow::FindTopic(const QString& keyword) const {
  OpenCollection();
  if (!engine_) return {};
  for (const bool english : {english_, !english_}) {
    const QList<QHelpLink> links = engine_->documentsForKeyword(keyword, LanguageFilter(english));
    if (!links.isEmpty()) return links.first().url;
  }
  return {};
}

void HelpWindow::Open(const QUrl& url) {
  if (url.isEmpty()) return;
  // The page shown again is not a step of the history: Back would only lead to the same page.
  if (url == browser_->source()) {
    browser_->reload();
    return;
  }
  browser_->setSource(url);
}

void HelpWindow::FillIndex() const {
  OpenCollection();
  index_keywords_.clear();
  if (engine_) {
    const QString language = LanguageFilter(english_);
    for (const QString& keyword : engine_->filterEngine()->indices()) {
      if (!engine_->documentsForKeyword(keyword, language).isEmpty()) index_keywords_.push_back(keyword);
    }
    QCollator collator(QLocale(english_ ? QLocale::English : QLocale::Russian));
    collator.setCaseSensitivity(Qt::CaseInsensitive);
    std::sort(index_keywords_.begin(), index_keywords_.end(),
              [&collator](const QString& a, const QString& b) { return collator.compare(a, b) < 0; });
  }
  index_->clear();
  index_->addItems(index_keywords_);
  index_->setEnabled(engine_ != nullptr);
  filter_->setEnabled(engine_ != nullptr);
  ApplyFilter(filter_->text());
}

void HelpWindow::ApplyFilter(const QString& text) const {
  const QString wanted = text.trimmed();
  QListWidgetItem* first_shown = nullptr;
  for (int row = 0; row < index_->count(); ++row) {
    QListWidgetItem* item = index_->item(row);
    const bool shown = item->text().contains(wanted, Qt::CaseInsensitive);
    item->setHidden(!shown);
    if (shown && !first_shown) first_shown = item;
  }
  // The first match is marked for Enter; without a filter nothing is, so no keyword looks chosen.
  index_->setCurrentItem(wanted.isEmpty() ? nullptr : first_shown);
}

void HelpWindow::OpenFirstShownKeyword() {
  QListWidgetItem* item = index_->currentItem();
  if (item && !item->isHidden()) Open(FindTopic(item->text()));
}

QByteArray HelpWindow::HelpData(const QUrl& url) const {
  OpenCollection();
  return engine_ ? engine_->fileData(url) : QByteArray();
}

QString HelpWindow::MessagePage(const QUrl& url) const {
  OpenCollection();
  const HelpWindowTexts& t = Texts();
  const QString path = url.path(QUrl::FullyEncoded);
  if (path.startsWith(QLatin1String(kNoTopicPrefix))) {
    const QString keyword =
        QUrl::fromPercentEncoding(path.mid(qsizetype(sizeof(kNoTopicPrefix) - 1)).toLatin1());
    return MessageHtml(t.no_topic_heading, QString(t.no_topic_text).arg(keyword), t.no_topic_hint);
  }
  if (problem_ == Problem::kDamagedFile) {
    const QString detail =
        problem_detail_.isEmpty() ? QString() : QStringLiteral(" (") + problem_detail_ + QLatin1Char(')');
    return MessageHtml(t.unavailable_heading,
                       QString(t.file_damaged).arg(QDir::toNativeSeparators(problem_path_), detail),
                       t.reinstall);
  }
  return MessageHtml(t.unavailable_heading,
                     QString(t.file_missing).arg(QDir::toNativeSeparators(problem_path_)), t.reinstall);
}

QString HelpWindow::PageNotReadable(const QUrl& page) const {
  const HelpWindowTexts& t = Texts();
  return MessageHtml(
      t.page_heading,
      QString(t.page_not_readable).arg(page.path(), QDir::toNativeSeparators(collection_file_)),
      t.page_reinstall);
}

}  // namespace zentrova::app
