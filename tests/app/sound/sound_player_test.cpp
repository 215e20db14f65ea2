// The player on its worker thread: silent without an output; with one, the newest cue is the one that
// starts, and a repeated cue starts again from its beginning. The suite runs these cases twice: inside a
// desktop session whose sound server has a null output (the playback path), and with no sound server at all
// (the silent path).

#include <gtest/gtest.h>

#include <algorithm>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QMediaDevices>
#include <QThread>
#include <mutex>
#include <vector>

#include "app/sound/audio_sink_player.h"
#include "tests/support/recording_sound_player.h"

namespace zentrova::sound {
namespace {

void EnsureCoreApplication() {
  static int argc = 1;
  static char name[] = "app_sound_test";
  static char* argv[] = {name, nullptr};
  static QCoreApplication app(argc, argv);
}

// The default output, which the suite's sound server always offers (ZENTROVA_DESKTOP_AUDIO is set inside
// its session): a session without one is a fault of the run, not a reason to test less.
bool HasDefaultOutput() {
  const bool has = !QMediaDevices::defaultAudioOutput().isNull();
  if (qEnvironmentVariableIsSet("ZENTROVA_DESKTOP_AUDIO")) {
    EXPECT_TRUE(has) << "the session's sound server offers no output";
  }
  return has;
}

// The cues whose bytes the output started to take, in order; filled on the player's thread.
class StartLog {
 public:
  std::function<void(Cue)> Observer() {
    return [this](Cue cue) {
      const std::lock_guard lock(mutex_);
      cues_.push_back(cue);
    };
  }
  std::vector<Cue> Cues() const {
    const std::lock_guard lock(mutex_);
    return cues_;
  }
  // Waits until `count` starts are logged; false after five seconds.
  bool WaitFor(std::size_t count) const {
    QElapsedTimer timer;
    timer.start();
    while (Cues().size() < count) {
      if (timer.elapsed() > 5000) return false;
      QThread::msleep(5);
    }
    return true;
  }
  // Waits until `cue` has started (false after five seconds); then whether it is the last that started.
  bool WaitForLast(Cue cue) const {
    QElapsedTimer timer;
    timer.start();
    while (std::ranges::count(Cues(), cue) == 0) {
      if (timer.elapsed() > 5000) return false;
      QThread::msleep(5);
    }
    return Cues().back() == cue;
  }

 private:
  mutable std::mutex mutex_;
  std::vector<Cue> cues_;
};

TEST(AudioSinkPlayer, WithoutAnOutputEveryCueIsSilence) {
  EnsureCoreApplication();
  StartLog log;
  {
    AudioSinkPlayer player{QAudioDevice()};
    player.SetStartObserver(log.Observer());
    for (int i = 0; i < 300; ++i) player.Play(static_cast<Cue>(i % 3));
  }  // the destructor waits for every queued cue to be handled
  EXPECT_TRUE(log.Cues().empty());
}

TEST(AudioSinkPlayer, OnTheDefaultOutputTheNewestCueStarts) {
  EnsureCoreApplication();
  const bool has_output = HasDefaultOutput();
  StartLog log;
  {
    AudioSinkPlayer player{std::nullopt};
    player.SetStartObserver(log.Observer());
    player.Play(Cue::kOpen);
    for (int i = 0; i < 100; ++i) player.Play(i % 2 == 0 ? Cue::kUser : Cue::kOpen);
    player.Play(Cue::kAction);
    if (has_output) {
      ASSERT_TRUE(log.WaitFor(1));
      // Cues queued behind a newer one are skipped, so only a few start; the last is always the newest.
      EXPECT_TRUE(log.WaitForLast(Cue::kAction));
      EXPECT_LT(log.Cues().size(), 10u);
    }
  }
  if (!has_output) {
    EXPECT_TRUE(log.Cues().empty()) << "no audio output, yet a cue started";
  }
}

TEST(AudioSinkPlayer, ARepeatedCueStartsAgainFromItsBeginning) {
  EnsureCoreApplication();
  const bool has_output = HasDefaultOutput();
  StartLog log;
  AudioSinkPlayer player{std::nullopt};
  player.SetStartObserver(log.Observer());
  if (!has_output) {
    // Without an output the default player is silent, whatever it is asked to play.
    player.Play(Cue::kUser);
    player.Play(Cue::kUser);
    EXPECT_FALSE(log.WaitFor(1));
    return;
  }
  player.Play(Cue::kUser);
  ASSERT_TRUE(log.WaitFor(1));
  player.Play(Cue::kUser);
  ASSERT_TRUE(log.WaitFor(2));
  player.Play(Cue::kAction);
  ASSERT_TRUE(log.WaitFor(3));
  EXPECT_EQ(log.Cues(), (std::vector<Cue>{Cue::kUser, Cue::kUser, Cue::kAction}));
}

TEST(MakeAudioPlayer, PlaysAndEndsWithoutHoldingUpItsCaller) {
  EnsureCoreApplication();
  std::unique_ptr<SoundPlayer> player = MakeAudioPlayer();
  ASSERT_NE(player, nullptr);
  for (const Cue cue : {Cue::kOpen, Cue::kUser, Cue::kAction, Cue::kAction}) player->Play(cue);
  player.reset();  // ends while a cue may still be playing
}

}  // namespace
}  // namespace zentrova::sound
