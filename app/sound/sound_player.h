#pragma once
// The desktop program's sound cues: the three embedded WAVE resources, their decoding, and the player
// seam through which the main window plays them.

#include <QByteArray>
#include <QString>
#include <QStringView>
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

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
