#pragma once
// A sound player that plays nothing and records the cues it is asked for, in order.

#include <ostream>
#include <vector>

#include "app/sound/sound_cues.h"

namespace zentrova::sound {

// Lets GoogleTest print cues by name.
inline void PrintTo(Cue cue, std::ostream* os) { *os << ResourceName(cue).toStdString(); }

}  // namespace zentrova::sound

namespace zentrova::testing {

class RecordingSoundPlayer final : public sound::SoundPlayer {
 public:
  void Play(sound::Cue cue) override { played.push_back(cue); }

  std::vector<sound::Cue> played;
};

}  // namespace zentrova::testing
