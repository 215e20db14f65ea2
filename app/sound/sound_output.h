#pragma once
// Choosing an output format an audio device accepts and converting decoded cues into it.

#include <QAudioDevice>
#include <QAudioFormat>
#include <QByteArray>
#include <functional>
#include <optional>
#include <vector>

#include "app/sound/sound_player.h"

namespace zentrova::sound {

// The one format all cues are played in: float at the cues' rate and widest channel count when the
// device accepts it, else 16-bit integers with the same layout, else the device's preferred format.
// nullopt when none of these is accepted. With no sounds, the layout is 44100 Hz stereo.
std::optional<QAudioFormat> ChooseOutputFormat(const std::function<bool(const QAudioFormat&)>& accepts,
                                               const QAudioFormat& preferred,
                                               const std::vector<const DecodedSound*>& sounds);
// The same for a real device; nullopt for a null device.
std::optional<QAudioFormat> ChooseOutputFormat(const QAudioDevice& device,
                                               const std::vector<const DecodedSound*>& sounds);

// `sound` as raw bytes in `format`: mono goes to the first two channels, stereo folds to mono by the
// mean, other channels stay silent; the rate changes by linear interpolation; samples are clamped to
// full scale and a NaN becomes silence. Empty when the format is not valid.
QByteArray ConvertForOutput(const DecodedSound& sound, const QAudioFormat& format);

}  // namespace zentrova::sound
