#pragma once
// A desktop notifier that shows nothing and records what it was asked to show.

#include <QString>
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
  explicit RecordingNotifier(std::vector<Shown>& shown, bool answer = true)
      : shown_(shown), answer_(answer) {}
  bool Notify(const QString& summary, const QString& body) override {
    shown_.push_back({summary, body});
    return answer_;
  }

 private:
  std::vector<Shown>& shown_;
  const bool answer_;
};

}  // namespace zentrova::testing
