/*
 * Builds the About box by hand at fixed pixel positions and handles its keys and clicks. The
 * constructor fills in missing dependencies, creates the controls and installs the box as event
 * filter on them; ApplyTexts must follow to supply the captions, the help keyword and the page
 * part of the link. Keys reach HandleKey through the filter or, when the box itself receives them,
 * through keyPressEvent. Clicks on the link are consumed in the filter, while other clicks that no
 * control takes arrive at the box's own mouse handlers and close it.
 */
#include "app/dialogs/about_box.h"

#include <QCoreApplication>
#include <QDesktopServices>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPen>
#include <QPixmap>
#include <QPushButton>
#include <QScreen>
#include <algorithm>

#include "platform/file_version.h"
#include "product_info.h"

namespace zentrova::app {
namespace {

constexpr int kTextLeft = 115;
// The column right of the picture takes the rest of the client area: 370 - 115 = 255 pixels.
constexpr int kTextWidth = kAboutClientWidth - kTextLeft;
constexpr int kRowHeight = 20;
constexpr int kLinkWidth = 156;

QLabel* MakeLabel(QWidget* parent, QRect geometry, Qt::Alignment alignment = Qt::AlignLeft) {
  auto* label = new QLabel(parent);
  label->setGeometry(geometry);
  // Text at the top of its row, as the rows are 20 pixels apart and the disclaimer starts at a row.
  label->setAlignment(alignment | Qt::AlignTop);
  label->setTextFormat(Qt::PlainText);
  return label;
}

// The link: a label that Tab reaches and that draws a dotted frame while it has the focus.
class LinkLabel : public QLabel {
 public:
  using QLabel::QLabel;

