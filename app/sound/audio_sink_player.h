#pragma once
// The sound player of the running program: QAudioSink on a worker thread of its own.

#include <QAudioDevice>
#include <QThread>
#include <functional>
#include <memory>
#include <optional>

#include "app/sound/sound_player.h"

namespace zentrova::sound {

// Decodes the three embedded cues once, on the worker thread, as soon as it starts. Each Play posts the
// cue to the worker and returns; the worker cuts off the cue playing and starts the new one from its
// beginning. The output is chosen anew at each Play, so a changed default output is followed. No
// output, a format the output refuses, a damaged or missing resource: silence.
// Thread rules: construct, call and destroy on one thread (the main thread). Destruction stops the cue
// playing and waits for the worker to end (at most a few seconds, should the audio system hang).
// REQUIRES: a QCoreApplication exists for the player's whole life; without one the player is silent.
class AudioSinkPlayer final : public SoundPlayer {
 public:
  // `device`: nullopt follows the system's default output; a null device plays nothing.
  explicit AudioSinkPlayer(std::optional<QAudioDevice> device);
  ~AudioSinkPlayer() override;
  AudioSinkPlayer(const AudioSinkPlayer&) = delete;
  AudioSinkPlayer& operator=(const AudioSinkPlayer&) = delete;

  void Play(Cue cue) override;

  // Called on the worker thread when the output has taken the first bytes of a started cue; for
  // measuring. Applies to the Plays that follow.
  void SetStartObserver(std::function<void(Cue)> observer);

 private:
  class Worker;
  std::unique_ptr<QThread> thread_;
  std::unique_ptr<Worker> worker_;  // lives on thread_; deleted after thread_ has ended
};

}  // namespace zentrova::sound
