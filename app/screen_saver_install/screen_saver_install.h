#pragma once
// `ActionScreen`: installs the screen saver Kalvimo on request, over the platform's installer
// (platform/saver_install.h). Main thread only; the started settings program runs on its own.

#include <QString>
#include <cstdint>

#include "app/dialogs/message_boxes.h"
#include "platform/saver_install.h"

namespace zentrova::app {

// The messages, in the language chosen by `english`.
QString SaverInstalledText(bool english);
QString SaverQuestionText(bool english);
QString AttentionCaption(bool english);
QString SaverAdministratorText(bool english);
QString SaverNoSettingsProgramText(bool english);
QString SaverSettingsNotWrittenText(bool english, const QString& detail);
QString SaverAdministratorOnlyText(bool english);

// Installed and listed in the user's screen-saver settings: a notice, nothing else. Otherwise asks; on
// Yes copies the saver unless it is installed already and, when the copy worked or was not needed, hands
// it to the system's screen-saver settings; a failed copy shows the administrator message and starts
// nothing. `owner` is the native handle of the asking window (0 for none).
void ActionScreen(platform::SaverInstaller& installer, MessageBoxes& boxes, bool english,
                  std::uintptr_t owner = 0);

}  // namespace zentrova::app
