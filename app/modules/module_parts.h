#pragma once
// The running program's sound player and help viewer, each standing in for the real one of its module
// (app/modules/module_loader.h) until that is loaded. Chosen once, in main.

#include <filesystem>
#include <memory>

#include "app/help/help_viewer.h"
#include "app/sound/sound_cues.h"

namespace zentrova::app {
class MessageBoxes;
}

namespace zentrova::modules {

// The player of the audio module in `folder`. The first cue loads the module on a worker thread, so the
// window never waits for the audio system's libraries; the newest cue asked for meanwhile plays as soon as
// the player is there (unless it is over a second old by then). A module that cannot be loaded means
// silence, said once on the standard error.
// Thread rules: construct, call and destroy on the main thread. REQUIRES: a QCoreApplication exists.
std::unique_ptr<sound::SoundPlayer> MakeModuleSoundPlayer(std::filesystem::path folder);

// The help window of the help module in `folder`, over `collection_file`, made at the first request for a
// topic. Without the module, each request tells the user through `messages` that help is not available
// and why, in the language last set. REQUIRES: `messages` outlives the viewer.
std::unique_ptr<app::HelpViewer> MakeModuleHelpViewer(std::filesystem::path folder, QString collection_file,
                                                      app::HelpWindowLanguages texts, bool english,
                                                      app::MessageBoxes* messages);

}  // namespace zentrova::modules
