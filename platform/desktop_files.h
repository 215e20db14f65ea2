#pragma once
// Where the desktop keeps the user's documents, and how it opens a file with the program the user chose
// for its type. Used by the exports that save a file and show it (Word documents, calendar files).
// Main thread only.

#include <filesystem>

namespace zentrova::platform {

// The user's documents folder (XDG's DOCUMENTS, ~/Documents by default); empty when the system names none.
std::filesystem::path DocumentsFolder();

// Opens `file` with the desktop's handler for its type; false when nothing could be started.
bool OpenWithDesktop(const std::filesystem::path& file);

}  // namespace zentrova::platform
