#pragma once
// A desktop notifier that shows nothing and records what it was asked to show.

#include <QString>
#include <functional>
#include <vector>

#include "platform/desktop_notifier.h"

namespace zentrova::testing {

class RecordingNotifier : public platform::DesktopNotifier {
 public:
  struct Shown {
    QString summary, body;
    friend bool operator==(const Shown&, const Shown&) = default;
  };
  // `shown` outlives the notifier, so a test can hand the notifier over and still read what it got.
  // `clicked` (when given, outliving the notifier) receives what SetClicked is handed, so that the test
  // can click a notification.
  explicit RecordingNotifier(std::vector<Shown>& shown, bool answer = true,
                             std::function<void()>* clicked = nullptr)
      : shown_(shown), answer_(answer), clicked_(clicked) {}
  bool Notify(const QString& summary, const QString& body) override {
    shown_.push_back({summary, body});
    return answer_;
  }
  void SetClicked(std::function<void()> clicked) override {
    if (clicked_) *clicked_ = std::move(clicked);
  }

 private:
  std::vector<Shown>& shown_;
  const bool answer_;
  std::function<void()>* clicked_;
};

}  // namespace zentrova::testing
