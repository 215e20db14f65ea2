#pragma once
// Clocks that move only when a test moves them, for both programs' clock seams.
//
// FixedClock stands still at the moment a test gives it (its steady milliseconds are the system's).
// FakeClock also has steady milliseconds of its own and runs the timers it is given to drive: their
// own timer events are held back, and Advance delivers each at its moment on the fake clock, in order,
// as an event loop would in that much time. A handler that plans its timer again (a single shot started
// anew, a repeating one) is run again within the same Advance when that moment comes too; a timer
// planned with no delay at the moment reached runs before Advance returns. No other events are run in
// between (repaints, posted events): a test that wants them processes events itself.

#include <QCoreApplication>
#include <QObject>
#include <QPointer>
#include <QTimer>
#include <QTimerEvent>
#include <algorithm>
#include <chrono>
#include <cstdint>
#include <limits>
#include <stdexcept>
#include <string>
#include <vector>

#include "model/moment.h"
#include "platform/clock.h"

namespace zentrova::testing {

class FixedClock : public platform::Clock {
 public:
  explicit FixedClock(model::Moment now) : now_(now) {}
  model::Moment Now() const override { return now_; }
  void Set(model::Moment now) { now_ = now; }

 private:
  model::Moment now_;
};

class FakeClock : public platform::Clock {
 public:
  explicit FakeClock(model::Moment now) : now_(now) {}
  FakeClock(const FakeClock&) = delete;
  FakeClock& operator=(const FakeClock&) = delete;
  ~FakeClock() override {
    for (Driven& d : driven_)
      if (d.timer) d.timer->removeEventFilter(&holder_);
  }

  model::Moment Now() const override { return now_; }
  std::int64_t SteadyMs() const override { return steady_ms_; }

  // The wall clock jumps to `now` (the system time was set, summer time began); steady time stands.
  void Set(model::Moment now) { now_ = now; }

  // From now on `timer` runs only on this clock. A timer already planned counts from this moment.
  void Drive(QTimer& timer) {
    timer.installEventFilter(&holder_);
    driven_.push_back(Driven{&timer, -1, 0});
    Notice();
  }
  // Drives the timer child of `owner` named `name`; throws when it has none.
  void Drive(QObject& owner, const char* name) {
    auto* timer = owner.findChild<QTimer*>(QLatin1String(name));
    if (!timer) throw std::logic_error(std::string("no timer named ") + name);
    Drive(*timer);
  }

  // `by` passes on both clocks; every driven timer due meanwhile runs at its moment.
  void Advance(std::chrono::milliseconds by) {
    const std::int64_t target = Target(by);
    while (RunNextBy(target)) {
    }
    MoveTo(target);
  }
  // Only the first driven timer due within `within` runs, time moving on to its moment: the state
  // between two timers due at once (a handler and what it queued) can be seen. False when none is due.
  bool RunNext(std::chrono::milliseconds within = {}) { return RunNextBy(Target(within)); }

 private:
  struct Driven {
    QPointer<QTimer> timer;
    int id;            // the timer's id when last seen running, -1 when stopped
    std::int64_t due;  // when it runs next, on the steady clock
  };

  // Holds back the driven timers' own timer events, except the one Fire delivers.
  class Holder : public QObject {
   public:
    bool eventFilter(QObject* watched, QEvent* event) override {
      if (event->type() != QEvent::Timer) return false;
      return watched != firing_;
    }
    QObject* firing_ = nullptr;
  };

  std::int64_t Target(std::chrono::milliseconds by) const {
    if (by.count() < 0) throw std::invalid_argument("time runs forwards only");
    return steady_ms_ + by.count();
  }

  bool RunNextBy(std::int64_t target) {
    Notice();
    Driven* next = nullptr;
    for (Driven& d : driven_)
      if (d.timer && d.id >= 0 && d.due <= target && (!next || d.due < next->due)) next = &d;
    if (!next) return false;
    MoveTo(next->due);
    Fire(*next);
    return true;
  }

  // Timers started since the last look are due their interval after now: nothing but Advance moves
  // the steady clock, so they were started at this very moment.
  void Notice() {
    for (Driven& d : driven_) {
      if (!d.timer) continue;
      const int id = d.timer->isActive() ? d.timer->timerId() : -1;
      if (id != d.id && id >= 0) d.due = steady_ms_ + d.timer->interval();
      d.id = id;
    }
  }

  void MoveTo(std::int64_t steady_ms) {
    if (steady_ms <= steady_ms_) return;
    const auto moved = now_.AddMilliseconds(steady_ms - steady_ms_);
    if (!moved) throw std::out_of_range("the fake clock left the calendar");
    now_ = *moved;
    steady_ms_ = steady_ms;
  }

  // Delivers the timer event Qt would, so the timer stops itself if single-shot and emits timeout.
  void Fire(Driven& d) {
    QTimer* timer = d.timer;
    const bool single = timer->isSingleShot();
    d.id = -1;  // a single shot is over; a timer its handler starts again is noticed afresh
    holder_.firing_ = timer;
    QTimerEvent event(timer->timerId());
    QCoreApplication::sendEvent(timer, &event);
    holder_.firing_ = nullptr;
    if (!single && d.timer && d.timer->isActive() && d.timer->timerId() == event.timerId()) {
      d.id = event.timerId();
      d.due += std::max(1, d.timer->interval());
    }
  }

  model::Moment now_;
  std::int64_t steady_ms_ = 1'000'000;
  Holder holder_;
  std::vector<Driven> driven_;
};

}  // namespace zentrova::testing
