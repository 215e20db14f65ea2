#pragma once
// The texts of the saver's lock notice, in English and Russian: shown over the scene when the password is
// (or may be) asked for but the saver cannot ask as it should; and what a screen reader reads of the
// window. UTF-8; "%1".."%4" are filled in by the host.

#include <string_view>

namespace zentrova::saver {

struct LockTexts {
  // Why. "%1": the key store's path.
  std::string_view keys_unreadable;  // no regular file of at most 64 KiB, a closed folder or a read error
  std::string_view keys_unparsable;  // not wholly understood, or ScreenSaveUsePassword is no number
  std::string_view keys_not_found;   // no home folder known to look in; no "%1"
  // "%1": the component's name, "%2": the folders searched (the program's own folder on Linux).
  std::string_view no_component;
  std::string_view component_unusable;  // found, but without its entry point
  // "%1" and "%2" as above, "%3": what is wrong with the file (one of the damage_ texts).
  std::string_view component_damaged;
  // "%1" and "%2" as above, "%3": how the check ended without an answer (one of the failure_ texts).
  std::string_view check_failed;
  std::string_view damage_truncated;     // "%1": the file's size, "%2": the least size its headers need
  std::string_view damage_not_file;      // a folder, a pipe or a device in its place
  std::string_view damage_not_library;   // no ELF library for this computer
  std::string_view damage_loader;        // "%1": the loader's own words
  std::string_view failure_signal;       // "%1": the signal's name
  std::string_view failure_timeout;      // "%1": the limit in seconds
  std::string_view failure_not_started;  // "%1": the checker's path, "%2": the system's reason
  std::string_view failure_exit;         // "%1": the exit status
  // What follows each reason. "%1": the saver's process id.
  std::string_view asks_password;  // a usable component asks for the password on a key
  std::string_view administrator;  // how to unlock from elsewhere
  // What a screen reader reads of the saver's window: its name, and what the scene shows. "%1": the date,
  // "%2": the time, "%3": the seven types, each as scene_type ("%1": its title, "%2": its percent) and
  // joined by type_separator. A window too small for the full scene shows the preview.
  std::string_view window_name;
  std::string_view scene_description;
  std::string_view scene_type;
  std::string_view type_separator;
  std::string_view preview_description;
};

extern const LockTexts LockTextsEn;
extern const LockTexts LockTextsRu;

}  // namespace zentrova::saver
