/*
 * Carries out the screen saver's installation as a short dialogue with the user. ActionScreen asks
 * the installer what is already in place, puts the question, copies the saver if needed and then
 * starts the settings program. The functions before it supply the wording, which it shows through
 * MessageBoxes. No state is kept here between calls, so each run goes by the installer's answers
 * alone.
 */
#include "app/screen_saver_install.h"

namespace zentrova::app {

QString SaverInstalledText(bool english) {
  return english ? QStringLiteral("Screen saver is already installed!")
                 : QStringLiteral("Хранитель экрана уже установлен!");
}

QString SaverQuestionText(bool english) {
  return english ? QStringLiteral("Install screen saver \"Solvanta\"?")
                 : QStringLiteral("Установить хранитель экрана \"Сольванта\"?");
}

QString AttentionCaption(bool english) {
  return english ? QStringLiteral("Attention!") : QStringLiteral("Внимание!");
}

QString SaverAdministratorText() {
  return QStringLiteral("Ошибка!\nЗапустите программу от имени Администратора.");
}

QString SaverNoSettingsProgramText(bool english) {
  return english ? QStringLiteral("The screen saver is installed. To choose it, install XScreenSaver.")
                 : QStringLiteral("Хранитель экрана установлен. Чтобы выбрать его, установите XScreenSaver.");
}

// `detail` takes the place of %1, on its own line below the sentence; both wordings need that
// marker, or the reason would be lost.
QString SaverSettingsNotWrittenText(bool english, const QString& detail) {
  return (english
              ? QStringLiteral("The screen saver is installed, but the XScreenSaver settings could not be "
                               "changed:\n%1")
              : QStringLiteral("Хранитель экрана установлен, но изменить настройки XScreenSaver не "
                               "удалось:\n%1"))
      .arg(detail);
}

QString SaverAdministratorOnlyText(bool english) {
  return english ? QStringLiteral(
                       "The screen saver is installed. XScreenSaver does not run for the "
                       "administrator, so its settings were not opened.")
                 : QStringLiteral(
                       "Хранитель экрана установлен. XScreenSaver не работает у администратора, "
                       "поэтому его настройки не открыты.");
}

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
  // Installed but not listed skips Copy and goes on to StartControlPanel. A failed copy ends here,
  // so the settings never open for a saver that is not in place.
  if (!installed && !installer.Copy()) {
    boxes.Notice(SaverAdministratorText());
    return;
  }
  // From here on the saver is installed, so the notices below report on its settings only. Without
  // a default label, compilers that check enum switches can point out a status that has no case.
  const platform::ControlPanelResult result = installer.StartControlPanel(owner);
  switch (result.status) {
    case platform::ControlPanelResult::Status::kStarted:
      break;
    case platform::ControlPanelResult::Status::kNoSettingsProgram:
      boxes.Notice(SaverNoSettingsProgramText(english));
      break;
    case platform::ControlPanelResult::Status::kSettingsNotWritten:
      // fromStdString reads the detail as UTF-8.
      boxes.Notice(SaverSettingsNotWrittenText(english, QString::fromStdString(result.detail)));
      break;
    case platform::ControlPanelResult::Status::kAdministratorOnly:
      boxes.Notice(SaverAdministratorOnlyText(english));
      break;
  }
}

}  // namespace zentrova::app