 protected:
  void paintEvent(QPaintEvent* event) override {
    // The text is painted first, so that the frame lies on top of it.
    QLabel::paintEvent(event);
    if (!hasFocus()) return;
    QPainter painter(this);
    QPen pen(palette().color(QPalette::WindowText), 1, Qt::DotLine);
    painter.setPen(pen);
    // A one-pixel pen draws the right and bottom lines one pixel beyond the rectangle's size;
    // without the -1 they would fall outside the label and be cut off.
    painter.drawRect(rect().adjusted(0, 0, -1, -1));
  }
};

// The address as the link shows it: without its scheme and its closing "/".
QString LinkText(const QUrl& site) {
  // Removing the scheme leaves "//host/"; the two loops reduce that to "host". Slashes inside the
  // address stay.
  QString text = site.toString(QUrl::RemoveScheme);
  while (text.startsWith(QLatin1Char('/'))) text.remove(0, 1);
  while (text.endsWith(QLatin1Char('/'))) text.chop(1);
  return text;
}

}  // namespace

TFormAbout::TFormAbout(QWidget* parent) : TFormAbout(AboutBoxDeps{}, parent) {}

TFormAbout::TFormAbout(AboutBoxDeps deps, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                          Qt::WindowCloseButtonHint),
      deps_(std::move(deps)) {
  // Empty members are replaced here, before anything reads them, so later code uses deps_ without
  // checking again.
  if (deps_.program_path.empty()) {
    deps_.program_path = std::filesystem::path(QCoreApplication::applicationFilePath().toStdString());
  }
  if (deps_.web_address.empty()) deps_.web_address = std::string(kWebAddress);
  if (!deps_.open_url) deps_.open_url = [](const QUrl& url) { QDesktopServices::openUrl(url); };

  QFont font(QStringLiteral("Tahoma"));
  font.setPixelSize(11);
  setFont(font);
  // The fixed size is the client area with its border on both sides: 370 + 10 by 230 + 10, so 380
  // by 240.
  setFixedSize(kAboutClientWidth + 2 * kAboutBorder, kAboutClientHeight + 2 * kAboutBorder);

  client_ = new QWidget(this);
  client_->setGeometry(kAboutBorder, kAboutBorder, kAboutClientWidth, kAboutClientHeight);

  image_about_ = new QLabel(client_);
  image_about_->setGeometry(0, 0, 96, 96);
  image_about_->setPixmap(QPixmap(QStringLiteral(":/about/about.png")));

  label_title_ = MakeLabel(client_, QRect(kTextLeft, 0, kTextWidth, kRowHeight), Qt::AlignHCenter);
  QFont title_font = font;
  title_font.setPixelSize(13);
  title_font.setBold(true);
  label_title_->setFont(title_font);
  label_copyright_ = MakeLabel(client_, QRect(kTextLeft, 20, kTextWidth, kRowHeight), Qt::AlignHCenter);
  label_developer_ = MakeLabel(client_, QRect(kTextLeft, 40, kTextWidth, kRowHeight));
  label_programmer_ = MakeLabel(client_, QRect(kTextLeft, 60, kTextWidth, kRowHeight));
  label_version_ = MakeLabel(client_, QRect(kTextLeft, 80, kTextWidth, kRowHeight));
  label_ware_ = MakeLabel(client_, QRect(kTextLeft, 100, kTextWidth, kRowHeight));
  label_use_ = new QLabel(client_);
  label_use_->setGeometry(kTextLeft, 120, kTextWidth, 52);
  label_use_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  label_use_->setTextFormat(Qt::PlainText);
  label_use_->setWordWrap(true);

  // The link shows the site's address; a longer address widens it up to the edge of the box.
  link_label_zentrova_ = new LinkLabel(client_);
  link_label_zentrova_->setGeometry(kTextLeft, 175, kLinkWidth, kRowHeight);
  link_label_zentrova_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  link_label_zentrova_->setTextFormat(Qt::PlainText);
  // Tab moves between the link and OK; Enter or Space on the link opens the site.
  link_label_zentrova_->setFocusPolicy(Qt::StrongFocus);
  link_label_zentrova_->setCursor(Qt::PointingHandCursor);
  QFont link_font = font;
  link_font.setUnderline(true);
  link_label_zentrova_->setFont(link_font);
  QPalette link_palette = link_label_zentrova_->palette();
  // The label's text and the dotted focus frame both take WindowText, so this one colour turns
  // both blue.
  link_palette.setColor(QPalette::WindowText, QColor(0, 0, 204));
  link_label_zentrova_->setPalette(link_palette);
  const QString link_text = LinkText(QUrl(QString::fromStdString(deps_.web_address)));
  const QFontMetrics link_metrics(link_font);
  // The two extra pixels keep the text off the edge. A text 100 pixels wide gives 102, raised to
  // 156; one of 300 gives 302, cut to 255, and is then elided in the middle to fit 253. The tool
  // tip keeps the whole address.
  const int link_width = std::clamp(link_metrics.horizontalAdvance(link_text) + 2, kLinkWidth, kTextWidth);
  link_label_zentrova_->resize(link_width, kRowHeight);
  link_label_zentrova_->setText(link_metrics.elidedText(link_text, Qt::ElideMiddle, link_width - 2));
  link_label_zentrova_->setToolTip(link_text);

  bit_btn_ok_ = new QPushButton(QStringLiteral("OK"), client_);
  bit_btn_ok_->setGeometry(145, 205, 80, 25);
  bit_btn_ok_->setDefault(true);
  // The button ends the box through accept, while Esc and a background click go through reject.
  QObject::connect(bit_btn_ok_, &QPushButton::clicked, this, [this] { accept(); });

  // On creation, once: the version of the program's own file.
  version_ = QString::fromStdString(platform::FileVersion(deps_.program_path));
  version_prefix_ = TextsFor(true).about_version;  // until the window's language is applied
  label_version_->setText(version_prefix_ + version_);

  // The box sees every key typed into its controls before they do.
  for (QWidget* child : findChildren<QWidget*>()) child->installEventFilter(this);
  // OK starts with the focus, so Enter closes the box at first instead of opening the link.
  bit_btn_ok_->setFocus();
}

// Can be called again when the language changes: the version number is kept apart from its prefix,
// so the two are simply joined anew.
void TFormAbout::ApplyTexts(const UiTexts& t) {
  setWindowTitle(t.about_window_caption);
  label_title_->setText(t.about_title);
  label_copyright_->setText(t.about_copyright);
  label_developer_->setText(t.about_developer);
  label_programmer_->setText(t.about_programmer);
  label_ware_->setText(t.about_ware);
  version_prefix_ = t.about_version;
  label_version_->setText(version_prefix_ + version_);
  label_use_->setText(t.about_use);
  help_keyword_ = t.about_help_keyword;
  link_page_ = t.about_link_page;
}

// Joins the site and the language's page with exactly one added slash if the site lacks it: "host"
// and "english/index.html" meet as "host/english/index.html". An address without a scheme, or with
// one other than http or https, gives an empty QUrl, which callers recognise by isValid.
QUrl TFormAbout::LinkAddress() const {
  QString site = QString::fromStdString(deps_.web_address);
  if (!site.endsWith(QLatin1Char('/'))) site += QLatin1Char('/');
  const QUrl url(site + link_page_, QUrl::StrictMode);
  const QString scheme = url.scheme().toLower();
  if (!url.isValid() || (scheme != QLatin1String("http") && scheme != QLatin1String("https"))) return {};
  return url;
}

void TFormAbout::LinkLabelZentrovaClick() {
  // Whether the desktop could open it is not looked at.
  const QUrl url = LinkAddress();
  if (url.isValid()) deps_.open_url(url);
}

// True means the key is used up and must go no further.
bool TFormAbout::HandleKey(int key) {
  const bool on_link = link_label_zentrova_->hasFocus();
  switch (key) {
    case Qt::Key_Escape:
      reject();
      return true;
    case Qt::Key_Space:
      // Away from the link, Space is left to the focused control, so it presses OK in the usual
      // way.
      if (!on_link) return false;
      LinkLabelZentrovaClick();
      return true;
    case Qt::Key_Return:
    case Qt::Key_Enter:
      if (on_link) {
        LinkLabelZentrovaClick();
      } else {
        accept();
      }
      return true;
    case Qt::Key_F1:
      // F1 counts as handled even when no help request is set.
      if (help_request_) help_request_(help_keyword_);
      return true;
    default:
      return false;
  }
}

bool TFormAbout::eventFilter(QObject* watched, QEvent* event) {
  switch (event->type()) {
    case QEvent::KeyPress:
      // Returning true keeps the key from the control. Otherwise Enter on OK would close the box
      // here and then be handled by the button as well.
      if (HandleKey(static_cast<QKeyEvent*>(event)->key())) return true;
      break;
    // Consuming the left press on the link keeps background_pressed_ false, so a click on the link
    // does not also close the box.
    case QEvent::MouseButtonPress:
      // The link takes its own clicks; they do not reach the background.
      if (watched == link_label_zentrova_)
        return static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton;
      break;
    case QEvent::MouseButtonRelease:
      if (watched == link_label_zentrova_) {
        const auto* mouse = static_cast<QMouseEvent*>(event);
        if (mouse->button() != Qt::LeftButton) break;
        // A press on the link that is released outside it opens nothing, but the release is still
        // consumed.
        if (link_label_zentrova_->rect().contains(mouse->position().toPoint())) LinkLabelZentrovaClick();
        return true;
      }
      break;
    default:
      break;
  }
  return QDialog::eventFilter(watched, event);
}

void TFormAbout::keyPressEvent(QKeyEvent* event) {
  // Reached by keys sent to the box itself, for which its event filter is not called, and by keys
  // its controls passed on.
  if (!HandleKey(event->key())) QDialog::keyPressEvent(event);
}

// A click on the box itself (or on a label, which does not take clicks) closes it.
void TFormAbout::mousePressEvent(QMouseEvent* event) {
  // Only remembered here; the box closes on the release, so the user can still change their mind
  // by dragging out of it.
  background_pressed_ = event->button() == Qt::LeftButton;
  event->accept();
}

void TFormAbout::mouseReleaseEvent(QMouseEvent* event) {
  const bool click = background_pressed_ && event->button() == Qt::LeftButton &&
                     rect().contains(event->position().toPoint());
  // Cleared whatever the outcome, so that one press cannot count for two releases.
  background_pressed_ = false;
  event->accept();
  if (click) reject();
}

void TFormAbout::showEvent(QShowEvent* event) {
  // The same box is shown again and again; a press left over from the last time must not count.
  background_pressed_ = false;
  if (const QScreen* screen = QGuiApplication::primaryScreen()) {
    const QRect area = screen->availableGeometry();
    // Subtracting the box's own centre gives its top left corner. On a free area of 1920 by 1040
    // at the origin, (959, 519) - (189, 119) puts the box at (770, 400).
    move(area.center() - rect().center());
  }
  QDialog::showEvent(event);
}

}  // namespace zentrova::app
