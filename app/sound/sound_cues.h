#pragma once
// The desktop program's sound cues: the names of the three embedded WAVE resources and the player seam
// through which the main window plays them. The player itself (app/sound/sound_player.h) lives in the
// audio module.

#include <QString>
#include <QStringView>
#include <optional>

namespace zentrova::sound {

// One embedded WAVE resource each.
enum class Cue { kOpen, kUser, kAction };

// The resource names "OPEN", "USER", "ACTION" (exact, upper case); nullopt for any other name.
std::optional<Cue> CueFromResourceName(QStringView name);
// "OPEN", "USER" or "ACTION".
QString ResourceName(Cue cue);
// The Qt resource path of the cue's WAVE file, e.g. ":/sounds/open.wav".
QString ResourcePath(Cue cue);

// Plays cues without waiting for them to end; a new cue cuts off the one still playing. Never fails
// towards its caller: a cue that cannot be played is silence.
// The check mark of `ActionSound` is not the player's business: PlaySounds checks it before Play.
class SoundPlayer {
 public:
  virtual ~SoundPlayer();
  virtual void Play(Cue cue) = 0;
};

}  // namespace zentrova::sound
