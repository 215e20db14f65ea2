#pragma once
// The entry points of the program's modules (app/modules/module_loader.h). Plain C names, so that the
// loader finds them by name; C++ types across them, as the program and its modules come from one build.
// Each entry hands its caller a new object, owned by the caller.

#include <QDateTime>
#include <QString>
#include <filesystem>
#include <functional>

#include "app/export/word_automation.h"
#include "app/help/help_viewer.h"
#include "app/sound/sound_cues.h"

// Marks a module's entry point: an unmangled name, exported from a module whose other symbols are not.
#define ZENTROVA_MODULE_ENTRY extern "C" __attribute__((visibility("default")))

namespace zentrova::modules {

// zentrova-audio: the player of the system's default audio output.
inline constexpr char kMakeAudioPlayer[] = "zentrova_make_audio_player";
using MakeAudioPlayerEntry = sound::SoundPlayer* (*)();

// zentrova-help: the help window over `collection`, its texts in the language `english` chooses;
// `closed` is called each time a person closes the window.
inline constexpr char kMakeHelpViewer[] = "zentrova_make_help_viewer";
using MakeHelpViewerEntry = app::HelpViewer* (*)(const QString& collection,
                                                 const app::HelpWindowLanguages& texts, bool english,
                                                 std::function<void()> closed);

// zentrova-word: the desktop's Word for a document named `document_name`, opening the saved document
// with `open` and naming and stamping it with the program's clock `now`. Raises what the engine raises
// (word::WordError when there is no documents folder).
inline constexpr char kCreateWord[] = "zentrova_create_word";
using CreateWordEntry = word::WordApplication* (*)(const QString& document_name,
                                                   std::function<bool(const std::filesystem::path&)> open,
                                                   std::function<QDateTime()> now);

}  // namespace zentrova::modules
