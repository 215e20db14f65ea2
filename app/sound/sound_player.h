#pragma once
// The sound output: the three embedded WAVE cues decoded, and the player of the running program. Built
// into the audio module (app/modules/), so that the audio system's libraries load when the first cue is
// played rather than at the program's start; the main window knows only app/sound/sound_cues.h.

#include <QByteArray>
#include <QString>
#include <QStringView>
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "app/sound/sound_cues.h"

namespace zentrova::sound {

enum class SampleEncoding { kPcm, kFloat, kOther };

// A WAVE file decoded to interleaved float samples in -1..1, with the encoding it was stored in.
struct DecodedSound {
  SampleEncoding encoding = SampleEncoding::kOther;
  int bits = 0;  // per stored sample; 0 for compressed encodings
  int channels = 0;
  int sample_rate = 0;
  std::int64_t frames = 0;
  std::vector<float> samples;  // frames * channels values

  double Seconds() const { return sample_rate > 0 ? static_cast<double>(frames) / sample_rate : 0.0; }
};

// Decodes a complete RIFF WAVE file held in memory. nullopt when the bytes are not a WAVE file, hold no
// sound, carry header values beyond reason, or cannot be decoded; a file cut short in its samples gives
// the frames it holds.
std::optional<DecodedSound> DecodeWave(const QByteArray& bytes);

// The player of the running program: decodes the embedded resources once and plays them on the
// system's default audio output through a worker thread of its own, so Play returns at once and a slow
// or missing sound system never holds up the window. No audio output means silence.
// REQUIRES: a QCoreApplication exists for the player's whole life.
std::unique_ptr<SoundPlayer> MakeAudioPlayer();

}  // namespace zentrova::sound
