#include "app/screen_saver_install/screen_saver_install.h"

#include "app/texts/language_texts.h"

namespace zentrova::app {

// The texts live in the one table of the interface's texts.
QString SaverInstalledText(bool english) { return TextsFor(english).saver_installed; }
QString SaverQuestionText(bool english) { return TextsFor(english).saver_question; }
QString AttentionCaption(bool english) { return TextsFor(english).attention_caption; }
QString SaverAdministratorText(bool english) { return TextsFor(english).saver_administrator; }
QString SaverNoSettingsProgramText(bool english) { return TextsFor(english).saver_no_settings_program; }
QString SaverSettingsNotWrittenText(bool english, const QString& detail) {
  return TextsFor(english).saver_settings_not_written.arg(detail);
}
QString SaverAdministratorOnlyText(bool english) { return TextsFor(english).saver_administrator_only; }

void ActionScreen(platform::SaverInstaller& installer, MessageBoxes& boxes, bool english,
                  std::uintptr_t owner) {
  // An installed saver is never replaced, not even by a newer one. Installed by the system's package it
  // is still unknown to this user's screen-saver settings: then only the listing step is left to do.
  const bool installed = installer.Installed();
  if (installed && installer.ListedForUser()) {
    boxes.Notice(SaverInstalledText(english));
    return;
  }
  if (!boxes.Question(SaverQuestionText(english), AttentionCaption(english))) return;
  if (!installed && !installer.Copy()) {
    boxes.Notice(SaverAdministratorText(english));
    return;
  }
  const platform::ControlPanelResult result = installer.StartControlPanel(owner);
  switch (result.status) {
    case platform::ControlPanelResult::Status::kStarted:
      break;
    case platform::ControlPanelResult::Status::kNoSettingsProgram:
      boxes.Notice(SaverNoSettingsProgramText(english));
      break;
    case platform::ControlPanelResult::Status::kSettingsNotWritten:
      boxes.Notice(SaverSettingsNotWrittenText(english, QString::fromStdString(result.detail)));
      break;
    case platform::ControlPanelResult::Status::kAdministratorOnly:
      boxes.Notice(SaverAdministratorOnlyText(english));
      break;
  }
}

}  // namespace zentrova::app
