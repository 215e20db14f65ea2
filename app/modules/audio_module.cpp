// The audio module: the sound output and the libraries of the audio system it stands on.

#include <type_traits>

#include "app/modules/module_entries.h"
#include "app/sound/sound_player.h"

ZENTROVA_MODULE_ENTRY zentrova::sound::SoundPlayer* zentrova_make_audio_player() {
  return zentrova::sound::MakeAudioPlayer().release();
}
static_assert(std::is_same_v<decltype(&zentrova_make_audio_player), zentrova::modules::MakeAudioPlayerEntry>);
