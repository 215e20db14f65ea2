#include "app/help/help_window.h"

#include <QAction>
#include <QCollator>
#include <QDir>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QHelpEngineCore>
#include <QHelpFilterEngine>
#include <QHelpLink>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QLocale>
#include <QSplitter>
#include <QStyle>
#include <QTextBrowser>
#include <QToolButton>
#include <QUrl>
#include <QVBoxLayout>
#include <algorithm>

#include "model/russian_typography.h"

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

// Russian with the one rule of Russian typography, as every Russian text of the program.
QString Pick(bool english, const char* en, const char* ru) {
  return english ? QString::fromUtf8(en) : QString::fromStdString(model::RussianTypography(ru));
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

std::filesystem::path HelpCollectionPath(std::filesystem::path program_path) {
  program_path.replace_extension(".qhc");
  return program_path;
}

// Reads pages, style sheets and pictures from the help file and messages from the window; nothing
// outside the help (no local file, no network) is ever loaded.
class HelpWindow::HelpBrowser : public QTextBrowser {
 public:
  HelpBrowser(const HelpWindow* owner, QWidget* parent) : QTextBrowser(parent), owner_(owner) {}

  QVariant loadResource(int type, const QUrl& name) override {
    // The browser hands over names already resolved against the page shown.
    const QUrl& url = name;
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
      default:
        return bytes;  // a picture, decoded by the document
    }
  }

  // True when the page shown is a message of the window rather than a page of the help.
  bool ShowingMessage() const { return showing_message_; }

 private:
  const HelpWindow* owner_;
  bool showing_message_ = false;
};

HelpWindow::HelpWindow(const QString& collection_file, bool english, QWidget* parent)
    : QWidget(parent, Qt::Window), collection_file_(collection_file), english_(english) {
  // The engine is made only for a file that is there: opening a missing collection would create one.
  if (!QFileInfo(collection_file).isFile()) {
    problem_ = Problem::kMissingFile;
    problem_path_ = collection_file;
  } else {
    auto engine = std::make_unique<QHelpEngineCore>(collection_file);
    engine->setReadOnly(true);
    if (!engine->setupData() || engine->registeredDocumentations().isEmpty()) {
      problem_ = Problem::kDamagedFile;
      problem_path_ = collection_file;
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

  browser_ = new HelpBrowser(this, this);
  browser_->setOpenExternalLinks(false);
  back_ = new QToolButton(this);
  back_->setIcon(style()->standardIcon(QStyle::SP_ArrowBack));
  back_->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
  back_->setEnabled(false);
  forward_ = new QToolButton(this);
  forward_->setIcon(style()->standardIcon(QStyle::SP_ArrowForward));
  forward_->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
  forward_->setEnabled(false);
  index_label_ = new QLabel(this);
  filter_ = new QLineEdit(this);
  filter_->setClearButtonEnabled(true);
  index_ = new QListWidget(this);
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
  splitter->setSizes({220, 680});
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(splitter);
  resize(920, 660);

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

QTextBrowser* HelpWindow::Browser() const { return browser_; }

void HelpWindow::SetEnglish(bool english) {
  english_ = english;
  setWindowTitle(Pick(english, "Help — Solvanta", "Справка — Сольванта"));
  back_->setText(Pick(english, "Back", "Назад"));
  back_->setToolTip(Pick(english, "Back (Alt+Left)", "Назад (Alt+←)"));
  forward_->setText(Pick(english, "Forward", "Вперёд"));
  forward_->setToolTip(Pick(english, "Forward (Alt+Right)", "Вперёд (Alt+→)"));
  index_label_->setText(Pick(english, "&Index", "&Указатель"));
  filter_->setPlaceholderText(Pick(english, "Type a keyword", "Введите ключевое слово"));
  FillIndex();
  if (browser_->ShowingMessage()) browser_->reload();
}

void HelpWindow::ShowKeyword(const QString& keyword) {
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
  if (!engine_) return {};
  for (const bool english : {english_, !english_}) {
    const QList<QHelpLink> links = engine_->documentsForKeyword(keyword, LanguageFilter(english));
    if (!links.isEmpty()) return links.first().url;
  }
  return {};
}

void HelpWindow::Open(const QUrl& url) {
  if (url.isEmpty()) return;
  browser_->setSource(url);
}

void HelpWindow::FillIndex() {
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

void HelpWindow::ApplyFilter(const QString& text) {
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
  return engine_ ? engine_->fileData(url) : QByteArray();
}

QString HelpWindow::MessagePage(const QUrl& url) const {
  const bool en = english_;
  const QString path = url.path(QUrl::FullyEncoded);
  if (path.startsWith(QLatin1String(kNoTopicPrefix))) {
    const QString keyword =
        QUrl::fromPercentEncoding(path.mid(qsizetype(sizeof(kNoTopicPrefix) - 1)).toLatin1());
    return MessageHtml(Pick(en, "No help topic", "Раздел не найден"),
                       Pick(en, "The help has no topic for the keyword “%1”.",
                            "В справке нет раздела с ключевым словом «%1».")
                           .arg(keyword),
                       Pick(en, "Choose a keyword from the index on the left.",
                            "Выберите ключевое слово в указателе слева."));
  }
  const QString reinstall =
      Pick(en, "Reinstall Solvanta to restore it.", "Переустановите Сольванту, чтобы восстановить его.");
  if (problem_ == Problem::kDamagedFile) {
    const QString detail =
        problem_detail_.isEmpty() ? QString() : QStringLiteral(" (") + problem_detail_ + QLatin1Char(')');
    return MessageHtml(
        Pick(en, "Help is not available", "Справка недоступна"),
        Pick(en, "The help file %1 cannot be read%2.", "Файл справки %1 не удаётся прочитать%2.")
            .arg(QDir::toNativeSeparators(problem_path_), detail),
        reinstall);
  }
  return MessageHtml(Pick(en, "Help is not available", "Справка недоступна"),
                     Pick(en, "The help file %1 was not found.", "Файл справки %1 не найден.")
                         .arg(QDir::toNativeSeparators(problem_path_)),
                     reinstall);
}

QString HelpWindow::PageNotReadable(const QUrl& page) const {
  const bool en = english_;
  return MessageHtml(
      Pick(en, "Page not found", "Страница не найдена"),
      Pick(en, "The help page %1 cannot be read from the help file %2.",
           "Страницу справки %1 не удаётся прочитать из файла справки %2.")
          .arg(page.path(), QDir::toNativeSeparators(collection_file_)),
      Pick(en, "Reinstall Solvanta to restore it.", "Переустановите Сольванту, чтобы восстановить справку."));
}

}  // namespace zentrova::app
