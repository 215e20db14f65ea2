/*
 * Two triggers, a paint event seen by the event filter and a fallback timer, lead to the same Run,
 * and whichever comes first uses up the callback.
 */
#include "app/after_first_paint.h"

#include <QEvent>
#include <QTimer>
#include <QWidget>
#include <utility>

namespace zentrova::app {
namespace {

// Owned by the watched widget; gone once `then` has run.
class AfterFirstPaint final : public QObject {
 public:
  AfterFirstPaint(QWidget* watched, std::function<void()> then) : QObject(watched), then_(std::move(then)) {
    watched->installEventFilter(this);
    QTimer::singleShot(kLongestWaitMs, this, [this] { Run(); });
  }

  bool eventFilter(QObject* /*watched*/, QEvent* event) override {
    if (event->type() == QEvent::Paint) QTimer::singleShot(0, this, [this] { Run(); });
    return false;
  }

 private:
  void Run() {
    // Several paints may each have queued a call, and the timer may still be pending: an emptied
    // `then_` turns the later calls into nothing.
    if (!then_) return;
    parent()->removeEventFilter(this);
    std::function<void()> then = std::move(then_);
    // Emptied before the call, so an event loop run inside `then` cannot start it a second time.
    then_ = nullptr;
    deleteLater();
    then();
  }

  std::function<void()> then_;
};

}  // namespace

void RunAfterFirstPaint(QWidget* watched, std::function<void()> then) {
  new AfterFirstPaint(watched, std::move(then));
}

}  // namespace zentrova::app
