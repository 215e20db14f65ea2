#pragma once
// Where the desktop keeps the user's documents, and how it opens a file with the program the user chose
// for its type. Used by the exports that save a file and show it (Word documents, calendar files).
// Main thread only.

#include <chrono>
#include <filesystem>

namespace zentrova::platform {

// The user's documents folder (XDG's DOCUMENTS, ~/Documents by default); empty when the system names none.
std::filesystem::path DocumentsFolder();

// Opens `file` with the desktop's handler for its type and tells whether anything opened it: on Linux
// xdg-open from the system's own folders, whose exit status says whether a handler took the file (it
// starts "no method available" when none is registered). Its answer is awaited in a local event loop
// that repaints the windows but takes no input, for at most a few seconds: on desktops without a
// session of their own xdg-open runs the handler in the foreground, so one still running then has
// opened the file.
bool OpenWithDesktop(const std::filesystem::path& file);

// The same with `opener` standing for xdg-open and `answer_wait` for how long its answer is awaited.
bool OpenWithProgram(const std::filesystem::path& opener, const std::filesystem::path& file,
                     std::chrono::milliseconds answer_wait);

}  // namespace zentrova::platform
