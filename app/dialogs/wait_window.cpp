#include "app/dialogs/wait_window.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QLabel>
#include <QWindow>

#include "app/view/artwork.h"

namespace zentrova::app {
namespace {

// How long the wait window may take to reach the screen, in milliseconds.
constexpr int kExposeWaitMs = 300;

}  // namespace

TFormWate::TFormWate(QWidget* parent) : QDialog(parent) {
  setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
  setFixedSize(244, 55);
  setObjectName(QStringLiteral("FormWate"));
  auto* picture = new QLabel(this);
  picture->setGeometry(15, 10, 32, 32);
  picture->setPixmap(view::GlyphIcon(view::Glyph::kStopwatch).pixmap(32, 32));
  label_wate_ = new QLabel(this);
  label_wate_->move(70, 20);
  QFont serif(QStringLiteral("Times New Roman"));
  serif.setPixelSize(15);
  label_wate_->setFont(serif);
}

void TFormWate::ApplyTexts(const UiTexts& t) {
  setWindowTitle(t.wait_caption);
  label_wate_->setText(t.wait_label);
  label_wate_->adjustSize();
}

void TFormWate::ShowOver(QWidget* owner) {
  if (owner) move(owner->geometry().center() - rect().center());
  show();
  repaint();
  // The window manager maps the window only after it has framed it: give it a moment, so that the
  // window is on the screen before the work that it stands for blocks the main thread.
  QElapsedTimer waited;
  waited.start();
  do {
    QApplication::processEvents(QEventLoop::ExcludeUserInputEvents, 10);
  } while (!(windowHandle() && windowHandle()->isExposed()) && waited.elapsed() < kExposeWaitMs);
  repaint();
}

void TFormWate::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  if (!busy_cursor_) QApplication::setOverrideCursor(Qt::WaitCursor);
  busy_cursor_ = true;
}

void TFormWate::hideEvent(QHideEvent* event) {
  if (busy_cursor_) QApplication::restoreOverrideCursor();
  busy_cursor_ = false;
  QDialog::hideEvent(event);
}

}  // namespace zentrova::app
