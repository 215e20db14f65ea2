#pragma once
// The texts of the saver's lock notice, in English and Russian: shown over the scene when the password is
// (or may be) asked for but the saver cannot ask as it should. UTF-8; "%1".."%4" are filled in by the host.

#include <string_view>

namespace zentrova::saver {

struct LockTexts {
  // Why. "%1": the key store's path.
  std::string_view keys_unreadable;  // not a regular file of at most 64 KiB, or a read error
  std::string_view keys_unparsable;  // ScreenSaveUsePassword is no number
  // "%1": the component's name, "%2" and "%3": the folders searched.
  std::string_view no_component;
  std::string_view component_unusable;  // found, but without its entry point
  // What follows each reason. "%1": the saver's process id.
  std::string_view asks_password;  // a usable component asks for the password on a key
  std::string_view administrator;  // how to unlock from elsewhere
};

extern const LockTexts LockTextsEn;
extern const LockTexts LockTextsRu;

}  // namespace zentrova::saver
