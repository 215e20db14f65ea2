#pragma once
// The running program's sound player and help viewer, each standing in for the real one of its module
// (app/modules/module_loader.h) until that is loaded. Chosen once, in main.

#include <QDateTime>
#include <filesystem>
#include <functional>
#include <memory>

#include "app/export/word_automation.h"
#include "app/help/help_viewer.h"
#include "app/modules/module_texts.h"
#include "app/sound/sound_cues.h"

namespace zentrova::app {
class MessageBoxes;
}

namespace zentrova::modules {

// The player of the audio module in `folder`. The first cue loads the module on a worker thread, so the
// window never waits for the audio system's libraries; the newest cue asked for meanwhile plays as soon as
// the player is there (unless it is over a second old by then). A module that cannot be used means
// silence, said once on the standard error with the file and what is wrong with it, in the language
// `english` gives at that moment (English when it is empty).
// Thread rules: construct, call and destroy on the main thread. REQUIRES: a QCoreApplication exists.
std::unique_ptr<sound::SoundPlayer> MakeModuleSoundPlayer(std::filesystem::path folder,
                                                          ModuleTextLanguages texts,
                                                          std::function<bool()> english);

// The help window of the help module in `folder`, over `collection_file` (whatever bytes its path holds),
// made at the first request for a topic. Without a usable module, each request tells the user through
// `messages` that help is not available, which file and what is wrong with it, in the language last set.
// REQUIRES: `messages` outlives the viewer.
std::unique_ptr<app::HelpViewer> MakeModuleHelpViewer(std::filesystem::path folder,
                                                      std::filesystem::path collection_file,
                                                      app::HelpWindowLanguages texts,
                                                      ModuleTextLanguages module_texts, bool english,
                                                      app::MessageBoxes* messages);

// The Word of the Word module in `folder`, holding one new document named `document_name` and opening it,
// once saved, with `open`, its name and stamp from `now` (the program's clock): the module is loaded for it
// and unloaded when it ends (and with the last of them, the engine's libraries), its memory given back.
// `open` must be the program's own code, as what it starts may run on after the module is gone. Raises
// ModuleError when the module cannot be used, and what the engine raises.
std::unique_ptr<word::WordApplication> MakeModuleWord(const std::filesystem::path& folder,
                                                      const QString& document_name,
                                                      std::function<bool(const std::filesystem::path&)> open,
                                                      std::function<QDateTime()> now);

}  // namespace zentrova::modules
